#include "billing/Bill.h"

void Bill::start(std::int64_t number, const QString& dateText) {
    *this = Bill();
    m_number = number;
    m_dateText = dateText;
}

bool Bill::addLine(const BillLine& line) {
    if (isFull())
        return false;
    m_lines.append(line);
    return true;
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
    bill.m_lines = stored.lines.first(qMin(stored.lines.size(), qsizetype(MaxLines)));
    if (bill.m_lines.isEmpty())
        bill.setRecordedTotals(stored.quantity, stored.amount);
    return bill;
}

void Bill::markCommitted(std::int64_t number) {
    m_number = number;
    m_state = State::Committed;
}

std::int64_t Bill::quantityOf(int plantId) const {
    std::int64_t sum = 0;
    for (const BillLine& l : m_lines)
        if (l.plantId == plantId)
            sum += l.quantity;
    return sum;
}

Money Bill::totalUnitCost() const {
    Money sum;
    for (const BillLine& l : m_lines)
        sum += l.unitCost;
    return sum;
}

std::int64_t Bill::totalQuantity() const {
    if (m_lines.isEmpty() && m_recordedQuantity)
        return *m_recordedQuantity;
    std::int64_t sum = 0;
    for (const BillLine& l : m_lines)
        sum += l.quantity;
    return sum;
}

Money Bill::totalAmount() const {
    if (m_lines.isEmpty() && m_recordedAmount)
        return *m_recordedAmount;
    Money sum;
    for (const BillLine& l : m_lines)
        sum += l.amount();
    return sum;
}

void Bill::setRecordedTotals(std::int64_t quantity, Money amount) {
    m_recordedQuantity = quantity;
    m_recordedAmount = amount;
}
