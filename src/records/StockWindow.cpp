#include "StockWindow.h"

StockWindow::StockWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_databasePath(databasePath) {
    setObjectName(QStringLiteral("stockfrm"));
    setWindowTitle(QStringLiteral("Stock"));
}
