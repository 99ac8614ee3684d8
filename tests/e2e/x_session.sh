# shellcheck shell=bash
# A private X session for scripts that run the real program: a virtual screen on a free
# display, a window manager on it, and polling helpers. Source it from bash; it sets an EXIT
# trap that ends every process started through it and removes its work directory.

# Whole-screen settings that keep the program at device pixel ratio 1.
x_session_screen="1024x768x24"
x_session_dpi=96

x_session_pids=()
x_session_work=$(mktemp -d "${TMPDIR:-/tmp}/sumflash-x.XXXXXX")

x_session_cleanup() {
    local pid i
    # Youngest first, so the program goes before the window manager and the screen.
    for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
        pid=${x_session_pids[i]}
        kill -0 "$pid" 2>/dev/null || continue
        kill "$pid" 2>/dev/null || true
        poll_until 2 not_running "$pid" || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$x_session_work"
}
trap x_session_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# poll_until <seconds> <command...>: runs the command every 0.1 s until it succeeds;
# returns 1 if it has not succeeded when the time is up.
poll_until() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

not_running() { ! kill -0 "$1" 2>/dev/null; }

now_ms() { date +%s%3N; }

# Starts a process in the background with its output in a log of the session; sets
# started_pid. Usage: start_process <log name> <command...>
start_process() {
    local log=$x_session_work/$1.log
    shift
    "$@" >"$log" 2>&1 &
    started_pid=$!
    x_session_pids+=("$started_pid")
}

session_log() { cat "$x_session_work/$1.log" 2>/dev/null || true; }

require_tools() {
    local tool missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || fail "missing ${missing[*]}; tools/install-deps.sh installs them"
}

# Starts Xvfb on a display it picks itself, so parallel sessions never collide, then
# openbox; returns once both serve. Exports DISPLAY.
start_x_session() {
    require_tools Xvfb openbox xdotool xprop
    local display_file=$x_session_work/display
    start_process xvfb Xvfb -displayfd 3 -screen 0 "$x_session_screen" -dpi "$x_session_dpi" \
        -nolisten tcp -noreset 3>"$display_file"
    local xvfb_pid=$started_pid
    # Xvfb writes the display number and a newline once it accepts clients.
    poll_until 10 grep -q '^[0-9][0-9]*$' "$display_file" ||
        fail "Xvfb did not start: $(session_log xvfb)"
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended at once: $(session_log xvfb)"

    # A configuration home of its own keeps a user's openbox settings out.
    export XDG_CONFIG_HOME=$x_session_work/config XDG_RUNTIME_DIR=$x_session_work/runtime
    mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    start_process openbox openbox --sm-disable
    poll_until 10 window_manager_running || fail "openbox did not start: $(session_log openbox)"

    # The program talks to this screen only, at scale 1.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The mapped top-level windows of a process, one id a line (none: empty).
visible_windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }

has_visible_window() { [ -n "$(visible_windows_of "$1")" ]; }

# The mapped windows of a process that no window manager manages, its menus, one id a line.
unmanaged_windows_of() {
    local w
    for w in $(visible_windows_of "$1"); do
        xwininfo -id "$w" 2>/dev/null | grep -q "Override Redirect State: yes" && echo "$w"
    done
    return 0
}

# The process showed a window, or ended.
window_or_exit() { has_visible_window "$1" || not_running "$1"; }

focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# focus <window>: asks the window manager to activate the window until it has the keyboard
# focus (a window just mapped may not be managed yet).
focus() {
    local tries=5
    until timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null && poll_until 2 focus_is "$1"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "the window manager did not give window $1 the focus"
    done
}

# "left top width height" in pixels of a control of the resource script at pixel ratio
# `ratio`, read from the script `$script`: a dialog unit is 1.5 pixels of the 9-point
# dialog font at 96 dpi.
control_rect() {
    local id=$1 ratio=${2:-1}
    awk -F, -v id="$id" -v r="$ratio" '
        function px(u) { return int(u * 1.5 + 0.5) }
        {
            for (i = 1; i <= NF; i++) {
                f = $i; gsub(/^[ \t]*[A-Z]*[ \t]+|[ \t]+$/, "", f)
                if (f == id) {
                    x = $(i + 1) + 0; y = $(i + 2) + 0; w = $(i + 3) + 0; h = $(i + 4) + 0
                    print px(x) * r, px(y) * r, (px(x + w) - px(x)) * r, (px(y + h) - px(y)) * r
                    exit
                }
            }
        }' "$script"
}
