/*
 * Holds a bill's lines and works its totals out from them on demand, refusing any line that would
 * push a total past what can be held. A bill is started empty with a fresh token and filled by
 * addLine while Composing. It is then either marked Committed once stored, or rebuilt from a
 * StoredBill by recalled; after that removeLine refuses changes, and voids and returns are
 * recorded on top.
 */
#include "billing/Bill.h"

#include "core/Checked.h"

#include <QUuid>
#include <algorithm>

void Bill::start(std::int64_t number, const QString& dateText) {
    *this = Bill();
    m_number = number;
    m_dateText = dateText;
    m_token = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void Bill::keepTimeShown(const QString& shown) {
    // The shown text replaces the date only when it is that same date followed by a space and
    // more, such as the date with a time after it; a different day, or the bare date, leaves it.
    if (!m_dateText.isEmpty() && shown.size() > m_dateText.size() && shown.startsWith(m_dateText) &&
        shown.at(m_dateText.size()) == QLatin1Char(' '))
        m_dateText = shown;
}

Bill::Added Bill::addLine(const BillLine& line) {
    if (isFull())
        return Added::Full;
    if (!line.amount())
        return Added::LineTooLarge;
    m_lines.append(line);
    // The unit costs add up to no more than the amounts, the quantities to
    // no more than the stock: the total amount is the one that can pass.
    if (!totalAmount() || !totalUnitCost() || !totalQuantity()) {
        // Taking the appended line back out leaves the bill exactly as it was before the call.
        m_lines.removeLast();
        return Added::TotalTooLarge;
    }
    return Added::Yes;
}

bool Bill::removeLine(qsizetype index) {
    if (isReadOnly() || index < 0 || index >= m_lines.size())
        return false;
    m_lines.removeAt(index);
    return true;
}

Bill Bill::recalled(const StoredBill& stored, std::optional<Customer> customer) {
    Bill bill;
    bill.start(stored.number, stored.purdate);
    bill.m_state = State::Recalled;
    bill.m_customer = std::move(customer);
    // Stored lines beyond MaxLines are dropped, so a recalled bill keeps the same slot limit.
    bill.m_lines = stored.lines.first(qMin(stored.lines.size(), qsizetype(MaxLines)));
    // Only a bill stored with no lines falls back to its recorded totals; when it has lines, the
    // totals are worked out from them.
    if (bill.m_lines.isEmpty())
        bill.setRecordedTotals(stored.quantity, stored.amount);
    bill.m_voided = stored.voided;
    bill.m_returns = stored.returns;
    return bill;
}

void Bill::markCommitted(std::int64_t number) {
    m_number = number;
    m_state = State::Committed;
}

void Bill::recordVoid(const BillVoid& made) {
    m_voided = made;
}

void Bill::recordReturn(const BillReturn& made) {
    m_returns.append(made);
}

std::int64_t Bill::quantityOf(int plantId) const {
    std::int64_t sum = 0;
    for (const BillLine& l : m_lines)
        if (l.plantId == plantId)
            sum += l.quantity;
    return sum;
}

std::optional<Money> Bill::totalUnitCost() const {
    // Once a plus overflows, sum stays empty and the remaining lines are skipped.
    std::optional<Money> sum = Money();
    for (const BillLine& l : m_lines)
        if (sum)
            sum = sum->plus(l.unitCost);
    return sum;
}

std::optional<std::int64_t> Bill::totalQuantity() const {
    if (m_lines.isEmpty() && m_recordedQuantity)
        return *m_recordedQuantity;
    std::optional<std::int64_t> sum = 0;
    for (const BillLine& l : m_lines)
        if (sum)
            sum = Checked::add(*sum, l.quantity);
    return sum;
}

std::optional<Money> Bill::totalAmount() const {
    if (m_lines.isEmpty() && m_recordedAmount)
        return *m_recordedAmount;
    std::optional<Money> sum = Money();
    for (const BillLine& l : m_lines) {
        const auto amount = l.amount();
        sum = sum && amount ? sum->plus(*amount) : std::nullopt;
    }
    return sum;
}

void Bill::setRecordedTotals(std::int64_t quantity, Money amount) {
    m_recordedQuantity = quantity;
    m_recordedAmount = amount;
}

std::int64_t Bill::returnableOf(int slot) const {
    if (m_state == State::Composing || m_voided || slot < 1 || slot > m_lines.size())
        return 0;
    std::int64_t returned = 0;
    for (const BillReturn& r : m_returns)
        for (const ReturnedLine& l : r.lines)
            if (l.line == slot)
                returned += l.quantity;
    // A line of 5 with returns of 2 and 4 gives max(5 - 6, 0) = 0, so the result is never
    // negative.
    return std::max<std::int64_t>(m_lines[slot - 1].quantity - returned, 0);
}
