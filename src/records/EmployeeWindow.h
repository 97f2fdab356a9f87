#pragma once

#include "records/RecordForm.h"

// Employees: nine boxes; Edit changes only the contact number and address.
class EmployeeWindow : public RecordForm {
    Q_OBJECT
public:
    EmployeeWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent = nullptr);

    using RecordForm::cmdedit_Click;
    using RecordForm::enableAllBoxes;
    using RecordForm::enableEditableBoxesOnly;
    void cmddelete_Click() { deleteRecord(); }
};
