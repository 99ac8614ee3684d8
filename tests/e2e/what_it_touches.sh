#!/usr/bin/env bash
# Runs the program under `strace -f` on a virtual X screen through a drill with a pause, an
# edit, a resume, the About box, the mode switch and F1, then Esc; fails if it opened a file
# for writing, created one, connected a socket other than the display server's, started
# another program, or left anything in its home folder (syscall_audit.py names what the
# toolkit is allowed, and why). The environment is a bare one on purpose: no runtime folder
# and no session bus, so the toolkit's fallbacks are exercised.
# Usage: what_it_touches.sh <sumflash executable>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable>}
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools strace xdotool
[ -x "$program" ] || fail "no executable program at $program"
here=$(cd "$(dirname "$0")" && pwd)

start_x_session
home=$x_session_work/home
temp=$x_session_work/tmp
mkdir -p "$home" "$temp"
trace=$x_session_work/trace
display_socket="/tmp/.X11-unix/X${DISPLAY#:}"

window_count_is() { [ "$(visible_windows_of "$app_pid" | wc -l)" -eq "$1" ]; }
run_button() { xdotool mousemove --window "$app_window" 128 235 click 1; }

# LeakSanitizer cannot run under ptrace; the soak and the suites check leaks.
(
    unset XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS
    export HOME=$home TMPDIR=$temp ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    exec strace -f -qq -s 4096 -o "$trace" -e trace=%file,%network,execve,execveat "$program"
) >"$x_session_work/app.log" 2>&1 &
app_pid=$!
x_session_pids+=("$app_pid")
# strace starts the program as its child; the window carries the program's own pid.
has_child() { pgrep -P "$1" >/dev/null; }
poll_until 30 has_child "$app_pid" || fail "strace did not start the program"
app_pid=$(pgrep -P "$app_pid")
poll_until 30 window_or_exit "$app_pid" || fail "no window within 30 s: $(session_log app)"
app_window=$(visible_windows_of "$app_pid" | head -n 1)
[ -n "$app_window" ] || fail "the program ended at start-up: $(cat "$x_session_work/app.log")"
timeout 10 xdotool windowactivate --sync "$app_window" || fail "the window could not be activated"

run_button                                                         # pause
xdotool mousemove --window "$app_window" 189 303 click 1 key ctrl+a type 5     # an edit
sleep 0.3
run_button                                                         # resume with a valid setting
sleep 0.3
xdotool key shift+F10 && sleep 0.3 && xdotool key a               # the About box
poll_until 10 window_count_is 2 || fail "the About box did not open"
xdotool key Escape
poll_until 10 window_count_is 1 || fail "the About box did not close"
xdotool key Menu && sleep 0.3 && xdotool key Down Down Down Return # the mode switch
sleep 0.3
xdotool key F1                                                     # help: a message box
poll_until 10 window_count_is 2 || fail "F1 showed no message box"
xdotool key Return
poll_until 10 window_count_is 1 || fail "the message box did not close"
xdotool key Escape
poll_until 20 not_running "$app_pid" || fail "the program did not end on Esc"
wait "${x_session_pids[-1]}" || fail "exit status $? under strace: $(cat "$x_session_work/app.log")"

/usr/bin/python3 -B "$here/syscall_audit.py" "$trace" "$home" "$display_socket" "$temp/runtime-$(id -un)" ||
    fail "the program touched more than it may (above)"
leftovers=$(find "$home" -mindepth 1)
[ -z "$leftovers" ] || fail "the program left files in its home folder: $leftovers"
echo "what_it_touches: only the display server's socket, no file written or created"
