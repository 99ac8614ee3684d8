#!/usr/bin/env bash
# Random real input for the program on a virtual X screen with a window manager, for as
# long as asked, about half of it in the flash trainer; fails on a crash, a sanitizer report,
# a hang or growing memory.
# Usage: random_input_soak.sh <sumflash executable> [--wine] [--seconds N] [--seed S] [--stats FILE] [--layout FILE] [--verbose]
# Meant for the sanitizer build: its exit checks find leaks, and ASan finds bad accesses.
# With --wine the program is the Windows build, sumflash.exe, run under Wine in a prefix of
# the run's own (tests/wine/wine_prefix.sh). The places come from the layout file rc2cpp
# writes, res/sumflash_layout.txt of the program's build tree unless --layout names another.
set -euo pipefail

program=${1:?usage: $0 <sumflash executable> [--wine] [--seconds N] [--seed S] [--stats FILE] [--layout FILE] [--verbose]}
shift
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
require_tools xdotool xprop xwininfo wmctrl xclip

wine=false
options=()
layout=$(dirname "$program")/res/sumflash_layout.txt
while [ $# -gt 0 ]; do
    case $1 in
    --wine) wine=true ;;
    --layout) layout=${2:?--layout needs a file}; shift ;;
    *) options+=("$1") ;;
    esac
    shift
done
[ -r "$layout" ] || fail "no layout file at $layout (the build writes res/sumflash_layout.txt; --layout names another)"
options+=(--layout "$layout")

root=$(cd "$here/../.." && pwd)
if $wine; then
    # shellcheck source=../wine/wine_prefix.sh
    source "$here/../wine/wine_prefix.sh"
    [ -f "$program" ] || fail "no program at $program"
    leave_alt_space_to_the_program
    start_x_session
    start_wine_prefix
    options+=(--wine "$wine_launcher")
else
    [ -x "$program" ] || fail "no executable program at $program"
    # Without these the program would run with the sanitizers' defaults; a small quarantine
    # keeps ASan's own hold on freed memory from looking like growth.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}:quarantine_size_mb=16"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
    start_x_session
fi
/usr/bin/python3 -B "$root/tests/e2e/random_input_soak.py" --program "$program" --log-dir "$x_session_work" \
    ${options[@]+"${options[@]}"}
