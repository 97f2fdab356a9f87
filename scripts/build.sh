#!/usr/bin/env bash
# Configures and builds into build/ (one tree, reused between runs).
#   build.sh        the program only, with what running it needs
#   build.sh test   the program, the tests, the benchmarks and test tools
set -euo pipefail
cd "$(dirname "$0")/.."
role=${1:-run}
bash scripts/setup.sh "$role"
tests=OFF
[ "$role" = test ] && tests=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGREENBOOK_TESTS=$tests \
      -DGREENBOOK_WERROR=${GREENBOOK_WERROR:-OFF} >/dev/null
if [ "$role" = test ]; then
    cmake --build build -j"$(nproc)"
else
    cmake --build build -j"$(nproc)" --target greenbook
fi
