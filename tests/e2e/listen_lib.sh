# shellcheck shell=bash
# What the trainer's listening tests share on both platforms: the two rounds (a 看+听 code and
# the same round in 看), what each should sound like, playing each from its code with its
# flashes watched and its sound recorded, and checking the recording against the flashes.
# Source it after x_session.sh and sound_server.sh; the script gives `here`, `work`,
# `recorder`, `listen_round`, `speech`, `bound_ms`, `open_trainer` (which sets `trainer`
# and `app_pid`) and `on_platform` (how the results name the platform, may be empty), and
# may set `slow=1` for a platform that types and repaints more slowly.

ideographic_space=$'\xe3\x80\x80' # U+3000, in UTF-8
title="闪电心算"
asking="${title}${ideographic_space}请输入答案"
both=43T2WFE34R3 # 看+听, the first level, seed 0: 8 5 9 5
look=2222222222  # 看, the same round
answer=27
slow=${slow:-0}
typing_ms=$((slow ? 30 : 20)) round_s=$((slow ? 30 : 20)) step_s=$((slow ? 10 : 5))

caption() { xdotool getwindowname "$trainer" 2>/dev/null; }
caption_is() { [ "$(caption)" = "$1" ]; }

# What each round should sound like, from the drill's own code.
prepare_rounds() {
    [ -f "$speech/slow/dengyu.wav" ] || fail "no speech clips in $speech"
    for code in $both $look; do
        "$listen_round" "$speech" "$code" "$work" >"$work/round.$code" || fail "listen_round failed for $code"
    done
}

# enter <code>: from 开始, which has the focus after a round too, to 题码 (答案, 检查, 题码),
# the code typed over what it held, and the round started.
enter() {
    xdotool key Tab Tab Tab End shift+Home
    xdotool type --delay "$typing_ms" "$1"
    xdotool key Return
}

# answer_right <rounds before>: the right answer typed, and counted.
answer_right() {
    xdotool type --delay "$typing_ms" "$answer"
    xdotool key Return
    poll_until "$step_s" caption_is "${title}${ideographic_space}答对 $(($1 + 1)) / $(($1 + 1))" ||
        fail "the answer was not counted: '$(caption)'"
}

# play <code> <rounds before>: the round from its code, its flashes watched, answered right.
play() {
    local score=''
    (($2)) && score="${ideographic_space}答对 $2 / $2"
    /usr/bin/python3 "$here/../../bench/flash_observer.py" "$trainer" $((round_s / 2)) "$work/damage.$1" >"$work/observer.$1" 2>&1 &
    local observer_pid=$!
    poll_until 10 grep -q ready "$work/observer.$1" || fail "the damage observer did not start: $(cat "$work/observer.$1")"
    enter "$1"
    poll_until "$round_s" caption_is "$asking$score" || fail "the round $1 did not ask its answer; the caption is '$(caption)'"
    answer_right "$2"
    wait "$observer_pid" || fail "the damage observer failed: $(cat "$work/observer.$1")"
}

# check <code> <speech|tick> [listen_check options]: the recording against the flashes.
check() {
    local code=$1 what=$2
    shift 2
    [ -z "${LISTEN_KEEP:-}" ] || cp "$work"/*."$code"* "$work"/{tick,right,wrong}.wav "$LISTEN_KEEP/"
    /usr/bin/python3 "$here/../../bench/listen_check.py" "$work/damage.$code" "$work/round.$code" \
        "$work/heard.$code.wav" "$what" --bound-ms "$bound_ms" "$@" ||
        fail "the round $code was not heard as it was flashed$on_platform (above)"
}

# Both rounds played in one trainer, each recorded, then checked: the 看+听 round's words and
# its right cue, the 看 round's ticks.
hear_both_rounds() {
    open_trainer "$1"
    local code n
    for code in $both $look; do
        start_recording "$recorder" "$work/heard.$code.wav"
        [ "$code" = $both ] && n=0 || n=1
        play "$code" "$n"
        sleep 0.6 # the right cue's tail
        stop_recording
    done
    echo "看+听 ($both)$on_platform:"
    check $both speech --cue right
    echo "看 ($look)$on_platform:"
    check $look tick
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
}
