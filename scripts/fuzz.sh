#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 20) from the committed corpus. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
GREENBOOK_EXTRA_PACKAGES="clang libclang-rt-dev" bash scripts/setup.sh
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
seconds=${FUZZ_SECONDS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in leading_number number_text money csv; do
    mkdir -p "$work/$target"
    ./build-fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/" "$work/$target" "fuzz/corpus/$target" 2>"$work/$target.log" || {
        cat "$work/$target.log"
        echo "fuzz_$target found a failing input"
        exit 1
    }
    runs=$(grep -o 'number_of_executed_units: [0-9]*' "$work/$target.log" | awk '{print $2}')
    echo "fuzz_$target: $runs executions in ${seconds}s, no failure"
done
