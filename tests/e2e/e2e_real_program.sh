#!/usr/bin/env bash
# Starts the built program on a virtual X screen with a window manager, watches the drill
# run by itself on the real clock, and ends it each way a user can: Esc, Enter right after
# start-up, and the window manager's close request.
# Usage: e2e_real_program.sh <sumflash executable> <resource script>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable> <resource script>}
script=${2:?usage: $0 <sumflash executable> <resource script>}
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

require_tools wmctrl xwininfo import md5sum
[ -x "$program" ] || fail "no executable program at $program"

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
em_dash=$'\xe2\x80\x94'           # U+2014
title_start="Sumflash${ideographic_space}${em_dash}${em_dash}${ideographic_space}"
client_width=491
client_height=365
start_limit=20 # seconds for the window to appear; a sanitizer build starts slowly
end_limit=8    # seconds from the ending input to the exit, with room for a sanitizer's exit checks


# launch <case>: starts the program and waits until its one window has the keyboard focus;
# sets app_case, app_pid and app_window.
launch() {
    app_case=$1
    start_process "$app_case" "$program"
    app_pid=$started_pid
    poll_until "$start_limit" window_or_exit "$app_pid" ||
        fail "$app_case: no window within ${start_limit}s: $(session_log "$app_case")"
    ! not_running "$app_pid" ||
        fail "$app_case: the program ended without showing a window: $(session_log "$app_case")"

    local windows count
    windows=$(visible_windows_of "$app_pid")
    count=$(wc -l <<<"$windows")
    if [ "$count" -ne 1 ]; then
        local w titles=""
        for w in $windows; do titles+=" \"$(xdotool getwindowname "$w")\""; done
        fail "$app_case: $count windows shown, expected one:$titles"
    fi
    app_window=$windows

    timeout 10 xdotool windowactivate --sync "$app_window" ||
        fail "$app_case: the window manager did not activate the program's window"
    poll_until 5 focus_is "$app_window" ||
        fail "$app_case: the program's window did not get the keyboard focus" \
            "(focus is on $(xdotool getwindowfocus 2>/dev/null))"
    ! not_running "$app_pid" || fail "$app_case: the program ended by itself"
}

# expect_end <what was done> <ms when it was done>: the program must exit with status 0
# within end_limit seconds.
expect_end() {
    local what=$1 since=$2 status=0
    poll_until "$end_limit" not_running "$app_pid" ||
        fail "$app_case: still running ${end_limit}s after $what"
    local took=$(($(now_ms) - since))
    wait "$app_pid" || status=$?
    [ "$status" -eq 0 ] ||
        fail "$app_case: exit status $status after $what: $(session_log "$app_case")"
    echo "$app_case: ended ${took} ms after $what"
}

check_window() {
    local title info hints
    title=$(xdotool getwindowname "$app_window")
    [[ $title == "$title_start"?* ]] ||
        fail "$app_case: title \"$title\" does not begin with \"$title_start\" and an address"

    # The client window itself: the window manager's frame has no _NET_WM_PID.
    info=$(xwininfo -id "$app_window")
    local width height
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    [ "$width x $height" = "$client_width x $client_height" ] ||
        fail "$app_case: client area ${width}x${height}, expected ${client_width}x${client_height}"

    # A fixed window tells the window manager so: smallest and largest size are its size.
    hints=$(xprop -id "$app_window" WM_NORMAL_HINTS)
    local size
    for size in minimum maximum; do
        grep -q "program specified $size size: $client_width by $client_height" <<<"$hints" ||
            fail "$app_case: the window does not fix its $size size at" \
                "${client_width}x${client_height}: $hints"
    done
}

# A checksum of what control `id` shows on the screen now.
pixels_of() {
    local left top width height
    read -r left top width height <<<"$(control_rect "$1")"
    import -window "$app_window" -crop "${width}x${height}+${left}+${top}" +repage rgb:- 2>/dev/null | md5sum
}
# changes_within <seconds> <id> <what>: fails unless what control `id` shows changes in time.
changes_within() {
    local before
    before=$(pixels_of "$2")
    shown_differs() { [ "$(pixels_of "$1")" != "$2" ]; }
    poll_until "$1" shown_differs "$2" "$before" || fail "$app_case: $3 within $1 s"
}

start_x_session

launch "escape"
check_window
# The drill runs on its own timers: the countdown ticks, the answer is revealed (4 s into a
# question), the next question comes (every 6 s), and the countdown still ticks after it.
changes_within 3 IDC_PAUSE "the countdown on the run button did not change"
changes_within 8 IDC_ANSWER "the answer field did not change"
changes_within 8 IDC_FRAME "no new question came"
changes_within 3 IDC_PAUSE "the countdown stopped after a new question"
pressed=$(now_ms)
xdotool key Escape
expect_end "Esc" "$pressed"

launch "enter"
pressed=$(now_ms)
xdotool key Return
expect_end "Enter right after start-up" "$pressed"

launch "close"
# wmctrl asks the window manager (_NET_CLOSE_WINDOW), which sends WM_DELETE_WINDOW.
pressed=$(now_ms)
wmctrl -i -c "$app_window"
expect_end "the window manager's close request" "$pressed"
