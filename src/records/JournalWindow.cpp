/*
 * Lists stock movements for one lot, or for every lot of its plant, a page of PageRows at a time.
 * The constructor builds a heading, two choices, a read-only eight-column table and the paging
 * buttons, then loads the newest page. Each button builds a request from base() and bounds it by
 * the id of the first or last row shown; load reads that page and redraws from m_rows. After each
 * read, load asks for one row on either side of the page to decide whether Older and Newer stay
 * enabled. The database is opened on first use and dropped after a DbError, so the next read opens
 * it again.
 */
#include "records/JournalWindow.h"

#include "data/DbError.h"
#include "ui/Dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using StockJournal::Movement;

JournalWindow::JournalWindow(Dialogs& dialogs, ConnectionFactory connections, int lot, int plant,
                             QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_connect(std::move(connections)), m_lot(lot),
      m_plant(plant) {
    setObjectName(QStringLiteral("journalfrm"));
    setWindowTitle(QStringLiteral("Stock Journal"));
    resize(980, 560);

    m_heading = new QLabel(this);
    // Not the record windows' heading name: their white-on-picture style would hide it here.
    m_heading->setObjectName(QStringLiteral("lblJournalHeading"));
    QFont big = m_heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_heading->setFont(big);

    m_lotChoice = new QRadioButton(QStringLiteral("This lot (Stock ID %1)").arg(lot), this);
    m_lotChoice->setObjectName(QStringLiteral("optlot"));
    m_plantChoice = new QRadioButton(QStringLiteral("Every lot of Plant ID %1").arg(plant), this);
    m_plantChoice->setObjectName(QStringLiteral("optplant"));
    m_lotChoice->setChecked(true);
    // The two radio buttons share a parent and exclude each other, so the plant button's toggled
    // signal fires with true or false for either choice, and one connection covers both.
    connect(m_plantChoice, &QRadioButton::toggled, this, &JournalWindow::showPlant);

    m_table = new QTableWidget(0, 8, this);
    m_table->setObjectName(QStringLiteral("grdjournal"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("When"), QStringLiteral("Stock ID"),
                                        QStringLiteral("Plant ID"), QStringLiteral("Change"),
                                        QStringLiteral("Kind"), QStringLiteral("Bill"),
                                        QStringLiteral("Reason"), QStringLiteral("Account")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setAccessibleName(QStringLiteral("Movements, newest first"));

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFixedSize(96, 32);
        return b;
    };
    m_newest = makeButton(QStringLiteral("cmdnewest"), QStringLiteral("Newest"));
    m_newer = makeButton(QStringLiteral("cmdnewer"), QStringLiteral("<- Newer"));
    m_older = makeButton(QStringLiteral("cmdolder"), QStringLiteral("Older ->"));
    auto* close = makeButton(QStringLiteral("cmdclose"), QStringLiteral("Close"));
    connect(m_newest, &QPushButton::clicked, this, &JournalWindow::cmdnewest_Click);
    connect(m_newer, &QPushButton::clicked, this, &JournalWindow::cmdnewer_Click);
    connect(m_older, &QPushButton::clicked, this, &JournalWindow::cmdolder_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_lotChoice);
    choices->addWidget(m_plantChoice);
    choices->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_newest);
    buttons->addWidget(m_newer);
    buttons->addWidget(m_older);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_heading);
    page->addLayout(choices);
    page->addWidget(m_table, 1);
    page->addLayout(buttons);

    // Loads the first page before the dialog is shown; the buttons it enables or disables must
    // already exist.
    cmdnewest_Click();
}

JournalWindow::~JournalWindow() = default;

Database& JournalWindow::database() {
    // m_db is empty at first and again after load resets it on a DbError.
    if (!m_db)
        m_db = m_connect();
    return *m_db;
}

StockJournal::Page JournalWindow::base() const {
    StockJournal::Page p;
    p.ofPlant = m_ofPlant;
    // One id field serves both choices: the plant's id when m_ofPlant is set, else the lot's.
    p.id = m_ofPlant ? m_plant : m_lot;
    p.count = PageRows;
    return p;
}

bool JournalWindow::any(StockJournal::Page which) {
    // Only one row is asked for, because the answer needed is whether any movement lies past the
    // bound at all.
    which.count = 1;
    return !StockJournal::page(database(), which).isEmpty();
}

void JournalWindow::showPlant(bool plant) {
    m_ofPlant = plant;
    // From the toggle the buttons already match, so nothing is set; a direct call checks the
    // matching choice.
    if (m_plantChoice->isChecked() != plant)
        m_plantChoice->setChecked(plant);
    if (m_lotChoice->isChecked() == plant)
        m_lotChoice->setChecked(!plant);
    m_rows.clear();
    cmdnewest_Click();
}

void JournalWindow::cmdnewest_Click() {
    m_rows.clear();
    load(base());
}

void JournalWindow::cmdnewer_Click() {
    // With no rows shown there is no id to page from.
    if (m_rows.isEmpty())
        return;
    StockJournal::Page p = base();
    // The top row is the newest shown, so its id bounds the newer page.
    p.newerThan = m_rows.constFirst().id;
    load(p);
}

void JournalWindow::cmdolder_Click() {
    if (m_rows.isEmpty())
        return;
    StockJournal::Page p = base();
    // The bottom row is the oldest shown, so its id bounds the older page.
    p.olderThan = m_rows.constLast().id;
    load(p);
}

void JournalWindow::load(const StockJournal::Page& which) {
    try {
        const QList<Movement> rows = StockJournal::page(database(), which);
        // An empty bounded page keeps the rows already shown. For example, pressing Older on the
        // last page returns nothing, and that page stays. An unbounded request (Newest) or an
        // empty window always takes the result, even when it is empty.
        if (!rows.isEmpty() || m_rows.isEmpty() || (!which.olderThan && !which.newerThan))
            m_rows = rows;
        bool older = false;
        bool newer = false;
        if (!m_rows.isEmpty()) {
            // Each probe uses the same plant-or-lot base as the page. The olderThan bound is reset
            // before newerThan is set, so each probe carries only one bound.
            StockJournal::Page p = base();
            p.olderThan = m_rows.constLast().id;
            older = any(p);
            p.olderThan.reset();
            p.newerThan = m_rows.constFirst().id;
            newer = any(p);
        }
        m_older->setEnabled(older);
        m_newer->setEnabled(newer);
    } catch (const DbError& e) {
        // The buttons keep their last state, and the table below is redrawn from the rows held
        // before the failure.
        m_db.reset();
        m_dialogs.error(this, e.message());
    }
    // The heading and table are rebuilt even after an error, from whatever m_rows now holds.
    m_heading->setText(m_ofPlant ? QStringLiteral("MOVEMENTS OF PLANT ID %1").arg(m_plant)
                                 : QStringLiteral("MOVEMENTS OF STOCK ID %1").arg(m_lot));
    m_table->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const Movement& m = m_rows[r];
        const QStringList cells{m.at,
                                QString::number(m.lot),
                                QString::number(m.plant),
                                (m.change > 0 ? QStringLiteral("+") : QString()) +
                                    QString::number(m.change),
                                StockJournal::shownName(m.kind),
                                m.bill ? QString::number(*m.bill) : QString(),
                                m.reason,
                                m.account};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The three numeric columns (Stock ID, Plant ID, Change) are right-aligned.
            if (c >= 1 && c <= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
}
