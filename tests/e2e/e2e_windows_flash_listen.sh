#!/usr/bin/env bash
# The Windows program's flash trainer heard under Wine through a private sound server (Wine
# finds it by PULSE_SERVER), on a virtual X screen, worked with real key presses: a 看+听
# round whose every term's words start at its flash's onset as the X server saw it (both
# clocks the Linux side's: Wine's own follows CLOCK_MONOTONIC_RAW) and are the term's words,
# then 等于 and the right cue; a 看 round with a tick at each flash; and a round with no sound
# server, played and answered all the same, the result line saying why it was silent.
# Usage: e2e_windows_flash_listen.sh <sumflash.exe> <window_probe.exe> <sound_recorder>
#        <listen_round> <speech dir> [bound ms]
# With LISTEN_KEEP=<dir>, each round's damage, recording and expected sounds are kept there.
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe> <window_probe.exe> <sound_recorder> <listen_round> <speech dir> [bound ms]}
probe=${2:?} recorder=${3:?} listen_round=${4:?} speech=${5:?}
bound_ms=${6:-5}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=sound_server.sh
source "$here/sound_server.sh"
# shellcheck source=../wine/wine_prefix.sh
source "$here/../wine/wine_prefix.sh"

[ -f "$program" ] || fail "no program at $program"
[ -f "$probe" ] || fail "no probe at $probe"
for f in "$recorder" "$listen_round"; do
    [ -x "$f" ] || fail "no executable at $f: the Linux build (build/) makes the sound tools"
done
[ -f "$speech/slow/dengyu.wav" ] || fail "no speech clips in $speech"

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
title="闪电心算"
asking="${title}${ideographic_space}请输入答案"
both=43T2WFE34R3 # 看+听, the first level, seed 0: 8 5 9 5
look=2222222222  # 看, the same round
answer=27

leave_alt_space_to_the_program
start_x_session
start_sound_server
start_wine_prefix
work=$x_session_work
for code in $both $look; do
    "$listen_round" "$speech" "$code" "$work" >"$work/round.$code" || fail "listen_round failed for $code"
done

program_window() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | head -n 1; }
has_program_window() { [ -n "$(program_window)" ]; }
trainer_window() { xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
caption() { xdotool getwindowname "$trainer" 2>/dev/null; }
caption_is() { [ "$(caption)" = "$1" ]; }
menu_open() { wine_run "$probe" --menu-open >/dev/null 2>&1; }
result_line() { wine_run "$probe" "$title" 1112 2>/dev/null | tr -d '\r' | sed -n 2p; } # IDC_FLASH_RESULT

# open_trainer <log name> [env assignments...]: the program, and its trainer from the system menu.
open_trainer() {
    local name=$1
    shift
    start_process "$name" env "$@" "$wine_launcher" "$program"
    app_pid=$started_pid
    poll_until 30 has_program_window || fail "no window within 30 s: $(session_log "$name")"
    focus "$(program_window)"
    xdotool key --clearmodifiers alt+space
    poll_until 10 menu_open || fail "Alt+Space opened no system menu"
    xdotool key Up Up Return # from the first entry Up wraps to About; above it, the trainer
    poll_until 10 trainer_shown || fail "闪电心算 did not open from the system menu"
    trainer=$(trainer_window)
    focus "$trainer"
}

# enter <code>: from 开始, which has the focus after a round too, to 题码 (答案, 检查, 题码),
# the code typed over what it held, and the round started.
enter() {
    xdotool key Tab Tab Tab End shift+Home
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# play <code> <rounds before>: the round from its code, watched, and the right answer typed.
play() {
    local score=''
    (($2)) && score="${ideographic_space}答对 $2 / $2"
    /usr/bin/python3 "$here/../../bench/flash_observer.py" "$trainer" 10 "$work/damage.$1" >"$work/observer.$1" 2>&1 &
    observer_pid=$!
    poll_until 10 grep -q ready "$work/observer.$1" || fail "the damage observer did not start: $(cat "$work/observer.$1")"
    enter "$1"
    poll_until 30 caption_is "$asking$score" || fail "the round $1 did not ask its answer; the caption is '$(caption)'"
    xdotool type --delay 30 "$answer"
    xdotool key Return
    poll_until 10 caption_is "${title}${ideographic_space}答对 $(($2 + 1)) / $(($2 + 1))" || fail "the answer to $1 was not counted: '$(caption)'"
    wait "$observer_pid" || fail "the damage observer failed: $(cat "$work/observer.$1")"
}

# check <code> <speech|tick> [listen_check options]: the recording against the flashes.
check() {
    local code=$1 what=$2
    shift 2
    [ -z "${LISTEN_KEEP:-}" ] || cp "$work"/*."$code"* "$work"/{tick,right,wrong}.wav "$LISTEN_KEEP/"
    /usr/bin/python3 "$here/../../bench/listen_check.py" "$work/damage.$code" "$work/round.$code" \
        "$work/heard.$code.wav" "$what" --bound-ms "$bound_ms" "$@" ||
        fail "the round $code was not heard as it was flashed under Wine (above)"
}

open_trainer sumflash
for code in $both $look; do
    start_recording "$recorder" "$work/heard.$code.wav"
    [ "$code" = $both ] && n=0 || n=1
    play "$code" "$n"
    sleep 0.6 # the right cue's tail
    stop_recording
done
echo "看+听 ($both), under Wine:"
check $both speech --cue right
echo "看 ($look), under Wine:"
check $look tick
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
timeout 20 "${wine_server:-wineserver}" -k 2>/dev/null || true

# No sound server: the round plays and is answered all the same; the result line says why
# it was silent while the round plays (the verdict then takes its place).
started=$(now_ms)
open_trainer silent PULSE_SERVER="unix:$work/no-such-server"
enter "$both"
said=''
heard_why() { said=$(result_line); [[ $said == *没有可用的声音输出* ]]; }
poll_until 15 heard_why || fail "with no sound server the result line did not say so: '$said'"
poll_until 30 caption_is "$asking" || fail "with no sound server the round did not ask its answer; the caption is '$(caption)'"
xdotool type --delay 30 "$answer"
xdotool key Return
poll_until 10 caption_is "${title}${ideographic_space}答对 1 / 1" || fail "with no sound server the answer was not counted: '$(caption)'"
! not_running "$app_pid" || fail "the program ended: $(session_log silent)"
echo "with no sound server, under Wine: '$said'; the 看+听 round played and was answered ($(($(now_ms) - started)) ms from the start)"
