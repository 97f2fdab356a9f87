#!/usr/bin/env bash
# The plans PostgreSQL makes for the reports' statements on a shop at full size
# (65 536 customers, plants and lots; 1 000 000 bills over ten years, as
# greenbook-gendata makes them for SQLite). Starts a throwaway server, lets the
# program make the tables, fills them with set-based SQL, and writes
# EXPLAIN (ANALYZE, BUFFERS) of each statement to docs/bench/query-plans-pg.txt.
#
# Each statement is prepared and executed as Qt's PostgreSQL driver does it
# (PREPARE with untyped $n, EXECUTE with the values as literals), so the server
# infers the parameters' types as it does for the till. The texts are those of
# src/data/ReportStore.cpp, ReorderStore.cpp and TableCsv.cpp: keep them alike.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=docs/bench/query-plans-pg.txt

build=${GREENBOOK_BENCH_BUILD:-$root/build-bench}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGREENBOOK_TESTS=ON -DGREENBOOK_BENCH=ON >/dev/null
nice -n 10 cmake --build "$build" --target greenbook-gendata -j2 >/dev/null

eval "$(bash scripts/pg-server.sh start)"
trap 'bash scripts/pg-server.sh stop "$GREENBOOK_PG_DIR"' EXIT
sql() { psql "$GREENBOOK_TEST_PG" -X -q -At -v ON_ERROR_STOP=1 "$@"; }

# No autovacuum: the plans are made from the statistics of the VACUUM (ANALYZE) below.
sql -c "ALTER SYSTEM SET autovacuum = off" -c "SELECT pg_reload_conf()" >/dev/null
# The tables and indexes exactly as the program makes them on a new server database.
"$build/greenbook-gendata" "$GREENBOOK_TEST_PG" --records 0 >/dev/null

echo "Filling the database ..." >&2
SECONDS=0
sql <<'SQL'
SELECT setseed(0.20261212);
-- Record ids fill the 16-bit range from its bottom; names and ranges as greenbook-gendata's.
CREATE TEMP TABLE n AS
SELECT i, i - 32768 AS id, 5000 + floor(random() * 95000)::bigint AS price,
       to_char(date '2015-01-01' + i % 4000, 'DD-MM-YYYY') AS day,
       (ARRAY['Aarav','Aditi','Akash','Ananya','Arjun','Bhavna','Chetan','Deepa','Divya','Farhan',
              'Gauri','Harish','Isha','Jaya','Karan','Kavya','Lakshmi','Manoj','Meera','Mohan',
              'Nandini','Neha','Nikhil','Pooja','Prakash','Priya','Rahul','Rani','Ravi','Rohan',
              'Sanjay','Sara','Shreya','Sunil','Tara','Uma','Varun','Vidya','Vikram','Yamini',
              'Zara','Emma','Oliver','Grace','Thomas','Olga','Wei','Quentin'])[i % 48 + 1] || ' ' ||
       (ARRAY['Sharma','Rao','Iyer','Nair','Reddy','Gupta','Kumar','Menon','Patel','Joshi','Desai',
              'Kapoor','Singh','Das','Bose','Pillai','Shetty','Hegde','Kulkarni','Naidu',
              'Fernandes','D''Souza','Khan','Ali','Mehta','Chopra','Verma','Banerjee','Ghosh',
              'Mishra','Yadav','Thomas'])[i / 48 % 32 + 1] AS person,
       (ARRAY['Dwarf','Golden','Variegated','Red','White','Miniature','Giant','Compact',
              'Trailing','Royal','Wild','Hybrid'])[i / 32 % 12 + 1] || ' ' ||
       (ARRAY['Jade Plant','Areca Palm','Snake Plant','Money Plant','Peace Lily','Rubber Plant',
              'Tulsi','Aloe Vera','Hibiscus','Bougainvillea','Jasmine','Marigold','Rose',
              'Fiddle Leaf Fig','Boston Fern','Spider Plant','Curry Leaf','Lemon Grass','Ixora',
              'Croton','Dracaena','Anthurium','Orchid','Bamboo Palm','Zamioculcas','Calathea',
              'Portulaca','Periwinkle','Chrysanthemum','Petunia','Geranium',
              'Bonsai Ficus'])[i % 32 + 1] AS plantname
FROM generate_series(0, 65535) i;
INSERT INTO cust SELECT id, person, i % 900 + 1 || ' Garden Street, Bengaluru',
    '98450' || lpad(i::text, 5, '0'), 'customer' || i || '@example.com', day FROM n;
INSERT INTO plant SELECT id, plantname, 'Plantae species ' || id, (ARRAY['Shrub','Flowering',
    'Succulent','Climber','Herb','Palm'])[i % 6 + 1], i % 36 + 1 || ' months', price, '' FROM n;
-- About one lot in a thousand is nearly sold out.
INSERT INTO stock SELECT id, floor(random() * 65536)::int - 32768, 'Pot',
    CASE WHEN i % 1000 = 0 THEN floor(random() * 6) ELSE 6 + floor(random() * 994) END,
    '40', day FROM n;
-- One plant in sixteen has a level of its own.
INSERT INTO reorderlevel SELECT id, floor(random() * 21) FROM n WHERE i % 16 = 0;

-- 1 000 000 bills of 1 to 7 lines, 1 to 5 of a plant each, spread evenly over 3650 days.
CREATE TEMP TABLE b AS SELECT bid, floor(random() * 65536)::int - 32768 AS cid,
    1 + floor(random() * 7)::int AS lines,
    date '2016-01-01' + (bid::bigint * 3650 / 1000000)::int AS sold
FROM generate_series(1, 1000000) bid;
CREATE TEMP TABLE l AS SELECT b.bid, b.cid, k AS line,
    floor(random() * 65536)::int - 32768 AS pid, 1 + floor(random() * 5)::int AS qty
FROM b, generate_series(1, b.lines) k;
INSERT INTO billitem SELECT l.bid, l.line, l.pid, p.pcnm, p.pprice, l.qty, p.pprice * l.qty
FROM l JOIN plant p USING (pid) ORDER BY l.bid, l.line;
INSERT INTO custplant (cid, pid) SELECT cid, pid FROM l ORDER BY bid, line;
INSERT INTO bill SELECT b.bid, b.cid, sum(i.amount), to_char(b.sold, 'DD-MM-YYYY'), sum(i.qty)
FROM b JOIN billitem i USING (bid) GROUP BY b.bid, b.cid, b.sold ORDER BY b.bid;
INSERT INTO billday SELECT bid, to_char(sold, 'YYYY-MM-DD') FROM b ORDER BY bid;
UPDATE billcounter SET lastbid = 1000000;
-- One bill in five hundred voided.
INSERT INTO billvoid SELECT bid, to_char(sold, 'YYYY-MM-DD') || ' 18:00:00', 'Returned', 'owner'
FROM b WHERE bid % 500 = 0;
SQL
# A second pass marks all-visible the pages the first left so (the last written),
# as autovacuum would in time on a shop's server: index-only scans need no heap.
sql -c "VACUUM (ANALYZE)" -c "VACUUM"
echo "Filled in ${SECONDS} s" >&2

# explain TITLE SQL ARGS...: the statement prepared once; for each argument
# list ("" for none) run once to warm the cache, then EXPLAIN (ANALYZE, BUFFERS).
# The session is set up as Engine::openServer sets up a till's (JIT off), with
# a custom plan for the values given, as a statement prepared afresh gets
# (Database::run); SET="..." adds or overrides settings.
explain() {
    local title=$1 text=$2 args
    shift 2
    {
        printf '\n### %s\n%s\n' "$title" "$text"
        [ -n "${SET:-}" ] && printf -- '-- %s\n' "$SET"
        {
            echo "SET jit = off; SET plan_cache_mode = force_custom_plan; ${SET:-}"
            printf 'PREPARE s AS %s;\n' "$text"
            for args in "$@"; do
                [ -n "$args" ] && args="($args)"
                printf 'EXECUTE s%s \\g /dev/null\n' "$args"
                printf '\\echo\n\\echo -- %s\n' "${args//\'/}"
                printf 'EXPLAIN (ANALYZE, BUFFERS) EXECUTE s%s;\n' "$args"
            done
        } | sql
    } >>"$out"
}

{
    echo "EXPLAIN (ANALYZE, BUFFERS) of the reports' statements on PostgreSQL (written by scripts/pg-plans.sh)"
    echo
    sql -c "SELECT version()"
    echo "$(date -u '+%Y-%m-%d %H:%M UTC'); load average $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
    sql -c "SELECT 'shared_buffers ' || current_setting('shared_buffers') || ', work_mem ' ||
                   current_setting('work_mem') || ', random_page_cost ' ||
                   current_setting('random_page_cost') || ' (the server''s defaults)'"
    echo
    sql -F ' ' -c "SELECT relname, reltuples::bigint, pg_size_pretty(pg_total_relation_size(oid))
                   FROM pg_class WHERE relname IN ('bill', 'billday', 'billitem', 'custplant',
                   'cust', 'plant', 'stock', 'reorderlevel', 'billvoid') ORDER BY relname"
    echo
    echo "Bills run from 2016-01-01 to 2025-12-28, about 274 a day; 2021-06-16 is a day in the"
    echo "middle, June 2021 its month, April to June its quarter, 2021 its year."
} >"$out"

day="'2021-06-16'"
month="'2021-06-01', '2021-06-30'"
quarter="'2021-04-01', '2021-06-30'"
year="'2021-01-01', '2021-12-31'"

explain "Takings per day over a day, a month, a quarter and a year (ReportStore::takingsPerDay)" \
    "SELECT d.day, count(*), CAST(sum(b.purquantity) AS BIGINT), CAST(sum(b.amount) AS BIGINT)
FROM billday d JOIN bill b ON b.bid = d.bid WHERE d.day BETWEEN \$1 AND \$2 GROUP BY d.day
ORDER BY d.day" "$day, $day" "$month" "$quarter" "$year"

day_report="SELECT b.bid, b.cid, c.cname, b.purquantity, b.amount,
CASE WHEN EXISTS (SELECT 1 FROM billvoid v WHERE v.bid = d.bid) THEN 1 ELSE 0 END,
(SELECT CAST(sum(i.amount) AS BIGINT) FROM billreturn r JOIN billreturnitem i ON i.rid = r.rid
WHERE r.bid = d.bid) FROM billday d JOIN bill b ON b.bid = d.bid LEFT JOIN cust c ON c.cid = b.cid
WHERE d.day = \$1 ORDER BY d.bid"
explain "A day's bills, each with its void and its returns (ReportStore::day)" "$day_report" "$day"
# A statement the till keeps prepared (Database::query) may get the generic plan from its sixth run.
SET="SET plan_cache_mode = force_generic_plan;" explain "The same, generic plan" "$day_report" "$day"

best() { # ORDER
    echo "SELECT s.pid, coalesce(p.pcnm, (SELECT x.pname FROM billitem x WHERE x.pid = s.pid
ORDER BY x.bid DESC LIMIT 1)), s.q, s.a FROM (SELECT i.pid AS pid, CAST(sum(i.qty) AS BIGINT) AS q,
CAST(sum(i.amount) AS BIGINT) AS a FROM billday d JOIN billitem i ON i.bid = d.bid
WHERE d.day BETWEEN \$1 AND \$2 GROUP BY i.pid ORDER BY $1, pid LIMIT \$3) s
LEFT JOIN plant p ON p.pid = s.pid ORDER BY $1, s.pid"
}
explain "Best sellers by quantity, a month, a quarter and a year (ReportStore::bestSellers)" \
    "$(best "q DESC, a DESC")" "$month, 10" "$quarter, 10" "$year, 10"
explain "Best sellers by amount, a month and a year" "$(best "a DESC, q DESC")" "$month, 10" "$year, 10"
# Costs as for a server whose tables are in memory or on SSD.
SET="SET random_page_cost = 1.1;" explain "Best sellers by quantity, random page cost 1.1" \
    "$(best "q DESC, a DESC")" "$quarter, 10" "$year, 10"

explain "One plant's sales over a year and over all ten years (ReportStore::salesOfPlant)" \
    "SELECT d.day, count(DISTINCT i.bid), CAST(sum(i.qty) AS BIGINT), CAST(sum(i.amount) AS BIGINT)
FROM billitem i JOIN billday d ON d.bid = i.bid WHERE i.pid = \$1 AND d.day BETWEEN \$2 AND \$3
GROUP BY d.day ORDER BY d.day" "1234, $year" "1234, '2016-01-01', '2025-12-31'"

name="SELECT pname FROM billitem WHERE pid = \$1 ORDER BY bid DESC LIMIT 1"
explain "A removed plant's name (ReportStore::plantName)" "$name" "1234"
SET="SET plan_cache_mode = force_generic_plan;" explain "The same, generic plan" "$name" "1234"

reorder="SELECT x.pid, x.pcnm, x.stock, x.lvl, (SELECT d.day FROM billday d WHERE d.bid = x.lastbid),
(SELECT b.purdate FROM bill b WHERE b.bid = x.lastbid) FROM (SELECT p.pid AS pid, p.pcnm AS pcnm,
CAST(coalesce((SELECT sum(CASE WHEN s.squantity > 0 THEN s.squantity ELSE 0 END) FROM stock s
WHERE s.pid = p.pid), 0) AS BIGINT) AS stock, coalesce(r.level, 6) AS lvl,
(SELECT max(i.bid) FROM billitem i WHERE i.pid = p.pid) AS lastbid
FROM plant p LEFT JOIN reorderlevel r ON r.pid = p.pid) x WHERE x.stock <= x.lvl ORDER BY x.pid"
explain "The reorder list (ReorderStore::plantsToReorder; no parameters)" "$reorder" ""
SET="SET jit = on;" explain "The same with the server's default JIT" "$reorder" ""

csv="SELECT cid, cname, cadd, ccont, cmail, regdate FROM cust"
explain "CSV export of customers: the first batch (TableCsv::exportTable)" \
    "$csv ORDER BY cid LIMIT 4096" ""
explain "CSV export of customers: a later batch" "$csv WHERE cid > \$1 ORDER BY cid LIMIT 4096" "0"

echo "Wrote $out" >&2
