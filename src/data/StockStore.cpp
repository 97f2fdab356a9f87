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
