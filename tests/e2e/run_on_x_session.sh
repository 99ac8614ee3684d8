#!/usr/bin/env bash
# Runs a test program on a private virtual X screen with openbox, as the xcb platform's
# client. Usage: run_on_x_session.sh <test executable> [arguments...]
set -euo pipefail

test_program=${1:?usage: $0 <test executable> [arguments...]}
shift
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

start_x_session
"$test_program" "$@"
