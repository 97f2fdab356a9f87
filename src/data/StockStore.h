#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class Database;

// Stock questions that span lots.
class StockStore {
public:
    explicit StockStore(Database& db) : m_db(db) {}

    // Ids of the lots whose quantity lies from `low` to `high`, in key order.
    QList<int> lotsWithQuantityBetween(int low, int high);
    // The same lots with their plants' names (empty when the plant is gone).
    struct Lot {
        int id = 0;
        int plantId = 0;
        QString plantName;
        int quantity = 0;
    };
    QList<Lot> lotsWithPlantsBetween(int low, int high);

private:
    Database& m_db;
};
