#include "CustomerWindow.h"

CustomerWindow::CustomerWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_databasePath(databasePath) {
    setObjectName(QStringLiteral("custfrm"));
    setWindowTitle(QStringLiteral("Customer"));
}
