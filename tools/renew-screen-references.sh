#!/usr/bin/env bash
# Renews the reference screenshots after an intended change of what the program shows. The
# screen-state tests run with SUMFLASH_RENEW_REFERENCES=1: each writes its grabs as the new
# references (tests/e2e/references/linux, .../windows) and still makes every other check, so
# a renewal fails, and renews nothing worth keeping, while a control overlaps another or
# paints outside itself. Look at the new pictures before committing them.
# Usage: tools/renew-screen-references.sh [linux|windows]   (both by default; Windows only
#        when build-windows exists)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-both}
case $which in
linux | windows | both) ;;
*) echo "usage: $0 [linux|windows]" >&2 && exit 2 ;;
esac
export SUMFLASH_RENEW_REFERENCES=1

# Others build in the same tree: through the shared lock.
if [ "$which" != windows ]; then
    flock /tmp/sumflash-build.lock cmake --build "$root/build" --parallel 2
    ctest --test-dir "$root/build" -R '^e2e_screen_states_' --parallel 2 --no-tests=error --output-on-failure
fi

# The Windows program under Wine, when it is built here.
if [ "$which" != linux ] && [ -d "$root/build-windows" ]; then
    flock /tmp/sumflash-build.lock cmake --build "$root/build-windows" --parallel 2
    ctest --test-dir "$root/build-windows" -R '^e2e_windows_screen_states' --no-tests=error --output-on-failure
fi
git -C "$root" status --short -- tests/e2e/references
