#pragma once

#include "data/BillLine.h"
#include "data/BillStore.h"
#include "data/CustomerStore.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// A bill as the invoice window shows it: header, up to seven lines and totals
// that always follow from the lines, so they cannot drift apart.
class Bill {
public:
    static constexpr int MaxLines = BillStore::MaxLines;

    enum class State {
        Composing, // being made out; nothing stored yet
        Committed, // just stored by Purchase
        Recalled,  // read back from the store, for reading and reprinting
    };

    // Starts an empty bill: no customer, no lines.
    void start(std::int64_t number, const QString& dateText);
    // A stored bill, for reading and reprinting; `customer` is empty when
    // the customer is no longer on record.
    static Bill recalled(const StoredBill& stored, std::optional<Customer> customer);

    State state() const { return m_state; }
    bool isReadOnly() const { return m_state != State::Composing; }
    // Stored under `number`, which may differ from the number it was made out under.
    void markCommitted(std::int64_t number);

    std::int64_t number() const { return m_number; }
    // The bill's own identity from the moment it is started, stored with it:
    // committing the same bill again never stores it twice.
    const QString& token() const { return m_token; }
    void setNumber(std::int64_t n) { m_number = n; }
    const QString& dateText() const { return m_dateText; }
    // A bill just sold shows the time it was made out at; read back, only its
    // day is stored. `shown` (what was on screen before) stays when it is that
    // day with a time, so a void or a return does not take the time away.
    void keepTimeShown(const QString& shown);

    bool hasCustomer() const { return m_customer.has_value(); }
    const std::optional<Customer>& customer() const { return m_customer; }
    void setCustomer(std::optional<Customer> c) { m_customer = std::move(c); }

    const QList<BillLine>& lines() const { return m_lines; }
    bool isFull() const { return m_lines.size() >= MaxLines; }
    enum class Added {
        Yes,
        Full,          // all slots are taken
        LineTooLarge,  // price times quantity is beyond Money::MaxCents
        TotalTooLarge, // the bill's total would pass Money::MaxCents
    };
    // Adds the line unless one of the refusals holds; then the bill is unchanged.
    Added addLine(const BillLine& line);
    // Drops line `index` (from 0) of a bill being made out; the lines after it
    // close up. False when the bill is stored or there is no such line.
    bool removeLine(qsizetype index);

    // How many of the plant the bill already holds, over all its lines.
    std::int64_t quantityOf(int plantId) const;

    // Each empty only for a recalled bill whose stored lines do not add up
    // within the limits; a bill made out here always has all three.
    std::optional<Money> totalUnitCost() const; // one unit of each line, not weighted
    std::optional<std::int64_t> totalQuantity() const;
    std::optional<Money> totalAmount() const;

    // When, why and by whom a stored bill was voided; empty while it stands.
    const std::optional<BillVoid>& voided() const { return m_voided; }
    // The returns of part of a stored bill, oldest first.
    const QList<BillReturn>& returns() const { return m_returns; }
    // How many of line `slot` (from 1) may still be returned: none on a bill
    // being made out or void.
    std::int64_t returnableOf(int slot) const;

    // A recalled bill as it is once voided, or once `made` is stored for it,
    // without reading it back.
    void recordVoid(const BillVoid& made);
    void recordReturn(const BillReturn& made);

    // A stored bill that kept no lines still shows the totals it was stored with.
    void setRecordedTotals(std::int64_t quantity, Money amount);

private:
    State m_state = State::Composing;
    std::int64_t m_number = 0;
    QString m_dateText;
    QString m_token;
    std::optional<Customer> m_customer;
    QList<BillLine> m_lines;
    std::optional<std::int64_t> m_recordedQuantity;
    std::optional<Money> m_recordedAmount;
    std::optional<BillVoid> m_voided;
    QList<BillReturn> m_returns;
};
