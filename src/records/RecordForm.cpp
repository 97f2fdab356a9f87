#include "records/RecordForm.h"

#include "core/DateText.h"
#include "core/NumberRules.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "records/RecordField.h"
#include "records/RecordListWindow.h"
#include "ui/Artwork.h"
#include "ui/Dialogs.h"
#include "ui/IdPrompt.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {

const QString AddCaption = QStringLiteral("Add");
const QString EditCaption = QStringLiteral("Edit");
const QString SaveCaption = QStringLiteral("Save");

// Scoped to the window's own panels: message and input boxes opened over the
// window are its children and must keep the standard look. The boxes draw
// their own panels (RecordField); their transparent border keeps the text
// where the panel's border and padding put it.
const char* const Style = R"(
#Frame1, #Frame2 { background-color: black; border: 1px solid #3c5a41; border-radius: 6px; }
#lblheading { color: white; font-size: 30pt; font-weight: bold; letter-spacing: 2px; }
#Frame1 QLabel { color: white; font-weight: bold; }
#Frame1 QLabel[hint="true"] { color: #b9c9b6; font-weight: normal; font-size: 8pt; }
#Frame1 QLineEdit { background-color: black; background-clip: content; color: white;
                    font-weight: bold; border: 1px solid transparent; padding: 3px 5px;
                    selection-background-color: #3b6e45; }
#Frame1 QLineEdit:disabled { color: #dcdcdc; }
)";

} // namespace

RecordForm::RecordForm(RecordFormParams params, Dialogs& dialogs, ConnectionFactory connections,
                       QWidget* parent)
    : ChildWindow(parent), m_params(std::move(params)), m_dialogs(dialogs),
      m_connect(std::move(connections)) {
    setObjectName(m_params.objectName);
    setWindowTitle(m_params.title);
    setStyleSheet(QLatin1String(Style));

    auto* heading = new QLabel(m_params.heading, this);
    heading->setObjectName(QStringLiteral("lblheading"));
    heading->setAlignment(Qt::AlignCenter);

    m_fieldPanel = new QFrame(this);
    m_fieldPanel->setObjectName(QStringLiteral("Frame1"));
    m_buttonPanel = new QFrame(this);
    m_buttonPanel->setObjectName(QStringLiteral("Frame2"));

    for (int i = 0; i < m_params.table->boxCount; ++i) {
        auto* box = new RecordField(m_fieldPanel);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        // What a screen reader announces: the caption of the box's label.
        box->setAccessibleName(m_params.table->columns.at(i).label);
        // A box never cuts what is pasted into it (Qt's default cut at 32767
        // characters went unnoticed): a text too long is refused by name.
        box->setMaxLength(std::numeric_limits<int>::max());
        m_boxes << box;
    }

    auto* rows = new QVBoxLayout(m_buttonPanel);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(8);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(8);
    rows->addLayout(m_buttonRow);
    connect(addButton(QStringLiteral("cmdfirst"), QStringLiteral("First")), &QPushButton::clicked,
            this, &RecordForm::cmdfirst_Click);
    connect(addButton(QStringLiteral("cmdlast"), QStringLiteral("Last")), &QPushButton::clicked,
            this, &RecordForm::cmdlast_Click);
    connect(addButton(QStringLiteral("cmdprev"), QStringLiteral("<- Prev")), &QPushButton::clicked,
            this, &RecordForm::cmdprev_Click);
    connect(addButton(QStringLiteral("cmdnext"), QStringLiteral("Next ->")), &QPushButton::clicked,
            this, &RecordForm::cmdnext_Click);
    // A gap sets the moving buttons apart from those that change the table.
    m_buttonRow->addSpacing(28);
    if (!m_params.editableBoxes.isEmpty()) {
        m_cmdedit = addButton(QStringLiteral("cmdedit"), EditCaption);
        connect(m_cmdedit, &QPushButton::clicked, this, &RecordForm::cmdedit_Click);
    }
    connect(addButton(QStringLiteral("cmdSearch"), QStringLiteral("Search")), &QPushButton::clicked,
            this, &RecordForm::cmdSearch_Click);
    m_cmdadd = addButton(QStringLiteral("cmdadd"), AddCaption);
    connect(m_cmdadd, &QPushButton::clicked, this, &RecordForm::cmdadd_Click);
    // Each window connects this one to its own cmddel_Click / cmddelete_Click.
    addButton(m_params.deleteButtonName, QStringLiteral("Delete"));
    m_ownButtonsDone = true;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(32, 24, 32, 24);
    page->setSpacing(18);
    page->addWidget(heading);
    page->addSpacing(6);
    page->addWidget(m_fieldPanel, 0, Qt::AlignHCenter);
    page->addWidget(m_buttonPanel, 0, Qt::AlignHCenter);
    page->addStretch(1);

    QList<QWidget*> order(m_boxes.begin(), m_boxes.end());
    order << buttonsLeftToRight();
    setFocusOrder(order);
}

RecordForm::~RecordForm() = default;

QPushButton* RecordForm::addButton(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, m_buttonPanel);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setFixedSize(96, 32);
    // The window's own buttons fill the first row; those a window adds go in
    // a second row under it, ending where it ends, so the frame keeps its
    // width on a small screen.
    if (m_ownButtonsDone && !m_extraRow) {
        m_extraRow = new QHBoxLayout;
        m_extraRow->setSpacing(8);
        m_extraRow->addStretch(1);
        static_cast<QVBoxLayout*>(m_buttonPanel->layout())->addLayout(m_extraRow);
    }
    (m_extraRow ? m_extraRow : m_buttonRow)->addWidget(b);
    m_buttons << b;
    return b;
}

QPushButton* RecordForm::addListButton() {
    QPushButton* list = addButton(QStringLiteral("cmdlist"), QStringLiteral("List"));
    connect(list, &QPushButton::clicked, this, [this] { cmdlist_Click(); });
    return list;
}

QPushButton* RecordForm::button(const QString& objectName) const {
    for (QPushButton* b : m_buttons)
        if (b->objectName() == objectName)
            return b;
    return nullptr;
}

QList<QWidget*> RecordForm::buttonsLeftToRight() const {
    return QList<QWidget*>(m_buttons.begin(), m_buttons.end());
}

QLabel* RecordForm::labelFor(int box) {
    auto* label =
        new QLabel(m_params.table->columns.at(box).label + QStringLiteral(" :"), m_fieldPanel);
    label->setObjectName(QStringLiteral("Label%1").arg(box + 1));
    label->setBuddy(m_boxes.at(box));
    return label;
}

QLabel* RecordForm::dateHint(const QString& objectName) {
    auto* hint = new QLabel(QStringLiteral("Date Format : (dd-mm-yyyy)"), m_fieldPanel);
    hint->setObjectName(objectName);
    hint->setProperty("hint", true);
    return hint;
}

void RecordForm::setFocusOrder(const QList<QWidget*>& widgets) {
    for (int i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void RecordForm::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    Artwork::paint(p, this, &Artwork::recordBackground, event->rect());
}

// ---- Connection -----------------------------------------------------------

RecordStore& RecordForm::store() {
    // Opened on first use, and again after an engine failure, so the window
    // recovers once the fault (a locked or missing file) is gone.
    if (!m_store) {
        m_db = m_connect();
        m_store = std::make_unique<RecordStore>(*m_db, *m_params.table);
    }
    return *m_store;
}

IdPrompt::Finder RecordForm::finder() {
    const TableDef& t = *m_params.table;
    const auto of = t.table == TableDef::cust().table    ? FindIndex::Of::Customers
                    : t.table == TableDef::plant().table ? FindIndex::Of::Plants
                    : t.table == TableDef::stock().table ? FindIndex::Of::Lots
                                                         : FindIndex::Of::Employees;
    return IdPrompt::finder(
        [this]() -> Database& {
            store();
            return *m_db;
        },
        of);
}

Database& RecordForm::database() {
    store();
    return *m_db;
}

void RecordForm::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::Engine) {
            m_store.reset();
            m_db.reset();
        }
        m_dialogs.error(this, e.message());
    }
}

void RecordForm::inform(const QString& text) {
    m_dialogs.information(this, text);
}

QString RecordForm::changedElsewhere() const {
    return QStringLiteral("Another till changed this record after it was shown here.");
}

QString RecordForm::keyLabel() const {
    return m_params.table->columns.front().label;
}

std::int16_t RecordForm::keyOf(const Row& row) {
    return std::int16_t(row.front().toShort());
}

// ---- Showing --------------------------------------------------------------

void RecordForm::showRow(const std::optional<Row>& row) {
    QStringList shown;
    shown.reserve(m_boxes.size());
    for (int i = 0; i < m_boxes.size(); ++i) {
        QString text = row ? row->value(i) : QString();
        QLineEdit* box = m_boxes[i];
        // An unchanged box is neither laid out nor repainted again.
        if (box->text() != text)
            box->setText(text);
        shown << std::move(text);
    }
    if (row)
        m_shown = keyOf(*row);
    else
        m_shown.reset();
    m_shownRow = row;
    m_shownTexts = std::move(shown);
}

void RecordForm::shownAgain() {
    if (m_mode != Mode::Browsing || !m_shown || boxTexts() != m_shownTexts)
        return;
    // A row deleted meanwhile leaves the boxes empty.
    guarded([this] { showRow(store().find(*m_shown)); });
}

void RecordForm::moveTo(const std::optional<Row>& row) {
    if (row)
        m_position = keyOf(*row);
    else
        m_position.reset();
    showRow(row);
}

std::optional<RecordStore::Row> RecordForm::rowAtPosition() {
    if (!m_position)
        return std::nullopt;
    return store().find(*m_position);
}

// After Add or Delete the position is the first row; the caller decides
// whether it is shown.
std::optional<RecordStore::Row> RecordForm::restartBrowsing() {
    m_shown.reset();
    m_shownRow.reset();
    auto first = store().first();
    if (first)
        m_position = keyOf(*first);
    else
        m_position.reset();
    return first;
}

void RecordForm::clearBoxes() {
    for (QLineEdit* box : m_boxes)
        box->setText(QString());
    m_shown.reset();
    m_shownRow.reset();
}

void RecordForm::setAllBoxesEnabled(bool enabled) {
    for (QLineEdit* box : m_boxes)
        box->setEnabled(enabled);
}

QStringList RecordForm::boxTexts() const {
    QStringList texts;
    for (const QLineEdit* box : m_boxes)
        texts << box->text();
    return texts;
}

QStringList RecordForm::unsavedWork() const {
    // "Customer ID" names the record: "Customer".
    QString record = keyLabel();
    record.chop(3);
    QStringList what;
    if (m_mode.testFlag(Mode::Adding))
        what << QStringLiteral("a new %1 record that has not been added").arg(record);
    if (m_mode.testFlag(Mode::Editing))
        what << (m_shown ? QStringLiteral("changes to %1 %2 that have not been saved")
                               .arg(record)
                               .arg(*m_shown)
                         : QStringLiteral("changes to a %1 record that have not been saved")
                               .arg(record));
    return what;
}

bool RecordForm::mayClose() {
    return mayDiscard(m_dialogs, this, unsavedWork());
}

// ---- Handlers -------------------------------------------------------------

void RecordForm::Form_Load() {
    guarded([this] { moveTo(store().first()); });
}

void RecordForm::cmdfirst_Click() {
    guarded([this] { moveTo(store().first()); });
}

void RecordForm::cmdlast_Click() {
    guarded([this] { moveTo(store().last()); });
}

void RecordForm::cmdnext_Click() {
    guarded([this] {
        auto row = m_position ? store().after(*m_position) : store().first();
        // Past the end the last row is shown again.
        if (!row)
            row = store().last();
        moveTo(row);
    });
}

void RecordForm::cmdprev_Click() {
    guarded([this] {
        std::optional<Row> row;
        if (m_position)
            row = store().before(*m_position);
        // Before the start the first row is shown again.
        if (!row)
            row = store().first();
        moveTo(row);
    });
}

// A pending change shows as "Save" on the button that will save it.
void RecordForm::setMode(Mode mode, bool on) {
    m_mode.setFlag(mode, on);
    m_cmdadd->setText(m_mode.testFlag(Mode::Adding) ? SaveCaption : AddCaption);
    if (m_cmdedit)
        m_cmdedit->setText(m_mode.testFlag(Mode::Editing) ? SaveCaption : EditCaption);
}

void RecordForm::cmdadd_Click() {
    if (!m_mode.testFlag(Mode::Adding)) {
        for (int i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setText(i == m_params.dateBox ? DateText::today() : QStringLiteral(" "));
        setAllBoxesEnabled(true);
        m_shown.reset();
        m_shownRow.reset();
        setMode(Mode::Adding, true);
        return;
    }
    guarded([this] { saveNewRecord(); });
    setMode(Mode::Adding, false);
}

void RecordForm::saveNewRecord() {
    Row texts = boxTexts();
    for (const QString& text : texts) {
        if (text.isEmpty()) {
            inform(QStringLiteral("Fill all Fields"));
            return;
        }
    }
    // Numbers are checked before anything is looked up or stored; the boxes
    // keep their texts and stay open, as after "Fill all Fields".
    for (int i = 0; i < texts.size(); ++i) {
        const QString problem = store().problemWith(i, texts[i]);
        if (!problem.isEmpty()) {
            inform(problem);
            return;
        }
    }
    if (m_params.lockBoxesOnAdd)
        setAllBoxesEnabled(false);

    const auto key = std::int16_t(NumberRules::parseWhole16(texts.front()).value);
    if (store().exists(key)) {
        inform(QStringLiteral("Record Already Exits!"));
        return;
    }
    if (!m_dialogs.question(this, QStringLiteral("Are you sure to Add this record?"),
                            QStringLiteral("ADD")))
        return;
    completeNewRow(texts);
    // Another till may have added the id since it was looked up.
    if (!store().insert(texts)) {
        inform(QStringLiteral("Record Already Exits!"));
        return;
    }
    inform(QStringLiteral("New Record Added!"));
    clearBoxes();
    restartBrowsing();
}

void RecordForm::cmdedit_Click() {
    if (!m_cmdedit)
        return;
    if (!m_mode.testFlag(Mode::Editing)) {
        enableEditableBoxesOnly();
        setMode(Mode::Editing, true);
        return;
    }
    enableAllBoxes();
    setMode(Mode::Editing, false);
    guarded([this] { saveChanges(); });
}

void RecordForm::saveChanges() {
    // The boxes must show a stored row, else the texts would land in another one.
    if (m_mode.testFlag(Mode::Adding)) {
        inform(QStringLiteral("Changes not saved: the boxes hold a new record that has not been "
                              "added yet. Finish it with the Save button of Add first."));
        return;
    }
    if (!m_shown) {
        inform(QStringLiteral("Changes not saved: no record is shown. Show the record to change "
                              "with First, Last, Next, Prev or Search, then press Edit."));
        return;
    }
    const Row texts = boxTexts();
    for (int i : m_params.editableBoxes) {
        const QString problem = store().problemWith(i, texts[i]);
        if (!problem.isEmpty()) {
            // The edit is over: the boxes show the record as it stands, not a
            // value the shop does not have.
            showRow(m_shownRow);
            inform(problem + QStringLiteral(" Changes not saved."));
            return;
        }
    }
    using Outcome = RecordStore::Guarded::Outcome;
    const auto written =
        store().updateIfUnchanged(*m_shown, m_params.editableBoxes, texts, *m_shownRow);
    if (written.outcome == Outcome::Missing) {
        inform(QStringLiteral("Changes not saved: the record with %1 %2 no longer exists.")
                   .arg(keyLabel())
                   .arg(*m_shown));
        return;
    }
    if (written.outcome == Outcome::Changed) {
        showRow(written.current);
        inform(changedElsewhere() + QStringLiteral(" Changes not saved: the boxes now show the "
                                                   "record as it is stored; make the changes "
                                                   "again if they are still wanted."));
        return;
    }
    m_shownRow = written.current;
    m_shownTexts = boxTexts();
    inform(QStringLiteral("Changes Saved!"));
}

void RecordForm::enableEditableBoxesOnly() {
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setEnabled(m_params.editableBoxes.contains(i));
}

void RecordForm::enableAllBoxes() {
    setAllBoxesEnabled(true);
}

void RecordForm::deleteRecord() {
    guarded([this] {
        // Read as every typed id is: 12.5 is 12, 13.5 is 14, letters or nothing 0.
        const auto key = NumberRules::toInt16(NumberRules::leadingNumber(m_boxes.front()->text()));
        if (!key) {
            inform(QStringLiteral("%1 must lie from -32768 to 32767. Nothing was deleted.")
                       .arg(keyLabel()));
            return;
        }
        if (!m_dialogs.question(this, QStringLiteral("Are you sure to Delete this record?"),
                                QStringLiteral("DELETE")))
            return;
        // The row the boxes show is deleted only as it was shown; an id typed
        // into the box names a row the window never showed.
        bool removed = false;
        if (m_shown == *key && m_shownRow) {
            const auto written = store().removeIfUnchanged(*key, *m_shownRow);
            if (written.outcome == RecordStore::Guarded::Outcome::Changed) {
                showRow(written.current);
                inform(changedElsewhere() + QStringLiteral(" Nothing was deleted: the boxes now "
                                                           "show the record as it is stored."));
                return;
            }
            removed = written.outcome == RecordStore::Guarded::Outcome::Done;
        } else {
            removed = store().remove(*key);
        }
        inform(removed ? QStringLiteral("Record Deleted") : QStringLiteral("Record Not Found."));
        clearBoxes();
        const auto first = restartBrowsing();
        if (m_params.showFirstAfterDelete)
            showRow(first);
    });
}

void RecordForm::cmdSearch_Click() {
    guarded([this] {
        const auto asked = IdPrompt::ask(m_dialogs, this, m_params.searchPrompt, finder());
        if (asked.dropped)
            return;
        if (asked.noMatch) {
            inform(QStringLiteral("Record Not Found."));
            return;
        }
        const QString answer = asked.typed.value_or(QString());
        // The browse position stays where it was; only the boxes change.
        const auto row = store().find(NumberRules::leadingNumber(answer));
        if (!row) {
            inform(QStringLiteral("Record Not Found."));
            return;
        }
        showRow(row);
    });
}

RecordListWindow* RecordForm::cmdlist_Click() {
    if (m_list) {
        m_list->raise();
        m_list->activateWindow();
        return m_list;
    }
    // "Customer ID" names the record: "Customer".
    QString record = keyLabel();
    record.chop(3);
    guarded([&] {
        m_list = new RecordListWindow(m_dialogs, m_connect, *m_params.table, record, this);
    });
    if (!m_list)
        return nullptr;
    m_list->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_list.data(), &RecordListWindow::chosen, this, &RecordForm::showListed);
    m_list->show();
    return m_list;
}

void RecordForm::showListed(std::int16_t key) {
    guarded([&] {
        const auto row = store().find(key);
        // Deleted at another till since the list read it.
        if (!row) {
            inform(QStringLiteral("Record Not Found."));
            return;
        }
        moveTo(row);
    });
}

QGridLayout* RecordForm::twoColumnGrid(int leftWidth, int rightWidth) {
    auto* grid = new QGridLayout(m_fieldPanel);
    grid->setContentsMargins(28, 22, 28, 22);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnMinimumWidth(1, leftWidth);
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnMinimumWidth(4, rightWidth);
    return grid;
}
