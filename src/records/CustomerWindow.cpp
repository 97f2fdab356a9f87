/*
 * Sets up the customer screen. It passes RecordForm the customer table and the form's settings,
 * connects the delete button and places the boxes on a grid. The id and registration date are on
 * the top row, with the name, the address and then phone and e-mail below.
 */
#include "records/CustomerWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

RecordFormParams customerParams() {
    RecordFormParams s;
    s.table = &TableDef::cust();
    s.objectName = QStringLiteral("custfrm");
    s.title = QStringLiteral("Customer");
    s.heading = QStringLiteral("CUSTOMER DETAILS");
    // Box 5 is the last column of a customers() row, its dd-mm-yyyy date.
    s.dateBox = 5;
    // In customers() column order these are the address, phone and e-mail boxes.
    s.editableBoxes = {2, 3, 4};
    s.searchPrompt = QStringLiteral("Enter Customer ID");
    s.deleteButtonName = QStringLiteral("cmddel");
    return s;
}

} // namespace

CustomerWindow::CustomerWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent)
    : RecordForm(customerParams(), dialogs, std::move(connections), parent) {
    connect(button(QStringLiteral("cmddel")), &QPushButton::clicked, this,
            &CustomerWindow::cmddel_Click);
    setFocusOrder({button(QStringLiteral("cmddel")), addListButton()});

    auto* grid = twoColumnGrid(250, 250);

    box(0)->setFixedWidth(110);
    grid->addWidget(labelFor(0), 0, 0);
    grid->addWidget(box(0), 0, 1, Qt::AlignLeft);
    // The date sits at the right of the top row, with its format hint directly under it in row 1.
    grid->addWidget(labelFor(5), 0, 3);
    grid->addWidget(box(5), 0, 4);
    grid->addWidget(dateHint(QStringLiteral("lbldateformat")), 1, 4);
    grid->addWidget(labelFor(1), 2, 0);
    grid->addWidget(box(1), 2, 1, 1, 3);
    grid->addWidget(labelFor(2), 3, 0);
    // The address spans four grid columns, one more than the name above it.
    grid->addWidget(box(2), 3, 1, 1, 4);
    grid->addWidget(labelFor(3), 4, 0);
    grid->addWidget(box(3), 4, 1);
    grid->addWidget(labelFor(4), 4, 3);
    grid->addWidget(box(4), 4, 4);
}
