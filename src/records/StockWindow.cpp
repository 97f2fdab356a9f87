#include "records/StockWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

RecordFormParams stockParams() {
    RecordFormParams s;
    s.table = &TableDef::stock();
    s.objectName = QStringLiteral("stockfrm");
    s.title = QStringLiteral("Stock");
    s.heading = QStringLiteral("STOCK DETAILS");
    s.dateBox = 5;
    s.lockBoxesOnAdd = false;
    s.showFirstAfterDelete = true;
    s.searchPrompt = QStringLiteral("Enter Stock ID");
    s.deleteButtonName = QStringLiteral("cmddelete");
    return s;
}

} // namespace

StockWindow::StockWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent)
    : RecordForm(stockParams(), dialogs, std::move(connections), parent) {
    connect(button(QStringLiteral("cmddelete")), &QPushButton::clicked, this,
            &StockWindow::cmddelete_Click);

    auto* grid = twoColumnGrid(220, 220);

    grid->addWidget(labelFor(0), 0, 0);
    grid->addWidget(box(0), 0, 1);
    grid->addWidget(labelFor(1), 0, 3);
    grid->addWidget(box(1), 0, 4);
    grid->addWidget(labelFor(2), 1, 0);
    grid->addWidget(box(2), 1, 1, 1, 4);
    grid->addWidget(labelFor(3), 2, 0);
    grid->addWidget(box(3), 2, 1, 1, 4);
    grid->addWidget(labelFor(4), 3, 0);
    grid->addWidget(box(4), 3, 1);
    grid->addWidget(labelFor(5), 3, 3);
    grid->addWidget(box(5), 3, 4);
    grid->addWidget(dateHint(QStringLiteral("lbldateformat")), 4, 4);
}
