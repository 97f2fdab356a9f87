#pragma once

#include "core/Money.h"

#include <QString>

// Money as reports and receipts print it: always two decimals, with the
// shop's currency symbol. The record and invoice windows keep Money::toText.
namespace MoneyText {

// "1350.00", "-0.50", "0.00".
QString fixed(Money m);

// `symbol` before the amount: "Rs. 1350.00", "₹1350.00"; a symbol that ends in
// a letter or a full stop is set apart by a space. An empty symbol gives fixed().
QString withSymbol(Money m, const QString& symbol);

} // namespace MoneyText
