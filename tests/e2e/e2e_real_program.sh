#!/usr/bin/env bash
# Starts the built program on a virtual X screen with a window manager, watches the drill
# run by itself on the real clock, and ends it each way a user can: Esc, Enter right after
# start-up, and the window manager's close request.
# Usage: e2e_real_program.sh <sumflash executable> <layout file>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable> <layout file>}
layout=${2:?usage: $0 <sumflash executable> <layout file>}
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

require_tools wmctrl xwininfo import md5sum
[ -x "$program" ] || fail "no executable program at $program"

title_start=$main_title_start
read -r client_width client_height <<<"$(dialog_size)"
app_command=("$program")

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
