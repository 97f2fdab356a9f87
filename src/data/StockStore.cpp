/*
 * Answers quantity-range questions over lots, applies deliveries and write-offs to one lot's
 * quantity, and checks stock against its journal. receive() and writeOff() both go through
 * change(). change() rejects quantities outside 1 to MostInLot before touching the database. It
 * then calls changeOnce(), trying again when a DbError of kind Conflict comes back. changeOnce()
 * reads the lot locked inside a transaction, computes the new quantity, updates it and writes the
 * matching journal row, committing only once all of these succeed. journalDifferences() compares
 * each lot with the sum of its journal deltas in a single query.
 */
#include "data/StockStore.h"

#include "data/Database.h"
#include "data/Engine.h"
#include "data/StockJournal.h"

namespace {

// Every refusal is kind Invalid, so change() passes it straight out without trying again.
DbError refused(const QString& why) {
    return DbError(why + QStringLiteral(" Nothing was changed."), DbError::Kind::Invalid);
}

} // namespace

// BETWEEN includes both ends; a `low` above `high` yields an empty list.
QList<int> StockStore::lotsWithQuantityBetween(int low, int high) {
    Database::Statement q = m_db.query(
        QStringLiteral("SELECT sid FROM stock WHERE squantity BETWEEN ? AND ? ORDER BY sid"),
        {low, high});
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

QList<StockStore::NamedLot> StockStore::lotsWithPlantsBetween(int low, int high) {
    // The LEFT JOIN keeps lots whose plant row is gone; their NULL name reads as an empty string.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT s.sid, s.pid, p.pcnm, s.squantity FROM stock s "
                                          "LEFT JOIN plant p ON p.pid = s.pid WHERE s.squantity "
                                          "BETWEEN ? AND ? ORDER BY s.sid"),
                           {low, high});
    QList<NamedLot> lots;
    while (q.next())
        lots.append(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()});
    return lots;
}

StockStore::Lot StockStore::receive(int lotId, std::int64_t quantity) {
    return change(lotId, quantity, true, {});
}

StockStore::Lot StockStore::writeOff(int lotId, std::int64_t quantity, const QString& reason) {
    return change(lotId, quantity, false, reason);
}

StockStore::Lot StockStore::change(int lotId, std::int64_t quantity, bool receiving,
                                   const QString& reason) {
    // Checked before any transaction opens, so a bad quantity never reaches the database or uses
    // up an attempt.
    if (quantity < 1)
        throw refused(QStringLiteral("The quantity must be a whole number of at least 1."));
    if (quantity > MostInLot)
        throw refused(QStringLiteral("The quantity can be at most %1, the most a lot can hold.")
                          .arg(MostInLot));
    // Lost a race with another till: rolled back whole, done again it sees
    // that till's change.
    for (int attempt = 1;; ++attempt) {
        try {
            return changeOnce(lotId, quantity, receiving, reason);
        } catch (const DbError& e) {
            // Any other kind of error is thrown at once, and a Conflict is thrown on attempt
            // number Attempts, so a change runs at most Attempts times.
            if (e.kind() != DbError::Kind::Conflict || attempt == Attempts)
                throw;
        }
    }
}

StockStore::Lot StockStore::changeOnce(int lotId, std::int64_t quantity, bool receiving,
                                       const QString& reason) {
    // Each refusal below throws before tx.commit(), so neither the UPDATE nor the journal row is
    // kept.
    Transaction tx(m_db);
    Database::Statement q =
        m_db.query(Engine::lockedSelect(
                       m_db, QStringLiteral("SELECT pid, squantity FROM stock WHERE sid = ?")),
                   {lotId});
    if (!q.next())
        throw refused(QStringLiteral("Stock ID %1 does not exist.").arg(lotId));
    Lot lot{lotId, q.value(0).toInt(), q.value(1).toLongLong()};
    q.finish();
    // The new quantity is computed in 64 bits, so the sum cannot wrap before the range check.
    // Receiving 10 into a lot holding 32760 makes 32770, above 32767, and is refused. Writing off
    // 5 from a lot holding 3 makes -2, and is also refused.
    const std::int64_t after = receiving ? lot.quantity + quantity : lot.quantity - quantity;
    if (receiving && after > MostInLot)
        throw refused(QStringLiteral("Stock ID %1 holds %2; receiving %3 would make %4, more than "
                                     "%5, the most a lot can hold.")
                          .arg(lotId)
                          .arg(lot.quantity)
                          .arg(quantity)
                          .arg(after)
                          .arg(MostInLot));
    if (!receiving && after < 0)
        throw refused(QStringLiteral("Stock ID %1 holds %2; writing off %3 would take it below "
                                     "zero.")
                          .arg(lotId)
                          .arg(lot.quantity)
                          .arg(quantity));
    m_db.query(QStringLiteral("UPDATE stock SET squantity = ? WHERE sid = ?"),
               {qlonglong(after), lotId});
    // The journal delta is signed, +quantity for a receipt and -quantity for a write-off, so the
    // lot's journal sum keeps equal to its squantity.
    StockJournal::write(m_db, lotId, lot.plant, receiving ? quantity : -quantity,
                        receiving ? StockJournal::Kind::Receipt : StockJournal::Kind::WriteOff,
                        std::nullopt, reason);
    tx.commit();
    // The returned Lot carries the committed quantity, not the one read under the lock.
    lot.quantity = after;
    return lot;
}

QStringList StockStore::journalDifferences() {
    // One statement, so it reads one moment: a sale in between is no difference.
    Database::Statement q = m_db.query(QStringLiteral(
        "WITH j AS (SELECT sid, sum(delta) AS total FROM stockjournal GROUP BY sid) "
        "SELECT sid, squantity, total, problem FROM ("
        "SELECT s.sid, s.squantity, coalesce(j.total, 0) AS total, CASE WHEN j.sid IS NULL THEN 1 "
        "ELSE 2 END AS problem FROM stock s LEFT JOIN j ON j.sid = s.sid WHERE j.sid IS NULL OR "
        "j.total <> s.squantity "
        "UNION ALL SELECT j.sid, 0, j.total, 3 FROM j WHERE j.total <> 0 AND NOT EXISTS (SELECT 1 "
        "FROM stock s WHERE s.sid = j.sid)) d ORDER BY sid"));
    QStringList out;
    while (q.next()) {
        const int sid = q.value(0).toInt();
        const qlonglong holds = q.value(1).toLongLong();
        const qlonglong total = q.value(2).toLongLong();
        // Problem 1 is a lot with no journal rows, 2 is a lot whose rows sum to something else,
        // and 3 is a deleted lot whose rows do not net to zero. For example, a lot holding 10 with
        // rows +12 and -3 gives case 2, reporting 9.
        switch (q.value(3).toInt()) {
        case 1:
            out << QStringLiteral("Stock ID %1 holds %2 but has no journal rows.")
                       .arg(sid)
                       .arg(holds);
            break;
        case 2:
            out << QStringLiteral("Stock ID %1 holds %2 but its journal rows add up to %3.")
                       .arg(sid)
                       .arg(holds)
                       .arg(total);
            break;
        default:
            out << QStringLiteral("Stock ID %1 is deleted but its journal rows add up to %2.")
                       .arg(sid)
                       .arg(total);
        }
    }
    return out;
}
