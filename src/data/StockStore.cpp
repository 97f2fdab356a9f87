#include "data/StockStore.h"

#include "data/Database.h"

QList<int> StockStore::lotsWithQuantityBetween(int low, int high) {
    Database::Statement q = m_db.query(
        QStringLiteral("SELECT sid FROM stock WHERE squantity BETWEEN ? AND ? ORDER BY sid"),
        {low, high});
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

QList<StockStore::Lot> StockStore::lotsWithPlantsBetween(int low, int high) {
    QSqlQuery q = m_db.run(QStringLiteral("SELECT s.sid, s.pid, p.pcnm, s.squantity FROM stock s "
                                          "LEFT JOIN plant p ON p.pid = s.pid WHERE s.squantity "
                                          "BETWEEN ? AND ? ORDER BY s.sid"),
                           {low, high});
    QList<Lot> lots;
    while (q.next())
        lots.append(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()});
    return lots;
}
