/*
 * Asks Modules for the BarCharts object in greenbook-charts.so by BarChartsEntryName.
 */
#include "reports/ChartModule.h"

#include "charts/BarCharts.h"
#include "ui/Modules.h"

namespace ChartModule {

BarCharts* charts(QString* problem) {
    return Modules::object<BarCharts>("greenbook-charts.so", BarChartsEntryName, problem);
}

} // namespace ChartModule
