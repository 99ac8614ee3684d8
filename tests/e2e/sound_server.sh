# shellcheck shell=bash
# A private sound server for scripts that play or record sound: PulseAudio with one null
# sink at 48 kHz as the default sink (its monitor the default source), on a socket of its
# own, so nothing reaches a real device or a user's server and the recording hears only what
# the run plays. Source it from bash after x_session.sh (whose fail, poll_until,
# start_process and EXIT trap it uses; the trap ends the server), then call
# start_sound_server. Clients, Wine's winepulse among them, find it by PULSE_SERVER.

sound_server_sink=sumflash_null
# The source a recorder reads: what the null sink plays.
sound_server_monitor=$sound_server_sink.monitor

# Starts the server and returns once it answers; exports PULSE_SERVER, PULSE_CLIENTCONFIG
# (no autospawn, so a client never starts a server of the user's own) and PULSE_COOKIE (the
# server asks for none; a client that makes one makes it here, not in the user's home).
start_sound_server() {
    require_tools pulseaudio pactl
    local dir=$x_session_work/sound
    mkdir -m 700 "$dir" "$dir/runtime" "$dir/state" "$dir/home"
    local socket=$dir/runtime/native
    # Nothing from the system's default.pa: no device detection, no suspend on idle (a
    # suspended sink would delay the first sound), no restored volumes. 48 kHz, s16 and
    # stereo as a usual device is, so a mono 48 kHz client is neither resampled nor scaled.
    # No rewinds: a monitor holds back as much as its sink may rewind, which for a null sink
    # left to itself is seconds, and a recording then falls behind the clock.
    cat >"$dir/daemon.conf" <<'EOF'
default-sample-format = s16le
default-sample-rate = 48000
alternate-sample-rate = 48000
default-sample-channels = 2
exit-idle-time = -1
flat-volumes = no
EOF
    cat >"$dir/server.pa" <<EOF
load-module module-native-protocol-unix socket=$socket auth-anonymous=1 auth-cookie-enabled=0
load-module module-null-sink sink_name=$sound_server_sink rate=48000 format=s16le channels=2 norewinds=1 sink_properties=device.description=Sumflash_test_sink
set-default-sink $sound_server_sink
set-default-source $sound_server_monitor
EOF
    cat >"$dir/client.conf" <<EOF
autospawn = no
default-server = unix:$socket
EOF
    # As root PulseAudio warns that it is not meant to be, and runs; its home, runtime and
    # state folders are the session's, never the user's.
    start_process sound-server env HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" \
        PULSE_RUNTIME_PATH="$dir/runtime" PULSE_STATE_PATH="$dir/state" PULSE_CONFIG="$dir/daemon.conf" \
        pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --log-target=stderr
    sound_server_pid=$started_pid
    export PULSE_SERVER="unix:$socket" PULSE_CLIENTCONFIG="$dir/client.conf" PULSE_COOKIE="$dir/cookie"
    poll_until 10 sound_server_answers ||
        fail "the sound server did not start: $(session_log sound-server)"
    pactl info 2>/dev/null | grep -q "^Default Sink: $sound_server_sink\$" ||
        fail "the sound server has not the null sink as its default: $(pactl info 2>&1)"
}

sound_server_answers() {
    kill -0 "$sound_server_pid" 2>/dev/null || fail "the sound server ended: $(session_log sound-server)"
    pactl info >/dev/null 2>&1
}

# start_recording <sound_recorder> <out.wav>: records what the null sink plays until
# stop_recording (or the session's end); returns once samples arrive. The recorder writes
# <out.wav> and <out.wav>.time, the CLOCK_MONOTONIC time of its first sample.
start_recording() {
    sound_recording_log=recorder.$(basename "$2")
    start_process "$sound_recording_log" "$1" "$2"
    sound_recording_pid=$started_pid
    poll_until 10 recording_started || fail "the recorder did not start: $(session_log "$sound_recording_log")"
}

recording_started() {
    kill -0 "$sound_recording_pid" 2>/dev/null || fail "the recorder ended: $(session_log "$sound_recording_log")"
    grep -q '^ready$' "$x_session_work/$sound_recording_log.log"
}

stop_recording() {
    kill -TERM "$sound_recording_pid" 2>/dev/null || true
    wait "$sound_recording_pid" || fail "the recorder failed: $(session_log "$sound_recording_log")"
}
