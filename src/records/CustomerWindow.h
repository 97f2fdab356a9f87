#pragma once

#include "records/RecordForm.h"

// Customers: browse, register, change address and contacts, delete, look up.
class CustomerWindow : public RecordForm {
    Q_OBJECT
public:
    CustomerWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent = nullptr);

    using RecordForm::cmdedit_Click;
    using RecordForm::enableAllBoxes;
    using RecordForm::enableEditableBoxesOnly;
    void cmddel_Click() { deleteRecord(); }
};
