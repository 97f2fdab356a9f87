#pragma once

#include <QString>

class BarCharts;

namespace ChartModule {

// The charts module, loaded the first time it is asked for: from the
// program's own folder (a build tree) or where the package installs it
// (../lib/<arch>/greenbook from the program's folder).
// Null when it can't be loaded, `problem` then saying why.
BarCharts* charts(QString* problem = nullptr);

} // namespace ChartModule
