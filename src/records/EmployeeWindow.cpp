#include "EmployeeWindow.h"

EmployeeWindow::EmployeeWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_databasePath(databasePath) {
    setObjectName(QStringLiteral("empfrm"));
    setWindowTitle(QStringLiteral("Employee"));
}
