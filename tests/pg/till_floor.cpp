// The floor for a till's commit on the shop server: the transaction that
// BillStore::commit runs, statement for statement, sent straight through
// libpq with every statement prepared once. It speaks as till_helper does, so
// the throughput benchmark races it the same way (see till_helper.cpp):
//
//   till_floor URI TILL BILLS RANDOM_START PLANTS [lines=N]
//
// Not part of the program: it trusts its input and stops at the first error.

#include "TillBills.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The one connection every function below uses; main opens it before anything is prepared, and
// fail adds its last error text to the message.
PGconn* conn = nullptr;

// Reports in the till's output protocol: newlines become spaces so the whole message stays on the
// one "error" line raceTills parses, then the process exits with status 1.
[[noreturn]] void fail(const std::string& what) {
    std::string text = what + ": " + (conn ? PQerrorMessage(conn) : "");
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    std::cout << "error " << text << std::endl;
    std::exit(1);
}

// The server infers every parameter type, since none are given; any status but COMMAND_OK ends the
// process.
void prepare(const char* name, const char* sql) {
    PGresult* r = PQprepare(conn, name, sql, 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        fail(std::string("prepare ") + name);
    PQclear(r);
}

// Runs a prepared statement with text values; the result is the caller's.
PGresult* run(const char* name, const std::vector<std::string>& values) {
    std::vector<const char*> params;
    params.reserve(values.size());
    for (const std::string& v : values)
        params.push_back(v.c_str());
    PGresult* r =
        PQexecPrepared(conn, name, int(params.size()), params.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    // Statements either return rows or only a command tag, so both statuses count as success.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(std::string("run ") + name);
    return r;
}

void runOnly(const char* name, const std::vector<std::string>& values) {
    PQclear(run(name, values));
}

// For the unprepared statements: BEGIN, COMMIT and the lock timeout.
void plain(const char* sql) {
    PGresult* r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        fail(sql);
    PQclear(r);
}

std::string text(std::int64_t v) {
    return std::to_string(v);
}

// One above the highest stored bill, or 1 when the table is empty and max gives NULL; a highest
// bill of 41 gives 42.
std::int64_t nextNumber() {
    PGresult* r = run("next", {});
    const std::int64_t n = PQgetisnull(r, 0, 0) ? 1 : std::atoll(PQgetvalue(r, 0, 0)) + 1;
    PQclear(r);
    return n;
}

// Runs "INSERT INTO <into> VALUES (..), (..)" with one row of `width`
// values per entry of `rows`, prepared once per row count as the till keeps
// its statements.
void insertRows(const std::string& into, std::size_t width,
                const std::vector<std::vector<std::string>>& rows) {
    // Remembers, for the life of the connection, which statement names have been prepared.
    static std::map<std::string, bool> prepared;
    // The name is the table after "INSERT INTO " (12 characters) plus the row count, so three
    // links use custplant3 and each row count gets its own statement.
    const std::string name = into.substr(12, into.find(' ', 12) - 12) + std::to_string(rows.size());
    if (!prepared[name]) {
        std::string sql = into + " VALUES ";
        int n = 0;
        // Placeholders are numbered across rows: width 2 with two rows gives ($1, $2), ($3, $4).
        for (std::size_t r = 0; r < rows.size(); ++r) {
            sql += r ? ", (" : "(";
            for (std::size_t c = 0; c < width; ++c)
                sql += (c ? ", $" : "$") + std::to_string(++n);
            sql += ")";
        }
        prepare(name.c_str(), sql.c_str());
        prepared[name] = true;
    }
    // Flattened row by row to match that numbering.
    std::vector<std::string> values;
    for (const auto& row : rows)
        values.insert(values.end(), row.begin(), row.end());
    runOnly(name.c_str(), values);
}

// The same statements in the same order as BillStore::commitOnce: the token
// looked up, every lot of the bill's plants locked in one statement, the lots
// lowered, the links, counter, bill, its day, lines and journal rows (several
// rows to a statement), and the token kept.
std::int64_t commit(std::int64_t number, int customer, const QList<TillLine>& lines,
                    const std::string& token) {
    plain("BEGIN");
    // A token already kept means this bill was stored before; the floor stops with an error rather
    // than answering with that bill.
    PGresult* known = run("token", {token});
    if (PQntuples(known) > 0)
        fail("token stored already");
    PQclear(known);
    // Quantities are summed per plant, so a plant on two lines is checked once against its lots;
    // the map also keeps plant ids ascending.
    std::map<int, std::int64_t> wanted;
    for (const TillLine& l : lines)
        wanted[l.plantId] += l.quantity;
    std::map<int, std::vector<std::pair<int, std::int64_t>>> lotsOf;
    {
        // One placeholder per distinct plant, and the lots come back locked in pid, sid order.
        std::string sql = "SELECT pid, sid, squantity FROM stock WHERE pid IN (";
        std::vector<std::string> plants;
        for (const auto& entry : wanted) {
            plants.push_back(text(entry.first));
            sql += (plants.size() > 1 ? ", $" : "$") + std::to_string(plants.size());
        }
        sql += ") ORDER BY pid, sid FOR UPDATE";
        // The text depends only on the plant count, so it is prepared once per count, as lock2 for
        // two plants.
        static std::map<std::size_t, bool> prepared;
        const std::string name = "lock" + std::to_string(plants.size());
        if (!prepared[plants.size()]) {
            prepare(name.c_str(), sql.c_str());
            prepared[plants.size()] = true;
        }
        PGresult* r = run(name.c_str(), plants);
        for (int i = 0; i < PQntuples(r); ++i)
            lotsOf[std::atoi(PQgetvalue(r, i, 0))].push_back(
                {std::atoi(PQgetvalue(r, i, 1)), std::atoll(PQgetvalue(r, i, 2))});
        PQclear(r);
    }
    // Negative lots count as nothing: a need of 5 against lots of 3, -1 and 2 fits exactly.
    for (const auto& [pid, quantity] : wanted) {
        std::int64_t have = 0;
        for (const auto& lot : lotsOf[pid])
            have += std::max<std::int64_t>(lot.second, 0);
        if (quantity > have)
            fail("stock ran short");
    }
    std::int64_t quantity = 0, amount = 0;
    std::vector<std::vector<std::string>> links, journal;
    for (const TillLine& l : lines) {
        std::int64_t left = l.quantity;
        // Lots are drained in sid order, and onHand is lowered in lotsOf, so a second line of the
        // same plant starts where the first left off. For example, 4 against lots of 3 and 10
        // takes 3, then 1.
        for (auto& [sid, onHand] : lotsOf[l.plantId]) {
            if (left == 0)
                break;
            if (onHand <= 0)
                continue;
            const std::int64_t take = std::min(left, onHand);
            // The guard squantity >= take makes the update touch no row if the lot fell below the
            // amount read, which ends the process.
            PGresult* r = run("take", {text(take), text(sid), text(take)});
            if (std::string(PQcmdTuples(r)) != "1")
                fail("the stock changed");
            PQclear(r);
            onHand -= take;
            left -= take;
            // Column 5, the bill number, stays empty until the number is settled below.
            journal.push_back({"2025-07-05 10:00:00", text(sid), text(l.plantId), text(-take),
                               "sale", "", "", "floor"});
        }
        links.push_back({text(customer), text(l.plantId)});
        quantity += l.quantity;
        amount += tillPriceCents(l.plantId) * l.quantity;
    }
    insertRows("INSERT INTO custplant (cid, pid)", 2, links);
    // The counter row is locked. A proposed number below 1 or already used becomes the higher of
    // the next free number and counter plus one. Proposed 42 when it is taken, with highest bill
    // 45 and counter 47, gives 48.
    PGresult* counter = run("counter", {});
    const bool hasCounter = PQntuples(counter) == 1;
    const std::int64_t last = hasCounter ? std::atoll(PQgetvalue(counter, 0, 0)) : 0;
    PQclear(counter);
    PGresult* taken = run("taken", {text(number)});
    if (number < 1 || PQntuples(taken) > 0)
        number = std::max(nextNumber(), last + 1);
    PQclear(taken);
    // bump only ever raises the counter; first creates its row when there is none.
    if (hasCounter)
        runOnly("bump", {text(number), text(number)});
    else
        runOnly("first", {text(number)});
    runOnly("bill", {text(number), text(customer), text(amount), "05-07-2025", text(quantity)});
    runOnly("day", {text(number), "2025-07-05"});
    std::vector<std::vector<std::string>> items;
    // Line numbers run from 1 in bill order, and amounts are unit price times quantity in cents.
    for (const TillLine& l : lines) {
        const std::int64_t unit = tillPriceCents(l.plantId);
        items.push_back({text(number), text(int(items.size()) + 1), text(l.plantId),
                         "Plant " + text(l.plantId), text(unit), text(l.quantity),
                         text(unit * l.quantity)});
    }
    insertRows("INSERT INTO billitem (bid, line, pid, pname, unitcost, qty, amount)", 7, items);
    // Now that the number is known, it goes into every journal row.
    for (auto& row : journal)
        row[5] = text(number);
    // At most 8 rows per statement, so only sizes 1 to 8 are ever prepared: 11 rows go as 8, then
    // 3.
    for (std::size_t first = 0; first < journal.size(); first += 8)
        insertRows(
            "INSERT INTO stockjournal (movedat, sid, pid, delta, kind, bid, reason, account)", 8,
            std::vector<std::vector<std::string>>(
                journal.begin() + std::ptrdiff_t(first),
                journal.begin() + std::ptrdiff_t(std::min(first + 8, journal.size()))));
    // The token is kept in the same transaction, so it commits together with its bill.
    runOnly("keep", {token, text(number)});
    plain("COMMIT");
    return number;
}

} // namespace

int main(int argc, char* argv[]) {
    // Needs the five arguments before any option.
    if (argc < 6) {
        std::cerr << "usage: till_floor URI TILL BILLS RANDOM_START PLANTS [lines=N]\n";
        return 2;
    }
    const int till = std::atoi(argv[2]);
    const int bills = std::atoi(argv[3]);
    // Seeded from the same argument as till_helper, so both draw the same bills.
    std::mt19937 rng(unsigned(std::strtoul(argv[4], nullptr, 10)));
    QList<int> plants;
    for (const QByteArray& p : QByteArray(argv[5]).split(','))
        plants << p.toInt();
    int lineCount = 0;
    // Only lines=N is read; any other extra argument is ignored.
    for (int i = 6; i < argc; ++i)
        if (std::string(argv[i]).rfind("lines=", 0) == 0)
            lineCount = std::atoi(argv[i] + 6);

    conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK)
        fail("connect");
    // A lock wait longer than 10 seconds fails the statement, which ends up as an error line.
    plain("SET lock_timeout = '10s'");
    // The fixed statements are prepared before "ready", outside the timed part.
    prepare("next", "SELECT max(bid) FROM bill");
    prepare("token", "SELECT bid FROM billtoken WHERE token = $1");
    prepare("take",
            "UPDATE stock SET squantity = squantity - $1 WHERE sid = $2 AND squantity >= $3");
    prepare("counter", "SELECT lastbid FROM billcounter WHERE one = 1 FOR UPDATE");
    prepare("taken", "SELECT 1 FROM bill WHERE bid = $1");
    prepare("bump", "UPDATE billcounter SET lastbid = $1 WHERE one = 1 AND lastbid < $2");
    prepare("first", "INSERT INTO billcounter (one, lastbid) VALUES (1, $1)");
    prepare("bill", "INSERT INTO bill (bid, cid, amount, purdate, purquantity) "
                    "VALUES ($1, $2, $3, $4, $5)");
    prepare("day", "INSERT INTO billday (bid, day) VALUES ($1, $2)");
    prepare("keep", "INSERT INTO billtoken (token, bid) VALUES ($1, $2)");
    // Every till says "ready", then blocks on one line of standard input, so raceTills can start
    // them all at once.
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);

    const std::int64_t cpuAtStart = TillBills::cpuMicros();
    const auto start = Clock::now();
    for (int b = 1; b <= bills; ++b) {
        // The number is proposed before the commit, and the commit may store the bill under
        // another.
        const std::int64_t number = nextNumber();
        const QList<TillLine> lines = nextTillBill(rng, plants, b, lineCount);
        const auto t0 = Clock::now();
        // The token is unique per till and bill, with a random_device draw added so runs do not
        // share it.
        const std::int64_t stored = commit(number, till, lines,
                                           "floor-" + std::to_string(till) + "-" + text(b) + "-" +
                                               std::to_string(std::random_device{}()));
        // Measures the commit alone, not the drawing of the bill.
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        std::cout << "stored " << stored << std::endl;
        std::cout << "took " << took << std::endl;
    }
    // raceTills counts a till that never prints "done" as one that ended without finishing.
    std::cout << "cpu " << TillBills::cpuMicros() - cpuAtStart << std::endl;
    std::cout << "done "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
              << std::endl;
    PQfinish(conn);
    return 0;
}
