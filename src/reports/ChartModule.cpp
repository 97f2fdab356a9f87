#include "reports/ChartModule.h"

#include "charts/BarCharts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ChartModule {
namespace {

constexpr char FileName[] = "greenbook-charts.so";

struct Loaded {
    BarCharts* charts = nullptr;
    QString problem;
};

Loaded load() {
    // The program's own folder first, so a build never picks up an
    // installed module of another version; then where the package puts it,
    // found from the program's bin folder (../lib/<arch>/greenbook).
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList folders{
        program.path(), QDir::cleanPath(program.filePath(QStringLiteral(GREENBOOK_MODULE_DIR)))};
    QString problem;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QLatin1String(FileName));
        if (!QFileInfo::exists(path))
            continue;
        // A loaded library stays for the rest of the run (QLibrary unloads
        // only when asked): charts made from it may live that long.
        QLibrary library(path);
        const auto entry = reinterpret_cast<BarChartsEntry>(library.resolve(BarChartsEntryName));
        if (BarCharts* charts = entry ? entry() : nullptr)
            return {charts, {}};
        problem = library.errorString();
        break;
    }
    if (problem.isEmpty())
        problem = QStringLiteral("%1 is in neither %2 nor %3.")
                      .arg(QLatin1String(FileName), QDir::toNativeSeparators(folders[0]),
                           QDir::toNativeSeparators(folders[1]));
    return {nullptr, problem};
}

} // namespace

BarCharts* charts(QString* problem) {
    static const Loaded loaded = load();
    if (problem)
        *problem = loaded.problem;
    return loaded.charts;
}

} // namespace ChartModule
