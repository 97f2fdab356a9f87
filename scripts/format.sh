#!/usr/bin/env bash
# Applies the committed .clang-format to every C++ file, or with --check lists
# the files that differ from it and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || GREENBOOK_EXTRA_PACKAGES=clang-format bash scripts/setup.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
    clang-format --dry-run --Werror "${files[@]}"
    echo "format ok: ${#files[@]} files"
else
    clang-format -i "${files[@]}"
fi
