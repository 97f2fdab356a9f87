#include "reports/ChartModule.h"

#include "charts/BarCharts.h"
#include "ui/Modules.h"

namespace ChartModule {

BarCharts* charts(QString* problem) {
    struct Loaded {
        BarCharts* charts = nullptr;
        QString problem;
    };
    static const Loaded loaded = [] {
        Loaded out;
        const auto entry = reinterpret_cast<BarChartsEntry>(
            Modules::entry("greenbook-charts.so", BarChartsEntryName, &out.problem));
        out.charts = entry ? entry() : nullptr;
        return out;
    }();
    if (problem)
        *problem = loaded.problem;
    return loaded.charts;
}

} // namespace ChartModule
