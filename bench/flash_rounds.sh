# shellcheck shell=bash disable=SC2154,SC2317 # started_pid and the polled functions: tests/e2e/x_session.sh
# The flash trainer's timing as the X server sees it, sourced by tools/bench.sh after
# start_x_session. flash_rounds <out dir> <sumflash> <floor program> plays each round in the
# real program (opened from the window menu, started from its round code) and in the floor,
# idle and with every core busy, a DAMAGE observer on the window, and writes
# <out dir>/flash.<round>.<program>.<load>.txt with the figures of bench/flash_timing.py.
flash_here=$(dirname "${BASH_SOURCE[0]}")
# round: code terms flash_us gap_us (the record level shares 1.60 s out exactly: 106 666.7 µs a term)
declare -A flash_round=([record]="2HC8977RYM 15 106667 0" [gapped]="39YYHKX3P4CV 15 100000 50000")
flash_busy_pids=()
flash_busy() { # every core spinning
    local i
    for ((i = 0; i < $(nproc); i++)); do
        yes >/dev/null &
        flash_busy_pids+=("$!")
    done
}
flash_calm() {
    local p
    for p in "${flash_busy_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${flash_busy_pids[@]}"; do wait "$p" 2>/dev/null || true; done
    flash_busy_pids=()
}
flash_observe() { # <window> <seconds> <damage file>: returns once the observer is attached
    /usr/bin/python3 "$flash_here/flash_observer.py" "$1" "$2" "$3" >"$3.ready" 2>&1 &
    flash_observer_pid=$!
    poll_until 10 grep -q ready "$3.ready" || fail "the damage observer did not start: $(cat "$3.ready")"
}
# Xvfb tells no rate of its own; Qt's screen then says 60 Hz, and the trainer rounds to it.
flash_refresh_mhz() { echo 60000; }
flash_sumflash() { # <program> <round> <raw file>
    local code terms us gap trainer app
    read -r code terms us gap <<<"${flash_round[$2]}"
    start_process "flash.$2" "$1"
    app=$started_pid
    poll_until 20 window_or_exit "$app" || fail "no window within 20 s: $(session_log "flash.$2")"
    focus "$(visible_windows_of "$app" | head -n 1)"
    menu_up() { [ "$(visible_windows_of "$app" | wc -l)" -gt 1 ]; }
    trainer_up() { [ -n "$(xdotool search --all --onlyvisible --pid "$app" --name '^闪电心算' 2>/dev/null)" ]; }
    xdotool key Menu
    poll_until 5 menu_up || fail "the Menu key opened no window menu"
    xdotool key Down Down Down Down Return # 移动, 关闭, 连加∽连乘, 闪电心算(&F)...
    poll_until 5 trainer_up || fail "闪电心算 did not open from the window menu"
    trainer=$(xdotool search --all --onlyvisible --pid "$app" --name '^闪电心算' | head -n 1)
    focus "$trainer"
    xdotool key Tab Tab Tab
    xdotool type --delay 20 "$code"
    flash_observe "$trainer" 8 "$3.damage"
    xdotool key Return
    wait "$flash_observer_pid" || fail "the damage observer failed: $(cat "$3.damage.ready")"
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    /usr/bin/python3 "$flash_here/flash_timing.py" "$3.damage" "$terms" "$us" "$gap" "$(flash_refresh_mhz)" >"$3"
}
flash_floor() { # <floor program> <round> <raw file>
    local code terms us gap app w
    read -r code terms us gap <<<"${flash_round[$2]}"
    start_process "floor.$2" "$1" "$terms" "$us" "$gap"
    app=$started_pid
    poll_until 20 window_or_exit "$app" || fail "the floor showed no window: $(session_log "floor.$2")"
    w=$(visible_windows_of "$app" | head -n 1)
    flash_observe "$w" $((3 + (terms * (us + gap)) / 1000000 + 1)) "$3.damage"
    wait "$flash_observer_pid" || fail "the damage observer failed: $(cat "$3.damage.ready")"
    wait "$app" 2>/dev/null || true
    /usr/bin/python3 "$flash_here/flash_timing.py" "$3.damage" "$terms" "$us" "$gap" 0 >"$3"
}
flash_rounds() { # <out dir> <sumflash> <floor program>
    local load r
    for load in idle busy; do
        [ "$load" = busy ] && flash_busy
        for r in record gapped; do
            flash_sumflash "$2" "$r" "$1/flash.$r.sumflash.$load.txt"
            flash_floor "$3" "$r" "$1/flash.$r.floor.$load.txt"
        done
        flash_calm
    done
}
