/*
 * Maps each journal kind to its stored and shown words through one table, and writes movement rows
 * through Database::insertRows, stamped with the clock's time and the connection's account. page,
 * ofBill and ofReturn select the same column list, and read turns each row into a Movement by
 * position. Any change to Columns must therefore be matched in read's indexes.
 */
#include "data/StockJournal.h"

#include "core/Clock.h"
#include "data/Database.h"

#include <algorithm>
#include <array>
#include <utility>

namespace StockJournal {
namespace {

struct Names {
    Kind kind;
    const char* stored;
    const char* shown;
};

// storedName, shownName and kindFromStored all search this table. A kind left out gets empty
// names, and its stored word would read back as Corrected.
constexpr std::array<Names, 9> names{{
    {Kind::Opening, "opening", "Opening"},
    {Kind::Added, "added", "Lot added"},
    {Kind::Deleted, "deleted", "Lot deleted"},
    {Kind::Sale, "sale", "Sale"},
    {Kind::Void, "void", "Void"},
    {Kind::Receipt, "receipt", "Receipt"},
    {Kind::WriteOff, "writeoff", "Write off"},
    {Kind::Corrected, "corrected", "Corrected"},
    {Kind::Return, "return", "Return"},
}};

const QString Columns =
    QStringLiteral("jid, movedat, sid, pid, delta, kind, bid, reason, account, rid FROM "
                   "stockjournal");

QList<Movement> read(Database::Statement& q) {
    QList<Movement> out;
    while (q.next()) {
        Movement m;
        m.id = q.value(0).toLongLong();
        m.at = q.value(1).toString();
        m.lot = q.value(2).toInt();
        m.plant = q.value(3).toInt();
        m.change = q.value(4).toLongLong();
        // A stored word not in the table is read as Corrected instead of failing.
        m.kind = kindFromStored(q.value(5).toString()).value_or(Kind::Corrected);
        // A NULL bid or rid leaves the optional empty rather than 0.
        if (!q.value(6).isNull())
            m.bill = q.value(6).toLongLong();
        m.reason = q.value(7).toString();
        m.account = q.value(8).toString();
        if (!q.value(9).isNull())
            m.returnNumber = q.value(9).toLongLong();
        out << m;
    }
    return out;
}

} // namespace

QString storedName(Kind kind) {
    for (const Names& n : names)
        if (n.kind == kind)
            return QString::fromLatin1(n.stored);
    return {};
}

QString shownName(Kind kind) {
    for (const Names& n : names)
        if (n.kind == kind)
            return QString::fromLatin1(n.shown);
    return {};
}

std::optional<Kind> kindFromStored(const QString& name) {
    for (const Names& n : names)
        if (name == QLatin1String(n.stored))
            return n.kind;
    return std::nullopt;
}

void write(Database& db, int lot, int plant, std::int64_t change, Kind kind,
           std::optional<std::int64_t> bill, const QString& reason) {
    write(db, {Change{lot, plant, change}}, kind, bill, reason);
}

void write(Database& db, const QList<Change>& changes, Kind kind, std::optional<std::int64_t> bill,
           const QString& reason) {
    // One timestamp serves all rows, so a sale's rows share a time.
    const QString at = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A null LongLong variant binds SQL NULL when there is no bill.
    const QVariant bid =
        bill ? QVariant(qlonglong(*bill)) : QVariant(QMetaType(QMetaType::LongLong));
    // A null reason or account is stored as an empty string, not NULL.
    const QString why = reason.isNull() ? QString(QLatin1String("")) : reason;
    const QString account = db.account().isNull() ? QString(QLatin1String("")) : db.account();
    QList<QVariantList> rows;
    rows.reserve(changes.size());
    for (const Change& c : changes)
        rows.append({at, c.lot, c.plant, qlonglong(c.change), storedName(kind), bid, why, account});
    db.insertRows(QStringLiteral("stockjournal"),
                  QStringLiteral("movedat, sid, pid, delta, kind, bid, reason, account"), rows);
}

void writeReturn(Database& db, const QList<Change>& changes, std::int64_t returnNumber,
                 std::int64_t bill) {
    const QString at = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QVariant noBill = QVariant(QMetaType(QMetaType::LongLong));
    const QString account = db.account().isNull() ? QString(QLatin1String("")) : db.account();
    QList<QVariantList> rows;
    rows.reserve(changes.size());
    // Example reason: "Return 4 of bill 12". The bid column stays NULL and rid is set, which is
    // why ofBill never returns these rows.
    const QString why = QStringLiteral("Return %1 of bill %2").arg(returnNumber).arg(bill);
    for (const Change& c : changes)
        rows.append({at, c.lot, c.plant, qlonglong(c.change), storedName(Kind::Return), noBill, why,
                     account, qlonglong(returnNumber)});
    db.insertRows(QStringLiteral("stockjournal"),
                  QStringLiteral("movedat, sid, pid, delta, kind, bid, reason, account, rid"),
                  rows);
}

QList<Movement> page(Database& db, const Page& which) {
    const QString column = which.ofPlant ? QStringLiteral("pid") : QStringLiteral("sid");
    // A count below 1 is raised to 1.
    const int count = std::max(1, which.count);
    QVariantList values{which.id};
    QString sql;
    // When both cursors are given, newerThan wins.
    if (which.newerThan) {
        values << qlonglong(*which.newerThan);
        // Ascending from the cursor picks the count rows just above it. Example: ids 1..10,
        // newerThan 5, count 3 selects 6, 7, 8, reversed below to 8, 7, 6.
        sql = QStringLiteral("SELECT %1 WHERE %2 = ? AND jid > ? ORDER BY jid LIMIT %3")
                  .arg(Columns, column)
                  .arg(count);
    } else if (which.olderThan) {
        values << qlonglong(*which.olderThan);
        sql = QStringLiteral("SELECT %1 WHERE %2 = ? AND jid < ? ORDER BY jid DESC LIMIT %3")
                  .arg(Columns, column)
                  .arg(count);
    } else {
        // With no cursor, the newest count rows are returned.
        sql = QStringLiteral("SELECT %1 WHERE %2 = ? ORDER BY jid DESC LIMIT %3")
                  .arg(Columns, column)
                  .arg(count);
    }
    Database::Statement q = db.query(sql, values);
    QList<Movement> rows = read(q);
    if (which.newerThan)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

QList<Movement> ofBill(Database& db, std::int64_t bill) {
    Database::Statement q = db.query(
        QStringLiteral("SELECT %1 WHERE bid = ? ORDER BY jid").arg(Columns), {qlonglong(bill)});
    return read(q);
}

QList<Movement> ofReturn(Database& db, std::int64_t returnNumber) {
    Database::Statement q =
        db.query(QStringLiteral("SELECT %1 WHERE rid = ? ORDER BY jid").arg(Columns),
                 {qlonglong(returnNumber)});
    return read(q);
}

} // namespace StockJournal
