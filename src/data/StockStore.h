#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class Database;

// Stock questions that span lots, and the changes of a lot's quantity that
// are not sales: deliveries received and plants written off.
class StockStore {
public:
    explicit StockStore(Database& db) : m_db(db) {}

    // Ids of the lots whose quantity lies from `low` to `high`, in key order.
    QList<int> lotsWithQuantityBetween(int low, int high);
    // The same lots with their plants' names (empty when the plant is gone).
    struct NamedLot {
        int id = 0;
        int plantId = 0;
        QString plantName;
        int quantity = 0;
    };
    QList<NamedLot> lotsWithPlantsBetween(int low, int high);

    // The most a lot can hold: its quantity column is 16-bit.
    static constexpr std::int64_t MostInLot = 32767;

    // What a lot holds after a change.
    struct Lot {
        int id = 0;
        int plant = 0;
        std::int64_t quantity = 0;
    };

    // Adds a delivered `quantity` to the lot, with its journal row, in one
    // transaction (the lot locked as a purchase locks it). Throws DbError of
    // kind Invalid, with nothing stored, for a quantity below 1, a lot that
    // is not there, or a quantity the lot cannot hold.
    Lot receive(int lotId, std::int64_t quantity);
    // Lowers the lot by `quantity` lost for `reason`; refused as receive()
    // is, and when the lot holds fewer than that.
    Lot writeOff(int lotId, std::int64_t quantity, const QString& reason);

    // Where the stock and its journal disagree: each lot whose quantity is
    // not the sum of its journal rows, and each lot gone whose rows do not
    // sum to nothing, in words. Empty when all agree.
    QStringList journalDifferences();

    // How often a change that lost a race with another till is done again.
    static constexpr int Attempts = 5;

private:
    Lot change(int lotId, std::int64_t quantity, bool receiving, const QString& reason);
    Lot changeOnce(int lotId, std::int64_t quantity, bool receiving, const QString& reason);

    Database& m_db;
};
