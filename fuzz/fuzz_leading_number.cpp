// Any text read by the leading-number rule: never crashes, and a finite
// result written as number text reads back as the same value.
#include "core/NumberRules.h"

#include <QString>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double v = NumberRules::leadingNumber(text);
    if (std::isnan(v))
        std::abort();
    // Rounded to 15 digits, the very largest doubles lie past the largest double.
    if (std::isfinite(v) && std::abs(v) <= 1.7976931348623e308) {
        const double back = NumberRules::leadingNumber(NumberRules::numberText(v));
        if (std::abs(back - v) > std::abs(v) * 1e-14)
            std::abort();
    }
    (void)NumberRules::toInt16(v);
    (void)NumberRules::parseWhole16(text);
    return 0;
}
