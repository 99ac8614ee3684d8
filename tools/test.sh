#!/usr/bin/env bash
# Sets up what is missing, then builds (warnings as errors) and runs every test twice: a
# normal build in build/, and one with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/; then the Windows program, cross-built in build-windows/ and tested
# under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMFLASH_WERROR=ON >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSUMFLASH_SANITIZE=ON -DSUMFLASH_WERROR=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

# The fuzz targets (clang, build-fuzz/), each a short while from its saved inputs.
tools/fuzz.sh 10

# The Windows program: cross-built with mingw-w64, its suites and the end-to-end test
# under Wine, each in a Wine prefix of its own.
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
cmake --preset windows -DSUMFLASH_WERROR=ON >/dev/null
cmake --build --preset windows --parallel "$jobs"
ctest --preset windows --parallel "$jobs"
