#!/usr/bin/env bash
# The floor of sound timing, as the sound server plays it: bench_click_floor (a bare
# PulseAudio client) plays clicks at exact CLOCK_MONOTONIC times on a private server,
# sound_recorder records the server's null sink, and sound_onsets.py finds each click; the
# error is found − intended. Idle and with one busy process per core; with the server's
# timing answers (how the floor places sound) and with libpulse's interpolated latency.
# This measures the recorder too: its errors are in every figure.
# Usage: sound_floor.sh <out dir> <sound_recorder> <bench_click_floor> [runs]
# Writes <out dir>/floor.<method>.<load>.<run>.{wav,wav.time,json} and <out dir>/sound_floor.md.
set -euo pipefail
out=${1:?usage: $0 <out dir> <sound_recorder> <bench_click_floor> [runs]}
recorder=${2:?} floor=${3:?} runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/x_session.sh
source "$here/../tests/e2e/x_session.sh"
# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/sound_server.sh
source "$here/../tests/e2e/sound_server.sh"
mkdir -p "$out"
start_sound_server

# shellcheck source-path=SCRIPTDIR source=busy_cores.sh
source "$here/busy_cores.sh"

click=$out/click.wav
# clicks <name> [click_floor options...]: one recorded run of 20 clicks, 400 ms apart.
clicks() {
    local name=$out/$1
    shift
    start_recording "$recorder" "$name.wav"
    "$floor" --write-click "$click" "$@" >"$name.clicks" 2>"$name.floor.log" ||
        fail "click_floor failed: $(cat "$name.floor.log")"
    sleep 0.2 # the last click's tail, heard
    stop_recording
    awk -v click="$click" '{print $1, click}' "$name.clicks" >"$name.expected"
    /usr/bin/python3 "$here/sound_onsets.py" "$name.wav" "$name.expected" >"$name.json"
}

echo "sound floor, warming up…"
clicks warmup
for load in idle busy; do
    [ "$load" = busy ] && busy
    for ((i = 1; i <= runs; i++)); do
        echo "sound floor, $load, run $i of $runs…"
        clicks "floor.timing.$load.$i"
        clicks "floor.interpolated.$load.$i" --interpolated
    done
    calm
done

/usr/bin/python3 - "$out" >"$out/sound_floor.md" <<'EOF'
import glob, json, sys
import numpy as np
out = sys.argv[1]
print("| Placement | Load | Clicks | Missed | |error| p50 (ms) | p99 | worst | Lowest correlation | Underruns, clicks placed late | Recorder jitter, worst run (rms / max µs) |")
print("|---|---|---|---|---|---|---|---|---|---|")
for method, label in (("timing", "server's timing answers"), ("interpolated", "interpolated latency")):
    for load in ("idle", "busy"):
        errors, correlations, missed, jitter, underruns, late = [], [], 0, [], 0, 0
        for path in sorted(glob.glob(f"{out}/floor.{method}.{load}.*.json")):
            report = json.load(open(path))
            for line in open(path[: -len(".json")] + ".floor.log"):
                words = line.split()
                if line.endswith(" underruns\n"):
                    underruns += int(words[1])
                late += " late" in line and "placed" in line
            jitter.append((report["timing"]["jitter_rms_us"], report["timing"]["jitter_max_us"]))
            for s in report["sounds"]:
                correlations.append(s["correlation"])
                if s["matched"]:
                    errors.append(abs(s["error_us"]) / 1000)
                else:
                    missed += 1
        if not correlations:
            continue
        e = np.array(errors) if errors else np.array([np.nan])
        worst_jitter = max(jitter, key=lambda j: j[1])
        print(f"| {label} | {load} | {len(correlations)} | {missed} | {np.percentile(e, 50):.3f} | "
              f"{np.percentile(e, 99):.3f} | {e.max():.3f} | {min(correlations):.3f} | {underruns}, {late} | "
              f"{worst_jitter[0]:.0f} / {worst_jitter[1]:.0f} |")
EOF
cat "$out/sound_floor.md"
