/*
 * Starts the till on the sample shop. It prepares the shop's database in the given folder under a
 * wait cursor, then points the login window at it with a title tag. A DbError is shown in an error
 * box and reported as false.
 */
#include "app/DemoMode.h"

#include "app/LoginWindow.h"
#include "data/DbError.h"
#include "demo/DemoShop.h"
#include "ui/Dialogs.h"

#include <QApplication>

namespace DemoMode {

QString titleTag() {
    // A space, an em dash and "Demo", to be appended to window titles.
    return QStringLiteral(" \u2014 Demo");
}

bool start(LoginWindow& login, Dialogs& dialogs, const QString& folder) {
    try {
        // The first start draws the pictures and fills the database: a moment.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString database = DemoShop::prepare(folder);
        QApplication::restoreOverrideCursor();
        login.useDatabase(database, titleTag());
        return true;
    } catch (const DbError& e) {
        // A failed prepare skips the restore above, so the wait cursor is removed here before the
        // error box appears.
        QApplication::restoreOverrideCursor();
        dialogs.error(nullptr,
                      QStringLiteral("The demo shop could not be set up.\n\n") + e.message());
        return false;
    }
}

} // namespace DemoMode
