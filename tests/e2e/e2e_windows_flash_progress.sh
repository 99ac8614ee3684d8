#!/usr/bin/env bash
# The Windows program's kept choice and history under Wine, with real keys: a round of the
# second level answered, a round killed in its middle, the program started again: the second
# level is chosen, the history under %APPDATA%\Sumflash holds the answered round whole and
# nothing more, a new round adds its line, and 成绩 opens.
# Usage: e2e_windows_flash_progress.sh <sumflash.exe>
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe>}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source=../wine/wine_prefix.sh
source "$here/../wine/wine_prefix.sh"
[ -f "$program" ] || fail "no program at $program"

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
title="闪电心算"
asking="${title}${ideographic_space}请输入答案"

leave_alt_space_to_the_program
start_x_session
start_wine_prefix
data() { find "$WINEPREFIX/drive_c/users" -ipath "*/AppData/Roaming/Sumflash/$1" 2>/dev/null | head -n 1; }
rounds() { local h; h=$(data history.tsv); [ -n "$h" ] && grep -vc '^#' "$h" || echo 0; }

program_window() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | head -n 1; }
has_program_window() { [ -n "$(program_window)" ]; }
trainer_window() { xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
caption_is() { [ "$(xdotool getwindowname "$trainer" 2>/dev/null)" = "$1" ]; }
open_trainer() {
    start_process "sumflash.$1" "$wine_launcher" "$program"
    app_pid=$started_pid
    poll_until 30 has_program_window || fail "no window within 30 s: $(session_log "sumflash.$1")"
    focus "$(program_window)"
    xdotool key --clearmodifiers alt+space
    sleep 1
    xdotool key Up Up Return # from the first entry Up wraps to About; above it, the trainer
    poll_until 10 trainer_shown || fail "闪电心算 did not open from the system menu"
    trainer=$(trainer_window)
    focus "$trainer"
}

open_trainer first
xdotool key shift+Tab Down Tab Return
poll_until 30 caption_is "$asking" || fail "the second level's round asked no answer"
xdotool type --delay 30 0
xdotool key Return
poll_until 10 caption_is "${title}${ideographic_space}答对 0 / 1" || fail "the answer was not counted"
poll_until 10 test "$(rounds)" = 1 || fail "the answered round is not in the history"
grep -q '^level=2' "$(data settings.txt)" || fail "the second level is not kept: $(cat "$(data settings.txt)" 2>&1)"
kept=$(cat "$(data history.tsv)")

xdotool key Return
sleep 2
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
timeout 20 "$wine_server" -k 2>/dev/null || true
[ "$(cat "$(data history.tsv)")" = "$kept" ] || fail "the kill changed the history: $(cat "$(data history.tsv)")"
echo "after kill -9 in a round the history is as it was: $(rounds) round"

open_trainer again
xdotool key Return
poll_until 30 caption_is "$asking" || fail "the round after the restart asked no answer"
xdotool type --delay 30 0
xdotool key Return
poll_until 10 test "$(rounds)" = 2 || fail "the second answered round is not in the history: $(cat "$(data history.tsv)")"
[ "$(grep -v '^#' "$(data history.tsv)" | cut -f3 | paste -sd' ')" = "2 2" ] ||
    fail "the rounds are not both of the second level: $(cat "$(data history.tsv)")"
echo "the second level came back after the restart; the history holds $(rounds) rounds"

focus "$trainer"
xdotool key Tab Tab Tab Tab Tab space
progress_shown() { [ -n "$(xdotool search --onlyvisible --name '^成绩$' 2>/dev/null)" ]; }
poll_until 10 progress_shown || fail "成绩 did not open"
xdotool key Escape
progress_gone() { ! progress_shown; }
poll_until 10 progress_gone || fail "Esc did not close 成绩"
kill "$app_pid" 2>/dev/null || true
echo "成绩 opened and closed"
