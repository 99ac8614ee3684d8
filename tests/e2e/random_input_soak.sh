#!/usr/bin/env bash
# Random real input for the program on a virtual X screen with a window manager, for as
# long as asked; fails on a crash, a sanitizer report, a hang or growing memory.
# Usage: random_input_soak.sh <sumflash executable> [--seconds N] [--seed S] [--stats FILE]
# Meant for the sanitizer build: its exit checks find leaks, and ASan finds bad accesses.
set -euo pipefail

program=${1:?usage: $0 <sumflash executable> [--seconds N] [--seed S] [--stats FILE]}
shift
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools xdotool xprop wmctrl xclip
[ -x "$program" ] || fail "no executable program at $program"

root=$(cd "$(dirname "$0")/../.." && pwd)
# Without these the program would run with the sanitizers' defaults; a small quarantine
# keeps ASan's own hold on freed memory from looking like growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}:quarantine_size_mb=16"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

start_x_session
/usr/bin/python3 -B "$root/tests/e2e/random_input_soak.py" --program "$program" --log-dir "$x_session_work" "$@"
