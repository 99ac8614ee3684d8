#!/usr/bin/env bash
# Runs Sumflash on a virtual screen with a window manager, opens the flash trainer from the
# window menu, plays the record level from a round code and captures the trainer with its
# frame while a term flashes (docs/flash-trainer.png), then the same in full screen
# (docs/flash-fullscreen.png). Needs ImageMagick (import) besides what tools/install-deps.sh
# installs; uses the build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
command -v import >/dev/null || { echo "flash_screenshots.sh needs ImageMagick's import" >&2; exit 1; }

# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/x_session.sh
source tests/e2e/x_session.sh
require_tools import xwininfo
[ -x build/sumflash ] || fail "build build/sumflash first"

code=2J3V4A5ERT # the record level, 3 位 15 口 1.60 秒
trainer_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^闪电心算" 2>/dev/null | head -n 1; }
trainer_shown() { [ -n "$(trainer_window)" ]; }
# play_and_capture <window to grab> <file>: starts the code's round and grabs a term.
play_and_capture() {
    xdotool type --delay 20 "$code"
    xdotool key Return
    # The count-in lasts 1 s; the terms come every 107 ms from then.
    sleep 1.25
    import -window "$1" "$2"
    echo "wrote ${2#"$repo"/} ($(identify -format '%wx%h' "$2"))"
}

start_x_session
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
play_and_capture "$(frame_of "$trainer")" docs/flash-trainer.png
sleep 3
xdotool key Escape # the answer is asked: Esc stops the round
focus "$trainer"
xdotool key F11
sleep 1
# In full screen the code field is hidden: Enter plays a new round of the level.
xdotool key Return
sleep 1.25
import -window root docs/flash-fullscreen.png
echo "wrote docs/flash-fullscreen.png ($(identify -format '%wx%h' docs/flash-fullscreen.png))"
