#!/usr/bin/env bash
# The window menu asked for again as quickly as a person does, on a virtual X screen with
# openbox: a right-click 0.2 s after Esc closed the menu, and a right-click once the About
# box, closed with Return 0.1 s after it opened, has gone. Each right-click comes within the
# double-click time of the one before, and each must open the menu and leave it open.
# Usage: e2e_menu_at_human_speed.sh <sumflash executable>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable>}
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

require_tools xwininfo
[ -x "$program" ] || fail "no executable program at $program"

start_limit=20 # seconds for the window to appear; a sanitizer build starts slowly
step_limit=5   # seconds for the program to answer one input
tries=10

start_x_session
start_process sumflash "$program"
app_pid=$started_pid
poll_until "$start_limit" window_or_exit "$app_pid" || fail "no window within ${start_limit}s: $(session_log sumflash)"
! not_running "$app_pid" || fail "the program ended without a window: $(session_log sumflash)"
app_window=$(visible_windows_of "$app_pid" | head -n 1)
focus "$app_window"
# Over the number fields, where the About box lies too while it is shown.
eval "$(xdotool getwindowgeometry --shell "$app_window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))

about_box() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^About Sumflash$' 2>/dev/null | head -n 1; }
about_has_focus() { local box; box=$(about_box) && [ -n "$box" ] && focus_is "$box"; }
about_gone() { [ -z "$(about_box)" ]; }
# A menu window other than the last one (menus are made anew each time); sets menu.
menu=none
new_menu_shown() {
    local shown
    shown=$(unmanaged_windows_of "$app_pid" | grep -vx "$menu" | head -n 1) || return 1
    [ -n "$shown" ] && menu=$shown
}
no_menu_shown() { [ -z "$(unmanaged_windows_of "$app_pid")" ]; }

# right_click_opens_menu <what came before>: the menu opens, and is still there once seen.
right_click_opens_menu() {
    xdotool click 3
    poll_until "$step_limit" new_menu_shown || fail "$1: the right-click opened no menu"
    grep -qx "$menu" <<<"$(unmanaged_windows_of "$app_pid")" || fail "$1: the menu closed by itself at once"
}

right_click_opens_menu "at start"
for ((try = 1; try <= tries; try++)); do
    xdotool key Escape
    sleep 0.2
    right_click_opens_menu "try $try, 0.2 s after Esc closed the menu"
done
echo "$tries of $tries right-clicks 0.2 s after Esc closed the window menu opened it again"

for ((try = 1; try <= tries; try++)); do
    xdotool key Up Return # the last entry: the About box
    poll_until "$step_limit" about_has_focus || fail "try $try: the About box did not open with the focus"
    sleep 0.1
    xdotool key Return
    poll_until "$step_limit" about_gone || fail "try $try: Return did not close the About box"
    right_click_opens_menu "try $try, after Return closed the About box 0.1 s after it opened"
done
echo "$tries of $tries right-clicks after the About box closed with Return 0.1 s after it opened opened the menu"

xdotool key Escape
poll_until "$step_limit" no_menu_shown || fail "Esc did not close the window menu"
xdotool key Escape
poll_until "$step_limit" not_running "$app_pid" || fail "Esc did not end the program"
wait "$app_pid" || fail "the program failed: $(session_log sumflash)"
