#pragma once

#include "core/Money.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class Database;

// Bills, their lines, the purchase links and the stock they draw on.
// Every query here is served by an index: bill and billitem by their keys,
// custplant by (cid, cpid), stock by (pid, sid).
class BillStore {
public:
    struct Line {
        int plantId = 0;
        QString name;
        Money unitCost;
        std::int64_t quantity = 0;
        Money amount;
    };

    // A bill ready to be stored; its totals are summed from the lines.
    struct NewBill {
        std::int64_t number = 0;
        std::int16_t customerId = 0;
        QString purdate;
        QList<Line> lines;
    };

    struct Stored {
        std::int64_t number = 0;
        std::int16_t customerId = 0;
        Money amount;
        QString purdate;
        std::int64_t quantity = 0;
        QList<Line> lines; // empty for a bill stored before bills kept their lines
    };

    explicit BillStore(Database& db) : m_db(db) {}

    // One above the highest bill number, 1 for the first bill.
    std::int64_t nextNumber();

    // What the plant's lots hold together (lots below zero count as empty);
    // nullopt when the plant has no lot at all.
    std::optional<std::int64_t> stockOf(int plantId);

    // Stores the bill in one transaction: checks every plant's stock again,
    // lowers its lots first lot first, adds the purchase links in line order,
    // the bill row and its lines. Returns the number the bill was stored
    // under, which is the next free one if `bill.number` was taken meanwhile.
    // Throws DbError (kind Invalid when stock ran short); then nothing is stored.
    std::int64_t commit(const NewBill& bill);

    std::optional<Stored> find(std::int64_t number);

    // The plant of the customer's most recent purchase link.
    std::optional<int> lastPlantBoughtBy(std::int16_t customerId);

    // How often a commit that lost a race with another till is done again.
    static constexpr int CommitAttempts = 5;

private:
    std::int64_t commitOnce(const NewBill& bill);

    Database& m_db;
};
