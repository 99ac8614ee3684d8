#!/usr/bin/env bash
# The real program on a virtual X screen with openbox, as a user sees it: the window and the
# About box centred frame included, the window menu's Move from the keyboard, a right-click
# at once after the About box closes, and the dialog face's pixels on a grab of the window.
# Usage: e2e_look_and_feel.sh <sumflash executable> <layout file>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable> <layout file>}
layout=${2:?usage: $0 <sumflash executable> <layout file>}
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

require_tools xwininfo xprop import convert
[ -x "$program" ] || fail "no executable program at $program"
[ -r "$layout" ] || fail "no layout file at $layout"

step_limit=5 # seconds for the program to answer one input
about_title="About Sumflash"

# --- Windows -------------------------------------------------------------------------

app_command=("$program")

# "left top width height" of the frame the window manager draws around the window.
frame_of() {
    local info extents
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    [ -n "$extents" ] || fail "$app_case: the window manager reports no frame for window $1"
    awk -v e="$extents" '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
        END {split(e, m, " "); print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4]}' <<<"$info"
}

# expect_centred <what> <left top width height> <centre x> <centre y>: the rectangle's
# centre lies within 2 pixels of the point (all in doubled pixels, so halves stay whole).
expect_centred() {
    local what=$1 cx2 cy2
    read -r left top width height <<<"$2"
    cx2=$((2 * left + width))
    cy2=$((2 * top + height))
    local dx=$((cx2 - 2 * $3)) dy=$((cy2 - 2 * $4))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] ||
        fail "$app_case: $what's centre is ($((cx2 / 2)), $((cy2 / 2))), expected within 2 px of ($3, $4)"
}

# The program's visible menus.
menus_of() { unmanaged_windows_of "$app_pid"; }
menu_shown() { [ -n "$(menus_of)" ]; }
no_menu_shown() { [ -z "$(menus_of)" ]; }
about_box() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^$about_title\$" 2>/dev/null | head -n 1; }
about_shown() { [ -n "$(about_box)" ]; }
about_gone() { [ -z "$(about_box)" ]; }
client_x_is() { [ "$(client_place "$app_window" | cut -d' ' -f1)" = "$1" ]; }

# open_window_menu <key>: the key opens the window menu.
open_window_menu() {
    xdotool key "$1"
    poll_until "$step_limit" menu_shown || fail "$app_case: $1 opened no menu"
}

# keyboard_move <from x>: 移动 from the keyboard, then three steps right; returns once the
# window has got there, the move not ended yet.
keyboard_move() {
    open_window_menu Menu
    xdotool key Down Return # the first entry: 移动
    poll_until "$step_limit" no_menu_shown || fail "$app_case: the window menu stayed open"
    xdotool key Right Right Right
    poll_until "$step_limit" client_x_is $(($1 + 24)) ||
        fail "$app_case: Menu key, 移动 and three Right arrows moved the window from x $1 to" \
            "$(client_place "$app_window"), expected x $(($1 + 24))"
}

open_about_box() {
    open_window_menu Menu
    xdotool key Up Return # the last entry: 关于 Sumflash(&A)...
    poll_until "$step_limit" about_shown || fail "$app_case: the About box did not open"
    about_has_focus() { focus_is "$(about_box)"; }
    poll_until "$step_limit" about_has_focus || fail "$app_case: the About box did not get the keyboard focus"
}

# --- Pixels --------------------------------------------------------------------------

# The colours of a rectangle of a grab, one "#RRGGBB" a line in reading order.
colours_in() {
    local file=$1
    read -r left top width height <<<"$2"
    convert "$file" -crop "${width}x${height}+${left}+${top}" +repage txt:- |
        sed -n 's/^[0-9]*,[0-9]*: ([^)]*) *\(#[0-9A-F]\{6\}\).*/\1/p'
}

count_of() { grep -c "^$1\$" || true; }

# "changed exact": of the pixels that differ between two grabs in a rectangle, how many
# there are and how many of those are exactly the colour.
changed_pixels() {
    paste -d' ' <(colours_in "$1" "$3") <(colours_in "$2" "$3") |
        awk -v c="$4" '$1 != $2 {n++; if ($2 == c) e++} END {print n + 0, e + 0}'
}

grab() { import -window "$app_window" "$x_session_work/$1.png" && echo "$x_session_work/$1.png"; }

hint_ids=(IDC_HINT_MAXVALUE IDC_HINT_COUNT IDC_HINT_SHOWTIME IDC_HINT_ANSWERTIME)
field_ids=(IDC_MAXVALUE IDC_COUNT IDC_SHOWTIME IDC_ANSWERTIME)

# pause <ratio>: clicks the run button, then waits until the first hint shows; sets
# running_grab and paused_grab.
pause() {
    local ratio=$1 left top width height
    running_grab=$(grab "$app_case-running")
    read -r left top width height <<<"$(control_rect IDC_PAUSE "$ratio")"
    xdotool mousemove --window "$app_window" $((left + width / 2)) $((top + height / 2)) click 1
    hint_shown() {
        paused_grab=$(grab "$app_case-paused")
        local counts
        counts=$(changed_pixels "$running_grab" "$paused_grab" "$(control_rect IDC_HINT_COUNT "$ratio")" "#FFFFFF")
        [ "${counts% *}" -gt 0 ]
    }
    poll_until "$step_limit" hint_shown || fail "$app_case: the click on the run button showed no range hint"
}

end_program() {
    local pressed
    pressed=$(now_ms)
    xdotool key Escape
    expect_end Esc "$pressed"
}

# --- The cases -----------------------------------------------------------------------

start_x_session
read -r screen_width screen_height <<<"$(xwininfo -root | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w, h}')"

launch "look"

# The frame, not the client area, is centred on the screen, and the window never moved.
expect_centred "the main window's frame" "$(frame_of "$app_window")" $((screen_width / 2)) $((screen_height / 2))
[ "$(client_place "$app_window")" = "$app_first_place" ] ||
    fail "$app_case: the window jumped from $app_first_place to $(client_place "$app_window") after it was shown"
echo "$app_case: the frame is centred on the screen and did not move once shown"

# The Menu key in the focused settings field opens the window menu, 移动 first; the arrows
# move the window, Enter keeps the place and Esc puts it back.
read -r start_x start_y <<<"$(client_place "$app_window")"
keyboard_move "$start_x"
xdotool key Return
# The keys after Enter are the window's again: Right moves the focus, not the window.
xdotool key Right
[ "$(client_place "$app_window")" = "$((start_x + 24)) $start_y" ] ||
    fail "$app_case: after Enter the window is at $(client_place "$app_window"), expected $((start_x + 24)) $start_y"
keyboard_move $((start_x + 24))
xdotool key Escape
poll_until "$step_limit" client_x_is $((start_x + 24)) ||
    fail "$app_case: Esc did not put the window back at x $((start_x + 24)): $(client_place "$app_window")"
! not_running "$app_pid" || fail "$app_case: Esc of the move ended the program"
echo "$app_case: the keyboard move took the window 24 px right, and Esc put it back"

# The About box's frame is centred over the main window's; a right-click right after
# Return closed it opens the window menu every time.
for try in 1 2 3 4 5; do
    open_about_box
    read -r left top width height <<<"$(frame_of "$app_window")"
    if [ "$try" -eq 1 ]; then
        expect_centred "the About box's frame" "$(frame_of "$(about_box)")" \
            $(((2 * left + width) / 2)) $(((2 * top + height) / 2))
    fi
    # Over the About box and, once it has gone, over the number fields of the main window.
    xdotool mousemove $(((2 * left + width) / 2)) $(((2 * top + height) / 2))
    xdotool key --delay 0 Return click 3
    poll_until "$step_limit" menu_shown ||
        fail "$app_case: try $try: the right-click just after the About box closed opened no menu"
    about_gone || fail "$app_case: the About box is still shown beside $(menus_of | xargs -r -n1 xwininfo -id | grep xwininfo)"
    xdotool key Escape
    poll_until "$step_limit" no_menu_shown || fail "$app_case: Esc did not close the window menu"
done
echo "$app_case: the About box is centred, and 5 of 5 right-clicks at once after it opened the menu"

# Paused, the dialog face at 12 px is drawn crisp: the hints' strokes exactly white, the
# settings' digits exactly black.
pause 1
for id in "${hint_ids[@]}"; do
    read -r changed white <<<"$(changed_pixels "$running_grab" "$paused_grab" "$(control_rect "$id")" "#FFFFFF")"
    [ "$white" -ge 20 ] || fail "$app_case: $id has $white pixels of exactly 255, 255, 255"
    [ "$changed" -eq "$white" ] ||
        fail "$app_case: $id has $((changed - white)) text pixels that are not exactly white (of $changed)"
done
for id in "${field_ids[@]}"; do
    read -r left top width height <<<"$(control_rect "$id")"
    # Inside the field's frame: its white ground and the digits.
    inner="$((left + 3)) $((top + 3)) $((width - 6)) $((height - 6))"
    colours=$(colours_in "$paused_grab" "$inner")
    black=$(count_of "#000000" <<<"$colours")
    others=$(grep -c -v -e '^#000000$' -e '^#FFFFFF$' <<<"$colours" || true)
    [ "$black" -ge 10 ] || fail "$app_case: $id's digits have $black pixels of exactly 0, 0, 0"
    [ "$others" -eq 0 ] || fail "$app_case: $id's digits have $others pixels neither black nor white"
done
echo "$app_case: paused, the hints are exactly white and the digits exactly black"
end_program

# At pixel ratio 2 the same face stays smooth: its edges blend into the picture.
launch "dense" QT_SCALE_FACTOR=2
pause 2
for id in "${hint_ids[@]}"; do
    read -r changed white <<<"$(changed_pixels "$running_grab" "$paused_grab" "$(control_rect "$id" 2)" "#FFFFFF")"
    [ "$changed" -gt 0 ] || fail "$app_case: $id shows no text at pixel ratio 2"
    [ $((4 * (changed - white))) -ge "$changed" ] ||
        fail "$app_case: $id at pixel ratio 2 has only $((changed - white)) blended pixels of $changed"
done
echo "$app_case: at pixel ratio 2 the hints are antialiased"
end_program
