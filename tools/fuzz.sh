#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang, libFuzzer and the sanitizers in
# build-fuzz/, then runs each for SECONDS (default 60), three at a time. Each starts from
# the saved inputs in tests/fuzz/corpus/<target>/ and the inputs it found before in
# build-fuzz/corpus/<target>/; the translator also from the real script and its test
# fixtures. A finding fails the run and is left in build-fuzz/findings/: save it under
# tests/fuzz/corpus/<target>/ and add a test for it.
# Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: $0 [SECONDS]" >&2; exit 2; }
targets=(int_text int_exchange rc_translator flash history)

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMFLASH_FUZZ=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --parallel 8 --target "${targets[@]/#/fuzz_}" >build-fuzz/build.log 2>&1 ||
    { tail -n 50 build-fuzz/build.log >&2; exit 1; }

seeds=build-fuzz/seeds/rc_translator
rm -rf "$seeds" && mkdir -p "$seeds" build-fuzz/findings
cp res/sumflash.rc tests/rc_translator/fixtures/*.rc "$seeds/"

# Qt's font set-up keeps allocations for the life of the process.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

run_target() {
    local target=$1 extra=()
    mkdir -p "build-fuzz/corpus/$target"
    [ "$target" = rc_translator ] && extra=(-dict=tests/fuzz/rc_keywords.dict "$seeds")
    # -timeout: an input that takes this long counts as a hang.
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
        "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" "${extra[@]}" \
        >"build-fuzz/fuzz-$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    target=${targets[i]}
    if wait "${pids[i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/fuzz-$target.log")
        echo "fuzz_$target: no finding in ${seconds}s, $runs runs"
    else
        failed=1
        echo "fuzz_$target: FINDING (build-fuzz/fuzz-$target.log):" >&2
        grep -a -E "ERROR|SUMMARY|artifact|translator:|reader:|exchange:" "build-fuzz/fuzz-$target.log" | head -20 >&2
    fi
done
exit "$failed"
