#!/usr/bin/env bash
# The trainer's kept choice and history across runs, on a virtual X screen with real keys:
# a round of the second level answered, a round killed (kill -9) in its middle, then the
# program started again: the second level is chosen, the answered round's line is whole in
# the history and nothing else was written, a new round adds its line, and 成绩 opens.
# Usage: e2e_flash_progress.sh <sumflash executable>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable>}
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
[ -x "$program" ] || fail "no executable program at $program"

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
title="闪电心算"
asking="${title}${ideographic_space}请输入答案"

start_x_session
history=$XDG_DATA_HOME/sumflash/history.tsv
settings=$XDG_DATA_HOME/sumflash/settings.txt
rounds() { grep -vc '^#' "$history" 2>/dev/null || true; }

trainer_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
caption_is() { [ "$(xdotool getwindowname "$trainer" 2>/dev/null)" = "$1" ]; }
open_trainer() {
    start_process "flash.$1" "$program"
    app_pid=$started_pid
    poll_until 20 window_or_exit "$app_pid" || fail "no window within 20 s: $(session_log "flash.$1")"
    focus "$(visible_windows_of "$app_pid" | head -n 1)"
    xdotool key Menu
    sleep 0.5
    xdotool key Down Down Down Down Return # 移动, 关闭, 连加∽连乘, 闪电心算(&F)...
    poll_until 10 trainer_shown || fail "闪电心算 did not open from the window menu"
    trainer=$(trainer_window)
    focus "$trainer"
}

# The second level, chosen from the list (the tab stop before 开始), and its round answered.
open_trainer first
xdotool key shift+Tab Down Tab Return
poll_until 20 caption_is "$asking" || fail "the second level's round asked no answer"
xdotool type --delay 20 0
xdotool key Return
poll_until 5 caption_is "${title}${ideographic_space}答对 0 / 1" || fail "the answer was not counted"
poll_until 5 test "$(rounds)" = 1 || fail "the answered round is not in the history: $(cat "$history" 2>&1)"
grep -q '^level=2$' "$settings" || fail "the second level is not kept: $(cat "$settings" 2>&1)"
kept=$(cat "$history")

# A round killed in its middle: what was written stays whole, and nothing is added.
xdotool key Return
sleep 2
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
[ "$(cat "$history")" = "$kept" ] || fail "the kill changed the history: $(cat "$history")"
echo "after kill -9 in a round the history is as it was: $(rounds) round"

# Started again: the second level plays at once, and its round is the history's second line.
open_trainer again
xdotool key Return
poll_until 20 caption_is "$asking" || fail "the round after the restart asked no answer"
xdotool type --delay 20 0
xdotool key Return
poll_until 5 test "$(rounds)" = 2 || fail "the second answered round is not in the history: $(cat "$history")"
[ "$(grep -v '^#' "$history" | cut -f3 | paste -sd' ')" = "2 2" ] ||
    fail "the rounds are not both of the second level: $(cat "$history")"
echo "the second level came back after the restart; the history holds $(rounds) rounds"

# 成绩, the last tab stop after 开始 (答案, 检查, 题码, 重做, 成绩), opens over the trainer.
focus "$trainer"
xdotool key Tab Tab Tab Tab Tab space
progress_shown() { [ -n "$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^成绩$' 2>/dev/null)" ]; }
poll_until 10 progress_shown || fail "成绩 did not open"
xdotool key Escape
progress_gone() { ! progress_shown; }
poll_until 5 progress_gone || fail "Esc did not close 成绩"
kill "$app_pid" 2>/dev/null || true
echo "成绩 opened and closed"
