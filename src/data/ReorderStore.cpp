#include "data/ReorderStore.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Engine.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// Lots summed as the invoice counts them: a lot driven below zero by hand
// does not cancel stock that is on the shelf.
const QString StockOf = QStringLiteral(
    "coalesce((SELECT sum(CASE WHEN s.squantity > 0 THEN s.squantity ELSE 0 END) FROM stock s "
    "WHERE s.pid = p.pid), 0)");

QString saleDate(const QVariant& day, const QVariant& purdate) {
    const QDate d = QDate::fromString(day.toString(), Qt::ISODate);
    if (d.isValid())
        return d.toString(QStringLiteral("dd-MM-yyyy"));
    return purdate.toString();
}

} // namespace

void ReorderList::append(const ReorderLine& line) {
    const qsizetype texts = m_texts.add(line.name);
    m_texts.add(line.lastSale);
    m_entries.append({line.stock, line.plantId, line.level, texts});
}

ReorderLine ReorderList::at(qsizetype i) const {
    const Entry& e = m_entries.at(i);
    qsizetype at = e.texts;
    ReorderLine out{e.plantId, m_texts.next(at), e.stock, e.level, {}};
    out.lastSale = m_texts.next(at);
    return out;
}

ReorderList ReorderStore::plantsToReorder() {
    // Bills are numbered in the order they were stored, so a plant's last
    // bill is its highest number on a bill line: one step down billitem_pid.
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT x.pid, x.pcnm, x.stock, x.lvl, "
                       "(SELECT d.day FROM billday d WHERE d.bid = x.lastbid), "
                       "(SELECT b.purdate FROM bill b WHERE b.bid = x.lastbid) FROM ("
                       "SELECT p.pid AS pid, p.pcnm AS pcnm, CAST(%1 AS BIGINT) AS stock, "
                       "coalesce(r.level, %2) AS lvl, "
                       "(SELECT max(i.bid) FROM billitem i WHERE i.pid = p.pid) AS lastbid "
                       "FROM plant p LEFT JOIN reorderlevel r ON r.pid = p.pid) x "
                       "WHERE x.stock <= x.lvl ORDER BY x.pid")
            .arg(StockOf)
            .arg(DefaultLevel));
    ReorderList out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toLongLong(),
                    q.value(3).toInt(), saleDate(q.value(4), q.value(5))});
    return out;
}

std::optional<int> ReorderStore::levelOf(int plantId) {
    QSqlQuery q = m_db.run(QStringLiteral("SELECT coalesce(r.level, %1) FROM plant p LEFT JOIN "
                                          "reorderlevel r ON r.pid = p.pid WHERE p.pid = ?")
                               .arg(DefaultLevel),
                           {plantId});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

void ReorderStore::setLevel(int plantId, int level) {
    if (level < 0 || level > MaxLevel)
        throw DbError(
            QStringLiteral("A reorder level is a whole number from 0 to %1.").arg(MaxLevel),
            DbError::Kind::Invalid);
    Transaction tx(m_db);
    // The plant stays on record until the level is stored: its row is locked on the server.
    QSqlQuery plant =
        m_db.run(Engine::lockedSelect(m_db, QStringLiteral("SELECT pid FROM plant WHERE pid = ?")),
                 {plantId});
    if (!plant.next())
        throw DbError(QStringLiteral("Plant %1 is not on record.").arg(plantId),
                      DbError::Kind::Invalid);
    plant.finish();
    m_db.run(QStringLiteral("INSERT INTO reorderlevel (pid, level) VALUES (?, ?) "
                            "ON CONFLICT (pid) DO UPDATE SET level = excluded.level"),
             {plantId, level});
    tx.commit();
}
