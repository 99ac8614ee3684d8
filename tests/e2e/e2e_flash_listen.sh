#!/usr/bin/env bash
# The flash trainer heard through a private sound server, on a virtual X screen, worked with
# real key presses: a 看+听 round whose every term's words start at its flash's onset as the
# X server saw it (and are the term's words: a number one off does not match), then 等于 and,
# after the right answer, the right cue; a 看 round with a tick at each flash; and a round
# with no sound server at all, the trainer saying so (read over AT-SPI), played and answered
# all the same.
# Usage: e2e_flash_listen.sh <sumflash> <sound_recorder> <listen_round> <speech dir> [bound ms]
# With LISTEN_KEEP=<dir>, each round's damage, recording and expected sounds are kept there.
set -euo pipefail

program=${1:?usage: $0 <sumflash> <sound_recorder> <listen_round> <speech dir> [bound ms]}
recorder=${2:?} listen_round=${3:?} speech=${4:?}
# Within this of its flash, each sound; the X server's timestamps are whole milliseconds.
bound_ms=${5:-5}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=sound_server.sh
source "$here/sound_server.sh"

require_tools xdotool
for f in "$program" "$recorder" "$listen_round"; do [ -x "$f" ] || fail "no executable at $f"; done
[ -f "$speech/slow/dengyu.wav" ] || fail "no speech clips in $speech"

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
title="闪电心算"
asking="${title}${ideographic_space}请输入答案"
both=43T2WFE34R3 # 看+听, the first level, seed 0: 8 5 9 5
look=2222222222  # 看, the same round
answer=27

start_x_session
start_sound_server
work=$x_session_work
for code in $both $look; do
    "$listen_round" "$speech" "$code" "$work" >"$work/round.$code" || fail "listen_round failed for $code"
done

trainer_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
caption() { xdotool getwindowname "$trainer" 2>/dev/null; }
caption_is() { [ "$(caption)" = "$1" ]; }
menu_shown() { [ -n "$(unmanaged_windows_of "$app_pid")" ]; }

# open_trainer <log name> [env assignments...]: the program, and its trainer from the window menu.
open_trainer() {
    local name=$1
    shift
    start_process "$name" env "$@" "$program"
    app_pid=$started_pid
    poll_until 20 window_or_exit "$app_pid" || fail "no window within 20 s: $(session_log "$name")"
    ! not_running "$app_pid" || fail "the program ended without a window: $(session_log "$name")"
    focus "$(visible_windows_of "$app_pid" | head -n 1)"
    xdotool key Menu
    poll_until 5 menu_shown || fail "the Menu key opened no window menu"
    xdotool key Down Down Down Down Return # 移动, 关闭, 连加∽连乘, 闪电心算(&F)...
    poll_until 5 trainer_shown || fail "闪电心算 did not open from the window menu"
    trainer=$(trainer_window)
    focus "$trainer"
}

# enter <code>: from 开始, which has the focus after a round too, to 题码 (答案, 检查, 题码),
# the code typed over what it held, and the round started.
enter() {
    xdotool key Tab Tab Tab ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# play <code> <rounds before>: the round from its code, watched, and the right answer typed.
play() {
    local score=''
    (($2)) && score="${ideographic_space}答对 $2 / $2"
    /usr/bin/python3 "$here/../../bench/flash_observer.py" "$trainer" 9 "$work/damage.$1" >"$work/observer.$1" 2>&1 &
    observer_pid=$!
    poll_until 10 grep -q ready "$work/observer.$1" || fail "the damage observer did not start: $(cat "$work/observer.$1")"
    enter "$1"
    poll_until 20 caption_is "$asking$score" || fail "the round $1 did not ask its answer; the caption is '$(caption)'"
    xdotool type --delay 20 "$answer"
    xdotool key Return
    poll_until 5 caption_is "${title}${ideographic_space}答对 $(($2 + 1)) / $(($2 + 1))" || fail "the answer to $1 was not counted: '$(caption)'"
    wait "$observer_pid" || fail "the damage observer failed: $(cat "$work/observer.$1")"
}

# check <code> <speech|tick> [listen_check options]: the recording against the flashes.
check() {
    local code=$1 what=$2
    shift 2
    [ -z "${LISTEN_KEEP:-}" ] || cp "$work"/*."$code"* "$work"/{tick,right,wrong}.wav "$LISTEN_KEEP/"
    /usr/bin/python3 "$here/../../bench/listen_check.py" "$work/damage.$code" "$work/round.$code" \
        "$work/heard.$code.wav" "$what" --bound-ms "$bound_ms" "$@" ||
        fail "the round $code was not heard as it was flashed (above)"
}

open_trainer flash
for code in $both $look; do
    start_recording "$recorder" "$work/heard.$code.wav"
    [ "$code" = $both ] && n=0 || n=1
    play "$code" "$n"
    sleep 0.6 # the right cue's tail
    stop_recording
done
echo "看+听 ($both):"
check $both speech --cue right
echo "看 ($look):"
check $look tick
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true

# No sound server: the trainer says so in its result line, read as a screen reader reads
# it, and plays the round all the same.
start_accessibility_bus
says() { # <text>: some text of the program's, over AT-SPI, holds it
    /usr/bin/python3 -B - "$app_pid" "$1" <<'EOF'
import sys
import pyatspi
pid, want = int(sys.argv[1]), sys.argv[2]
def texts(a, depth=0):
    if a is None or depth > 12:
        return
    yield a.name or ""
    try:
        t = a.queryText()
        yield t.getText(0, t.characterCount)
    except NotImplementedError:
        pass
    for child in a:
        yield from texts(child, depth + 1)
apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.get_process_id() == pid]
sys.exit(0 if any(want in t for a in apps for t in texts(a)) else 1)
EOF
}
started=$(now_ms)
open_trainer silent PULSE_SERVER="unix:$work/no-such-server"
enter "$both"
no_sound="没有可用的声音输出"
poll_until 15 says "$no_sound" || fail "with no sound server the trainer did not say '$no_sound'"
poll_until 20 caption_is "$asking" || fail "with no sound server the round did not ask its answer; the caption is '$(caption)'"
xdotool type --delay 20 "$answer"
xdotool key Return
poll_until 5 caption_is "${title}${ideographic_space}答对 1 / 1" || fail "with no sound server the answer was not counted: '$(caption)'"
! not_running "$app_pid" || fail "the program ended: $(session_log silent)"
echo "with no sound server the trainer said '$no_sound', and the 看+听 round played and was answered ($(($(now_ms) - started)) ms from the start)"
