#pragma once

#include "billing/Bill.h"
#include "data/Database.h"
#include "data/PlantStore.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// The bill being made out at one till, and the lookups and rules of the sale:
// what a typed answer asks for, how many of a plant can still go on the bill,
// storing and recalling bills. It shows nothing and asks nothing; the invoice
// window does that and shows the bill. Every database call may throw DbError.
class BillDesk {
public:
    explicit BillDesk(ConnectionFactory connections);
    ~BillDesk();
    BillDesk(const BillDesk&) = delete;
    BillDesk& operator=(const BillDesk&) = delete;

    const Bill& bill() const { return m_bill; }

    // The connection, opened when first needed.
    Database& database();
    // Opens the database afresh now.
    void reconnect();
    // After a failure: the next call opens the database afresh, so the desk
    // recovers once the fault is gone, even when the file was replaced.
    void dropConnection() { m_db.reset(); }

    // A fresh bill dated now: no number yet, no customer, no lines.
    void startBill();
    // Gives the bill the next free number. On a failure it keeps 0 and
    // Purchase takes the next free number itself.
    void numberBill();

    std::optional<Customer> findCustomer(std::int16_t id);
    void chooseCustomer(const Customer& customer) { m_bill.setCustomer(customer); }
    // The shop's walk-in customer when one is set and still on record.
    std::optional<Customer> walkInCustomer();

    std::optional<Plant> findPlant(std::int16_t id);
    // How many of the plant can still go on the bill: its stock over all lots
    // less what the bill already holds, never below 0; nullopt when the plant
    // has no lot at all.
    std::optional<std::int64_t> stockLeftFor(int plantId);
    // The plant at its current price, unless the bill refuses the line.
    Bill::Added addLine(const Plant& plant, std::int64_t quantity);
    // Drops line `slot` (from 1) of the bill being made out; false when there
    // is no such line or the bill is stored.
    bool removeLine(int slot) { return m_bill.removeLine(qsizetype(slot) - 1); }

    // What became of a purchase. After a failure of the engine the desk asks
    // a fresh connection whether the bill was stored; Unknown when it could
    // not be asked and the failure came at COMMIT itself, when the engine may
    // have stored the bill or not.
    enum class Outcome { Stored, NotStored, Unknown };
    struct Purchase {
        Outcome outcome = Outcome::NotStored;
        std::int64_t number = 0;        // Stored: the number it is stored under
        std::optional<DbError> failure; // what went wrong on the way, if anything
    };
    // Stores the bill and marks it committed, or leaves it as it was. A bill
    // is stored once only, however often this is done.
    Purchase purchase();

    // After an Unknown purchase: until it is known, the bill must not be
    // changed, dropped or made out again.
    bool outcomeUnknown() const { return m_outcomeUnknown; }
    // Asks a fresh connection again; Stored marks the bill committed.
    Outcome settle();

    std::optional<StoredBill> findStored(std::int64_t number);
    // Shows a stored bill instead of the one on the desk; false when its
    // customer is no longer on record.
    bool recall(const StoredBill& stored);

    // Voids the stored bill shown for `reason` (BillStore::voidBill) and shows
    // it as it now is; throws DbError as that does. Only a stored bill.
    void voidBill(const QString& reason);

    // Returns part of the stored bill shown (BillStore::returnLines) and shows
    // it as it now is, with the return; throws DbError as that does.
    //
    // A void or a return the store refuses (kind Invalid) may be refused for
    // what another till did since the bill was read (voided it, returned part
    // of it): then the desk shows the bill as stored before the error comes
    // out. After any other failure the bill stays as it was.
    BillReturn returnLines(const QList<ReturnLine>& lines, bool restock);

    // Reads the stored bill shown again: when another till voided it or
    // returned part of it since, shows it as it now is and returns true.
    // False for a bill being made out. Throws DbError.
    bool readStoredAgain();

    // The customer's details with the plant of their latest purchase.
    struct History {
        bool bought = false; // any purchase at all
        std::optional<Plant> lastPlant;
        std::optional<Customer> customer;
    };
    History historyOf(std::int16_t customerId);

    // ---- What a typed answer asks for ----
    // Nothing: cancelled, not a number, or 0; nothing happens. OutOfRange:
    // beyond any id. NotFound: a number that names no record (a fraction).
    enum class Asked { Nothing, OutOfRange, NotFound, Value };
    template <typename T> struct Answer {
        Asked asked = Asked::Nothing;
        T value{};
    };
    // Rounded to the nearest id (half to even).
    static Answer<std::int16_t> customerIdFrom(const std::optional<QString>& typed);
    // Only a whole id names a plant.
    static Answer<std::int16_t> plantIdFrom(const std::optional<QString>& typed);
    // Bill numbers are whole and positive.
    static Answer<std::int64_t> billNumberFrom(const std::optional<QString>& typed);
    // A fraction, or a number beyond the ids, names nobody.
    static Answer<std::int16_t> historyIdFrom(const std::optional<QString>& typed);
    // The Search choice: 1 (a bill) or 2 (a customer's history) when the whole
    // answer reads as that number, else 0.
    static int searchChoiceFrom(const std::optional<QString>& typed);

    enum class QuantityVerdict {
        Nothing,      // cancelled or empty: the line is dropped quietly
        NotWhole,     // reads as a fraction or below 1
        NotAvailable, // more than can go on the bill
        Accepted,
    };
    struct QuantityCheck {
        QuantityVerdict verdict = QuantityVerdict::Nothing;
        std::int64_t quantity = 0;
    };
    static QuantityCheck checkQuantity(const std::optional<QString>& typed, std::int64_t left);

private:
    // Makes the bill on the desk the stored bill as a recall shows it, when
    // that is known without reading it back: so a void or a return made of it
    // is shown at once. False when it is not known.
    bool showAsStored();
    // After `failure`, a refusal, the bill as stored now; a read that fails
    // leaves it as it was, and the next call connects afresh.
    void catchUpAfter(const DbError& failure);
    // Whether a bill stored with the bill's token is there, on a fresh
    // connection that becomes the desk's; nullopt when it cannot be asked.
    std::optional<std::optional<std::int64_t>> storedNumber();

    ConnectionFactory m_connect;
    std::unique_ptr<Database> m_db;
    Bill m_bill;
    // The date a bill purchased at this desk was stored with; empty when the
    // bill was not, or was found stored after a failure.
    QString m_storedDate;
    bool m_outcomeUnknown = false;
};
