#include "data/AppSettings.h"

#include "data/Engine.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace AppSettings {

QString dataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString databasePath() {
    QSettings settings;
    if (settings.value(QStringLiteral("database/engine"))
            .toString()
            .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0)
        return Engine::serverUri(
            settings.value(QStringLiteral("database/host")).toString(),
            settings.value(QStringLiteral("database/port")).toInt(),
            settings.value(QStringLiteral("database/name"), QStringLiteral("greenbook")).toString(),
            settings.value(QStringLiteral("database/user")).toString(),
            settings.value(QStringLiteral("database/options")).toString());
    const QString configured = settings.value(QStringLiteral("database/path")).toString();
    if (!configured.isEmpty())
        return configured;
    return QDir(dataFolder()).filePath(QStringLiteral("greenbook.db"));
}

void setDatabasePath(const QString& path) {
    QSettings().setValue(QStringLiteral("database/path"), path);
}

} // namespace AppSettings
