#!/usr/bin/env bash
# Builds the program and runs the whole test suite headless, on SQLite and, on
# a throwaway PostgreSQL server started here, on the shop-server engine too.
# GREENBOOK_TEST_PG=postgresql://... uses a server of your own instead;
# GREENBOOK_NO_PG=1 runs without one (the PostgreSQL rows are then skipped).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/build.sh test
if [ -z "${GREENBOOK_TEST_PG:-}" ] && [ "${GREENBOOK_NO_PG:-0}" != 1 ]; then
    pg_env=$(bash scripts/pg-server.sh start)
    eval "$pg_env"
    # Stopped however the run ends.
    trap 'bash "$root/scripts/pg-server.sh" stop "$GREENBOOK_PG_DIR"' EXIT
    echo "== PostgreSQL test server at $GREENBOOK_TEST_PG"
fi
export GREENBOOK_TEST_PG=${GREENBOOK_TEST_PG:-}
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
