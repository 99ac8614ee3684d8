#!/usr/bin/env bash
# The Windows program's flash trainer under Wine on a virtual X screen, worked with real key
# presses: opened from the system menu (Alt+Space) with the drill paused behind it, a level
# round played from its round code, the right answer typed and counted, then the same round
# again with 重做. The trainer's caption says when the answer is due and the score; a probe
# in the same prefix reads the main window's run button.
# Usage: e2e_windows_flash.sh <sumflash.exe> <window_probe.exe>
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe> <window_probe.exe>}
probe=${2:?usage: $0 <sumflash.exe> <window_probe.exe>}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source=../wine/wine_prefix.sh
source "$here/../wine/wine_prefix.sh"

[ -f "$program" ] || fail "no program at $program"
[ -f "$probe" ] || fail "no probe at $probe"

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
title="闪电心算"
asking="${title}${ideographic_space}请输入答案"
code=2222222222 # the first level, 1 位 4 口 4 秒, seed 0: 8 5 9 5
answer=27
paused="■设置中，单击继续……"

leave_alt_space_to_the_program
start_x_session
start_wine_prefix

program_window() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | head -n 1; }
has_program_window() { [ -n "$(program_window)" ]; }
trainer_window() { xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
trainer_gone() { ! trainer_shown; }
caption() { xdotool getwindowname "$trainer" 2>/dev/null; }
caption_is() { [ "$(caption)" = "$1" ]; }
menu_open() { wine_run "$probe" --menu-open >/dev/null 2>&1; }
# The run button keeps its template id (IDC_PAUSE) for the system; its caption tells the state.
run_button() { wine_run "$probe" Sumflash 1015 2>/dev/null | tr -d '\r' | sed -n 2p; }

start_process sumflash "$wine_launcher" "$program"
app_pid=$started_pid
poll_until 30 has_program_window || fail "no window within 30 s: $(session_log sumflash)"
window=$(program_window)

focus "$window"
xdotool key --clearmodifiers alt+space
poll_until 10 menu_open || fail "Alt+Space opened no system menu"
xdotool key Up Up Return # from the first entry Up wraps to About; above it, the trainer
poll_until 10 trainer_shown || fail "闪电心算 did not open from the system menu"
trainer=$(trainer_window)
[ "$(run_button)" = "$paused" ] || fail "the drill behind the trainer is not paused: its button reads '$(run_button)'"
echo "the trainer opened from the system menu, the drill paused behind it"

focus "$trainer"
# F11 puts the trainer over the whole screen; Esc brings it back.
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
width() { xdotool getwindowgeometry "$trainer" 2>/dev/null | sed -n 's/^ *Geometry: \([0-9]*\)x.*/\1/p'; }
normal_width=$(width)
width_is() { [ "$(width)" = "$1" ]; }
xdotool key F11
poll_until 10 width_is "$screen_width" || fail "F11 did not fill the screen: the trainer is $(width) wide, the screen $screen_width"
xdotool key Escape
poll_until 10 width_is "$normal_width" || fail "Esc did not leave the full screen: the trainer is $(width) wide"
echo "F11 filled the screen ($screen_width px wide), Esc brought the trainer back ($normal_width px)"
focus "$trainer"

# The start button has the focus; the round code field is three tab stops on.
xdotool key Tab Tab Tab
xdotool type --delay 30 "$code"
xdotool key Return
played=$(now_ms)
poll_until 30 caption_is "$asking" || fail "the answer was not asked; the caption is '$(caption)'"
echo "the round of code $code asked its answer $(($(now_ms) - played)) ms after it started"
xdotool type --delay 30 "$answer"
xdotool key Return
poll_until 10 caption_is "${title}${ideographic_space}答对 1 / 1" ||
    fail "the right answer was not counted; the caption is '$(caption)'"
echo "the answer $answer was counted: $(caption)"

# From the start button, 重做 is four tab stops on: the same round, the same answer right.
xdotool key Tab Tab Tab Tab space
poll_until 30 caption_is "$asking${ideographic_space}答对 1 / 1" || fail "重做 did not ask the answer; the caption is '$(caption)'"
xdotool type --delay 30 "$answer"
xdotool key Return
poll_until 10 caption_is "${title}${ideographic_space}答对 2 / 2" ||
    fail "the replayed round's answer $answer was not right; the caption is '$(caption)'"
echo "重做 played the same round: $(caption)"

xdotool key Escape
poll_until 10 trainer_gone || fail "Esc did not close the trainer"
[ "$(run_button)" = "$paused" ] || fail "after the trainer the drill is not paused: '$(run_button)'"
focus "$window"
xdotool key Escape
poll_until 10 not_running "$app_pid" || fail "Esc did not end the program"
echo "Esc closed the trainer, the drill still paused, and Esc ended the program"
