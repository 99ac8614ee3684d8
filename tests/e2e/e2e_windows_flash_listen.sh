#!/usr/bin/env bash
# The Windows program's flash trainer heard under Wine through a private sound server (Wine
# finds it by PULSE_SERVER), on a virtual X screen, worked with real key presses: a 看+听
# round whose every term's words start at its flash's onset as the X server saw it (both
# clocks the Linux side's: Wine's own follows CLOCK_MONOTONIC_RAW) and are the term's words,
# then 等于 and the right cue; a 看 round with a tick at each flash; and a round with no sound
# server, played and answered all the same, the result line saying why it was silent.
# Usage: e2e_windows_flash_listen.sh <sumflash.exe> <window_probe.exe> <sound_recorder>
#        <listen_round> <speech dir> [bound ms]
# With LISTEN_KEEP=<dir>, each round's damage, recording and expected sounds are kept there.
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe> <window_probe.exe> <sound_recorder> <listen_round> <speech dir> [bound ms]}
probe=${2:?} recorder=${3:?} listen_round=${4:?} speech=${5:?}
bound_ms=${6:-5}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=sound_server.sh
source "$here/sound_server.sh"
# shellcheck source=../wine/wine_prefix.sh
source "$here/../wine/wine_prefix.sh"
on_platform=', under Wine' slow=1
# shellcheck source-path=SCRIPTDIR source=listen_lib.sh
source "$here/listen_lib.sh"

[ -f "$program" ] || fail "no program at $program"
[ -f "$probe" ] || fail "no probe at $probe"
for f in "$recorder" "$listen_round"; do
    [ -x "$f" ] || fail "no executable at $f: the Linux build (build/) makes the sound tools"
done

leave_alt_space_to_the_program
start_x_session
start_sound_server
start_wine_prefix
work=$x_session_work
prepare_rounds

program_window() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | head -n 1; }
has_program_window() { [ -n "$(program_window)" ]; }
trainer_window() { xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
menu_open() { wine_run "$probe" --menu-open >/dev/null 2>&1; }
result_line() { wine_run "$probe" "$title" 1112 2>/dev/null | tr -d '\r' | sed -n 2p; } # IDC_FLASH_RESULT

# open_trainer <log name> [env assignments...]: the program, and its trainer from the system menu.
open_trainer() {
    local name=$1
    shift
    start_process "$name" env "$@" "$wine_launcher" "$program"
    app_pid=$started_pid
    poll_until 30 has_program_window || fail "no window within 30 s: $(session_log "$name")"
    focus "$(program_window)"
    xdotool key --clearmodifiers alt+space
    poll_until 10 menu_open || fail "Alt+Space opened no system menu"
    xdotool key Up Up Return # from the first entry Up wraps to About; above it, the trainer
    poll_until 10 trainer_shown || fail "闪电心算 did not open from the system menu"
    trainer=$(trainer_window)
    focus "$trainer"
}

hear_both_rounds sumflash
timeout 20 "${wine_server:-wineserver}" -k 2>/dev/null || true

# No sound server: the round plays and is answered all the same; the result line says why
# it was silent while the round plays (the verdict then takes its place).
started=$(now_ms)
open_trainer silent PULSE_SERVER="unix:$work/no-such-server"
enter "$both"
said=''
heard_why() { said=$(result_line); [[ $said == *没有可用的声音输出* ]]; }
poll_until 15 heard_why || fail "with no sound server the result line did not say so: '$said'"
poll_until "$round_s" caption_is "$asking" || fail "with no sound server the round did not ask its answer; the caption is '$(caption)'"
answer_right 0
! not_running "$app_pid" || fail "the program ended: $(session_log silent)"
echo "with no sound server, under Wine: '$said'; the 看+听 round played and was answered ($(($(now_ms) - started)) ms from the start)"
