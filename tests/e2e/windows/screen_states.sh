#!/usr/bin/env bash
# What a user sees of the Windows program under Wine at one display scale, state by state,
# reached with real keys and clicks: the drill running, paused with its range hints, showing
# its answer, a product of eight factors up to 1000, a warning box over it, and the About
# box; the flash trainer idle, with its custom fields, at a ready beat, at a term, asking
# "？", an empty answer refused, after a right and a wrong answer, and over the whole screen
# idle, at a term, asking, refusing and after the answer. Each state gets the four checks of screen_capture.sh (places, ink,
# the repaint, the reference picture under tests/e2e/references/windows/), and no tooltip
# may cover it; leaving the full screen (Esc, F11) must bring the trainer back at its place
# and size, in its frame.
# Diff pictures and the grabs of a failed check: under $SUMFLASH_ARTIFACTS if set, else
# <build dir>/screen-diffs/. SUMFLASH_RENEW_REFERENCES=1 writes the grabs as the references.
# Usage: screen_states.sh <sumflash.exe> <window_probe.exe> <dpi> <references folder> <build dir>
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe> <window_probe.exe> <dpi> <references folder> <build dir>}
probe_exe=${2:?}
dpi=${3:?}
references=${4:?}
build=${5:?}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../x_session.sh
source "$here/../x_session.sh"
# shellcheck source-path=SCRIPTDIR source=../../wine/wine_prefix.sh
source "$here/../../wine/wine_prefix.sh"
# shellcheck source-path=SCRIPTDIR source=../sound_server.sh
source "$here/../sound_server.sh"

require_tools import convert mogrify python3 xwininfo
for file in "$program" "$probe_exe"; do [ -f "$file" ] || fail "no $file"; done

# The full-screen trainer at 200 % on a screen of a common size.
x_session_screen="1600x1200x24"
leave_alt_space_to_the_program
start_x_session
# A sound server as a user's desktop has, so no round says it plays silent.
start_sound_server
wine_dpi=$dpi start_wine_prefix

capture_probe=$probe_exe
capture_check=$here/../screen_check.py
capture_references=$references
capture_artifacts=${SUMFLASH_ARTIFACTS:-$build/screen-diffs}
capture_dpi=$dpi
capture_ids=$x_session_ids
# shellcheck source-path=SCRIPTDIR source=screen_capture.sh
source "$here/screen_capture.sh"

main=Sumflash
trainer=闪电心算
about="About Sumflash"
box=sumflash # the message box, titled with the executable's name
paused="■设置中，单击继续……"
code=2222222222 # the first level, seed 0: 8 5 9 5, total 27
# Custom, 1 digit, 3 terms of 3 s each, no gap, no subtraction, seed 0: 8 5 9.
long_code=34HNPTAFFEK3
long_total=22
numbers=(--mask 1000 --mask 1001 --mask 1002 --mask 1003 --mask 1004 --mask 1005 --mask 1006 --mask 1007 --mask 1008)
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# The X window of a title's start (xdotool matches without case: the box's title is whole).
x_window() {
    local pattern="^$1"
    [ "$1" != "$box" ] || pattern="^$1\$"
    xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1
}
# keys <title start> <key>...: to the window, focused first.
keys() {
    local window
    window=$(x_window "$1")
    [ -n "$window" ] || fail "no window '$1' for the keys ${*:2}"
    focus "$window"
    shift
    xdotool key --clearmodifiers "$@"
}
typed() { xdotool type --delay 40 "$1"; }
# click <title start> <control id>: a click in the middle of a shown control; the pointer
# then rests in the screen's corner, off every button.
click() {
    local file=$capture_work/click.look x y l t r b
    look "$1" "$file" || fail "no window '$1' to click in"
    read -r _ x y _ _ < <(grep '^client ' "$file")
    read -r l t r b < <(awk -v id="$2" '$1 == "control" && $2 == id { print $5, $6, $7, $8; exit }' "$file")
    [ -n "${b:-}" ] || fail "'$1' shows no control $2 to click: $(grep '^control ' "$file" | cut -d' ' -f2 | paste -sd' ')"
    focus "$(x_window "$1")"
    xdotool mousemove --sync $((x + (l + r) / 2)) $((y + (t + b) / 2)) click 1 mousemove --sync 0 0
}
# fill <title start> <edit id> <text>: the field's text replaced as typed.
fill() {
    click "$1" "$2"
    xdotool key --clearmodifiers End shift+Home
    typed "$3"
}
menu_open() { probe --menu-open >/dev/null; }
# window_menu <title start> <keys...>: Alt+Space, then the keys in the window menu.
window_menu() {
    keys "$1" alt+space
    poll_until 10 menu_open || fail "Alt+Space opened no window menu on '$1'"
    shift
    xdotool key "$@"
}
# place_of <title start>: the client area's origin and size, and the window manager's frame
# round it (origin and size on the screen).
place_of() {
    local window frame
    window=$(x_window "$1")
    [ -n "$window" ] || return 1
    frame=$(frame_of "$window")
    echo "client $(probe --places "$1" | sed -n 's/^client //p'); frame $(xwininfo -id "$frame" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} /Height:/ {h = $NF}
             END {print x, y, w, h}')"
}
place_is() { [ "$(place_of "$1" 2>/dev/null)" = "$2" ]; }
# leave_full_screen <key>: the trainer back where it was, as big, in its frame.
leave_full_screen() {
    keys "$trainer" "$1"
    if poll_until 10 place_is "$trainer" "$normal_place"; then
        echo "$1 left the full screen: $normal_place"
    else
        capture_fault "$1 out of the full screen: the trainer is at '$(place_of "$trainer" || true)', before it was at '$normal_place'"
    fi
}

# --- The drill ------------------------------------------------------------------------
# The run button keeps its id (IDC_PAUSE) for the system; its caption tells the state.
start_process sumflash "$wine_launcher" "$program"
app_pid=$started_pid
wait_for 30 "$main" +1000
check_state classic-running "$main" --when 1000=稍后显示 --volatile 1015 "${numbers[@]}"

click "$main" 1015
check_state classic-paused "$main" --when "1015=$paused" --when +1016 "${numbers[@]}"

click "$main" 1015
check_state classic-answer "$main" --when '1000~^[0-9]+$' --when +1015 --volatile 1015 "${numbers[@]}"

window_menu "$main" Up Return # from the first entry Up wraps to the last, About
check_state about "$about"
keys "$about" Escape
wait_for 10 "$main" +1000

# Products of eight factors up to 1000: up to 24 digits in the answer field.
window_menu "$main" Up Up Up Return # 连加∽连乘, above the trainer
click "$main" 1015
wait_for 10 "$main" "1015=$paused"
fill "$main" 1009 1000
fill "$main" 1010 8
click "$main" 1015
check_state classic-product "$main" --when '1000~^[0-9]{20,}$' --when +1008 --volatile 1015 "${numbers[@]}"
click "$main" 1015

# A count of 0 is refused with a warning box.
wait_for 10 "$main" "1015=$paused"
fill "$main" 1010 0
click "$main" 1015
check_state message-box "$box" --when +65535
keys "$box" Return
wait_for 10 "$main" "1015=$paused"
fill "$main" 1010 4

# --- The flash trainer ----------------------------------------------------------------
window_menu "$main" Up Up Return
check_state trainer-idle "$trainer" --when +1109
normal_place=$(place_of "$trainer")

keys "$trainer" F11
sleep 1.5 # the pointer rests where it was: a tip it might bring is up by now
check_state fullscreen-idle "$trainer" --when "size=${screen_width}x${screen_height}"
leave_full_screen Escape

# The last entry of the level list: the custom fields.
click "$trainer" 1101
xdotool key End Return
check_state trainer-custom "$trainer" --when 1101=自定义 --when +1104

# A round from its code; its ready beats and terms last a second each, so one missed is
# seen in the same round again (重做).
fill "$trainer" 1114 "$code"
xdotool key Return
ready_seen='' term_seen=''
for round in 1 2 3; do
    [ -n "$ready_seen" ] || { check_state trainer-ready "$trainer" --when "1100=● ●" --may-miss && ready_seen=1; } || true
    [ -n "$term_seen" ] || { check_state trainer-term "$trainer" --when 1100=5 --may-miss && term_seen=1; } || true
    [ -z "$ready_seen" ] || [ -z "$term_seen" ] || break
    [ "$round" -lt 3 ] || break
    echo "round $round: the beat seen: ${ready_seen:-no}, the term: ${term_seen:-no}; once more"
    wait_for 10 "$trainer" 1100=？
    click "$trainer" 1115
done
[ -n "$ready_seen" ] || capture_fault "trainer-ready: the beat '● ●' was not seen whole in three rounds"
[ -n "$term_seen" ] || capture_fault "trainer-term: the term 5 was not seen whole in three rounds"

check_state trainer-question "$trainer" --when 1100=？ --when +1110
xdotool key Return # no answer yet: refused under the display
check_state trainer-refused "$trainer" --when 1112^请先输入答案 --when +1110
typed 27
xdotool key Return
check_state trainer-right "$trainer" --when 1112^对了

click "$trainer" 1115 # 重做: the same round
wait_for 12 "$trainer" 1100=？ +1110
typed 26
xdotool key Return
check_state trainer-wrong "$trainer" --when 1112^不对

# Over the whole screen, a round of longer terms: a term there is grabbed whole at the
# screen's size in the time it shows.
normal_place=$(place_of "$trainer")
fill "$trainer" 1114 "$long_code"
xdotool key Return
keys "$trainer" F11
check_state fullscreen-term "$trainer" --when "size=${screen_width}x${screen_height}" --when 1100=5
check_state fullscreen-question "$trainer" --when "size=${screen_width}x${screen_height}" --when 1100=？ --when +1110
xdotool key Return
check_state fullscreen-refused "$trainer" --when "size=${screen_width}x${screen_height}" --when 1112^请先输入答案 --when +1110
typed "$long_total"
xdotool key Return
check_state fullscreen-verdict "$trainer" --when "size=${screen_width}x${screen_height}" --when 1112^对了
leave_full_screen F11

keys "$trainer" Escape
wait_for 10 "$main" +1000
keys "$main" Escape
poll_until 10 not_running "$app_pid" || capture_fault "Esc did not end the program"
capture_report
echo "$dpi dpi: every state as it should be"
