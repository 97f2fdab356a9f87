#pragma once

#include "records/RecordForm.h"

// Customers: browse, register, change address and contacts, delete, look up.
class CustomerWindow : public RecordForm {
    Q_OBJECT
public:
    CustomerWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent = nullptr);

    using RecordForm::cmdedit_Click;
    using RecordForm::TBenableFalse;
    using RecordForm::TBenableTrue;
    void cmddel_Click() { deleteRecord(); }
};
