#include "AppSettings.h"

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
    const QString configured = QSettings().value(QStringLiteral("database/path")).toString();
    if (!configured.isEmpty())
        return configured;
    return QDir(dataFolder()).filePath(QStringLiteral("greenbook.db"));
}

void setDatabasePath(const QString& path) {
    QSettings().setValue(QStringLiteral("database/path"), path);
}

} // namespace AppSettings
