// Money parsed from any text round-trips exactly through its text, and any
// amount in range written as text parses back to the same cents.
#include "core/Money.h"

#include <QString>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto m = Money::parse(text)) {
        if (m->cents() > Money::MaxCents || m->cents() < -Money::MaxCents)
            std::abort();
        const auto back = Money::parse(m->toText());
        if (!back || back->cents() != m->cents())
            std::abort();
        // Seven times any amount is exact, or refused only past the limit.
        const auto seven = m->times(7);
        if (seven ? seven->cents() != m->cents() * 7
                  : std::llabs(m->cents() * 7) <= Money::MaxCents)
            std::abort();
    }
    if (size >= sizeof(int64_t)) {
        int64_t cents;
        std::memcpy(&cents, data, sizeof cents);
        cents %= Money::MaxCents + 1;
        const auto back = Money::parse(Money::fromCents(cents).toText());
        if (!back || back->cents() != cents)
            std::abort();
    }
    return 0;
}
