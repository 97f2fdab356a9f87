/*
 * Sets up the employee screen on RecordForm with the employee table, connects the delete button,
 * lays the boxes out on a grid and sets the focus order. The boxes are placed in screen order, not
 * in column order. The joining date goes beside the id, and a second date hint sits under the box
 * that holds the birth date.
 */
#include "records/EmployeeWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

RecordFormParams employeeParams() {
    RecordFormParams s;
    s.table = &TableDef::emp();
    s.objectName = QStringLiteral("empfrm");
    s.title = QStringLiteral("Employee");
    s.heading = QStringLiteral("EMPLOYEE DETAILS");
    // Box 8 is the last column of an employees() row, the joining date.
    s.dateBox = 8;
    // In employees() column order these are the phone and address boxes.
    s.editableBoxes = {3, 5};
    s.searchPrompt = QStringLiteral("Enter Employee ID");
    s.deleteButtonName = QStringLiteral("cmddelete");
    return s;
}

} // namespace

EmployeeWindow::EmployeeWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent)
    : RecordForm(employeeParams(), dialogs, std::move(connections), parent) {
    connect(button(QStringLiteral("cmddelete")), &QPushButton::clicked, this,
            &EmployeeWindow::cmddelete_Click);
    addListButton();

    // Box numbers follow the table's columns, not the screen: Date of Birth
    // (5) stands beside Contact No. (4), Address (6) below them.
    auto* grid = twoColumnGrid(250, 220);

    box(0)->setFixedWidth(110);
    // Box 6 is the gender column in employees() order, so it is kept as narrow as the id box.
    box(6)->setFixedWidth(110);
    grid->addWidget(labelFor(0), 0, 0);
    grid->addWidget(box(0), 0, 1, Qt::AlignLeft);
    grid->addWidget(labelFor(8), 0, 3);
    grid->addWidget(box(8), 0, 4);
    grid->addWidget(dateHint(QStringLiteral("lbldateformat")), 1, 4);
    grid->addWidget(labelFor(1), 2, 0);
    grid->addWidget(box(1), 2, 1, 1, 3);
    grid->addWidget(labelFor(2), 3, 0);
    grid->addWidget(box(2), 3, 1, 1, 3);
    grid->addWidget(labelFor(3), 4, 0);
    grid->addWidget(box(3), 4, 1);
    grid->addWidget(labelFor(4), 4, 3);
    grid->addWidget(box(4), 4, 4);
    // Box 4, placed just above this hint, is the birth date column in employees() order.
    grid->addWidget(dateHint(QStringLiteral("lbldateformat2")), 5, 4);
    grid->addWidget(labelFor(5), 6, 0);
    grid->addWidget(box(5), 6, 1, 1, 4);
    grid->addWidget(labelFor(6), 7, 0);
    grid->addWidget(box(6), 7, 1, Qt::AlignLeft);
    grid->addWidget(labelFor(7), 7, 3);
    grid->addWidget(box(7), 7, 4);

    // Tab moves through every box in column order and then through the nine buttons in the order
    // named, regardless of where the boxes sit on the grid.
    QList<QWidget*> order;
    for (int i = 0; i < boxCount(); ++i)
        order << box(i);
    for (const char* name : {"cmdfirst", "cmdlast", "cmdnext", "cmdprev", "cmdSearch", "cmddelete",
                             "cmdadd", "cmdedit", "cmdlist"})
        order << button(QLatin1String(name));
    setFocusOrder(order);
}
