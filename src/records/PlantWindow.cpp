#include "PlantWindow.h"

PlantWindow::PlantWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_databasePath(databasePath) {
    setObjectName(QStringLiteral("plantfrm"));
    setWindowTitle(QStringLiteral(""));
}
