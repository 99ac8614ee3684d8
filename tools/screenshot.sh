#!/usr/bin/env bash
# Builds Sumflash, runs it on a virtual screen with a window manager, and captures its window
# with the frame just after the first answer is revealed, into docs/screenshot.png.
# Needs ImageMagick (import) besides what tools/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
output=$repo/docs/screenshot.png
# The first answer shows 4 s after the window opens, and stays for the default 2 s.
capture_after_ms=4600

tools/install-deps.sh test
command -v import >/dev/null || { echo "screenshot.sh needs ImageMagick's import: apt-get install imagemagick" >&2; exit 1; }

# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/x_session.sh
source tests/e2e/x_session.sh
require_tools import xwininfo
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target sumflash

start_x_session
start_process sumflash build/sumflash
app_pid=$started_pid
poll_until 20 has_visible_window "$app_pid" || fail "no window: $(session_log sumflash)"
# The drill starts as the window opens, so the time counts from here.
opened=$(now_ms)
window=$(visible_windows_of "$app_pid" | head -n 1)
timeout 10 xdotool windowactivate --sync "$window" || fail "the window could not be activated"

frame=$(frame_of "$window")

# The drill runs on real time, so here real time has to pass.
left_ms=$((capture_after_ms - ($(now_ms) - opened)))
[ "$left_ms" -le 0 ] || sleep "$(printf '%d.%03d' $((left_ms / 1000)) $((left_ms % 1000)))"
! not_running "$app_pid" || fail "the program ended early: $(session_log sumflash)"

mkdir -p "$(dirname "$output")"
import -window "$frame" "$output"
echo "wrote ${output#"$repo"/} ($(identify -format '%wx%h' "$output"))"
