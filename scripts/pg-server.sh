#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests and benchmarks: a new cluster in
# a temporary folder, listening on 127.0.0.1 only, trusting local connections.
#
#   eval "$(scripts/pg-server.sh start)"   # sets GREENBOOK_TEST_PG and GREENBOOK_PG_DIR
#   scripts/pg-server.sh stop "$GREENBOOK_PG_DIR"
#
# start prints the two variables as shell exports; the server runs until
# stop, which also deletes the folder. GREENBOOK_PG_DURABLE=1 keeps fsync on
# (for throughput figures); otherwise the server skips it, as nothing it holds
# has to survive a power cut.
set -euo pipefail

bindir() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [ -z "$dir" ] || [ ! -x "$dir/initdb" ]; then
        echo "pg-server: PostgreSQL is not installed (Debian package postgresql)" >&2
        exit 1
    fi
    echo "$dir"
}

# initdb and the server refuse to run as root: root runs them as postgres.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
    local bin dir port
    bin=$(bindir)
    dir=$(mktemp -d "${TMPDIR:-/tmp}/greenbook-pg.XXXXXX")
    chmod 700 "$dir"
    [ "$(id -u)" -ne 0 ] || chown postgres: "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth=trust --no-sync >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; rm -rf "$dir"; exit 1; }
    # Only the loopback address and the folder's own socket, both trusted.
    cat >"$dir/data/pg_hba.conf" <<'EOF'
local all all trust
host all all 127.0.0.1/32 trust
EOF
    local durable="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    [ "${GREENBOOK_PG_DURABLE:-0}" = 1 ] && durable=""
    for port in $(seq "${GREENBOOK_PG_PORT:-55432}" 55532); do
        port_in_use "$port" && continue
        if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start \
            -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=200 $durable" \
            >/dev/null 2>&1; then
            as_owner "$bin/psql" -q -h 127.0.0.1 -p "$port" -U postgres -d postgres \
                -c "CREATE DATABASE greenbook_test" >/dev/null
            echo "export GREENBOOK_TEST_PG=postgresql://postgres@127.0.0.1:$port/greenbook_test"
            echo "export GREENBOOK_PG_DIR=$dir"
            return 0
        fi
    done
    echo "pg-server: the server did not start; its log:" >&2
    cat "$dir/server.log" >&2 || true
    rm -rf "$dir"
    exit 1
}

stop() {
    local dir=${1:-${GREENBOOK_PG_DIR:-}}
    if [ -z "$dir" ] || [ ! -d "$dir" ]; then
        echo "pg-server: no server folder given (stop DIR)" >&2
        exit 1
    fi
    case "$dir" in
    */greenbook-pg.*) ;;
    *)
        echo "pg-server: $dir is not a folder made by pg-server.sh start" >&2
        exit 1
        ;;
    esac
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_owner "$(bindir)/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}

case "${1:-}" in
start) start ;;
stop) stop "${2:-}" ;;
*)
    echo "usage: $0 start | stop DIR" >&2
    exit 2
    ;;
esac
