#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class Database;

// The stock journal: one row for every change of a lot's quantity, written in
// the same transaction as the change, so a lot's quantity is always the sum
// of its rows.
namespace StockJournal {

enum class Kind {
    Opening,   // what a lot held when the journal began
    Added,     // a lot added with its quantity
    Deleted,   // a lot deleted: its quantity taken to nothing
    Sale,      // taken by a bill
    Void,      // given back by a voided bill
    Receipt,   // a delivery received into the lot
    WriteOff,  // plants lost: died, damaged, miscounted
    Corrected, // the quantity or plant of a lot changed by hand
    Return,    // put back by a return of part of a bill
};

// The word stored for a kind, and the clerk's name for it.
QString storedName(Kind kind);
QString shownName(Kind kind);
std::optional<Kind> kindFromStored(const QString& name);

struct Movement {
    std::int64_t id = 0; // numbered in the order written
    QString at;          // "yyyy-MM-dd HH:mm:ss", the till's local time
    int lot = 0;
    int plant = 0;
    std::int64_t change = 0;
    Kind kind = Kind::Opening;
    std::optional<std::int64_t> bill{};
    QString reason{};
    QString account{};
    std::optional<std::int64_t> returnNumber{};
};

// Writes one row for a change made in the transaction open on `db`; the time
// and the account are the connection's (Clock, Database::account()).
void write(Database& db, int lot, int plant, std::int64_t change, Kind kind,
           std::optional<std::int64_t> bill = std::nullopt, const QString& reason = {});
// Several rows of one kind at once (a sale's lots), in as few statements as fit.
struct Change {
    int lot = 0;
    int plant = 0;
    std::int64_t change = 0;
};
void write(Database& db, const QList<Change>& changes, Kind kind,
           std::optional<std::int64_t> bill = std::nullopt, const QString& reason = {});
// The rows of return `returnNumber` of bill `bill` putting plants back: they
// name the return (and the bill in their reason, as the journal shows it).
void writeReturn(Database& db, const QList<Change>& changes, std::int64_t returnNumber,
                 std::int64_t bill);

// The movements of one lot, or of every lot of one plant, newest first: at
// most `count` rows, those older than the row `olderThan` when given (the last
// row of the page before), or newer than `newerThan` (the first row of the
// page after; then the page is the `count` rows just above it, still newest
// first). Served by an index either way, however long the history.
struct Page {
    bool ofPlant = false; // false: of a lot
    int id = 0;           // the lot's or the plant's
    std::optional<std::int64_t> olderThan{};
    std::optional<std::int64_t> newerThan{};
    int count = 50;
};
QList<Movement> page(Database& db, const Page& which);

// The rows written for bill `bill`, oldest first (its returns' rows name
// the return, not the bill).
QList<Movement> ofBill(Database& db, std::int64_t bill);
// The rows written for return `returnNumber`, oldest first.
QList<Movement> ofReturn(Database& db, std::int64_t returnNumber);

} // namespace StockJournal
