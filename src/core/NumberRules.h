#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// How texts typed by the clerk or held in labels become numbers, and back.
namespace NumberRules {

// Reads the number a text starts with. Blanks, tabs and line feeds are ignored
// wherever they stand; "&H" and "&O" prefixes read hex and octal. No number gives 0.
// Overflow gives +/- infinity, so callers must check std::isfinite where it matters.
double leadingNumber(QStringView text);
// The number a text holds when the leading-number rule reads all of it (blanks
// aside): " 2 " and "2.0" are 2; "2x", "" and "abc" hold no number.
std::optional<double> entireNumber(QStringView text);

// Plain decimal, up to 15 significant digits, no trailing zeros, no exponent.
QString numberText(double value);

// Nearest whole number, halves to the even neighbour; empty when outside
// -32768..32767 or not finite.
std::optional<std::int16_t> toInt16(double value);

// A text that must be wholly a whole number (blanks around it allowed).
struct WholeNumber {
    enum class Error { None, Empty, NotWhole, OutOfRange };
    Error error = Error::None;
    std::int64_t value = 0;
    bool ok() const { return error == Error::None; }
};
WholeNumber parseWhole(QStringView text, std::int64_t min, std::int64_t max);
inline WholeNumber parseWhole16(QStringView text) {
    return parseWhole(text, -32768, 32767);
}

} // namespace NumberRules
