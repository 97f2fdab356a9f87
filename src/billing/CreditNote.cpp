/*
 * Builds the credit note for a stored return as receipt rows and prints them through the receipt's
 * printer. The rows hold the shop's heading, the return's number and time, the invoice it came
 * from, the customer when on record, each returned line with its refund, the total refunded, and
 * whether the plants went back to stock.
 */
#include "billing/CreditNote.h"

#include "core/Business.h"
#include "core/MoneyText.h"

namespace CreditNote {

// Each Row has left text and optional right text. The heading rows pass true as a third field. An
// empty Row leaves a blank line between blocks.
QList<Receipt::Row> rows(const BillReturn& credit, const std::optional<Customer>& customer,
                         const QString& symbol) {
    using Row = Receipt::Row;
    // Every amount is written with the till's currency symbol.
    const auto money = [&](Money m) { return MoneyText::withSymbol(m, symbol); };
    QList<Row> out;
    out << Row{Business::name(), {}, true};
    for (const QString& line : Business::address())
        out << Row{line, {}, true};
    out << Row{};
    out << Row{QStringLiteral("CREDIT NOTE"), {}, true};
    out << Row{QStringLiteral("Return %1").arg(credit.number), credit.at};
    // The right side reads "by" and the account only when the return records one; otherwise it
    // stays empty.
    out << Row{QStringLiteral("Of invoice %1").arg(credit.bill),
               credit.account.isEmpty() ? QString() : QStringLiteral("by ") + credit.account};
    if (customer)
        out << Row{QStringLiteral("Customer %1").arg(customer->id), customer->name};
    out << Row{};
    // Each returned line takes two rows: its slot, name and plant id, then quantity times unit
    // cost with the line's refund on the right.
    for (const ReturnedLine& l : credit.lines) {
        out << Row{QStringLiteral("Line %1: %2 (%3)").arg(l.line).arg(l.name).arg(l.plantId)};
        out << Row{QStringLiteral("  %1 x %2").arg(l.quantity).arg(money(l.unitCost)),
                   money(l.amount)};
    }
    out << Row{};
    out << Row{QStringLiteral("Plants %1").arg(credit.quantity()),
               QStringLiteral("REFUNDED ") + money(credit.total())};
    out << Row{credit.restocked ? QStringLiteral("The plants went back to stock.")
                                : QStringLiteral("The plants were written off.")};
    return out;
}

// Returns whatever Receipt::printRows reports for the rows built above, on a roll or on A4 as
// asked.
bool print(const BillReturn& credit, const std::optional<Customer>& customer, const QString& symbol,
           bool onA4, QPagedPaintDevice& device) {
    return Receipt::printRows(rows(credit, customer, symbol), device, onA4);
}

} // namespace CreditNote
