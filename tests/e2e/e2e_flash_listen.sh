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
on_platform=''
# shellcheck source-path=SCRIPTDIR source=listen_lib.sh
source "$here/listen_lib.sh"

require_tools xdotool
for f in "$program" "$recorder" "$listen_round"; do [ -x "$f" ] || fail "no executable at $f"; done

start_x_session
start_sound_server
work=$x_session_work
prepare_rounds

trainer_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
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

hear_both_rounds flash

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
poll_until "$round_s" caption_is "$asking" || fail "with no sound server the round did not ask its answer; the caption is '$(caption)'"
answer_right 0
! not_running "$app_pid" || fail "the program ended: $(session_log silent)"
echo "with no sound server the trainer said '$no_sound', and the 看+听 round played and was answered ($(($(now_ms) - started)) ms from the start)"
