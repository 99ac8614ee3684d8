#!/usr/bin/env bash
# Sets up what is missing, builds Sumflash into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target sumflash
exec build/sumflash
