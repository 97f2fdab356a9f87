#pragma once

// The bills a till makes out in the concurrency test and the throughput
// benchmark, drawn the same way by the till (till_helper) and by the floor
// program beside it (till_floor), so both store the very same bills.

#include <QList>
#include <cstdint>
#include <random>

#include <sys/resource.h>

struct TillLine {
    int plantId;
    std::int64_t quantity;
};

// One to three lines, a plant possibly twice, one to three of each; or, with
// `lines` > 0, that many lines of different plants, one of each.
inline QList<TillLine> nextTillBill(std::mt19937& rng, const QList<int>& plants, int bill,
                                    int lines) {
    QList<TillLine> out;
    if (lines > 0) {
        for (int l = 0; l < lines; ++l)
            out.append({plants[(bill + l) % plants.size()], 1});
        return out;
    }
    const int count = 1 + int(rng() % 3);
    for (int l = 0; l < count; ++l) {
        const int pid = plants[int(rng() % plants.size())];
        const std::int64_t qty = 1 + std::int64_t(rng() % 3);
        out.append({pid, qty});
    }
    return out;
}

// A plant's price in the test shops: stockTheShop stores the same.
inline std::int64_t tillPriceCents(int plantId) {
    return 100 * plantId + 5;
}

namespace TillBills {

// User and system time this process has spent, in microseconds.
inline std::int64_t cpuMicros() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return std::int64_t(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000 + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
}

} // namespace TillBills
