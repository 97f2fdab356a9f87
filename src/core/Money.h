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
    // Keeps every bill total far from int64 overflow: 7 lines x 32767 units each.
    static constexpr std::int64_t MaxCents = 9'999'999'999'999; // 99 999 999 999.99

    enum class ParseError { None, Empty, NotANumber, TooManyDecimals, TooLarge };

    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }

    // Plain decimal with an optional sign and at most two decimals; blanks around allowed.
    static std::optional<Money> parse(QStringView text, ParseError* error = nullptr);

    constexpr std::int64_t cents() const { return m_cents; }
    constexpr bool isNegative() const { return m_cents < 0; }

    // Number text: "37.5", "40", "0.3".
    QString toText() const;

    constexpr Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    constexpr Money& operator+=(Money o) {
        m_cents += o.m_cents;
        return *this;
    }
    constexpr Money operator*(std::int64_t quantity) const { return Money(m_cents * quantity); }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};
