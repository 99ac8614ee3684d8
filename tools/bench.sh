#!/usr/bin/env bash
# Runs every benchmark against its floor on the same stack and prints one table: figure,
# Sumflash, floor, ratio, goal. Writes build/bench/results.md and the tick-lateness plot
# build/bench/lateness.png. Benchmarks never fail on a figure; only a broken run fails.
#   tools/bench.sh            long enough for stable medians (a few minutes)
#   tools/bench.sh --quick    a few seconds each (under a minute)
#   tools/bench.sh --flash    only the flash rounds
#   tools/bench.sh --listen   only the sound timing: the trainer's words and ticks, and the floor
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

quick=0 flash_only=0 listen_only=0
case "${1:-}" in
--quick) quick=1 ;;
--flash) flash_only=1 ;;
--listen) listen_only=1 ;;
"") ;;
*) echo "usage: tools/bench.sh [--quick|--flash|--listen]" >&2 && exit 2 ;;
esac
if ((quick)); then
    timer_s=6 rounds=40 blocks=5 startup_runs=3 idle_s=6 settle_ms=300 flash_runs=1 listen_runs=1
else
    timer_s=60 rounds=300 blocks=20 startup_runs=15 idle_s=40 settle_ms=1000 flash_runs=5 listen_runs=3
fi

tools/install-deps.sh bench
out=$root/build/bench
rm -rf "$out" && mkdir -p "$out/raw"
jobs=$(nproc)
((jobs > 8)) && jobs=8
echo "Building the benchmarks (Release, build-bench/)…"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSUMFLASH_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --parallel "$jobs" >/dev/null
bin=$root/build-bench/bench

flash_section() {
    local exe=$root/build-windows/sumflash.exe
    [ -f "$exe" ] || exe=''
    echo "Flash rounds, seen through DAMAGE, idle and with all $(nproc) cores busy, $flash_runs runs each…"
    bench/flash_rounds.sh "$out/raw" "$root/build-bench/sumflash" "$bin/bench_flash_floor" "$exe" "$flash_runs"
}
if ((flash_only)); then
    flash_section
    cp "$out/raw/flash.md" "$out/flash.md"
    echo "Written: $out/flash.md"
    exit 0
fi

# The sound timing, each on a sound server and X screen of its own: the trainer's words and
# ticks against its flashes (the Windows build under Wine too, when built), and the floor, a
# bare PulseAudio client's clicks. The round's expected sounds come from the drill's own code,
# built with the tests in build/ (the Windows build's sound tests use it too).
listen_section() {
    local exe=$root/build-windows/sumflash.exe
    [ -f "$exe" ] || exe=''
    echo "Building listen_round in build/…"
    [ -d build ] || cmake -S . -B build >/dev/null
    flock /tmp/sumflash-build.lock cmake --build build --parallel "$jobs" --target listen_round >/dev/null
    local speech=$root/build-bench/speech
    [ -d "$speech" ] || speech=$root/build/speech
    echo "Listening rounds, idle and with all $(nproc) cores busy, $listen_runs runs each…"
    bench/listen_rounds.sh "$out/raw/listen" "$root/build-bench/sumflash" "$bin/sound_recorder" \
        "$root/build/tests/e2e/listen_round" "$speech" "$exe" "$listen_runs"
    echo "The sound floor, $((listen_runs + 1)) runs each…"
    bench/sound_floor.sh "$out/raw/sound_floor" "$bin/sound_recorder" "$bin/bench_click_floor" "$((listen_runs + 1))"
    {
        echo "Sound onsets, the trainer's against its flashes as the X server saw them ($listen_runs runs of each round and load):"
        echo
        cat "$out/raw/listen/listen.md"
        echo
        echo "The floor: a bare PulseAudio client's clicks at exact CLOCK_MONOTONIC times:"
        echo
        cat "$out/raw/sound_floor/sound_floor.md"
    } >"$out/listen.md"
}
if ((listen_only)); then
    listen_section
    echo "Written: $out/listen.md"
    exit 0
fi

# shellcheck source=tests/e2e/x_session.sh
source tests/e2e/x_session.sh
start_x_session

# value <file> <key>: one figure a program printed as key=value.
value() { sed -n "s/^$2=//p" "$1" | head -n 1; }

# 1. Tick timing, offscreen: once idle, once with every core busy. The instruction counts of
# the repaints run meanwhile: they do not depend on the load.
echo "Tick timing, idle (${timer_s} s)…"
QT_QPA_PLATFORM=offscreen "$bin/bench_timers" --seconds "$timer_s" --samples "$out/raw/idle" >"$out/raw/timers_idle.txt" 2>/dev/null

callgrind() { # <scale> <name> <toggle pattern>
    QT_SCALE_FACTOR=$1 valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$3" \
        --callgrind-out-file="$out/raw/cg.$2.s$1.out" "$bin/bench_paint" --blocks "$blocks" \
        >/dev/null 2>"$out/raw/cg.$2.s$1.log"
}
cg_pids=()
for s in 1 2; do
    callgrind "$s" all 'bench_block_*' & cg_pids+=($!)
    callgrind "$s" question bench_block_sumflash_question & cg_pids+=($!)
    callgrind "$s" tick bench_block_sumflash_tick & cg_pids+=($!)
done
echo "Tick timing, all $(nproc) cores busy (${timer_s} s), callgrind meanwhile…"
QT_QPA_PLATFORM=offscreen "$bin/bench_timers" --seconds "$timer_s" --load --samples "$out/raw/load" >"$out/raw/timers_load.txt" 2>/dev/null
for pid in "${cg_pids[@]}"; do wait "$pid" || fail "callgrind run failed: see $out/raw/cg.*.log"; done

# 2. Repaint CPU time, on the X server.
for s in 1 2; do
    echo "Repaint CPU time at scale $s…"
    QT_SCALE_FACTOR=$s "$bin/bench_paint" --rounds "$rounds" >"$out/raw/paint.s$s.txt" 2>/dev/null
done

# 3. Start-up and footprint; the probe also writes the window's controls for the reference.
for s in 1 2; do
    echo "Start-up and peak RSS at scale $s ($startup_runs runs each)…"
    BENCH_LAYOUT=$out/raw/layout.tsv BENCH_SETTLE_MS=$settle_ms QT_SCALE_FACTOR=$s "$bin/bench_startup" "$startup_runs" \
        sumflash "$bin/bench_sumflash_probe" --- floor "$bin/bench_bare_dialog" \
        --- chinese "$bin/bench_bare_dialog" --chinese >"$out/raw/startup.s$s.txt" 2>/dev/null
done
size=$(value "$out/raw/startup.s1.txt" sumflash.window)

# 4. CPU and wake-ups while drilling: the real program beside the raw-timer reference, both
# scales at once, each on a screen of its own: only the active window's field blinks its
# cursor, and each window must be the active one.
own_screen() { # <name>: starts a screen and a window manager; sets own_display
    local file=$x_session_work/$1.display
    start_process "xvfb.$1" Xvfb -displayfd 3 -screen 0 "$x_session_screen" -dpi "$x_session_dpi" \
        -nolisten tcp -noreset 3>"$file"
    poll_until 10 grep -q '^[0-9][0-9]*$' "$file" || fail "Xvfb did not start: $(session_log "xvfb.$1")"
    own_display=":$(head -n 1 "$file")"
    DISPLAY=$own_display start_process "openbox.$1" openbox --sm-disable
    DISPLAY=$own_display poll_until 10 window_manager_running || fail "openbox did not start: $(session_log "openbox.$1")"
}
schedstat() { # <pid>: "cpu_ns timeslices" summed over its threads
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1; n += $3} END {print ns + 0, n + 0}'
}
threads_of() { cat /proc/"$1"/task/*/comm 2>/dev/null | sort | uniq -c | awk '{$1 = $1; print}' | paste -sd, -; }
echo "CPU and wake-ups while drilling (${idle_s} s)…"
declare -A pids displays
for s in 1 2; do
    own_screen "sumflash.s$s"
    displays[sumflash.s$s]=$own_display
    DISPLAY=$own_display QT_SCALE_FACTOR=$s start_process "sumflash.s$s" "$root/build-bench/sumflash"
    pids[sumflash.s$s]=$started_pid
    own_screen "reference.s$s"
    displays[reference.s$s]=$own_display
    DISPLAY=$own_display BENCH_SIZE=$size QT_SCALE_FACTOR=$s start_process "reference.s$s" "$bin/bench_reference" \
        "$out/raw/layout.tsv" "$root/res/background.bmp" "$root/res/background@2x.bmp"
    pids[reference.s$s]=$started_pid
done
for name in "${!pids[@]}"; do
    DISPLAY=${displays[$name]} poll_until 20 has_visible_window "${pids[$name]}" ||
        fail "$name showed no window: $(session_log "$name")"
done
sleep 2
declare -A before
for name in "${!pids[@]}"; do before[$name]=$(schedstat "${pids[$name]}"); done
t0=$(date +%s%N)
sleep "$idle_s"
t1=$(date +%s%N)
for name in "${!pids[@]}"; do
    read -r ns0 n0 <<<"${before[$name]}"
    read -r ns1 n1 < <(schedstat "${pids[$name]}")
    awk -v ns=$((ns1 - ns0)) -v n=$((n1 - n0)) -v t=$((t1 - t0)) \
        'BEGIN {printf "cpu_pct=%.3f\nwakeups=%.1f\n", 100 * ns / t, n * 1e9 / t}' >"$out/raw/idle.$name.txt"
    echo "threads=$(threads_of "${pids[$name]}")" >>"$out/raw/idle.$name.txt"
    kill "${pids[$name]}" 2>/dev/null || true
done

# 5. The flash trainer's timing as the X server sees it: damage on the window, each change
# against the round's schedule, idle and with every core busy, beside bare precise timers;
# the Windows build under Wine too, when it is built. On a screen of its own.
flash_section

# 5b. The sound timing: the trainer's words and ticks against its flashes, beside the floor.
listen_section

# 6. The 成绩 window's open time on histories of 25 000 to 200 000 rounds.
echo "成绩 on long histories…"
QT_QPA_PLATFORM=offscreen "$bin/bench_progress" --runs "$([ $quick = 1 ] && echo 3 || echo 7)" >"$out/raw/progress.txt" 2>/dev/null

# 7. The plot.
QT_QPA_PLATFORM=offscreen "$bin/bench_plot" "$out/lateness.png" 1 \
    "Tick lateness, $(nproc) × $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)" \
    "timer service, idle=$out/raw/idle.framework.txt" "raw QTimer, idle=$out/raw/idle.raw.txt" \
    "timer service, cores busy=$out/raw/load.framework.txt" "raw QTimer, cores busy=$out/raw/load.raw.txt" 2>/dev/null

# The table.
rows=()
row() { # <figure> <sumflash> <floor> <goal>
    local ratio
    ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "–"; else printf "%.2f×", a / b }')
    rows+=("| $1 | $2 | $3 | $ratio | $4 |")
}
fmt() { awk -v x="$1" -v d="${2:-2}" 'BEGIN { if (x == "") print ""; else printf "%.*f", d, x }'; }
instr() { # <scale> <block>: instructions per repaint
    callgrind_annotate --inclusive=yes --threshold=100 "$out/raw/cg.all.s$1.out" 2>/dev/null |
        awk -v f="bench_block_$2" -v n="$blocks" '!done && ($0 ~ f" " || $0 ~ f"$") {gsub(",", "", $1); printf "%.0f", $1 / n; done = 1}'
}
for load in idle load; do
    f=$out/raw/timers_$load.txt
    label=$([ $load = idle ] && echo idle || echo "$(value "$f" load) cores busy")
    row "Tick lateness p50, $label (ms)" "$(fmt "$(value "$f" framework.p50_ms)" 3)" "$(fmt "$(value "$f" raw.p50_ms)" 3)" "≤ 1.1×"
    row "Tick lateness p99, $label (ms)" "$(fmt "$(value "$f" framework.p99_ms)" 3)" "$(fmt "$(value "$f" raw.p99_ms)" 3)" "≤ 1.1× (quiet: ≤ 1 ms)"
    row "Tick lateness max, $label (ms)" "$(fmt "$(value "$f" framework.max_ms)" 3)" "$(fmt "$(value "$f" raw.max_ms)" 3)" "–"
    row "Question $(value "$f" framework.questions) due at $(value "$f" framework.questions) × 6000 ms, $label: lateness (ms)" \
        "$(fmt "$(value "$f" framework.question_drift_ms)" 3)" "$(fmt "$(value "$f" raw.question_drift_ms)" 3)" "drift 0: ≤ one tick's lateness"
    row "After a $(value "$f" stall_ms) ms stall, $label: ticks delivered at once" "$(value "$f" framework.stall_ticks)" "$(value "$f" raw.stall_ticks)" "1, never a burst"
    row "After the stall, $label: offset from its own cadence (ms)" "$(fmt "$(value "$f" framework.stall_offset_ms)" 2)" "$(fmt "$(value "$f" raw.stall_offset_ms)" 2)" "≈ lateness: rejoins"
done
for s in 1 2; do
    p=$out/raw/paint.s$s.txt
    row "Scale $s: repaint of a new question, CPU (µs)" "$(fmt "$(value "$p" sumflash.question.cpu_us)" 0)" "$(fmt "$(value "$p" floor.full.cpu_us)" 0)" "≤ 2× (floor: whole window)"
    row "Scale $s: repaint of a countdown tick, CPU (µs)" "$(fmt "$(value "$p" sumflash.tick.cpu_us)" 0)" "$(fmt "$(value "$p" floor.button.cpu_us)" 0)" "≤ 2× (floor: button area)"
    row "Scale $s: repaint of a reveal, CPU (µs)" "$(fmt "$(value "$p" sumflash.reveal.cpu_us)" 0)" "$(fmt "$(value "$p" floor.answer.cpu_us)" 0)" "≤ 2× (floor: answer area)"
    row "Scale $s: instructions, new question" "$(instr "$s" sumflash_question)" "$(instr "$s" floor_full)" "≤ 2×"
    row "Scale $s: instructions, countdown tick" "$(instr "$s" sumflash_tick)" "$(instr "$s" floor_button)" "≤ 2×"
    row "Scale $s: instructions, reveal" "$(instr "$s" sumflash_reveal)" "$(instr "$s" floor_answer)" "≤ 2×"
    for k in question tick reveal; do
        row "Scale $s: $k repaint, CPU (µs), floor: plain Qt widgets in the same places" \
            "$(fmt "$(value "$p" sumflash.$k.cpu_us)" 0)" "$(fmt "$(value "$p" reference.$k.cpu_us)" 0)" "–"
        row "Scale $s: $k repaint, instructions, floor: plain Qt widgets in the same places" \
            "$(instr "$s" sumflash_$k)" "$(instr "$s" reference_$k)" "–"
    done
    button=$(value "$p" button)
    row "Scale $s: area a countdown tick repaints (px, floor: the button)" "$(value "$p" sumflash.tick.area)" "$((${button%x*} * ${button#*x}))" "1×: the button only"
    u=$out/raw/startup.s$s.txt
    row "Scale $s: exec to first question painted (ms)" "$(fmt "$(value "$u" sumflash.startup_ms)" 1)" "$(fmt "$(value "$u" floor.startup_ms)" 1)" "≤ 1.2× (floor: bare dialog)"
    row "Scale $s: exec to first question painted (ms), floor: bare dialog with one Chinese line" \
        "$(fmt "$(value "$u" sumflash.startup_ms)" 1)" "$(fmt "$(value "$u" chinese.startup_ms)" 1)" "–"
    mb() { awk -v k="$(value "$u" "$1")" 'BEGIN { if (k != "") printf "%.1f", k / 1024 }'; }
    row "Scale $s: peak RSS (MB)" "$(mb sumflash.rss_kb)" "$(mb floor.rss_kb)" "≤ 1.2× (floor: bare dialog)"
    row "Scale $s: peak RSS (MB), floor: bare dialog with one Chinese line" "$(mb sumflash.rss_kb)" "$(mb chinese.rss_kb)" "–"
    i=$out/raw/idle.sumflash.s$s.txt r=$out/raw/idle.reference.s$s.txt
    row "Scale $s: CPU while drilling (% of a core)" "$(value "$i" cpu_pct)" "$(value "$r" cpu_pct)" "≤ 1.2× and ≤ 0.5 % (floor: raw-timer reference)"
    row "Scale $s: wake-ups per second while drilling" "$(value "$i" wakeups)" "$(value "$r" wakeups)" "timers and cursor only"
done
for n in 25000 50000 100000 200000; do
    k=rounds_$n
    row "成绩 opened on $n rounds: read + parse + count + window made and painted (ms)" \
        "$(fmt "$(value "$out/raw/progress.txt" $k.read_ms)" 1) + $(fmt "$(value "$out/raw/progress.txt" $k.parse_ms)" 1) + $(fmt "$(value "$out/raw/progress.txt" $k.count_ms)" 1) = $(fmt "$(value "$out/raw/progress.txt" $k.open_ms)" 1)" \
        "–" "$([ $n = 100000 ] && echo "< 100; linear in the rounds" || echo "linear in the rounds")"
done
ratio1=$(awk -v a="$(instr 1 sumflash_question)" -v b="$(instr 2 sumflash_question)" 'BEGIN{ if (a > 0) printf "%.2f", b / a }')
floor1=$(awk -v a="$(instr 1 floor_full)" -v b="$(instr 2 floor_full)" 'BEGIN{ if (a > 0) printf "%.2f", b / a }')
row "Instructions of a new question, scale 2 ÷ scale 1" "$ratio1" "$floor1" "≤ the pixel count: 4"

machine="$(nproc) × $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1), $(uname -sr), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
{
    echo "# Benchmark results"
    echo
    echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $machine, $([ $quick = 1 ] && echo "tools/bench.sh --quick" || echo "tools/bench.sh")."
    echo
    echo "| Figure | Sumflash | Floor | Ratio | Goal |"
    echo "|---|---|---|---|---|"
    printf '%s\n' "${rows[@]}"
    echo
    echo "Flash rounds, as the X server saw them ($flash_runs runs of each round and load):"
    echo
    cat "$out/raw/flash.md"
    echo
    cat "$out/listen.md"
    echo
    echo "Threads, start-up probe at scale 1: Sumflash $(value "$out/raw/startup.s1.txt" sumflash.threads); bare dialog $(value "$out/raw/startup.s1.txt" floor.threads)."
    echo "Threads while drilling: Sumflash $(value "$out/raw/idle.sumflash.s1.txt" threads); reference $(value "$out/raw/idle.reference.s1.txt" threads)."
    for k in question tick; do
        for s in 1 2; do
            echo
            echo "Top costs (instructions, self) of $blocks repaints of a $k at scale $s:"
            echo
            echo '```'
            callgrind_annotate --threshold=95 "$out/raw/cg.$k.s$s.out" 2>/dev/null |
                awk '/file:function/ {on = 1; next} on && NF && !/^-/ && n < 10 {print; n++}' | cut -c1-150
            echo '```'
        done
    done
    echo
    echo "![Tick lateness](lateness.png)"
} >"$out/results.md"

echo
sed -n '/^| Figure/,/^$/p' "$out/results.md"
echo "Written: $out/results.md, $out/lateness.png"
