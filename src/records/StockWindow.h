#pragma once

#include "records/RecordForm.h"

// Stock lots: browse, add, delete and look up; no Edit, boxes always open.
class StockWindow : public RecordForm {
    Q_OBJECT
public:
    StockWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent = nullptr);

    void cmddelete_Click() { deleteRecord(); }
};
