#!/usr/bin/env bash
# The flash trainer's timing as the X server sees it: a DAMAGE observer on the window, each
# change against the round's own schedule, idle and with one busy process per core, beside
# the floor (bench_flash_floor: a bare label on precise timers, no sliding); the Windows
# build under Wine too, when given. Each round is played `runs` times per load, in the real
# program (opened from the window menu, started from its round code).
# Usage: flash_rounds.sh <out dir> <sumflash> <bench_flash_floor> [sumflash.exe] [runs]
# Writes <out dir>/flash.<round>.<program>.<load>.<run>.txt (bench/flash_timing.py's figures,
# and the program's CPU time over the round) and <out dir>/flash.md, the table.
set -euo pipefail
out=${1:?usage: $0 <out dir> <sumflash> <floor> [sumflash.exe] [runs]}
sumflash=${2:?} floor=${3:?} exe=${4:-} runs=${5:-5}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/e2e/x_session.sh
source "$here/../tests/e2e/x_session.sh"
# shellcheck source=../tests/wine/wine_prefix.sh
source "$here/../tests/wine/wine_prefix.sh"
mkdir -p "$out"
[ -n "$exe" ] && leave_alt_space_to_the_program
start_x_session
[ -n "$exe" ] && start_wine_prefix

# round: code terms flash_us gap_us (the record level shares 1.60 s out exactly: 106 666.7 µs a term)
declare -A flash_round=([record]="2HC8977RYM 15 106667 0" [gapped]="39YYHKX3P4CV 15 100000 50000")
# shellcheck source-path=SCRIPTDIR source=busy_cores.sh
source "$here/busy_cores.sh"
# shellcheck source-path=SCRIPTDIR source=open_trainer.sh
source "$here/open_trainer.sh"
observe() { # <window> <seconds> <damage file>: returns once the observer is attached
    /usr/bin/python3 "$here/flash_observer.py" "$1" "$2" "$3" >"$3.ready" 2>&1 &
    observer_pid=$!
    poll_until 10 grep -q ready "$3.ready" || fail "the damage observer did not start: $(cat "$3.ready")"
}
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {print ns + 0}'; }
# Xvfb tells no rate of its own; Qt's screen, and Wine's, then say 60 Hz, and the trainer rounds to it.
refresh_mhz=60000

# play <program|exe> <round> <raw file> <linux|wine>
play() {
    local code terms us gap app trainer before after
    read -r code terms us gap <<<"${flash_round[$2]}"
    open_trainer "$1" "flash.$2" "$4" "$code"
    observe "$trainer" 8 "$3.damage"
    before=$(cpu_ns "$app")
    xdotool key Return
    wait "$observer_pid" || fail "the damage observer failed: $(cat "$3.damage.ready")"
    after=$(cpu_ns "$app")
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    [ "$4" = wine ] && { timeout 20 "${wine_server:-wineserver}" -k 2>/dev/null || true; }
    /usr/bin/python3 "$here/flash_timing.py" "$3.damage" "$terms" "$us" "$gap" "$refresh_mhz" >"$3"
    echo "cpu_ms=$(((after - before) / 1000000))" >>"$3"
}
floor_round() { # <round> <raw file>
    local code terms us gap app
    read -r code terms us gap <<<"${flash_round[$1]}"
    start_process "floor.$1" "$floor" "$terms" "$us" "$gap"
    app=$started_pid
    poll_until 20 window_or_exit "$app" || fail "the floor showed no window: $(session_log "floor.$1")"
    observe "$(visible_windows_of "$app" | head -n 1)" $((3 + (terms * (us + gap)) / 1000000 + 1)) "$2.damage"
    wait "$observer_pid" || fail "the damage observer failed: $(cat "$2.damage.ready")"
    wait "$app" 2>/dev/null || true
    /usr/bin/python3 "$here/flash_timing.py" "$2.damage" "$terms" "$us" "$gap" 0 >"$2"
}

# One round of each first, not counted: the first run after a build reads the program, its
# libraries and fonts from the disk, which no later run does.
echo "flash rounds, warming up…"
play "$sumflash" record "$out/warmup.sumflash.txt" linux
floor_round record "$out/warmup.floor.txt"
[ -z "$exe" ] || play "$exe" record "$out/warmup.wine.txt" wine

for load in idle busy; do
    [ "$load" = busy ] && busy
    for ((i = 1; i <= runs; i++)); do
        echo "flash rounds, $load, run $i of $runs…"
        for r in record gapped; do
            play "$sumflash" "$r" "$out/flash.$r.sumflash.$load.$i.txt" linux
            floor_round "$r" "$out/flash.$r.floor.$load.$i.txt"
        done
        [ -z "$exe" ] || play "$exe" record "$out/flash.record.wine.$load.$i.txt" wine
    done
    calm
done

# The table: each figure's median and worst run, beside the floor's.
summary() { /usr/bin/python3 "$here/flash_summary.py" "$@"; }
value() { sed -n "s/^$2=//p" "$1" | head -n 1; }
{
    echo "| Round, load | Program | Runs | Worst onset error, median run (ms) | … worst run | Shortest flash, median run (ms) | … worst run | Skipped | Slides per round, median | … worst | CPU per round (ms) |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|"
    for r in record gapped; do
        for load in idle busy; do
            for p in sumflash wine floor; do
                files=("$out"/flash.$r.$p.$load.*.txt)
                [ -e "${files[0]}" ] || continue
                summary "${files[@]}" >"$out/summary.$r.$p.$load.txt"
                s=$out/summary.$r.$p.$load.txt
                cpu=$(cat "${files[@]}" | sed -n 's/^cpu_ms=//p' | sort -n | awk '{a[NR] = $1} END {if (NR) print a[int((NR + 1) / 2)]; else print "–"}')
                name=$([ $p = sumflash ] && echo "Sumflash (Linux)" || { [ $p = wine ] && echo "Sumflash (Windows build, Wine)" || echo "floor"; })
                echo "| $r, $load | $name | $(value "$s" runs) | $(value "$s" onset_median) | $(value "$s" onset_worst) | $(value "$s" shortest_median) | $(value "$s" shortest_worst) | $(value "$s" skipped) | $(value "$s" slides_median) | $(value "$s" slides_worst) | $cpu |"
            done
        done
    done
} >"$out/flash.md"
cat "$out/flash.md"
