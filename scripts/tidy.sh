#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over every source file in
# src/, with the compile commands of build/ (the program is built first when
# they are missing), and fails on any finding. Files go two at a time per core.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || GREENBOOK_EXTRA_PACKAGES=clang-tidy bash scripts/setup.sh
# The generated moc files must exist too, so tidy sees what the compiler sees.
[ -f build/compile_commands.json ] || bash scripts/build.sh
mapfile -t files < <(git ls-files 'src/*.cpp')
start=$SECONDS
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
printf '%s\0' "${files[@]}" | xargs -0 -n 2 -P "$(nproc)" clang-tidy -p build --quiet >"$log" 2>&1 ||
    failed=1
# clang-tidy counts the warnings it hid (those in Qt's headers); only findings are shown.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
if [ "$failed" -ne 0 ]; then
    echo "tidy: findings above (${#files[@]} files, $((SECONDS - start)) s)"
    exit 1
fi
echo "tidy ok: ${#files[@]} files in $((SECONDS - start)) s"
