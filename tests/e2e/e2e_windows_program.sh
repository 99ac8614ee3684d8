#!/usr/bin/env bash
# The Windows program under Wine on a virtual X screen with a window manager, worked with
# real key presses: its title, the first question and its sum, the mode switch from the
# system menu (Alt+Space), F1's message box, and the endings: Esc, Enter right after the
# start (the defaults are valid), and the close box. A probe program in the same Wine
# prefix reads the controls' texts from outside.
# Usage: e2e_windows_program.sh <sumflash.exe> <window_probe.exe>
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe> <window_probe.exe>}
probe=${2:?usage: $0 <sumflash.exe> <window_probe.exe>}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source=../wine/wine_prefix.sh
source "$here/../wine/wine_prefix.sh"

require_tools wmctrl
[ -f "$program" ] || fail "no program at $program"
[ -f "$probe" ] || fail "no probe at $probe"

title=$main_title

leave_alt_space_to_the_program
start_x_session
start_wine_prefix

# texts <ids...>: the window's title, then each control's text, one a line.
texts() { wine_run "$probe" Sumflash "$@" 2>/dev/null | tr -d '\r'; }
numbers() { texts 1001 1002 1003 1004 | sed -n '2,5p' | paste -sd' '; }
answer() { texts 1000 | sed -n 2p; }
answer_is() { [ "$(answer)" = "$1" ]; }
answer_is_number() { [[ "$(answer)" =~ ^[0-9]+$ ]]; }
# Under Wine the program's window is no window of the launcher's process: it is found by
# its title.
app_windows() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null || true; }
app_command=("$wine_launcher" "$program")
start_limit=30
end_limit=10

launch sumflash

# The first question, read at once: its display phase lasts 4 s.
shown=$(texts 1001 1002 1003 1004 1000)
[ "$(head -n 1 <<<"$shown")" = "$title" ] || fail "title is '$(head -n 1 <<<"$shown")', expected '$title'"
[ "$(xdotool getwindowname "$app_window")" = "$title" ] || fail "the window manager shows '$(xdotool getwindowname "$app_window")'"
[ "$(sed -n '2,5p' <<<"$shown" | paste -sd' ')" = "14 2 7 13" ] ||
    fail "first question is '$(sed -n '2,5p' <<<"$shown" | paste -sd' ')', expected '14 2 7 13'"
[ "$(sed -n 6p <<<"$shown")" = "稍后显示" ] || fail "answer field shows '$(sed -n 6p <<<"$shown")' before the reveal"
poll_until 8 answer_is 36 || fail "the sum 36 was not revealed; the answer field shows '$(answer)'"
echo "first question 14 2 7 13, revealed 36"

# Alt+Space opens the real system menu; from its first entry, Up wraps to the About entry,
# Up again, over the separator, reaches the flash trainer, and once more the mode switch.
focus "$app_window"
xdotool key --clearmodifiers alt+space
menu_open() { wine_run "$probe" --menu-open >/dev/null 2>&1; }
poll_until 10 menu_open || fail "Alt+Space opened no system menu"
xdotool key Up Up Up Return
switched_at=$(now_ms)
# The question shown at the switch may be the old mode's; the next one is the new mode's.
at_switch=$(numbers)
next_question() { answer_is_number && [ "$(numbers)" != "$at_switch" ]; }
poll_until 14 next_question || fail "no next question after the mode switch; answer '$(answer)'"
question=$(numbers)
poll_until 6 answer_is_number || fail "the next question's result was not revealed"
result=$(answer)
product=1
for n in $question; do product=$((product * n)); done
[ "$result" = "$product" ] ||
    fail "after the switch, question '$question' revealed $result, not its product $product"
echo "after the switch ($(($(now_ms) - switched_at)) ms ago): $question revealed $result, a product"

# F1: the system's message box, titled with the executable's name, says there is no help.
focus "$app_window"
xdotool key F1
help_box() { wine_run "$probe" sumflash 65535 2>/dev/null | tr -d '\r'; }  # 0xFFFF: the box's text
help_shown() { [ "$(help_box | sed -n 2p)" = "Failed to launch help." ]; }
poll_until 10 help_shown || fail "F1 showed no help message box; found '$(help_box | paste -sd'|')'"
box=$(xdotool search --onlyvisible --name '^sumflash$' | head -n 1)
[ -n "$box" ] || fail "the window manager shows no box titled 'sumflash'"
focus "$box"
xdotool key Return
box_gone() { ! xdotool search --onlyvisible --name '^sumflash$' >/dev/null 2>&1; }
poll_until 10 box_gone || fail "Enter did not close the message box"
echo "F1 showed 'Failed to launch help.' in a box titled sumflash"

focus "$app_window"
pressed=$(now_ms)
xdotool key Escape
expect_end Esc "$pressed"

# Right after the start the focus is in the largest-value field: Enter is OK, and the
# defaults pass.
launch enter
pressed=$(now_ms)
xdotool key Return
expect_end Enter "$pressed"

# The close box, as the window manager asks for it.
launch close
pressed=$(now_ms)
wmctrl -ic "$app_window"
expect_end "the close box" "$pressed"
