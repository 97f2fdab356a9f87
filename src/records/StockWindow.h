#pragma once

#include "ChildWindow.h"

class Dialogs;

// Placeholder until the real window lands: carries its object name and title.
class StockWindow : public ChildWindow {
    Q_OBJECT
public:
    StockWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent = nullptr);

private:
    Dialogs& m_dialogs;
    QString m_databasePath;
};
