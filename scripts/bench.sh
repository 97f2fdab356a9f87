#!/usr/bin/env bash
# Builds the benchmark (optimised), makes the small and full shop databases when
# they are missing or the schema or generator changed, times every action at both
# sizes, and writes docs/bench/ (results.json, results.csv, timings.png) and the
# figures in BENCHMARKS.md. Extra arguments go to greenbook-bench (e.g. --runs 10).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

GREENBOOK_EXTRA_PACKAGES="gnuplot-nox ${GREENBOOK_EXTRA_PACKAGES:-}" bash scripts/setup.sh test

build=${GREENBOOK_BENCH_BUILD:-$root/build-bench}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGREENBOOK_TESTS=ON -DGREENBOOK_BENCH=ON >/dev/null
cmake --build "$build" --target greenbook-bench -j2

# Generated once and kept; made again when the schema or the generator changes.
data=$build/bench-data
mkdir -p "$data"
stamp=$(cat src/data/Schema.h src/data/Schema.cpp bench/gen_data.cpp | sha1sum | cut -c1-16)
make_db() { # name records bills
    local file=$data/$1.db
    if [ ! -f "$file" ] || [ "$(cat "$file.stamp" 2>/dev/null)" != "$stamp-$2-$3" ]; then
        echo "Generating the $1 database ($2 rows per record table, $3 bills) ..."
        rm -f "$file" "$file.stamp"
        "$build/greenbook-gendata" "$file.tmp" --records "$2" --bills "$3"
        mv "$file.tmp" "$file"
        echo "$stamp-$2-$3" >"$file.stamp"
    fi
}
# --find-only times the id prompts' suggestions and the record lists alone, and
# --corrections-only voids and the stock journal: the record tables at full
# size matter there, not the bills.
find_only=0
for a in "$@"; do
    if [ "$a" = --find-only ] || [ "$a" = --corrections-only ]; then find_only=1; fi
done
make_db small 1000 1000
if [ "$find_only" = 1 ]; then
    make_db records 65536 1000
    full_db=records
else
    make_db full 65536 1000000
    full_db=full
fi

# Every run starts from the same data: the benchmark works on copies.
for size in small full; do
    from=$size
    if [ "$size" = full ]; then from=$full_db; fi
    rm -f "$data/run-$size.db"*
    cp "$data/$from.db" "$data/run-$size.db"
    if [ -f "$data/$from.db-wal" ]; then cp "$data/$from.db-wal" "$data/run-$size.db-wal"; fi
done
sync

# --reports-only times the owner's reports and CSV alone: its figures go to
# docs/bench/reports/ and between the reports markers of BENCHMARKS.md;
# --find-only likewise to docs/bench/find/ and the find markers, and
# --corrections-only to docs/bench/corrections/ and the corrections markers.
out=docs/bench begin='<!-- figures:begin -->' end='<!-- figures:end -->'
for a in "$@"; do
    if [ "$a" = --reports-only ]; then
        out=docs/bench/reports begin='<!-- reports:begin -->' end='<!-- reports:end -->'
    fi
    if [ "$a" = --find-only ]; then
        out=docs/bench/find begin='<!-- find:begin -->' end='<!-- find:end -->'
    fi
    if [ "$a" = --corrections-only ]; then
        out=docs/bench/corrections begin='<!-- corrections:begin -->' end='<!-- corrections:end -->'
    fi
done
mkdir -p "$out"
"$build/greenbook-bench" --small "$data/run-small.db" --full "$data/run-full.db" --out "$out" "$@" \
    | tee "$out/summary.txt"
rm -f "$data/run-small.db"* "$data/run-full.db"*

# The plot shows the clerk's windows; the reports have their table only.
if [ "$out" = docs/bench ]; then (cd "$out" && gnuplot plot.gp); fi

# The figures between the two markers of BENCHMARKS.md are replaced.
awk -v table="$out/table.md" -v begin="$begin" -v end="$end" '
    index($0, begin) { print; while ((getline line < table) > 0) print line; skip = 1; next }
    index($0, end) { skip = 0 }
    !skip { print }
' BENCHMARKS.md >BENCHMARKS.md.new
mv BENCHMARKS.md.new BENCHMARKS.md
echo "Wrote $out/ and the figures in BENCHMARKS.md."
