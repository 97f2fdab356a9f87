#include "InvoiceWindow.h"

InvoiceWindow::InvoiceWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_databasePath(databasePath) {
    setObjectName(QStringLiteral("invoicefrm"));
    setWindowTitle(QStringLiteral("Invoice"));
}
