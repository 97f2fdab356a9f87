// Every finite double written as number text reads back within 15 significant
// digits, and the text is plain: digits, at most one point, an optional minus.
#include "core/NumberRules.h"

#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(double))
        return 0;
    double v;
    std::memcpy(&v, data, sizeof v);
    // Rounded to 15 digits, the very largest doubles lie past the largest double.
    if (!std::isfinite(v) || std::abs(v) > 1.7976931348623e308)
        return 0;
    const QString text = NumberRules::numberText(v);
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.')
            ++points;
        else if (!(c.isDigit() || (i == 0 && c == u'-')))
            std::abort();
    }
    if (points > 1 || (points == 1 && text.endsWith(u'0')))
        std::abort();
    const double back = NumberRules::leadingNumber(text);
    if (std::abs(back - v) > std::abs(v) * 1e-14)
        std::abort();
    return 0;
}
