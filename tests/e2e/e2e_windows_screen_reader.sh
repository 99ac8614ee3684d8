#!/usr/bin/env bash
# The Windows program as a screen reader reads it, under Wine on a virtual X screen: a probe
# in the same prefix asks the system's accessibility layer (AccessibleObjectFromWindow,
# IAccessible, out-of-context WinEvents) for the main window's roles, names, descriptions
# and values, the first question and its reveal with their name-change events, the ranges
# as descriptions once a setting is edited, and the About box.
# Usage: e2e_windows_screen_reader.sh <sumflash.exe> <accessibility_probe.exe> <window_probe.exe>
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe> <accessibility_probe.exe>}
probe=${2:?usage: $0 <sumflash.exe> <accessibility_probe.exe> <window_probe.exe>}
window_probe=${3:?usage: $0 <sumflash.exe> <accessibility_probe.exe> <window_probe.exe>}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source=../wine/wine_prefix.sh
source "$here/../wine/wine_prefix.sh"

[ -f "$program" ] || fail "no program at $program"
[ -f "$probe" ] || fail "no probe at $probe"
[ -f "$window_probe" ] || fail "no probe at $window_probe"

title=$main_title

leave_alt_space_to_the_program
start_x_session
start_wine_prefix

# read_window <title start> [probe options...]: the probe's lines, without Windows' line ends.
read_window() { wine_run "$probe" "$@" 2>/dev/null | tr -d '\r'; }
shows() { read_window "$1" >/dev/null; }
# line_of <lines> <id>: the line of control `id`, its id left off.
line_of() { sed -n "s/^$2|//p" <<<"$1"; }
expect_line() {
    local line
    line=$(line_of "$1" "$2")
    [ "$line" = "$3" ] || fail "$4 reads '$line', expected '$3'"
}

start_process sumflash "$wine_launcher" "$program"
poll_until 30 shows Sumflash || fail "no window within 30 s: $(session_log sumflash)"

# At once, the first question (its display phase lasts 4 s); then its events until the
# reveal (36) and the next question (the answer field's 稍后显示 comes after its numbers).
status=0
read=$(read_window Sumflash --events-until 12000 1000=36 1000=稍后显示) || status=$?
[ "$status" -eq 0 ] || fail "no name changes 36 then 稍后显示 on the answer field within 12 s; heard: $(grep '^event' <<<"$read" | paste -sd' ')"

expect_line "$read" dialog "dialog|$title||" "the main window"
expected_numbers=(14 2 7 13 "" "" "" "")
for k in 1 2 3 4 5 6 7 8; do
    expect_line "$read" $((1000 + k)) "static text|${expected_numbers[k - 1]}||" "number field $k"
done
expect_line "$read" 1000 "static text|稍后显示||" "the answer field"
labels=(最大取值 运算个数 运算时间 答案停留时间)
values=(15 4 4000 2000)
for i in 0 1 2 3; do
    expect_line "$read" $((1009 + i)) "editable text|${labels[i]}||${values[i]}" "settings field ${labels[i]}"
done
expect_line "$read" 1013 "grouping|||" "the group box"
[[ "$(line_of "$read" 1015)" == "push button|●心算进行中"* ]] || fail "the run button reads '$(line_of "$read" 1015)'"
echo "read: the dialog by its title, 14 2 7 13, 稍后显示, the fields ${labels[*]}"

# The next question's numbers were announced on their fields, each as it reads now.
announced=$(sed -n 's/^event|100\([1-4]\)|name|\([0-9]*\)$/\1=\2/p' <<<"$read" | paste -sd' ')
[ -n "$announced" ] || fail "the next question raised no name changes on the number fields: $(grep '^event' <<<"$read" | paste -sd' ')"
echo "announced: the reveal 36, the next question (fields $announced), 稍后显示"

# Editing a setting pauses the drill and shows the ranges: each field is described by its own.
window=$(xdotool search --onlyvisible --name "^Sumflash" | head -n 1)
focus "$window"
xdotool key --clearmodifiers End 5
ranges=(2—1000 2—8 500—60000 500—60000)
described() { [ "$(line_of "$(read_window Sumflash)" 1009)" = "editable text|${labels[0]}|${ranges[0]}|155" ]; }
poll_until 10 described || fail "the edited field is not described by its range: '$(line_of "$(read_window Sumflash)" 1009)'"
read=$(read_window Sumflash)
for i in 1 2 3; do
    expect_line "$read" $((1009 + i)) "editable text|${labels[i]}|${ranges[i]}|${values[i]}" "paused, settings field ${labels[i]}"
done
expect_line "$read" 1015 "push button|■设置中，单击继续……||" "the paused run button"
echo "paused: described by ${ranges[*]}"

# The About box from the system menu (Alt+Space, Up to its last entry): its icon and texts.
xdotool key --clearmodifiers alt+space
menu_open() { wine_run "$window_probe" --menu-open >/dev/null 2>&1; }
poll_until 10 menu_open || fail "Alt+Space opened no system menu"
xdotool key Up Return
about_shown() { shows "About Sumflash"; }
poll_until 10 about_shown || fail "the About box did not open"
about=$(read_window "About Sumflash")
expected_about="dialog|dialog|About Sumflash||
-1|graphic|||
-1|static text|Sumflash 1.0 版//来源：    sumflash.example.org||
-1|static text|每天练一练，心算更轻松。||"
[ "$about" = "$expected_about" ] || fail "the About box reads: $about"
echo "About box: its icon as a graphic, its two texts"
