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

    # A configuration home of its own keeps a user's openbox settings out, and a data home of
    # its own the trainer's kept choice and history: each session starts as a first run.
    export XDG_CONFIG_HOME=$x_session_work/config XDG_RUNTIME_DIR=$x_session_work/runtime
    export XDG_DATA_HOME=$x_session_work/data
    mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    start_process openbox openbox --sm-disable
    poll_until 10 window_manager_running || fail "openbox did not start: $(session_log openbox)"

    # The program talks to this screen only, at scale 1.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A session bus of the session's own and AT-SPI's bus launcher on it, as a desktop starts
# them, so a test reads the program as a screen reader does; Qt's bridge joins the bus
# whether or not a screen reader is there. Call after start_x_session.
start_accessibility_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher bus=$x_session_work/session-bus
    require_tools dbus-daemon dbus-send
    [ -x "$launcher" ] || fail "no $launcher; tools/install-deps.sh installs at-spi2-core"
    start_process session-bus dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus"
    poll_until 10 test -S "$bus" || fail "the session bus did not start: $(session_log session-bus)"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
    start_process at-spi "$launcher" --launch-immediately
    poll_until 10 has_accessibility_bus || fail "AT-SPI's bus did not start: $(session_log at-spi)"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

has_accessibility_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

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

# frame_of <window>: the window manager's frame around it, its ancestor just below the root.
frame_of() {
    local frame=$1 parent root
    root=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    while :; do
        parent=$(xwininfo -tree -id "$frame" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -n "$parent" ] || fail "no parent of window $frame"
        [ $((parent)) -eq $((root)) ] && break
        frame=$parent
    done
    echo "$frame"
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

# --- The program under test ----------------------------------------------------------
# A script sets app_command (the program's command line) and, for places, layout: the file
# rc2cpp writes from the resource script (res/sumflash_layout.txt in the build tree). It
# may replace app_windows when the program's windows are not its process's own (Wine).

x_session_ids=$(dirname "${BASH_SOURCE[0]}")/../../res/resource.h
main_dialog=IDD_SUMFLASH_DIALOG
# The main window's title: ideographic spaces (U+3000) around two em dashes (U+2014), in UTF-8.
main_title_start=$'Sumflash\xe3\x80\x80\xe2\x80\x94\xe2\x80\x94\xe3\x80\x80'
main_title="${main_title_start}sumflash.example.org"
start_limit=20 # seconds for the window to appear; a sanitizer build starts slowly
end_limit=8    # seconds from the ending input to the exit, with room for a sanitizer's exit checks

# The program's shown top-level windows, one id a line.
app_windows() { visible_windows_of "$app_pid"; }
app_window_or_exit() { [ -n "$(app_windows)" ] || not_running "$app_pid"; }
app_gone() { not_running "$app_pid" && [ -z "$(app_windows)" ]; }

# "x y": the client area's top-left corner on the screen.
client_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# launch <case> [VAR=value...]: starts the program with the variables set and waits until
# its one window is shown and has the keyboard focus; sets app_case, app_pid, app_window
# and app_first_place (the client's place when the window was first seen).
launch() {
    app_case=$1
    shift
    start_process "$app_case" env "$@" "${app_command[@]}"
    app_pid=$started_pid
    poll_until "$start_limit" app_window_or_exit ||
        fail "$app_case: no window within ${start_limit}s: $(session_log "$app_case")"
    ! not_running "$app_pid" ||
        fail "$app_case: the program ended without showing a window: $(session_log "$app_case")"

    local windows count
    windows=$(app_windows)
    app_first_place=$(client_place "$(head -n 1 <<<"$windows")")
    count=$(wc -l <<<"$windows")
    if [ "$count" -ne 1 ]; then
        local w titles=""
        for w in $windows; do titles+=" \"$(xdotool getwindowname "$w")\""; done
        fail "$app_case: $count windows shown, expected one:$titles"
    fi
    app_window=$windows
    focus "$app_window"
    ! not_running "$app_pid" || fail "$app_case: the program ended by itself"
}

# expect_end <what was done> <ms when it was done>: the program must exit with status 0,
# its windows gone, within end_limit seconds.
expect_end() {
    local what=$1 since=$2 status=0
    poll_until "$end_limit" app_gone || fail "$app_case: still running ${end_limit}s after $what"
    local took=$(($(now_ms) - since))
    wait "$app_pid" || status=$?
    [ "$status" -eq 0 ] ||
        fail "$app_case: exit status $status after $what: $(session_log "$app_case")"
    echo "$app_case: ended ${took} ms after $what"
}

# A resource identifier's number: a number as it is, a name from res/resource.h.
resource_id() {
    case $1 in
    -[0-9]* | [0-9]*) echo "$1" ;;
    *)
        local id
        id=$(awk -v name="$1" '$1 == "#define" && $2 == name {print $3; exit}' "$x_session_ids")
        [ -n "$id" ] || fail "no resource identifier $1 in $x_session_ids"
        echo "$id"
        ;;
    esac
}

# dialog_size [dialog]: "width height" of the dialog's client area (the main window's by
# default) at pixel ratio 1, from the layout file.
dialog_size() {
    local dialog
    dialog=$(resource_id "${1:-$main_dialog}")
    [ -r "${layout:-}" ] || fail "no layout file at '${layout:-}'"
    local size
    size=$(awk -v d="$dialog" '$1 == "dialog" && $2 == d {print $3, $4; exit}' "$layout")
    [ -n "$size" ] || fail "the layout file has no dialog $1"
    echo "$size"
}

# control_rect <control> [ratio] [dialog]: "left top width height" in client pixels at
# pixel ratio `ratio` of a control of the dialog (the main window by default), from the
# layout file.
control_rect() {
    local id dialog ratio=${2:-1} rect
    id=$(resource_id "$1")
    dialog=$(resource_id "${3:-$main_dialog}")
    [ -r "${layout:-}" ] || fail "no layout file at '${layout:-}'"
    rect=$(awk -v d="$dialog" -v c="$id" -v r="$ratio" \
        '$1 == "control" && $2 == d && $3 == c {print $4 * r, $5 * r, $6 * r, $7 * r; exit}' "$layout")
    [ -n "$rect" ] || fail "the layout file has no control $1 in dialog ${3:-$main_dialog}"
    echo "$rect"
}
