#pragma once

#include "records/RecordForm.h"

// Stock lots: browse, add, delete and look up; no Edit, boxes always open.
class StockWindow : public RecordForm {
    Q_OBJECT
public:
    StockWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent = nullptr);

    void cmddelete_Click() { deleteRecord(); }
};
