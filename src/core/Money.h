#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// An exact amount of money in hundredths of the currency unit.
// Sums and products never pass through floating point.
class Money {
public:
    static constexpr int Decimals = 2;
    static constexpr std::int64_t Scale = 100;
    // The most any amount may be, a price, a line or a bill's total alike:
    // 99 999 999 999.99. Whatever the clerk can type, the store and the
    // database hold, and a sum of such amounts, stays this side of it.
    static constexpr std::int64_t MaxCents = 9'999'999'999'999;

    enum class ParseError { None, Empty, NotANumber, TooManyDecimals, TooLarge };

    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }

    // Plain decimal with an optional sign and at most two decimals; blanks around allowed.
    static std::optional<Money> parse(QStringView text, ParseError* error = nullptr);

    constexpr std::int64_t cents() const { return m_cents; }
    constexpr bool isNegative() const { return m_cents < 0; }

    // Number text: "37.5", "40", "0.3".
    QString toText() const;

    // Within -MaxCents..MaxCents.
    constexpr bool isWithinLimit() const { return m_cents >= -MaxCents && m_cents <= MaxCents; }

    // Exact sums and products; empty when the result would pass MaxCents
    // either way (an overflow of int64 included), so no amount ever wraps
    // around into a wrong or negative one.
    std::optional<Money> plus(Money other) const;
    std::optional<Money> times(std::int64_t quantity) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};
