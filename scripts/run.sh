#!/usr/bin/env bash
# Builds the program and starts it on its embedded database. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/greenbook "$@"
