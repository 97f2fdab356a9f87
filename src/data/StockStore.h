#pragma once

#include <QList>
#include <cstdint>

class Database;

// Stock questions that span lots.
class StockStore {
public:
    explicit StockStore(Database& db) : m_db(db) {}

    // Ids of the lots whose quantity lies from `low` to `high`, in key order.
    QList<int> lotsWithQuantityBetween(int low, int high);

private:
    Database& m_db;
};
