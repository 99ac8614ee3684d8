#!/usr/bin/env bash
# The Win32 sound out's two outputs under Wine against a real sound server: with none, each
# (and the seam's own) unavailable at once and a sound refused without waiting; then with
# the tests' PulseAudio server, recorded, clicks through WASAPI heard within ±5 ms of when
# they were due and through waveOut steadily late, a late sound heard when its returned time
# said (sound_out_clicks.py has the bounds). Each output runs `rounds` times (default 3) and
# must keep its bounds in most of them: Wine's driver now and then takes a period more.
# Usage: sound_out_under_wine.sh <sound_out_clicks.exe> <native sound_recorder> <sound_onsets.py> [rounds]
set -euo pipefail

program=${1:?usage: $0 <sound_out_clicks.exe> <sound_recorder> <sound_onsets.py> [rounds]}
recorder=${2:?usage: $0 <sound_out_clicks.exe> <sound_recorder> <sound_onsets.py> [rounds]}
onsets=${3:?usage: $0 <sound_out_clicks.exe> <sound_recorder> <sound_onsets.py> [rounds]}
rounds=${4:-3}
clicks=12
here=$(dirname "$0")
# shellcheck source=../e2e/x_session.sh
source "$here/../e2e/x_session.sh"
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"
# shellcheck source=../e2e/sound_server.sh
source "$here/../e2e/sound_server.sh"

[ -f "$program" ] || fail "no program at $program"
# The recorder is a Linux program, from the Linux build (tools/test.sh makes that one first).
[ -x "$recorder" ] || fail "no sound recorder at $recorder: build the Linux build's sound_recorder first"
/usr/bin/python3 -c 'import numpy' 2>/dev/null || fail "python3 has no numpy; tools/install-deps.sh installs it"

start_x_session
start_wine_prefix

# No server: a socket nobody listens on, and no client starting one of its own.
printf 'autospawn = no\n' >"$x_session_work/no-server.conf"
PULSE_SERVER=unix:$x_session_work/no-server PULSE_CLIENTCONFIG=$x_session_work/no-server.conf \
    timeout 60 "$wine_launcher" "$program" unavailable 2>"$x_session_work/unavailable.log" ||
    fail "with no sound server the outputs did not refuse at once (above)"

start_sound_server
start_recording "$recorder" "$x_session_work/sound.wav"
logs=()
for round in $(seq "$rounds"); do
    for output in wasapi waveout; do
        log=$x_session_work/$output-$round.json
        timeout 60 /usr/bin/python3 "$here/sound_out_clicks.py" run "$log" "$wine_launcher" "$program" "$output" "$clicks" ||
            fail "$output, round $round: the program failed (above)"
        logs+=("$log")
    done
done
# The last sound's tail reaches the monitor.
sleep 0.3
stop_recording
/usr/bin/python3 "$here/sound_out_clicks.py" check "$x_session_work/sound.wav" "$onsets" "${logs[@]}"
