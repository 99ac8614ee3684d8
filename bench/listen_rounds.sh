#!/usr/bin/env bash
# The trainer's sound timing as the sound server plays it: each term's words (看+听) and each
# tick (看) recorded from a private server's null sink and found by correlation, against its
# flash's onset as the X server saw it (DAMAGE), and against the schedule (onset_i − onset_0
# beside the schedule's interval). Idle and with one busy process per core; the Windows build
# under Wine too, when given. Each round is played `runs` times per load, in the real program
# (opened from the window menu, started from its round code).
# Usage: listen_rounds.sh <out dir> <sumflash> <sound_recorder> <listen_round> <speech dir>
#                         [sumflash.exe] [runs]
# Writes <out dir>/listen.<round>.<program>.<load>.<run>.{damage,wav,wav.time,json} and
# <out dir>/listen.md, the table.
set -euo pipefail
out=${1:?usage: $0 <out dir> <sumflash> <sound_recorder> <listen_round> <speech dir> [sumflash.exe] [runs]}
sumflash=${2:?} recorder=${3:?} listen_round=${4:?} speech=${5:?} exe=${6:-} runs=${7:-3}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/e2e/x_session.sh
source "$here/../tests/e2e/x_session.sh"
# shellcheck source=../tests/e2e/sound_server.sh
source "$here/../tests/e2e/sound_server.sh"
# shellcheck source=../tests/wine/wine_prefix.sh
source "$here/../tests/wine/wine_prefix.sh"
mkdir -p "$out"
[ -n "$exe" ] && leave_alt_space_to_the_program
start_x_session
start_sound_server
[ -n "$exe" ] && start_wine_prefix

# Custom, 2 digits, 12 terms, 1000 ms each, no gap, seed 7: 看+听 said at the fast rate, and 看.
declare -A listen_round_code=([speech]=53NCEMJK4R56R [tick]=37F57TRX2K39)
for what in speech tick; do
    "$listen_round" "$speech" "${listen_round_code[$what]}" "$out" >"$out/round.$what" ||
        fail "listen_round failed for ${listen_round_code[$what]}"
done
# shellcheck source-path=SCRIPTDIR source=busy_cores.sh
source "$here/busy_cores.sh"
# shellcheck source-path=SCRIPTDIR source=open_trainer.sh
source "$here/open_trainer.sh"

# play <program|exe> <speech|tick> <file stem> <linux|wine>: one round, watched and recorded.
play() {
    local app trainer code=${listen_round_code[$2]}
    open_trainer "$1" "$(basename "$3")" "$4" "$code"
    start_recording "$recorder" "$3.wav"
    /usr/bin/python3 "$here/flash_observer.py" "$trainer" 17.5 "$3.damage" >"$3.ready" 2>&1 &
    local observer=$!
    poll_until 10 grep -q ready "$3.ready" || fail "the damage observer did not start: $(cat "$3.ready")"
    xdotool key Return
    wait "$observer" || fail "the damage observer failed: $(cat "$3.ready")"
    stop_recording
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    [ "$4" = wine ] && { timeout 20 "${wine_server:-wineserver}" -k 2>/dev/null || true; }
    /usr/bin/python3 "$here/listen_check.py" "$3.damage" "$out/round.$2" "$3.wav" "$2" --bound-ms 0 \
        --other-threshold 0.9 --json "$3.json" >"$3.txt" 2>&1 || echo "  (a sound missing or mismatched: $3.txt)"
}
each() { # <load> <run>: every round on every program
    local what
    for what in speech tick; do
        play "$sumflash" "$what" "$out/listen.$what.sumflash.$1.$2" linux
        [ -z "$exe" ] || play "$exe" "$what" "$out/listen.$what.wine.$1.$2" wine
    done
}

# One round of each first, not counted: the first run after a build reads the program, its
# libraries, fonts and clips from the disk, which no later run does.
echo "listening rounds, warming up…"
each warmup 0
for load in idle busy; do
    [ "$load" = busy ] && busy
    for ((i = 1; i <= runs; i++)); do
        echo "listening rounds, $load, run $i of $runs…"
        each "$load" "$i"
    done
    calm
done

/usr/bin/python3 - "$out" >"$out/listen.md" <<'EOF'
import glob, json, sys
import numpy as np
out = sys.argv[1]
print("| Sound, load | Program | Rounds | Sounds | Missed | Error against its flash, p50 / p99 / worst (ms) | Mean (signed) | Against the schedule, p50 / p99 / worst (ms) | Lowest correlation | A number one off, highest |")
print("|---|---|---|---|---|---|---|---|---|---|")
for what, label in (("speech", "words (看+听)"), ("tick", "tick (看)")):
    for load in ("idle", "busy"):
        for program, name in (("sumflash", "Sumflash (Linux)"), ("wine", "Sumflash (Windows build, Wine)")):
            files = sorted(glob.glob(f"{out}/listen.{what}.{program}.{load}.*.json"))
            if not files:
                continue
            errors, spacing, corr, other, missed, sounds = [], [], [], [], 0, 0
            for path in files:
                report = json.load(open(path))
                sounds += len(report["terms"])
                missed += len(report["terms"]) - len(report["sounds"])
                for s in report["sounds"]:
                    errors.append(s["error_ms"])
                    if s["spacing_error_ms"] is not None and s["spacing_error_ms"] != 0:
                        spacing.append(abs(s["spacing_error_ms"]))
                    corr.append(s["correlation"])
                    if "other_correlation" in s:
                        other.append(s["other_correlation"])
            e = np.abs(np.array(errors)) if errors else np.array([np.nan])
            sp = np.array(spacing) if spacing else np.array([np.nan])
            p = lambda a, q: np.percentile(a, q)
            print(f"| {label}, {load} | {name} | {len(files)} | {sounds} | {missed} | "
                  f"{p(e, 50):.2f} / {p(e, 99):.2f} / {e.max():.2f} | {np.mean(errors) if errors else float('nan'):+.2f} | "
                  f"{p(sp, 50):.2f} / {p(sp, 99):.2f} / {sp.max():.2f} | {min(corr) if corr else float('nan'):.3f} | "
                  f"{max(other) if other else float('nan'):.3f} |" .replace("nan", "–"))
EOF
cat "$out/listen.md"
