#pragma once

#include "billing/Receipt.h"
#include "data/BillStore.h"
#include "data/CustomerStore.h"

#include <optional>

class QPagedPaintDevice;

// The paper a customer takes home for a return: the return's number, the bill
// it came from, each line returned with its refund, the total refunded, when
// and by whom, and whether the plants went back to stock. Drawn as text and
// lines as the receipt is, on a roll or an A4 page.
namespace CreditNote {

// `customer` is empty when the customer is no longer on record.
QList<Receipt::Row> rows(const BillReturn& credit, const std::optional<Customer>& customer,
                         const QString& symbol);

bool print(const BillReturn& credit, const std::optional<Customer>& customer, const QString& symbol,
           bool onA4, QPagedPaintDevice& device);

} // namespace CreditNote
