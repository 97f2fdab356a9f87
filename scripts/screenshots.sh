#!/usr/bin/env bash
# Retakes the README's pictures (docs/*.png): builds the program and its
# screenshot driver, then walks through the demo shop on a virtual display.
# The demo shop is made fresh in a throwaway home folder, so your own
# settings and database are never touched.
#   ./scripts/screenshots.sh            # build in build/, pictures into docs/
#   BUILD_DIR=build-x ./scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bash scripts/setup.sh test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGREENBOOK_TESTS=ON >/dev/null
cmake --build "$build" --target greenbook-shots -j"${JOBS:-$(nproc)}"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
# 1366 x 768: the screen of the shop's laptop.
env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
    xvfb-run -a -s "-screen 0 1366x768x24" "$build/greenbook-shots" docs
echo "pictures written to docs/"
