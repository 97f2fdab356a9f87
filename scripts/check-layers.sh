#!/usr/bin/env bash
# Checks the layers of src/: app -> records, billing, demo, reports, print -> ui, charts -> data -> core.
# A folder includes only from folders below it; the three middle folders never
# from each other; core and data link no Qt Widgets; only data writes SQL.
#
#   scripts/check-layers.sh [SRC]      # SRC defaults to this checkout's src/
#   scripts/check-layers.sh --self-test
set -euo pipefail

rank() {
    case "$1" in
    core) echo 0 ;;
    data) echo 1 ;;
    ui | charts) echo 2 ;;
    records | billing | demo | reports | print) echo 3 ;;
    app) echo 4 ;;
    *) echo -1 ;;
    esac
}

check() {
    local src=$1 faults=0 file folder used line
    for dir in "$src"/*/; do
        folder=$(basename "$dir")
        [ "$(rank "$folder")" -ge 0 ] || {
            echo "layers: $folder/ is in no layer"
            faults=$((faults + 1))
        }
    done
    faults=$((faults + $(
        grep -H -E '^#include "[a-z]+/' "$src"/*/*.h "$src"/*/*.cpp 2>/dev/null |
            awk -v src="$src/" '
                function rank(f) {
                    if (f == "core") return 0
                    if (f == "data") return 1
                    if (f == "ui" || f == "charts") return 2
                    if (f == "records" || f == "billing" || f == "demo" || f == "reports" || f == "print") return 3
                    if (f == "app") return 4
                    return -1
                }
                {
                    file = substr($0, 1, index($0, ":") - 1)
                    if (index(file, src) == 1) file = substr(file, length(src) + 1)
                    folder = file; sub(/\/.*/, "", folder)
                    used = $0; sub(/^[^"]*"/, "", used); sub(/\/.*/, "", used)
                    if (used != folder && rank(used) >= rank(folder)) {
                        print "layers: " file " includes from " used "/" > "/dev/stderr"
                        n++
                    }
                }
                END { print n + 0 }'
    )))
    for folder in core data; do
        if grep -q 'Qt6::Widgets' "$src/$folder/CMakeLists.txt" 2>/dev/null; then
            echo "layers: $folder/ links Qt Widgets"
            faults=$((faults + 1))
        fi
    done
    while IFS= read -r line; do
        echo "layers: SQL outside data/: ${line#"$src"/}"
        faults=$((faults + 1))
    done < <(grep -n -E '"(SELECT .* FROM|INSERT INTO|UPDATE [a-z]+ SET|DELETE FROM|CREATE (TABLE|INDEX))' \
        "$src"/{core,ui,records,billing,demo,reports,app}/*.{h,cpp} 2>/dev/null || true)
    [ "$faults" -eq 0 ] && echo "layers: app -> records/billing/demo/reports/print -> ui, charts -> data -> core holds"
    return $((faults > 0))
}

self_test() {
    local tree
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' RETURN
    mkdir -p "$tree"/{core,data,ui,records,billing,demo,app}
    printf '#include "core/Money.h"\n' >"$tree/data/Store.cpp"
    printf '#include "ui/Dialogs.h"\n#include "data/Store.h"\n' >"$tree/records/Form.cpp"
    check "$tree" >/dev/null 2>&1 || {
        echo "self-test: a sound tree was refused"
        return 1
    }
    local bad
    for bad in 'data/Store.cpp:#include "ui/Dialogs.h"' \
        'billing/Desk.cpp:#include "records/Form.h"' \
        'core/Clock.cpp:#include "app/Main.h"' \
        'billing/Desk.cpp:QString q = "SELECT cid FROM cust";'; do
        printf '%s\n' "${bad#*:}" >"$tree/${bad%%:*}"
        if check "$tree" >/dev/null 2>&1; then
            echo "self-test: not refused: ${bad}"
            return 1
        fi
        rm "$tree/${bad%%:*}"
        printf '#include "core/Money.h"\n' >"$tree/data/Store.cpp"
    done
    echo "self-test: passed"
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check "${1:-$(dirname "$0")/../src}"
fi
