#include "ui/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace Modules {

void* entry(const char* fileName, const char* entryName, QString* problem) {
    // The program's own folder first, so a build never picks up an
    // installed module of another version; then where the package puts it.
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList folders{
        program.path(), QDir::cleanPath(program.filePath(QStringLiteral(GREENBOOK_MODULE_DIR)))};
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QLatin1String(fileName));
        if (!QFileInfo::exists(path))
            continue;
        // QLibrary unloads only when asked: what the module made may live
        // until the program ends.
        QLibrary library(path);
        if (void* found = reinterpret_cast<void*>(library.resolve(entryName)))
            return found;
        if (problem)
            *problem = library.errorString();
        return nullptr;
    }
    if (problem)
        *problem = QStringLiteral("%1 is in neither %2 nor %3.")
                       .arg(QLatin1String(fileName), QDir::toNativeSeparators(folders[0]),
                            QDir::toNativeSeparators(folders[1]));
    return nullptr;
}

} // namespace Modules
