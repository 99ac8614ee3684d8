#!/usr/bin/env bash
# The flash trainer on a virtual X screen, worked with real key presses: opened from the
# main window's menu (the Menu key), a level round played from its round code, the right
# answer typed and counted, then the same round again with 重做, counted again. The
# trainer's caption says when the answer is due and the score, so the window manager's
# view of it is what the test reads.
# Usage: e2e_flash_trainer.sh <sumflash executable>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable>}
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

require_tools xwininfo
[ -x "$program" ] || fail "no executable program at $program"

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
title="闪电心算"
asking="${title}${ideographic_space}请输入答案"
code=2222222222 # the first level, 1 位 4 口 4 秒, seed 0: 8 5 9 5
answer=27
step_limit=5
round_limit=20 # the round lasts 7.5 s

menus_of() { unmanaged_windows_of "$app_pid"; }
menu_shown() { [ -n "$(menus_of)" ]; }
trainer_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
caption() { xdotool getwindowname "$trainer" 2>/dev/null; }
caption_is() { [ "$(caption)" = "$1" ]; }

start_x_session
start_process flash "$program"
app_pid=$started_pid
poll_until 20 window_or_exit "$app_pid" || fail "no window within 20 s: $(session_log flash)"
! not_running "$app_pid" || fail "the program ended without a window: $(session_log flash)"
main=$(visible_windows_of "$app_pid" | head -n 1)
focus "$main"

xdotool key Menu
poll_until "$step_limit" menu_shown || fail "the Menu key opened no window menu"
xdotool key Down Down Down Down Return # 移动, 关闭, 连加∽连乘, 闪电心算(&F)...
poll_until "$step_limit" trainer_shown || fail "闪电心算 did not open from the window menu"
trainer=$(trainer_window)
focus "$trainer"
caption_is "$title" || fail "the trainer's caption is '$(caption)', expected '$title'"

# F11 puts the trainer over the whole screen; Esc brings it back.
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
width() { xdotool getwindowgeometry "$trainer" 2>/dev/null | sed -n 's/^ *Geometry: \([0-9]*\)x.*/\1/p'; }
normal_width=$(width)
width_is() { [ "$(width)" = "$1" ]; }
xdotool key F11
poll_until "$step_limit" width_is "$screen_width" || fail "F11 did not fill the screen: the trainer is $(width) wide, the screen $screen_width"
xdotool key Escape
poll_until "$step_limit" width_is "$normal_width" || fail "Esc did not leave the full screen: the trainer is $(width) wide"
echo "F11 filled the screen ($screen_width px wide), Esc brought the trainer back ($normal_width px)"
focus "$trainer"

# The start button has the focus; the round code field is three tab stops on.
xdotool key Tab Tab Tab
xdotool type --delay 20 "$code"
xdotool key Return
played=$(now_ms)
poll_until "$round_limit" caption_is "$asking" || fail "the answer was not asked; the caption is '$(caption)'"
echo "the round of code $code asked its answer $(($(now_ms) - played)) ms after it started"
xdotool type --delay 20 "$answer"
xdotool key Return
counted="${title}${ideographic_space}答对 1 / 1"
poll_until "$step_limit" caption_is "$counted" || fail "the right answer was not counted; the caption is '$(caption)'"
echo "the answer $answer was counted: $(caption)"

# From the start button, 重做 is four tab stops on: the same round, the same answer right.
xdotool key Tab Tab Tab Tab space
poll_until "$round_limit" caption_is "$asking${ideographic_space}答对 1 / 1" ||
    fail "重做 did not ask the answer; the caption is '$(caption)'"
xdotool type --delay 20 "$answer"
xdotool key Return
poll_until "$step_limit" caption_is "${title}${ideographic_space}答对 2 / 2" ||
    fail "the replayed round's answer $answer was not right; the caption is '$(caption)'"
echo "重做 played the same round: $(caption)"

# Esc closes the trainer; the main window stays, and Esc there ends the program.
xdotool key Escape
trainer_gone() { ! trainer_shown; }
poll_until "$step_limit" trainer_gone || fail "Esc did not close the trainer"
! not_running "$app_pid" || fail "closing the trainer ended the program"
focus "$main"
xdotool key Escape
poll_until 8 not_running "$app_pid" || fail "Esc did not end the program"
