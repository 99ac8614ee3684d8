#!/usr/bin/env bash
# CTest's emulator in the Windows build: runs one test program under Wine, in a prefix and
# on a virtual X screen of its own, and exits with the program's status.
# Usage: run_in_wine.sh <program.exe> [arguments...]
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../e2e/x_session.sh
source "$here/../e2e/x_session.sh"
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"

start_x_session
start_wine_prefix
status=0
wine_run "$@" || status=$?
exit "$status"
