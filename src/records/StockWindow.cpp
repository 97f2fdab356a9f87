/*
 * Shows stock lots in a RecordForm set up by stockParams, adding the Receive, Write Off, Journal
 * and List buttons. Receive and Write Off act on the lot the boxes show: they ask a quantity
 * (Write Off also a reason), change the lot through a StockStore on the window's database, read
 * the row again to show it and report the new quantity. Journal opens a JournalWindow for the lot,
 * using a copy of the connection factory. Each of the three first needs a shown lot, and lotShown
 * tells the clerk when there is none.
 */
#include "records/StockWindow.h"

#include "core/NumberRules.h"
#include "data/StockStore.h"
#include "records/JournalWindow.h"
#include "ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Box 5 (zero-based) gets today's date on Add, and the boxes stay open after Add's checks. No
// editableBoxes means no Edit button. The delete button's name must match the one the constructor
// looks up.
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

// The base is built before the members, so it gets its copy of connections before the move into
// m_journalConnections empties the parameter.
StockWindow::StockWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent)
    : RecordForm(stockParams(), dialogs, connections, parent),
      m_journalConnections(std::move(connections)) {
    connect(button(QStringLiteral("cmddelete")), &QPushButton::clicked, this,
            &StockWindow::cmddelete_Click);
    connect(addButton(QStringLiteral("cmdreceive"), QStringLiteral("Receive")),
            &QPushButton::clicked, this, &StockWindow::cmdreceive_Click);
    connect(addButton(QStringLiteral("cmdwriteoff"), QStringLiteral("Write Off")),
            &QPushButton::clicked, this, &StockWindow::cmdwriteoff_Click);
    connect(addButton(QStringLiteral("cmdjournal"), QStringLiteral("Journal")),
            &QPushButton::clicked, this, [this] { cmdjournal_Click(); });
    // The List button goes last, after the three added here, as RecordForm requires.
    addListButton();

    // The grid puts boxes 0 and 1 side by side. Boxes 2 and 3 each span columns 1 to 4. Box 4 sits
    // beside the date box 5, and the date hint goes beneath box 5.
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

    QList<QWidget*> order;
    for (int i = 0; i < boxCount(); ++i)
        order << box(i);
    order << buttonsLeftToRight();
    setFocusOrder(order);
}

// Whichever of these the clerk picks is passed to writeOff unchanged.
QStringList StockWindow::writeOffReasons() {
    return {QStringLiteral("died"), QStringLiteral("damaged"), QStringLiteral("miscounted")};
}

// `action` names the button in the message, for example "then press Receive."
std::optional<std::int16_t> StockWindow::lotShown(const QString& action) {
    const auto lot = shownKey();
    if (!lot)
        inform(QStringLiteral("No lot is shown. Show the lot with First, Last, Next, Prev or "
                              "Search, then press %1.")
                   .arg(action));
    return lot;
}

// The lot fills %1 of the prompt: lot 12 gives "How many plants were delivered into Stock ID 12?"
// Cancel returns nullopt silently. Text that is not a whole number, or is outside 1 to MostInLot
// (so 0 too), gets a warning and returns nullopt.
std::optional<std::int64_t> StockWindow::askQuantity(std::int16_t lot, const QString& prompt,
                                                     const QString& title) {
    const auto typed = dialogs().input(this, prompt.arg(lot), title);
    if (!typed)
        return std::nullopt;
    const auto n = NumberRules::parseWhole(*typed, 1, StockStore::MostInLot);
    if (!n.ok()) {
        dialogs().warning(this, QStringLiteral("The quantity must be a whole number from 1 to %1. "
                                               "Nothing was changed.")
                                    .arg(StockStore::MostInLot));
        return std::nullopt;
    }
    return n.value;
}

void StockWindow::cmdreceive_Click() {
    guarded([this] {
        const auto lot = lotShown(QStringLiteral("Receive"));
        if (!lot)
            return;
        const auto quantity =
            askQuantity(*lot, QStringLiteral("How many plants were delivered into Stock ID %1?"),
                        QStringLiteral("RECEIVE"));
        if (!quantity)
            return;
        // An Invalid DbError is the store refusing the change: it is shown as a warning. Any other
        // kind is rethrown for guarded to report.
        try {
            const StockStore::Lot now = StockStore(database()).receive(*lot, *quantity);
            // The row is read again so the boxes show the quantity now stored. If the lot is gone,
            // find gives no row and the boxes are emptied.
            showRow(store().find(*lot));
            inform(QStringLiteral("Received %1 into Stock ID %2: it now holds %3.")
                       .arg(*quantity)
                       .arg(*lot)
                       .arg(now.quantity));
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Invalid)
                throw;
            dialogs().warning(this, e.message());
        }
    });
}

void StockWindow::cmdwriteoff_Click() {
    guarded([this] {
        const auto lot = lotShown(QStringLiteral("Write Off"));
        if (!lot)
            return;
        const auto quantity =
            askQuantity(*lot, QStringLiteral("How many plants of Stock ID %1 are written off?"),
                        QStringLiteral("WRITE OFF"));
        if (!quantity)
            return;
        const auto reason = dialogs().choice(this, QStringLiteral("Why are they written off?"),
                                             writeOffReasons(), QStringLiteral("WRITE OFF"));
        // Cancelling the reason abandons the write off before anything is stored.
        if (!reason)
            return;
        try {
            const StockStore::Lot now = StockStore(database()).writeOff(*lot, *quantity, *reason);
            showRow(store().find(*lot));
            inform(QStringLiteral("Wrote off %1 of Stock ID %2 (%3): it now holds %4.")
                       .arg(*quantity)
                       .arg(*lot)
                       .arg(*reason)
                       .arg(now.quantity));
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Invalid)
                throw;
            dialogs().warning(this, e.message());
        }
    });
}

// Only the lookup runs inside guarded. A failed or empty read leaves found false, and no journal
// opens.
JournalWindow* StockWindow::cmdjournal_Click() {
    const auto lot = lotShown(QStringLiteral("Journal"));
    if (!lot)
        return nullptr;
    int plant = 0;
    bool found = false;
    guarded([&] {
        if (const auto row = store().find(*lot)) {
            // Column 1 of the lot's row is read as the plant number handed to the journal.
            plant = (*row)[1].toInt();
            found = true;
        }
    });
    if (!found) {
        inform(QStringLiteral("Record Not Found."));
        return nullptr;
    }
    // The journal is a child of this window and is deleted when it closes.
    auto* journal = new JournalWindow(dialogs(), m_journalConnections, *lot, plant, this);
    journal->setAttribute(Qt::WA_DeleteOnClose);
    journal->show();
    return journal;
}
