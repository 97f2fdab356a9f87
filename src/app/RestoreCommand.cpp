#include "app/RestoreCommand.h"

#include "data/Backup.h"
#include "data/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

int restoreCommand(const QString& file, const QString& databasePath, QTextStream& out,
                   QTextStream& err) {
    try {
        const QString keptAs = Backup::restore(file, databasePath);
        out << "The database \"" << shown(databasePath) << "\" was restored from \"" << shown(file)
            << "\"." << Qt::endl;
        if (!keptAs.isEmpty())
            out << "The database it replaced was kept as \"" << shown(keptAs) << "\"." << Qt::endl;
        return 0;
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        return e.kind() == DbError::Kind::Invalid ? 2 : 3;
    }
}
