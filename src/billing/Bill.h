#pragma once

#include "billing/BillLine.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// The customer a bill is made out to, as shown under "BILLED TO".
struct BillCustomer {
    std::int16_t id = 0;
    QString name;
    QString address;
    QString contact;
};

// A bill as the invoice window shows it: header, up to seven lines and totals
// that always follow from the lines, so they cannot drift apart.
class Bill {
public:
    static constexpr int MaxLines = 7;

    enum class State {
        Composing, // being made out; nothing stored yet
        Committed, // just stored by Purchase
        Recalled,  // read back from the store, for reading and reprinting
    };

    // Starts an empty bill: no customer, no lines.
    void start(std::int64_t number, const QString& dateText);

    State state() const { return m_state; }
    void setState(State s) { m_state = s; }
    bool isReadOnly() const { return m_state != State::Composing; }

    std::int64_t number() const { return m_number; }
    void setNumber(std::int64_t n) { m_number = n; }
    const QString& dateText() const { return m_dateText; }
    void setDateText(const QString& text) { m_dateText = text; }

    bool hasCustomer() const { return m_customer.has_value(); }
    const std::optional<BillCustomer>& customer() const { return m_customer; }
    void setCustomer(std::optional<BillCustomer> c) { m_customer = std::move(c); }

    const QList<BillLine>& lines() const { return m_lines; }
    bool isFull() const { return m_lines.size() >= MaxLines; }
    // False when all slots are taken.
    bool addLine(const BillLine& line);
    void setLines(const QList<BillLine>& lines);

    // How many of the plant the bill already holds, over all its lines.
    std::int64_t quantityOf(int plantId) const;

    Money totalUnitCost() const; // one unit of each line, not weighted
    std::int64_t totalQuantity() const;
    Money totalAmount() const;

    // A stored bill that kept no lines still shows the totals it was stored with.
    void setRecordedTotals(std::int64_t quantity, Money amount);

private:
    State m_state = State::Composing;
    std::int64_t m_number = 0;
    QString m_dateText;
    std::optional<BillCustomer> m_customer;
    QList<BillLine> m_lines;
    std::optional<std::int64_t> m_recordedQuantity;
    std::optional<Money> m_recordedAmount;
};
