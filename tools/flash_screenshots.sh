#!/usr/bin/env bash
# Runs Sumflash on a virtual screen with a window manager, opens the flash trainer from the
# window menu, plays the first level from a round code, seen and heard, and captures the trainer with its
# frame showing the verdict (docs/flash-trainer.png), then 重做 in full screen with its verdict
# (docs/flash-fullscreen.png). Needs ImageMagick (import) besides what tools/install-deps.sh
# installs; uses the build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
command -v import >/dev/null || { echo "flash_screenshots.sh needs ImageMagick's import" >&2; exit 1; }

# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/x_session.sh
source tests/e2e/x_session.sh
# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/sound_server.sh
source tests/e2e/sound_server.sh
require_tools import xwininfo
[ -x build/sumflash ] || fail "build build/sumflash first"

code=43T2WFE34R3 # the first level, 1 位 4 口 4 秒, seed 0, seen and heard (看+听): 8 5 9 5
answer=27
trainer_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^闪电心算" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
asked() { xdotool getwindowname "$trainer" 2>/dev/null | grep -q 请输入答案; }
# answer_and_capture <window to grab> <file>: once the answer is asked, types it and grabs the verdict.
answer_and_capture() {
    poll_until 20 asked || fail "the answer was not asked"
    xdotool type --delay 20 "$answer"
    xdotool key Return
    sleep 0.5
    import -window "$1" "$2"
    echo "wrote ${2#"$repo"/} ($(identify -format '%wx%h' "$2"))"
}

start_x_session
start_sound_server  # the round is heard as well, as on a desktop
start_process sumflash build/sumflash
app_pid=$started_pid
poll_until 20 has_visible_window "$app_pid" || fail "no window: $(session_log sumflash)"
main=$(visible_windows_of "$app_pid" | head -n 1)
focus "$main"
xdotool key Menu
sleep 0.5
xdotool key Down Down Down Down Return
poll_until 5 trainer_shown || fail "the trainer did not open"
trainer=$(trainer_window)
focus "$trainer"
xdotool key Tab Tab Tab
xdotool type --delay 20 "$code"
xdotool key Return
answer_and_capture "$(frame_of "$trainer")" docs/flash-trainer.png
# From the start button, 重做 is four tab stops on.
xdotool key Tab Tab Tab Tab space F11
sleep 1
answer_and_capture root docs/flash-fullscreen.png
