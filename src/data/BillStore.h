#pragma once

#include "core/Money.h"
#include "data/BillLine.h"

#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

class Database;

// A bill ready to be stored. The store sums its totals from the lines.
struct NewBill {
    std::int64_t number = 0; // the number it was made out under; the next free one if taken
    std::int16_t customerId = 0;
    QString purdate;
    QList<BillLine> lines;
    // The bill's identity, given when it was made out; stored with it, so the
    // bill is stored once however often it is committed. Empty: none.
    QString token{};
};

// When, why and by whom a bill was voided.
struct BillVoid {
    QString at; // "yyyy-MM-dd HH:mm:ss", the till's local time
    QString reason;
    QString account;
};

// A line of a bill asked back: the bill's line (from 1) and how many of it.
struct ReturnLine {
    int line = 0;
    std::int64_t quantity = 0;
};

// A line of a stored return, as the credit note shows it.
struct ReturnedLine {
    int line = 0;
    int plantId = 0;
    QString name; // as the bill sold it
    Money unitCost;
    std::int64_t quantity = 0;
    Money amount; // refunded: the price times the quantity
};

// A return of part of a bill, with its own number.
struct BillReturn {
    std::int64_t number = 0;
    std::int64_t bill = 0;
    QString at; // "yyyy-MM-dd HH:mm:ss", the till's local time
    QString account;
    bool restocked = true; // false: the plants were written off
    QList<ReturnedLine> lines;

    Money total() const;
    std::int64_t quantity() const;
};

// A bill as it was stored, with the totals stored with it.
struct StoredBill {
    std::int64_t number = 0;
    std::int16_t customerId = 0;
    Money amount;
    QString purdate;
    std::int64_t quantity = 0;
    QList<BillLine> lines; // empty for a bill stored before bills kept their lines
    std::optional<BillVoid> voided{};
    QList<BillReturn> returns{}; // oldest first

    // How many of line `line` (from 1) were returned, and how many may still be.
    std::int64_t returnedOf(int line) const;
    std::int64_t returnableOf(int line) const;
};

// Bills, their lines, the purchase links and the stock they draw on.
// Every query here is served by an index: bill and billitem by their keys,
// custplant by (cid, cpid), stock by (pid, sid).
class BillStore {
public:
    static constexpr int MaxLines = 7;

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
    // Throws DbError (kind Invalid when stock ran short, or for a bill no
    // till could make out: no lines, more than MaxLines, a quantity below 1,
    // a negative price, an amount too large); then nothing is stored.
    // A bill whose token was stored already is not stored again: the number
    // it was stored under is returned.
    std::int64_t commit(const NewBill& bill);

    // The number of the bill stored with `token`, nullopt when none was. On
    // the server it first waits for any bill being committed to finish, so
    // the answer holds for a commit still under way on a broken connection.
    std::optional<std::int64_t> numberOf(const QString& token);

    std::optional<StoredBill> find(std::int64_t number);

    // Voids the stored bill `number` for `reason` in one transaction: its
    // plants go back to the lots its sale took them from (each with its
    // journal row), the bill keeps its number and rows and is marked void
    // with the time and the connection's account. Throws DbError of kind
    // Invalid, with nothing changed, when there is no such bill, it is void
    // already, no reason is given, its sale is not in the stock journal (a
    // bill stored before the journal began), or a lot it took from is gone
    // or cannot hold the plants back. Returns the bill as it now is.
    StoredBill voidBill(std::int64_t number, const QString& reason);
    // Voids the bill as voidBill does; returns only the void as recorded.
    BillVoid markVoid(std::int64_t number, const QString& reason);

    // Returns part of the stored bill `number` in one transaction: `lines`
    // name its lines and how many of each come back. With `restock` the
    // plants go back to the lots its sale took them from (each lot with its
    // journal row, naming the return); else they are written off and the lots
    // stay as they are. The return gets the next return number (never given
    // again), the time and the connection's account. Throws DbError of kind
    // Invalid, with nothing changed, when there is no such bill, it is void,
    // a line is not on it or given twice, a quantity is below 1 or more than
    // was bought and not yet returned, or (restocking) its sale is not in the
    // journal or its lots are gone or full. Returns the return as stored;
    // `returnedBefore`, when given, gets how many plants of the bill earlier
    // returns had taken back, as seen under the bill's lock.
    BillReturn returnLines(std::int64_t number, const QList<ReturnLine>& lines, bool restock,
                           std::int64_t* returnedBefore = nullptr);

    std::optional<BillReturn> findReturn(std::int64_t returnNumber);
    // The returns of bill `number`, oldest first.
    QList<BillReturn> returnsOf(std::int64_t number);

    // The plant of the customer's most recent purchase link.
    std::optional<std::int16_t> lastPlantBoughtBy(std::int16_t customerId);

    // How often a commit that lost a race with another till is done again.
    static constexpr int CommitAttempts = 5;

private:
    // `quantity` and `amount`: the bill's totals, checked already.
    std::int64_t commitOnce(const NewBill& bill, std::int64_t quantity, Money amount);
    // Locks bill `number`'s row for the transaction open; false when there is none.
    bool lockBill(std::int64_t number);
    std::optional<BillVoid> voidOf(std::int64_t number);
    // pid -> sid -> squantity of the lots of `plants`, locked for the
    // transaction open on the connection.
    using LotsOf = QMap<int, QMap<int, std::int64_t>>;
    LotsOf lockLots(QList<int> plants);
    BillVoid voidOnce(std::int64_t number, const QString& reason);
    BillReturn returnOnce(std::int64_t number, const QList<ReturnLine>& lines, bool restock,
                          std::int64_t* returnedBefore);

    Database& m_db;
};
