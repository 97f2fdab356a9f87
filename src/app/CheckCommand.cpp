/*
 * Backs the check option: it opens the database, asks ShopCheck for its differences, and prints
 * either a verdict on out or the reason it could not read on err. The return value is the process
 * exit code.
 */
#include "app/CheckCommand.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Engine.h"
#include "data/ShopCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int checkCommand(const QString& databasePath, QTextStream& out, QTextStream& err) {
    // Only an SQLite file is tested for existence. Other engine types go straight to opening.
    const QString shown = QDir::toNativeSeparators(Engine::shownName(databasePath));
    // Opening a file that is not there would make an empty one.
    if (Engine::typeOf(databasePath) == Engine::Type::SQLite && !QFileInfo::exists(databasePath)) {
        err << "There is no database file \"" << shown << "\" to check." << Qt::endl;
        return 3;
    }
    try {
        Database db(databasePath);
        const QStringList differences = ShopCheck::differences(db);
        if (differences.isEmpty()) {
            out << "The database \"" << shown
                << "\" is sound: every lot holds what its stock journal adds up to." << Qt::endl;
            return 0;
        }
        // Exactly one difference gives "difference:"; any other count gives "differences:".
        out << "The database \"" << shown << "\" has " << differences.size()
            << (differences.size() == 1 ? " difference:" : " differences:") << Qt::endl;
        for (const QString& d : differences)
            out << "  " << d << Qt::endl;
        return 2;
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        return 3;
    }
}
