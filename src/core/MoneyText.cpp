/*
 * Formats Money with exactly two decimals, optionally behind a trimmed currency symbol. The sign
 * is written before the whole part, which is computed from an unsigned magnitude so the most
 * negative value cannot overflow.
 */
#include "core/MoneyText.h"

namespace MoneyText {

QString fixed(Money m) {
    const std::int64_t cents = m.cents();
    const std::uint64_t magnitude =
        cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    // The cents are zero-padded to two places, so 5 cents gives "0.05" and -50 cents gives
    // "-0.50".
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / std::uint64_t(Money::Scale))
        .arg(magnitude % std::uint64_t(Money::Scale), Money::Decimals, 10, QLatin1Char('0'));
}

QString withSymbol(Money m, const QString& symbol) {
    // Blanks around the symbol are dropped first, so " Rs. " still gives "Rs. 1350.00".
    const QString s = symbol.trimmed();
    if (s.isEmpty())
        return fixed(m);
    const QChar last = s.back();
    const bool spaced = last.isLetter() || last == u'.';
    return s + (spaced ? QStringLiteral(" ") : QString()) + fixed(m);
}

} // namespace MoneyText
