/*
 * Turns a list of timings in nanoseconds into a Summary in microseconds. Summary::of sorts its own
 * copy of the list, reads the 10th, 50th and 90th percentiles through quantile, and takes the two
 * ends directly.
 */
#pragma once

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

// Summary of one action's timings, in microseconds.
struct Summary {
    int n = 0;
    double median = 0, p10 = 0, p90 = 0, min = 0, max = 0;

    static double quantile(const QList<qint64>& sorted, double q) {
        if (sorted.isEmpty())
            return 0;
        // Linear between the two nearest ranks, as most tools do.
        const double pos = q * double(sorted.size() - 1);
        const auto lo = qsizetype(std::floor(pos));
        // With 5 samples and q of 0.9, pos is 3.6, so the result is 0.4 of the fourth value plus
        // 0.6 of the fifth. The clamp on hi keeps q of 1 inside the list.
        const auto hi = std::min(lo + 1, sorted.size() - 1);
        const double frac = pos - double(lo);
        return double(sorted[lo]) * (1 - frac) + double(sorted[hi]) * frac;
    }

    static Summary of(QList<qint64> ns) {
        Summary s;
        s.n = int(ns.size());
        if (ns.isEmpty())
            return s;
        std::sort(ns.begin(), ns.end());
        s.median = quantile(ns, 0.5) / 1000.0;
        s.p10 = quantile(ns, 0.1) / 1000.0;
        s.p90 = quantile(ns, 0.9) / 1000.0;
        s.min = double(ns.front()) / 1000.0;
        s.max = double(ns.back()) / 1000.0;
        return s;
    }
};
