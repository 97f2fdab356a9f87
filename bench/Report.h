#pragma once

#include <QList>
#include <QMap>
#include <QString>

// What one benchmark size measured: every action's samples in nanoseconds,
// keyed "Window/Action"; the floor of an action is keyed "Window/Action#direct".
struct SizeResult {
    QString label; // "small" or "full"
    int records = 0;
    qint64 bills = 0;
    QMap<QString, QList<qint64>> samples;
    long vmhwmKb = -1;
    long maxrssKb = -1;
    long listGrowthKb = -1; // peak memory added by a record list opened and scrolled
};

namespace Report {

// results.json, results.csv, plot.gp (gnuplot, data inline) and table.md
// (the machine, the figures and the targets) in `folder`. Returns the table
// text; `missed` gets one line per target missed.
QString write(const QString& folder, const SizeResult& small, const SizeResult& full,
              QStringList* missed);

} // namespace Report
