/*
 * Converts between text and numbers under a lenient rule and a strict one. scan is the shared
 * reader: it drops blanks everywhere, reads either an &H/&O radix form or a decimal with an
 * optional exponent, and reports the value together with whether nothing followed it.
 * leadingNumber and entireNumber each take one of those two results. numberText writes doubles
 * back as plain decimals, toInt16 rounds into the 16-bit range, and parseWhole checks whole
 * numbers strictly against a caller's range.
 */
#include "core/NumberRules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace NumberRules {
namespace {

bool isIgnorable(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Gives -1 for a character that is no digit of the base, such as '9' in base 8 or 'g' in any base.
int digitValue(QChar c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c.unicode() - u'A' + 10;
    return v >= 0 && v < base ? v : -1;
}

// Accumulates in double, so a long hex text loses precision past 53 bits rather than wrapping;
// reading stops at the first non-digit.
double readRadix(const std::u16string& s, std::size_t pos, int base) {
    double value = 0;
    for (; pos < s.size(); ++pos) {
        int d = digitValue(QChar(s[pos]), base);
        if (d < 0)
            break;
        value = value * base + d;
    }
    return value;
}

} // namespace

namespace {

// The number a text starts with, and whether it is all the text holds.
struct Scan {
    double value = 0;
    bool whole = false; // a number, and nothing but blanks after it
};

Scan scan(QStringView text) {
    // Blanks are dropped everywhere, not only at the ends, so "1 2" reads as 12.
    std::u16string s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isIgnorable(c))
            s.push_back(c.unicode());

    // "&" followed by anything but H or O gives no number; "&H" alone gives 0 with whole false,
    // because end stays at 2.
    if (s.size() >= 2 && s[0] == u'&') {
        QChar p = QChar(s[1]).toUpper();
        const int base = p == u'H' ? 16 : p == u'O' ? 8 : 0;
        if (base == 0)
            return {};
        std::size_t end = 2;
        while (end < s.size() && digitValue(QChar(s[end]), base) >= 0)
            ++end;
        return {readRadix(s, 2, base), end > 2 && end == s.size()};
    }

    // Collect the longest prefix that forms sign, digits, one point, exponent.
    std::string num;
    std::size_t i = 0;
    // The sign is kept out of num, since from_chars does not accept a leading plus; it is applied
    // to the value at the end.
    bool negative = false;
    // Only one sign is taken, so "--5" stops at the second sign and gives no number.
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        QChar c(s[i]);
        if (isDigit(c)) {
            num.push_back(char(c.unicode()));
            anyDigit = true;
        } else if (c == u'.' && !point) {
            num.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    // "." or "+" alone has no digit and gives 0 with whole false.
    if (!anyDigit)
        return {};
    if (i < s.size()) {
        QChar e = QChar(s[i]).toUpper();
        // "E" or "D" starts an exponent; with no digit after it the letter stays unread, so "2E"
        // gives 2 but is not whole.
        if (e == u'E' || e == u'D') {
            std::size_t j = i + 1;
            std::string exp = "e";
            if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
                exp.push_back(char(s[j++]));
            bool expDigit = false;
            for (; j < s.size() && isDigit(QChar(s[j])); ++j) {
                exp.push_back(char(s[j]));
                expDigit = true;
            }
            if (expDigit) {
                num += exp;
                i = j;
            }
        }
    }
    if (num.front() == '.')
        num.insert(num.begin(), '0');

    double value = 0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Either far too large or far too small: decide by the exponent's sign.
        auto epos = num.find('e');
        // "1e-400" becomes 0 and "1e400" becomes infinity, each before the sign is applied.
        bool tiny = epos != std::string::npos && epos + 1 < num.size() && num[epos + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        value = 0;
    }
    // whole holds only when every remaining character was consumed, so "2x" is false.
    return {negative ? -value : value, i == s.size()};
}

} // namespace

double leadingNumber(QStringView text) {
    return scan(text).value;
}

std::optional<double> entireNumber(QStringView text) {
    const Scan s = scan(text);
    if (!s.whole)
        return std::nullopt;
    return s.value;
}

QString numberText(double value) {
    // NaN prints as "0".
    if (std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // -0.0 also compares equal to zero, so it prints "0" without a sign.
    if (value == 0)
        return QStringLiteral("0");

    // 'g' gives the 15 significant digits and strips trailing zeros; the
    // exponent it may use is then written out as plain digits.
    QString g = QString::number(value, 'g', 15);
    const qsizetype e = g.indexOf(u'e');
    if (e < 0)
        return g;

    QString mantissa = g.left(e);
    const int exponent = g.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    QString digits = mantissa;
    digits.remove(u'.');
    // Position of the decimal point relative to the start of digits.
    const int point = 1 + exponent;
    QString out;
    // 1.5e-07 gives digits "15" and point -6, hence "0." plus six zeros plus "15": "0.00000015".
    if (point <= 0) {
        out = QStringLiteral("0.") + QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        out = digits + QString(point - digits.size(), u'0');
    } else {
        out = digits.left(point) + u'.' + digits.mid(point);
    }
    return negative ? u'-' + out : out;
}

std::optional<std::int16_t> toInt16(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    double r = std::floor(value);
    const double frac = value - r;
    // Halves go to the even neighbour: 2.5 stays 2 and 3.5 becomes 4; for -2.5 the floor is -3,
    // which is odd, so the result is -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    // The range is checked after rounding, so 32767.4 gives 32767 while 32767.5 rounds to 32768
    // and is refused.
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

WholeNumber parseWhole(QStringView text, std::int64_t min, std::int64_t max) {
    WholeNumber out;
    QStringView t = text.trimmed();
    if (t.isEmpty()) {
        out.error = WholeNumber::Error::Empty;
        return out;
    }
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    // A lone sign is NotWhole.
    if (i == t.size()) {
        out.error = WholeNumber::Error::NotWhole;
        return out;
    }
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < t.size(); ++i) {
        // Any non-digit, an inner blank or a point included, is NotWhole, so "2.0" fails here
        // although entireNumber accepts it.
        if (!isDigit(t[i])) {
            out.error = WholeNumber::Error::NotWhole;
            return out;
        }
        // Once another digit might overflow int64, digits stop being added and the result becomes
        // OutOfRange; the loop runs on, so a later non-digit still reports NotWhole.
        if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
            overflow = true;
        else
            value = value * 10 + (t[i].unicode() - u'0');
    }
    if (negative)
        value = -value;
    // min and max are both inclusive.
    if (overflow || value < min || value > max) {
        out.error = WholeNumber::Error::OutOfRange;
        return out;
    }
    out.value = value;
    return out;
}

} // namespace NumberRules
