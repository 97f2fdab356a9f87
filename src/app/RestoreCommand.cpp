/*
 * Restores the database from a backup copy through Backup::restore and reports the outcome as
 * text: both paths, a schema upgrade when the copy was older, and where the replaced database was
 * kept. A DbError becomes its message on `err` and an exit code chosen by its kind.
 */
#include "app/RestoreCommand.h"

#include "data/Backup.h"
#include "data/DbError.h"
#include "data/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Paths are reported absolute with the platform's separators, so the message names the file
// wherever the command was started from.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

int restoreCommand(const QString& file, const QString& databasePath, QTextStream& out,
                   QTextStream& err) {
    try {
        const Backup::Restored restored = Backup::restore(file, databasePath);
        out << "The database \"" << shown(databasePath) << "\" was restored from \"" << shown(file)
            << "\"." << Qt::endl;
        if (restored.fromVersion < Schema::CurrentVersion)
            out << "The copy was made by an older version (schema " << restored.fromVersion
                << ") and was brought up to schema " << Schema::CurrentVersion << "." << Qt::endl;
        if (!restored.keptAs.isEmpty())
            out << "The database it replaced was kept as \"" << shown(restored.keptAs) << "\"."
                << Qt::endl;
        return 0;
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        // Every kind other than Invalid maps to 3.
        return e.kind() == DbError::Kind::Invalid ? 2 : 3;
    }
}
