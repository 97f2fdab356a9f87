#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it, on both engines as scripts/test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh test
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGREENBOOK_SANITIZE=ON -DGREENBOOK_TESTS=ON -DGREENBOOK_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
if [ -z "${GREENBOOK_TEST_PG:-}" ] && [ "${GREENBOOK_NO_PG:-0}" != 1 ]; then
    eval "$(bash scripts/pg-server.sh start)"
    trap 'bash "$root/scripts/pg-server.sh" stop "$GREENBOOK_PG_DIR"' EXIT
fi
export GREENBOOK_TEST_PG=${GREENBOOK_TEST_PG:-}
cd build-asan
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
