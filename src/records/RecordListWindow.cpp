/*
 * Builds a dialog that lists one table's records: a Find box above a read-only table with
 * single-row selection, then a note and the Show and Close buttons. Text typed in Find goes to
 * filterTyped, which refilters the model, makes the first row current and updates the note. A
 * header click goes to sortAsked, which either sorts the model or puts the indicator back. Enter
 * in Find, the Show button or activating a row all lead to showRow, which emits chosen with the
 * model's key for that row. One event filter lets the arrows reach the table from Find, and lets
 * typing reach Find from the table.
 */
#include "records/RecordListWindow.h"

#include "data/DbError.h"
#include "ui/Dialogs.h"
#include "ui/GridTableView.h"
#include "ui/PlainTextDelegate.h"
#include "ui/RecordListModel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using Kind = ColumnDef::Kind;

// The list gets its own Database from the factory, and the model reads through it.
RecordListWindow::RecordListWindow(Dialogs& dialogs, const ConnectionFactory& connections,
                                   const TableDef& def, const QString& record, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_db(connections()) {
    // For example, a table named "stock" gives the name "stocklistfrm".
    setObjectName(def.table + QStringLiteral("listfrm"));
    setWindowTitle(record + QStringLiteral(" List"));
    resize(920, 580);

    auto* findLabel = new QLabel(QStringLiteral("Find :"), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("txtfind"));
    m_filter->setPlaceholderText(QStringLiteral("Any word of the name, or its start"));
    m_filter->setAccessibleName(QStringLiteral("Find by name"));
    m_filter->setClearButtonEnabled(true);
    findLabel->setBuddy(m_filter);

    m_model = new RecordListModel(*m_db, def, this);
    // A list that cannot be read opens not at all; the caller says why.
    if (!m_model->problem().isEmpty())
        throw DbError(m_model->problem());
    m_table = new GridTableView(this);
    m_table->setObjectName(QStringLiteral("grdlist"));
    m_table->setModel(m_model);
    // A page scrolled repaints a screenful of cells: the cheaper painter of
    // the same look.
    PlainTextDelegate::paintCellsOf(m_table);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->setAccessibleName(record + QStringLiteral(" records"));
    m_table->verticalHeader()->setVisible(false);
    // Every row as high as the others: the view never measures a row's text.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Only a table with a picture column gets icon-sized rows: each row is 4 pixels taller than
    // the picture, and the picture's column is 28 pixels wider than it.
    if (m_model->pictureColumn() >= 0) {
        m_table->setIconSize(QSize(RecordListModel::PictureSide, RecordListModel::PictureSide));
        m_table->verticalHeader()->setDefaultSectionSize(RecordListModel::PictureSide + 4);
    }
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    // Column widths follow each column's kind in the table definition, looked up through
    // tableColumn(c): 170 for Text and 96 for the others. The picture column is sized first and
    // skipped before that lookup.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (c == m_model->pictureColumn()) {
            m_table->setColumnWidth(c, RecordListModel::PictureSide + 28);
            continue;
        }
        const Kind kind = def.columns.at(m_model->tableColumn(c)).kind;
        m_table->setColumnWidth(c, kind == Kind::Text ? 170 : 96);
    }
    connect(header, &QHeaderView::sortIndicatorChanged, this, &RecordListWindow::sortAsked);
    connect(m_table, &QTableView::activated, this, &RecordListWindow::showRow);
    connect(m_filter, &QLineEdit::textChanged, this, &RecordListWindow::filterTyped);
    // Enter in Find shows the current row, as the Show button does.
    connect(m_filter, &QLineEdit::returnPressed, this, &RecordListWindow::cmdshow_Click);
    // A read the model reports as failed is shown as an error over this window; the list stays
    // open.
    connect(m_model, &RecordListModel::failed, this,
            [this](const QString& message) { m_dialogs.error(this, message); });

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblnote"));

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Enter belongs to the list: it shows the row, never presses a button.
        b->setAutoDefault(false);
        b->setFixedSize(96, 32);
        return b;
    };
    auto* show = makeButton(QStringLiteral("cmdshow"), QStringLiteral("Show"));
    auto* close = makeButton(QStringLiteral("cmdclose"), QStringLiteral("Close"));
    connect(show, &QPushButton::clicked, this, &RecordListWindow::cmdshow_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* find = new QHBoxLayout;
    find->addWidget(findLabel);
    find->addWidget(m_filter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_note, 1);
    buttons->addWidget(show);
    buttons->addWidget(close);
    auto* page = new QVBoxLayout(this);
    page->addLayout(find);
    page->addWidget(m_table, 1);
    page->addLayout(buttons);

    // Tab goes from Find to the table, then Show, then Close.
    setTabOrder(m_filter, m_table);
    setTabOrder(m_table, show);
    setTabOrder(show, close);
    // The clerk opens a list to find someone: typing goes to Find at once, and
    // the arrows still walk the list (see eventFilter).
    m_filter->setFocus();
    // Both filters route key presses through eventFilter before the widget itself sees them.
    m_filter->installEventFilter(this);
    m_table->installEventFilter(this);
    // The first row is made current so that Show and Enter have a row at once.
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, 0));
}

// Deleting the model also takes it out of the dialog's children, so the QDialog base does not
// delete it again. The m_db member is released after this body and before the base destroys the
// remaining widgets.
RecordListWindow::~RecordListWindow() {
    // The model reads through the connection: it goes first.
    delete m_model;
    m_model = nullptr;
}

// Only key presses are rerouted; every other event goes on to QDialog.
bool RecordListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_filter) {
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The rows move under the text being typed.
            QCoreApplication::sendEvent(m_table, event);
            return true;
        default:
            break;
        }
    } else if (watched == m_table) {
        // A key held with Ctrl, Alt or Meta counts as a shortcut, not typing, so it stays with the
        // table. Typing is printable text other than a single space, or Backspace. For example,
        // "m" pressed on the table moves focus to Find and appends "m", and textChanged then
        // refilters. A space stays with the table.
        const Qt::KeyboardModifiers chords =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        const QString text = key->text();
        const bool typing = !(key->modifiers() & chords) &&
                            ((!text.isEmpty() && text.at(0).isPrint() && text != u" ") ||
                             key->key() == Qt::Key_Backspace);
        if (typing) {
            // Letters typed on the rows refine the filter instead of
            // jumping among the few rows read so far.
            m_filter->setFocus();
            QCoreApplication::sendEvent(m_filter, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only the row of the index matters: any cell of a row gives that row's key.
void RecordListWindow::showRow(const QModelIndex& index) {
    if (!index.isValid())
        return;
    emit chosen(m_model->keyAt(index.row()));
}

// With no current row, the first row is made current and shown. An empty list passes an invalid
// index, so nothing is emitted.
void RecordListWindow::cmdshow_Click() {
    QModelIndex current = m_table->currentIndex();
    if (!current.isValid() && m_model->rowCount() > 0) {
        current = m_model->index(0, 0);
        m_table->setCurrentIndex(current);
    }
    showRow(current);
}

// Every keystroke refilters. The first match becomes current so that Enter shows it.
void RecordListWindow::filterTyped(const QString& text) {
    m_model->setFilter(text);
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, 0));
    updateNote();
}

// A column the model refuses leaves the order unchanged and names that column's header in the
// note.
void RecordListWindow::sortAsked(int column, Qt::SortOrder order) {
    if (!m_model->isSortable(column)) {
        // Shown as it is sorted: the indicator goes back.
        QHeaderView* header = m_table->horizontalHeader();
        // Blocking the header stops the restored indicator from calling sortAsked again.
        const QSignalBlocker block(header);
        header->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
        m_note->setText(QStringLiteral("The list cannot be sorted by %1.")
                            .arg(m_model->headerData(column, Qt::Horizontal).toString()));
        return;
    }
    m_model->sort(column, order);
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, 0));
    updateNote();
}

// The note has three cases. A list ordered by match hides the sort indicator and gives the advice.
// No rows under a non-blank filter names the trimmed filter; for example "  fern " gives No record
// matches "fern". Otherwise the note is cleared, even for an empty table with a blank filter.
void RecordListWindow::updateNote() {
    // Many matches come best first: no column's order to show.
    QHeaderView* header = m_table->horizontalHeader();
    header->setSortIndicatorShown(!m_model->listedByMatch());
    if (m_model->listedByMatch())
        m_note->setText(QStringLiteral("Many records match: the best matches come first. Type "
                                       "more of the name to sort them by a column."));
    else if (m_model->rowCount() == 0 && !m_model->filter().trimmed().isEmpty())
        m_note->setText(
            QStringLiteral("No record matches \"%1\".").arg(m_model->filter().trimmed()));
    else
        m_note->clear();
}
