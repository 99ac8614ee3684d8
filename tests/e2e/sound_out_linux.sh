#!/usr/bin/env bash
# The Qt backend's sound out against a real sound server: with none, unavailable at once and
# a sound refused without waiting; with the tests' PulseAudio server, recorded: clicks placed
# ahead heard within ±5 ms of their time and told it, a late word heard when it was told, a
# tick too late dropped, a stopped sound never heard.
# Usage: sound_out_linux.sh <sound_out_qt> <sound_recorder> <sound_onsets.py>
set -euo pipefail
program=${1:?usage: $0 <sound_out_qt> <sound_recorder> <sound_onsets.py>}
recorder=${2:?} onsets=${3:?}
bound_us=5000
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=sound_server.sh
source "$here/sound_server.sh"

printf 'autospawn = no\n' >"$x_session_work/no-server.conf"
PULSE_SERVER=unix:$x_session_work/no-server PULSE_CLIENTCONFIG=$x_session_work/no-server.conf \
    timeout 20 "$program" unavailable || fail "with no sound server the output did not refuse at once (above)"

start_sound_server
start_recording "$recorder" "$x_session_work/sound.wav"
timeout 30 "$program" play "$x_session_work/click.wav" >"$x_session_work/times" || fail "the program failed: $(cat "$x_session_work/times")"
sleep 0.3
stop_recording

# Each sound where its returned time says, and that time its due time when it was placed ahead.
awk '{print $3, "tick"}' "$x_session_work/times" >"$x_session_work/expected"
/usr/bin/python3 "$onsets" "$x_session_work/sound.wav" "$x_session_work/expected" --tick "$x_session_work/click.wav" \
    >"$x_session_work/found.json" || fail "the onsets could not be found: $(cat "$x_session_work/found.json")"
/usr/bin/python3 - "$x_session_work/times" "$x_session_work/found.json" "$bound_us" <<'PY' || fail "the sounds were not where due (above)"
import json, sys
times = [line.split() for line in open(sys.argv[1])]
found = json.load(open(sys.argv[2]))["sounds"]
bound = int(sys.argv[3])
faults = []
for (kind, due, told), f in zip(times, found):
    due, told = int(due), int(told)
    if kind == "ahead" and told != due:
        faults.append(f"a click placed ahead was told {told - due} µs from its time")
    if kind == "late" and told < due + 50_000 - 5_000:
        faults.append(f"a late word was told {told - due} µs, as if it could start in the past")
    if kind == "stopped":
        if f["matched"]:
            faults.append("a sound stopped before its time was heard")
        continue
    if not f["matched"]:
        faults.append(f"the {kind} sound told for {told} was not heard")
        continue
    error = f["onset_us"] - told
    print(f"{kind}: heard {error / 1000:+.2f} ms from its told time")
    if abs(error) > bound:
        faults.append(f"the {kind} sound was heard {error / 1000:+.2f} ms from its told time")
for fault in faults:
    print("FAIL:", fault)
sys.exit(1 if faults else 0)
PY
echo "the Qt sound out placed every sound within ±$((bound_us / 1000)) ms, dropped the late tick and silenced the stopped one"
