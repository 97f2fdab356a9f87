/*
 * Implements Money's checked arithmetic, its parsing and its text output. plus and times compute
 * in int64 with overflow detection through Checked, then limited drops any result outside
 * ±MaxCents. An int64 overflow and a representable but too-large result therefore both come back
 * empty. parse reads a decimal digit by digit into whole units and cents without floating point.
 * toText writes the amount back with trailing zero decimals dropped.
 */
#include "core/Money.h"

#include "core/Checked.h"

namespace {

// An empty input, meaning an int64 overflow, stays empty; a result that fitted is then held
// against the money limit.
std::optional<Money> limited(std::optional<std::int64_t> cents) {
    if (!cents)
        return std::nullopt;
    const Money m = Money::fromCents(*cents);
    if (!m.isWithinLimit())
        return std::nullopt;
    return m;
}

} // namespace

std::optional<Money> Money::plus(Money other) const {
    return limited(Checked::add(m_cents, other.m_cents));
}

std::optional<Money> Money::times(std::int64_t quantity) const {
    return limited(Checked::multiply(m_cents, quantity));
}

std::optional<Money> Money::parse(QStringView text, ParseError* error) {
    auto fail = [error](ParseError e) -> std::optional<Money> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    // Reset first, so a caller reusing one variable never sees a stale code after a success.
    if (error)
        *error = ParseError::None;

    QStringView t = text.trimmed();
    if (t.isEmpty())
        return fail(ParseError::Empty);
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    std::int64_t units = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool anyDigit = false;
    bool point = false;
    bool tooLarge = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only the first point is taken; a second one reaches the digit check and gives
        // NotANumber, as in "1.2.3".
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return fail(ParseError::NotANumber);
        anyDigit = true;
        const int d = c.unicode() - u'0';
        if (point) {
            // Only two fraction digits count: "12.505" fails with TooManyDecimals, while "12.500"
            // reads as 12.50.
            if (fractionDigits == Decimals) {
                // Trailing zeros beyond the cents are harmless ("12.500").
                if (d != 0)
                    return fail(ParseError::TooManyDecimals);
                continue;
            }
            fraction = fraction * 10 + d;
            ++fractionDigits;
        } else if (units > MaxCents / Scale) {
            tooLarge = true;
        } else {
            units = units * 10 + d;
        }
    }
    // "+", "." and "-." hold no digit and are refused here.
    if (!anyDigit)
        return fail(ParseError::NotANumber);
    // Scales a short fraction up to cents: "3.5" leaves fraction 5 with one digit, which becomes
    // 50, so the amount is 350 cents.
    for (int k = fractionDigits; k < Decimals; ++k)
        fraction *= 10;
    const std::int64_t cents = units * Scale + fraction;
    // The guard above still lets units take one more digit, so "100000000000" reaches 1e11 units,
    // which is 1e13 cents; that still fits int64 and is refused here as above MaxCents.
    if (tooLarge || cents > MaxCents)
        return fail(ParseError::TooLarge);
    // "-0" gives zero cents, not a negative amount.
    return Money(negative ? -cents : cents);
}

QString Money::toText() const {
    // Written backwards into a buffer: a bill shows a dozen amounts and
    // redraws them at every line, so no intermediate string is made.
    const bool negative = m_cents < 0;
    // Magnitude as unsigned so the most negative value cannot overflow.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - std::uint64_t(m_cents) : std::uint64_t(m_cents);
    // Enough for the longest text: up to 20 digits of a uint64 magnitude, a point, two decimals
    // and a sign.
    char digits[32];
    char* const end = digits + sizeof digits;
    char* p = end;
    std::uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        // For 3750 cents the fraction 50 shrinks to 5 with one place, giving ".5" and so 37.5; 5
        // cents keeps both places and gives ".05".
        int places = Decimals;
        // Trailing zeros are not shown: 37.50 is 37.5.
        for (; fraction % 10 == 0; fraction /= 10)
            --places;
        for (; places > 0; --places, fraction /= 10)
            *--p = char('0' + fraction % 10);
        *--p = '.';
    }
    std::uint64_t whole = magnitude / Scale;
    // do-while writes at least one digit, so 5 cents becomes "0.05" and not ".05".
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}
