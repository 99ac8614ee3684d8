#!/usr/bin/env bash
# What a user sees, state by state, on a virtual X screen with openbox at one scale: the
# classic window running, paused with its hints, at its answer, with a long product, under a
# warning box; the About box; the flash trainer idle, with 自定义, at a ready beat, a term,
# "？", an empty answer refused, the verdict right and wrong, and in full screen idle, with a
# term, "？", refusing and the verdict. Each state passes the checks of screen_states_lib.sh: no two controls overlap or
# leave the window, no ink strays outside them, a repaint from scratch changes nothing, and
# the grab matches its reference (references/linux/<state>-<dpi>dpi.png). Leaving the full
# screen brings the trainer back at its place and size, with its frame.
# A failed check leaves its pictures (linux-<state>-<dpi>dpi.diff.png: the differences in red
# over the faded grab; the grabs, the places and the ground) in $SUMFLASH_ARTIFACTS if set,
# else in the diff folder given (the build's screen-diffs/). SUMFLASH_RENEW_REFERENCES=1
# writes the grabs as the new references instead (tools/renew-screen-references.sh), every
# other check still made.
# Usage: screen_states.sh <sumflash executable> <layout file> <scale: 1 or 2> <diff folder>
set -euo pipefail

usage="usage: $0 <sumflash executable> <layout file> <scale: 1 or 2> <diff folder>"
program=${1:?$usage}
layout=${2:?$usage}
scale=${3:?$usage}
diff_dir=${SUMFLASH_ARTIFACTS:-${4:?$usage}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=screen_states_lib.sh
source "$here/screen_states_lib.sh"
# shellcheck source-path=SCRIPTDIR source=sound_server.sh
source "$here/sound_server.sh"

require_tools xwininfo xprop import
[ -x "$program" ] || fail "no executable program at $program"
[ -r "$layout" ] || fail "no layout file at $layout"
"$python" -c 'import PIL, pyatspi' 2>/dev/null || fail "no PIL or pyatspi; tools/install-deps.sh installs them"
case $scale in
1) x_session_screen=1024x768x24 ;;
2) x_session_screen=2048x1536x24 ;;
*) fail "$usage" ;;
esac
dpi=$((96 * scale))
references=$here/references/linux
step_limit=5
trainer_title="闪电心算"
about_title="About Sumflash"
# A custom round of 2-digit terms, 2 s each and no gap: 35 + 90 + 64 = 189. Its beats last a
# term's time too, so every state of the round lasts 2 s, long enough to capture it on a busy
# machine: the beats from 0, 2 and 4 s, the terms from 6, 8 and 10 s, "？" from 12.5 s.
round_code=36V5D6998RX2
first_term=35
right_answer=189
wrong_answer=188
round_limit=25

start_x_session
start_accessibility_bus
# A sound server as a user's desktop has, so no round says it plays silent.
start_sound_server
# No pointer over a control: no hover look, no tooltip.
xdotool mousemove 0 0

# Qt's painting log tells that a repaint from scratch has been made (screen_states_lib.sh).
app_command=("$program")
launch classic QT_SCALE_FACTOR="$scale" QT_LOGGING_RULES="qt.widgets.painting=true"
program_log=$x_session_work/classic.log
main=$app_window

# --- Windows and input -------------------------------------------------------------------

# window_named <glob>: the program's shown window whose title matches.
window_named() {
    local w
    for w in $(visible_windows_of "$app_pid"); do
        # shellcheck disable=SC2254 # the title is matched as a glob
        case "$(xdotool getwindowname "$w" 2>/dev/null)" in
        $1) echo "$w" && return 0 ;;
        esac
    done
}
window_shown() { [ -n "$(window_named "$1")" ]; }
# A box over the main window: the program's other shown window that a window manager manages.
box_window() { visible_windows_of "$app_pid" | grep -vxF -e "$main" -e "$(unmanaged_windows_of "$app_pid")" | head -n 1; }
box_shown() { [ -n "$(box_window)" ]; }
box_gone() { [ -z "$(box_window)" ]; }
window_gone() { [ -z "$(window_named "$1")" ]; }
menu_shown() { [ -n "$(unmanaged_windows_of "$app_pid")" ]; }

# click <window> <places file> <control>: a click in the middle of the control, then the
# pointer away from every control.
click() {
    local rect
    rect=$(rect_of "$2" "$3")
    [ -n "$rect" ] || fail "no $3 shown in $2"
    IFS=, read -r left top right bottom <<<"$rect"
    xdotool mousemove --window "$1" $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
    xdotool mousemove 0 0
}

# set_field <window> <places file> <control> <text>: clicks the field and types over it.
set_field() {
    click "$1" "$2" "$3"
    xdotool key ctrl+a
    xdotool type --delay 20 "$4"
}

window_menu() {
    focus "$main"
    xdotool key Menu
    poll_until "$step_limit" menu_shown || fail "the Menu key opened no window menu"
}

# frame_geometry <window>: the window manager's frame extents, the client's place and size.
frame_geometry() {
    echo "$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= *//')" \
        "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
            /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print "at", x, y, "size", w, h}')"
}

# --- The classic window ------------------------------------------------------------------

places=$x_session_work/now
here_now() { read_places "$places" "$main" IDD_SUMFLASH_DIALOG; }

# Which question is up depends on the clock: the numbers and the answer are masked in the
# references, and the countdown on the button is live while the drill runs.
numbers=(--mask IDC_NUM1 --mask IDC_NUM2 --mask IDC_NUM3 --mask IDC_NUM4 --mask IDC_NUM5 --mask IDC_NUM6
    --mask IDC_NUM7 --mask IDC_NUM8 --mask IDC_ANSWER)
capture classic-running classic "$main" IDD_SUMFLASH_DIALOG --live IDC_PAUSE "${numbers[@]}"
capture classic-answer classic "$main" IDD_SUMFLASH_DIALOG --until 'IDC_ANSWER~[0-9]+' --live IDC_PAUSE "${numbers[@]}"

here_now
click "$main" "$places.places" IDC_PAUSE
capture classic-paused classic "$main" IDD_SUMFLASH_DIALOG --until 'IDC_HINT_COUNT~.+' "${numbers[@]}"

# 0 numbers: the warning box.
set_field "$main" "$places.places" IDC_COUNT 0
click "$main" "$places.places" IDC_PAUSE
poll_until "$step_limit" box_shown || fail "no warning box for 0 numbers"
box=$(box_window)
capture classic-message message "$box" -
focus "$box"
xdotool key Return
poll_until "$step_limit" box_gone || fail "Return did not close the warning box"

# Products of 8 factors below 1000, at their answer.
window_menu
xdotool key Down Down Down Return # 移动, 关闭, 连加∽连乘
here_now
set_field "$main" "$places.places" IDC_MAXVALUE 1000
set_field "$main" "$places.places" IDC_COUNT 8
click "$main" "$places.places" IDC_PAUSE
capture classic-product classic "$main" IDD_SUMFLASH_DIALOG --until 'IDC_ANSWER~[0-9]{10,}' --live IDC_PAUSE \
    "${numbers[@]}"

window_menu
xdotool key Up Return # the last entry: 关于 Sumflash(&A)...
poll_until "$step_limit" window_shown "$about_title" || fail "the About box did not open"
about=$(window_named "$about_title")
capture about about "$about" IDD_ABOUTBOX
focus "$about"
xdotool key Escape
poll_until "$step_limit" window_gone "$about_title" || fail "Esc did not close the About box"

# --- The flash trainer -------------------------------------------------------------------

window_menu
xdotool key Down Down Down Down Return # 移动, 关闭, 连加∽连乘, 闪电心算(&F)...
poll_until "$step_limit" window_shown "$trainer_title*" || fail "闪电心算 did not open from the window menu"
trainer=$(window_named "$trainer_title*")
focus "$trainer"
tplaces=$x_session_work/trainer-now
trainer_now() { read_places "$tplaces" "$trainer" IDD_FLASH_DIALOG "$@"; }
capture trainer-idle trainer "$trainer" IDD_FLASH_DIALOG

# 自定义, the last of the levels, from the keyboard (the list is the tab stop before the focused
# 开始): the custom fields show.
xdotool key shift+Tab End
capture trainer-custom trainer "$trainer" IDD_FLASH_DIALOG --until 'IDC_FLASH_LEVEL=自定义'

# type_code: the round code typed into 题码, over what it shows; Enter then plays it.
type_code() {
    trainer_now
    click "$trainer" "$tplaces.places" IDC_FLASH_CODE
    xdotool key ctrl+a
    xdotool type --delay 20 "$round_code"
}

type_code
xdotool key Return
capture trainer-ready trainer "$trainer" IDD_FLASH_DIALOG --until "IDC_FLASH_DISPLAY=● ●"
capture trainer-term trainer "$trainer" IDD_FLASH_DIALOG --until "IDC_FLASH_DISPLAY=$first_term"
capture trainer-ask trainer "$trainer" IDD_FLASH_DIALOG --until "IDC_FLASH_DISPLAY=？"
xdotool key Return # no answer yet: refused under the display
capture trainer-refused trainer "$trainer" IDD_FLASH_DIALOG --until 'IDC_FLASH_RESULT=请先输入答案。'
xdotool type --delay 20 "$right_answer"
xdotool key Return
capture trainer-right trainer "$trainer" IDD_FLASH_DIALOG --until 'IDC_FLASH_RESULT~对了.*'

type_code
xdotool key Return
trainer_now --until "IDC_FLASH_DISPLAY=？" --within "$round_limit" || fail "the second round asked no answer"
xdotool type --delay 20 "$wrong_answer"
xdotool key Return
capture trainer-wrong trainer "$trainer" IDD_FLASH_DIALOG --until 'IDC_FLASH_RESULT~不对.*'

# Full screen, the round code typed before, started with Enter.
type_code
before=$(frame_geometry "$trainer")
read -r screen_width _ <<<"$(xdotool getdisplaygeometry)"
width_is() { [ "$(xwininfo -id "$trainer" | awk '/^ *Width:/ {print $NF}')" = "$1" ]; }
xdotool key F11
poll_until "$step_limit" width_is "$screen_width" || fail "F11 did not fill the screen"
capture fullscreen-idle fullscreen "$trainer" IDD_FLASH_DIALOG
xdotool key Return
capture fullscreen-term fullscreen "$trainer" IDD_FLASH_DIALOG --until "IDC_FLASH_DISPLAY=$first_term"
capture fullscreen-ask fullscreen "$trainer" IDD_FLASH_DIALOG --until "IDC_FLASH_DISPLAY=？"
xdotool key Return
capture fullscreen-refused fullscreen "$trainer" IDD_FLASH_DIALOG --until 'IDC_FLASH_RESULT=请先输入答案。'
xdotool type --delay 20 "$right_answer"
xdotool key Return
capture fullscreen-verdict fullscreen "$trainer" IDD_FLASH_DIALOG --until 'IDC_FLASH_RESULT~对了.*'

# Leaving the full screen puts the trainer back as it was, frame and all.
xdotool key F11
back_as_before() { [ "$(frame_geometry "$trainer")" = "$before" ]; }
poll_until "$step_limit" back_as_before ||
    fail "after the full screen the trainer is '$(frame_geometry "$trainer")', before it was '$before'"
echo "the full screen left the trainer as it was: frame $before"

focus "$trainer"
xdotool key Escape
poll_until "$step_limit" window_gone "$trainer_title*" || fail "Esc did not close the trainer"
focus "$main"
pressed=$(now_ms)
xdotool key Escape
expect_end Esc "$pressed"

check_states
