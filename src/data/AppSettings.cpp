/*
 * Reads the per-user settings and turns them into paths and choices. databasePath gives a server
 * URI when database/engine is "postgresql" in any case. Otherwise it gives the database/path
 * setting or, failing that, a file in dataFolder, which makes that folder as a side effect.
 */
#include "data/AppSettings.h"

#include "data/Engine.h"
#include "data/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace AppSettings {

QString dataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    PrivateFiles::makeFolder(folder);
    return folder;
}

QString databasePath() {
    QSettings settings;
    const auto text = [&](const char* key, const QString& missing = {}) {
        return settings.value(QLatin1String(key), missing).toString();
    };
    if (text("database/engine").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0) {
        try {
            return Engine::serverUri({text("database/host"), text("database/port"),
                                      text("database/name", QStringLiteral("greenbook")),
                                      text("database/user"), text("database/options")});
        } catch (const DbError& e) {
            // The error from serverUri keeps its own message and gains the settings file's path,
            // so the user knows where to correct it.
            throw DbError(e.message() + QStringLiteral(" Correct it in the settings file %1.")
                                            .arg(QDir::toNativeSeparators(settings.fileName())));
        }
    }
    const QString configured = text("database/path");
    // A configured path is returned as written, without being made absolute or checked.
    if (!configured.isEmpty())
        return configured;
    return QDir(dataFolder()).filePath(QStringLiteral("greenbook.db"));
}

void setDatabasePath(const QString& path) {
    QSettings().setValue(QStringLiteral("database/path"), path);
}

QString secondBackupFolder() {
    return QSettings().value(QStringLiteral("backup/secondFolder")).toString().trimmed();
}

PrintLayout printLayout() {
    const QString layout =
        QSettings().value(QStringLiteral("print/layout")).toString().trimmed().toLower();
    // Any other value, including none, gives A4; the value is trimmed and lower-cased first, so "
    // Receipt80 " picks the receipt.
    return layout == QLatin1String("receipt80") ? PrintLayout::Receipt80 : PrintLayout::A4;
}

QString currencySymbol() {
    return QSettings().value(QStringLiteral("money/symbol"), QStringLiteral("Rs.")).toString();
}

void protectFile() {
    const QString file = QSettings().fileName();
    // If the folder cannot be made, the file is left as it is.
    if (!PrivateFiles::makeFolder(QFileInfo(file).absolutePath()))
        return;
    // An empty file would be a damaged account; a new file comes with the umask.
    PrivateFiles::restrict(file);
}

} // namespace AppSettings
