/*
 * Builds the reports window with four tabs: a day's takings, sales over a range (three
 * chart-and-table sub-tabs), export and import of records as CSV, and the reorder list. Each tab
 * reads the shop's database through a connection that connected() opens on first need and then
 * keeps in m_db. Every table is a ReportTable whose Cell function holds its data in a shared
 * pointer, so rows become text only when shown, printed or exported. currentReport() turns the
 * current tab into one ReportPage, which Print, Save PDF and Export CSV all use. CSV import takes
 * two steps: the file's bytes are planned and previewed, then planned again from the same bytes
 * before they are applied.
 */
#include "reports/ReportsWindow.h"

#include "charts/BarCharts.h"
#include "core/Clock.h"
#include "core/Csv.h"
#include "core/MoneyText.h"
#include "core/NumberRules.h"
#include "data/AppSettings.h"
#include "data/DbError.h"
#include "data/ReorderStore.h"
#include "data/TableCsv.h"
#include "reports/ChartModule.h"
#include "reports/ReportTable.h"
#include "ui/Dialogs.h"
#include "ui/IdPrompt.h"
#include "ui/SaveAs.h"
#include "ui/SelectableLabel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <memory>

namespace {

// A report's file is named after its title and range, words joined by dashes.
QString fileNameOf(const ReportPage& page) {
    // Example: the title "Takings per day" with an empty subtitle gives "Takings-per-day". Only
    // spaces are replaced, so any other character of the title or range stays in the name.
    QString name = page.title + (page.subtitle.isEmpty() ? QString() : u' ' + page.subtitle);
    return name.replace(QLatin1Char(' '), QLatin1Char('-'));
}

// A figure or a table changing on a page makes its page, and then the page's
// stack, ask the tab widget to lay itself out, and QTabWidget answers each
// such request by painting itself and every page whole. Where the tab bar
// wants no other size, nothing it places would move: the request is only
// passed on to the window.
class ReportTabs : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

protected:
    // Only LayoutRequest is handled here; every other event takes QTabWidget's usual path.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::LayoutRequest)
            return QTabWidget::event(e);
        // The tab bar's size hint is compared with the one seen at the last full layout. m_bar
        // starts as an invalid QSize, so the first request always goes the full way.
        const QSize bar = tabBar()->sizeHint();
        // A hidden widget, or a bar that wants a new size, gets QTabWidget's full layout, and the
        // new hint is remembered for the next comparison.
        if (bar != m_bar || !isVisible()) {
            m_bar = bar;
            return QTabWidget::event(e);
        }
        // The window above still learns that the size hint may have changed, because
        // updateGeometry passes the request on even though the tabs themselves are not laid out
        // again.
        updateGeometry();
        // Past QTabWidget's own answer on purpose: it is the whole repaint.
        return QWidget::event(e); // NOLINT(bugprone-parent-virtual-call)
    }

private:
    // The tab bar's size hint at the last request that was passed on to QTabWidget.
    QSize m_bar;
};

// How many plants the best-sellers report asks ReportStore::bestSellers for.
constexpr int BestSellerCount = 10;
// Tab indexes follow the order of the addTab calls: Takings 0 in buildLayout, Sales 1, Records 2
// from buildRecordsTab, and Reorder 3 from buildReorderTab. Adding or moving a tab means changing
// these.
constexpr int SalesTab = 1;
constexpr int RecordsTab = 2;
constexpr int ReorderTab = 3;
// Used for the date boxes, for the ranges in titles and subtitles, and so for the file names made
// from them.
const QString DateFormat = QStringLiteral("dd-MM-yyyy");

QDate today() {
    // Every default date and the reorder page's subtitle come from Clock::current().
    return Clock::current().now().date();
}

QString dayText(const QDate& d) {
    // Day text in the same form as the date boxes show it.
    return d.toString(DateFormat);
}

// Date boxes show DateFormat and have a calendar popup. The caller connects their dateChanged
// signal.
QDateEdit* dateBox(const QString& name, const QDate& day, QWidget* parent) {
    auto* box = new QDateEdit(day, parent);
    box->setObjectName(name);
    box->setDisplayFormat(DateFormat);
    box->setCalendarPopup(true);
    return box;
}

// A report's table: `numbers` are set against the right edge, `stretch`
// (a name, when there is one) takes the width left over.
QTableView* table(const QString& name, const QStringList& header, const QList<int>& numbers,
                  int stretch, QWidget* parent) {
    // The model is created without a parent, and reportView makes the view its parent, so the view
    // owns it and deletes it.
    return reportView(name, new ReportTable(header, numbers), stretch, parent);
}

// A chart from the charts module, or in its place what kept it from loading.
QWidget* chartView(BarCharts* charts, const QString& problem, const QString& name,
                   QWidget* parent) {
    // Both branches end by naming v and setting its height, so the layout is the same whether or
    // not the chart module loaded.
    QWidget* v = nullptr;
    if (charts) {
        v = charts->makeView(parent);
    } else {
        auto* missing = new QLabel(QStringLiteral("The charts could not be loaded; the tables "
                                                  "below hold the figures.\n\n") +
                                       problem,
                                   parent);
        // The label stands where the chart would be and explains why it is missing.
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        v = missing;
    }
    v->setObjectName(name);
    // The same minimum height applies to a real chart and to the label, so the table below sits in
    // the same place either way.
    v->setMinimumHeight(260);
    return v;
}

// Rows of plain text; the cells of `moneyColumns` hold MoneyText::fixed
// amounts and are shown with `symbol`. Only the cells on screen are made into text.
void fill(QTableView* t, QList<QStringList> rows, const QList<int>& moneyColumns,
          const QString& symbol) {
    // The view must have been made by reportView; otherwise reportTableOf yields null.
    reportTableOf(t)->setRows(std::move(rows), moneyColumns, symbol);
    // Widths are set before the immediate layout, so the table is laid out and painted once with
    // its final column widths.
    fitColumns(t);
    layOutNow(t);
}

void clearTable(QTableView* t) {
    // Dropping the Cell function also releases the rows it held in its shared pointer.
    reportTableOf(t)->clear();
}

// Money for a chart's bars; the bars are a picture, the tables keep the exact amounts.
double units(Money m) {
    // Cents are divided by Money::Scale. Were Scale 100, 1234 cents would give a bar of 12.34.
    return double(m.cents()) / double(Money::Scale);
}

} // namespace

// Both function objects are moved in. m_connect is called only by connected(), and m_printers is
// called only by Print, which treats an empty one as having no printer.
ReportsWindow::ReportsWindow(Dialogs& dialogs, ConnectionFactory connect, PrinterSource printers,
                             QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_connect(std::move(connect)),
      m_printers(std::move(printers)) {
    setObjectName(QStringLiteral("reportsfrm"));
    setWindowTitle(QStringLiteral("Reports"));
    // The whole widget tree is built here, before the shortcuts below that step through m_tabs.
    buildLayout();
    // Ctrl+Tab and Ctrl+Shift+Tab go through the reports, as in any window
    // of tabs, wherever the focus is in it (a date box keeps Ctrl+Page Down).
    const auto step = [this](int by) {
        const int n = m_tabs->count();
        // Adding n before the modulo keeps the result non-negative. With four tabs, stepping back
        // (-1) from tab 0 gives (0 - 1 + 4) % 4 = 3, the Reorder tab.
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + by + n) % n);
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this, [step] { step(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this,
                                   [step] { step(-1); });
    // Shift+Tab reaches Qt as Backtab, with Shift or without, as the system
    // has it; when more than one of these matches a press, Qt calls it
    // ambiguous, though all are this one shortcut's.
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    // When one press matches more than one of the three sequences, Qt reports activatedAmbiguously
    // instead of activated, so both signals step back.
    QObject::connect(previous, &QShortcut::activatedAmbiguously, this, [step] { step(-1); });
    // Both shortcuts fire only while the focus is inside this window, so they do not reach other
    // windows of the application.
    for (QShortcut* s : {next, previous})
        s->setContext(Qt::WidgetWithChildrenShortcut);
}

// Defined here, where every member's type is complete.
ReportsWindow::~ReportsWindow() = default;

void ReportsWindow::buildLayout() {
    // Why the charts are missing, if they are, is said where they would be.
    QString chartsProblem;
    // On failure m_charts is null and chartsProblem holds the reason. Every chart call below
    // checks m_charts first.
    m_charts = ChartModule::charts(&chartsProblem);
    auto* page = new QVBoxLayout(this);
    m_tabs = new ReportTabs(this);
    m_tabs->setObjectName(QStringLiteral("reportTabs"));
    // Stretch 1 gives the tabs all the height the button row leaves.
    page->addWidget(m_tabs, 1);

    // A day's takings.
    auto* takings = new QWidget(m_tabs);
    auto* tl = new QVBoxLayout(takings);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(QStringLiteral("Day :"), takings));
    m_day = dateBox(QStringLiteral("TakingsDay"), today(), takings);
    dayRow->addWidget(m_day);
    auto* todayButton = new QPushButton(QStringLiteral("Today"), takings);
    todayButton->setObjectName(QStringLiteral("Today_BTN"));
    dayRow->addWidget(todayButton);
    dayRow->addStretch(1);
    tl->addLayout(dayRow);
    auto* figures = new QGridLayout;
    // Each figure is a caption label in column 0 and a selectable, right-aligned value in column
    // 1. The value label is returned so showTakings can set its text.
    const auto figure = [&](int row, const QString& caption, const QString& name) {
        figures->addWidget(new QLabel(caption, takings), row, 0);
        auto* value = new SelectableLabel(takings);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(value, row, 1);
        return value;
    };
    // The order of these six labels is the order of the figures array in showTakings and of the
    // figures printed by currentReport.
    m_bills = figure(0, QStringLiteral("Bills :"), QStringLiteral("BillsValue"));
    m_plants = figure(1, QStringLiteral("Plants sold :"), QStringLiteral("PlantsValue"));
    m_takings = figure(2, QStringLiteral("Takings :"), QStringLiteral("TakingsValue"));
    m_voids = figure(3, QStringLiteral("Voided bills :"), QStringLiteral("VoidsValue"));
    m_returns = figure(4, QStringLiteral("Returns :"), QStringLiteral("ReturnsValue"));
    m_net = figure(5, QStringLiteral("Net takings :"), QStringLiteral("NetValue"));
    // Stretching the empty third column keeps the captions and values packed together at the left.
    figures->setColumnStretch(2, 1);
    tl->addLayout(figures);
    // Bill, customer ID, plants and amount are right-aligned, and the Customer name takes the
    // width left over.
    m_dayBills =
        table(QStringLiteral("DayBills"),
              {QStringLiteral("Bill"), QStringLiteral("Customer ID"), QStringLiteral("Customer"),
               QStringLiteral("Plants"), QStringLiteral("Amount")},
              {0, 1, 3, 4}, 2, takings);
    m_dayBills->setToolTip(QStringLiteral("Double-click a bill to open it in the invoice."));
    tl->addWidget(m_dayBills, 1);
    m_tabs->addTab(takings, QStringLiteral("Takings"));

    // Sales over a range of days.
    auto* sales = new QWidget(m_tabs);
    auto* sl = new QVBoxLayout(sales);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(QStringLiteral("From :"), sales));
    // The default range is the last seven days, today included (today minus six to today).
    m_from = dateBox(QStringLiteral("SalesFrom"), today().addDays(-6), sales);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(QStringLiteral("To :"), sales));
    m_to = dateBox(QStringLiteral("SalesTo"), today(), sales);
    rangeRow->addWidget(m_to);
    rangeRow->addWidget(new QLabel(QStringLiteral("Best sellers by :"), sales));
    m_rankBy = new QComboBox(sales);
    m_rankBy->setObjectName(QStringLiteral("RankBy"));
    m_rankBy->addItems({QStringLiteral("Quantity"), QStringLiteral("Amount")});
    rangeRow->addWidget(m_rankBy);
    rangeRow->addWidget(new QLabel(QStringLiteral("Plant ID :"), sales));
    m_plant = new QLineEdit(sales);
    m_plant->setObjectName(QStringLiteral("SalesPlant"));
    m_plant->setMaximumWidth(90);
    rangeRow->addWidget(m_plant);
    auto* show = new QPushButton(QStringLiteral("Show"), sales);
    show->setObjectName(QStringLiteral("Show_BTN"));
    rangeRow->addWidget(show);
    rangeRow->addStretch(1);
    sl->addLayout(rangeRow);
    // The sub-tabs use ReportTabs too, so a change to one chart or table does not repaint the
    // whole nested stack.
    m_salesTabs = new ReportTabs(sales);
    m_salesTabs->setObjectName(QStringLiteral("salesTabs"));
    // Builds one sub-tab with a chart above a table, sharing the height 3:2. The layout is
    // returned so the caller can add more to that sub-tab.
    const auto chartAndTable = [&](QWidget*& chart, QTableView*& t, const QString& name,
                                   const QStringList& header, const QList<int>& numbers,
                                   int stretch, const QString& caption) {
        auto* w = new QWidget(m_salesTabs);
        auto* l = new QVBoxLayout(w);
        chart = chartView(m_charts, chartsProblem, name + QStringLiteral("Chart"), w);
        t = table(name + QStringLiteral("Table"), header, numbers, stretch, w);
        l->addWidget(chart, 3);
        l->addWidget(t, 2);
        m_salesTabs->addTab(w, caption);
        return l;
    };
    // The order of these three calls sets the sub-tab indexes that currentReport switches on (0,
    // 1, 2), and showReport reaches them as int(report) - 1.
    chartAndTable(m_dayChart, m_dayTable, QStringLiteral("Day"),
                  {QStringLiteral("Day"), QStringLiteral("Bills"), QStringLiteral("Plants"),
                   QStringLiteral("Takings")},
                  {1, 2, 3}, -1, QStringLiteral("Takings per day"));
    chartAndTable(m_bestChart, m_bestTable, QStringLiteral("Best"),
                  {QStringLiteral("Plant ID"), QStringLiteral("Plant"), QStringLiteral("Quantity"),
                   QStringLiteral("Amount")},
                  {0, 2, 3}, 1, QStringLiteral("Best sellers"));
    auto* plantLayout = chartAndTable(m_plantChart, m_plantTable, QStringLiteral("Plant"),
                                      {QStringLiteral("Day"), QStringLiteral("Bills"),
                                       QStringLiteral("Quantity"), QStringLiteral("Amount")},
                                      {1, 2, 3}, -1, QStringLiteral("One plant"));
    m_plantName = new QLabel(QStringLiteral("Type a plant ID or name and choose Show."), sales);
    m_plantName->setObjectName(QStringLiteral("PlantName"));
    // Index 0 puts the plant's name or problem above its chart.
    plantLayout->insertWidget(0, m_plantName);
    sl->addWidget(m_salesTabs, 1);
    m_tabs->addTab(sales, QStringLiteral("Sales"));

    buildRecordsTab();
    buildReorderTab();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    // Print, Save PDF and Export CSV act on whichever tab is current, through currentReport or,
    // for Records, exportRecords.
    connect(button(QStringLiteral("Print_BTN"), QStringLiteral("Print")), &QPushButton::clicked,
            this, &ReportsWindow::Print_BTN_Click);
    connect(button(QStringLiteral("SavePdf_BTN"), QStringLiteral("Save PDF")),
            &QPushButton::clicked, this, &ReportsWindow::SavePdf_BTN_Click);
    connect(button(QStringLiteral("ExportCsv_BTN"), QStringLiteral("Export CSV")),
            &QPushButton::clicked, this, &ReportsWindow::ExportCsv_BTN_Click);
    page->addLayout(buttons);

    // Each change of day reads that day again at once. There is no Show button on this tab.
    connect(m_day, &QDateEdit::dateChanged, this, [this] { showTakings(); });
    // When the box already holds today, setDate emits no dateChanged, so nothing is read again.
    connect(todayButton, &QPushButton::clicked, this, [this] { m_day->setDate(today()); });
    connect(show, &QPushButton::clicked, this, [this] { showSales(); });
    connect(m_plant, &QLineEdit::returnPressed, this, [this] { showSales(); });
    // Changing the ranking redoes the whole sales report, day and plant sub-tabs included, not
    // only the best sellers.
    connect(m_rankBy, &QComboBox::currentIndexChanged, this, [this] { showSales(); });
    // Column 0 of the day's bills holds the bill number. Its plain text is parsed, and a cell that
    // is not a number gives 0.
    connect(m_dayBills, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit billChosen(reportTableOf(m_dayBills)->plain(i.row(), 0).toLongLong());
    });
}

void ReportsWindow::buildRecordsTab() {
    auto* records = new QWidget(m_tabs);
    auto* l = new QVBoxLayout(records);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Records :"), records));
    m_recordTable = new QComboBox(records);
    m_recordTable->setObjectName(QStringLiteral("RecordTable"));
    // The order of these items is the order chosenTable switches on; the fourth, Employees, is its
    // default branch.
    m_recordTable->addItems({QStringLiteral("Customers"), QStringLiteral("Plants"),
                             QStringLiteral("Stock"), QStringLiteral("Employees")});
    row->addWidget(m_recordTable);
    auto* import = new QPushButton(QStringLiteral("Import CSV..."), records);
    import->setObjectName(QStringLiteral("ImportCsv_BTN"));
    row->addWidget(import);
    row->addStretch(1);
    l->addLayout(row);
    auto* note = new QLabel(
        QStringLiteral("Export CSV writes every record of the table. Import reads customers, "
                       "plants or stock lots from a CSV file with the same first line, shows "
                       "here what it would add, change or refuse, and imports on Import."),
        records);
    note->setWordWrap(true);
    l->addWidget(note);
    m_previewSummary = new QLabel(records);
    m_previewSummary->setObjectName(QStringLiteral("ImportSummary"));
    l->addWidget(m_previewSummary);
    m_preview = table(QStringLiteral("ImportPreview"),
                      {QStringLiteral("Line"), QStringLiteral("Key"), QStringLiteral("Outcome"),
                       QStringLiteral("Reason or changes")},
                      {0, 1}, 3, records);
    l->addWidget(m_preview, 1);
    m_importConfirm = new QPushButton(QStringLiteral("Import"), records);
    m_importConfirm->setObjectName(QStringLiteral("ImportConfirm_BTN"));
    // Stays disabled until showPreview finds at least one line to add or change.
    m_importConfirm->setEnabled(false);
    auto* confirmRow = new QHBoxLayout;
    confirmRow->addStretch(1);
    confirmRow->addWidget(m_importConfirm);
    l->addLayout(confirmRow);
    m_tabs->addTab(records, QStringLiteral("Records"));
    connect(import, &QPushButton::clicked, this, &ReportsWindow::ImportCsv_BTN_Click);
    connect(m_importConfirm, &QPushButton::clicked, this, &ReportsWindow::ImportConfirm_BTN_Click);
    // Changing the table drops the preview and its plan, so Import can never apply one table's
    // plan to another.
    connect(m_recordTable, &QComboBox::currentIndexChanged, this, [this] { clearPreview(); });
}

void ReportsWindow::buildReorderTab() {
    auto* reorder = new QWidget(m_tabs);
    auto* l = new QVBoxLayout(reorder);
    auto* top = new QHBoxLayout;
    m_reorderSummary = new QLabel(reorder);
    m_reorderSummary->setObjectName(QStringLiteral("ReorderSummary"));
    top->addWidget(m_reorderSummary, 1);
    auto* setLevel = new QPushButton(QStringLiteral("Set Level..."), reorder);
    setLevel->setObjectName(QStringLiteral("SetLevel_BTN"));
    top->addWidget(setLevel);
    l->addLayout(top);
    auto* note = new QLabel(
        QStringLiteral("The plants whose stock over all lots is at or below their reorder level "
                       "(%1 unless set). Double-click a plant, or choose Set Level, to give a "
                       "plant its own level.")
            .arg(ReorderStore::DefaultLevel),
        reorder);
    note->setWordWrap(true);
    l->addWidget(note);
    m_reorderTable =
        table(QStringLiteral("ReorderTable"),
              {QStringLiteral("Plant ID"), QStringLiteral("Plant"), QStringLiteral("Stock"),
               QStringLiteral("Reorder level"), QStringLiteral("Last sale")},
              {0, 2, 3}, 1, reorder);
    l->addWidget(m_reorderTable, 1);
    m_tabs->addTab(reorder, QStringLiteral("Reorder"));
    connect(setLevel, &QPushButton::clicked, this, &ReportsWindow::SetLevel_BTN_Click);
    // Column 0 holds the plant ID as a number, so its plain text parses with toInt.
    connect(m_reorderTable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            askLevelOf(reportTableOf(m_reorderTable)->plain(i.row(), 0).toInt());
    });
    // The list is read again each time the Reorder tab is chosen, but only once isLoaded() holds,
    // so building or restoring the window does not read it early.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == ReorderTab && isLoaded())
            showReorder();
    });
}

void ReportsWindow::showReorder() {
    // Clearing first means a failed read or a missing connection leaves no earlier list and no
    // earlier count on screen.
    clearTable(m_reorderTable);
    m_reorderSummary->clear();
    if (!connected())
        return;
    try {
        // The rows become text only as the table shows them: at full size
        // the list can hold tens of thousands of plants.
        auto lines = std::make_shared<const ReorderList>(ReorderStore(*m_db).plantsToReorder());
        const qsizetype count = lines->size();
        // The plain flag is ignored because no column holds an amount, so exported rows match the
        // shown ones.
        reportTableOf(m_reorderTable)->setRows(int(count), [lines](int row, int column, bool) {
            const ReorderLine r = lines->at(row);
            switch (column) {
            case 0:
                return QString::number(r.plantId);
            case 1:
                return r.name;
            case 2:
                return QString::number(r.stock);
            case 3:
                return QString::number(r.level);
            default:
                // Column 4, the last one, is the last sale as the store gives it.
                return r.lastSale;
            }
        });
        // Widths come from sampled rows at each end of the list, so even a long list is never
        // measured whole.
        fitColumns(m_reorderTable);
        layOutNow(m_reorderTable);
        // count is the number of plants listed, so one plant gets the singular sentence.
        m_reorderSummary->setText(
            count == 1
                ? QStringLiteral("1 plant is at or below its reorder level.")
                : QStringLiteral("%1 plants are at or below their reorder level.").arg(count));
    } catch (const DbError& e) {
        m_dialogs.error(this,
                        QStringLiteral("The reorder list could not be read.\n\n") + e.message());
    }
}

// The finder gets the database through a lambda, so it reads *m_db only when it searches. Callers
// must have checked connected() before they ask.
IdPrompt::Finder ReportsWindow::plantFinder() {
    // Asked only once connected().
    return IdPrompt::finder([this]() -> Database& { return *m_db; }, FindIndex::Of::Plants);
}

// The plant is picked first here. The level is asked for and stored in askLevelOf, which the
// table's double-click calls directly.
void ReportsWindow::SetLevel_BTN_Click() {
    if (!connected())
        return;
    // Asked as every plant prompt asks: its name, or the start of it, will do.
    IdPrompt::Answer asked;
    try {
        asked = IdPrompt::ask(m_dialogs, this, QStringLiteral("Plant ID :"), plantFinder(),
                              QStringLiteral("Reorder Level"));
    } catch (const DbError& e) {
        m_dialogs.error(this, QStringLiteral("The plants could not be read.\n\n") + e.message());
        return;
    }
    // A name that matched no plant gets a warning. A cancelled prompt has no typed value and
    // returns quietly just below.
    if (asked.noMatch) {
        m_dialogs.warning(
            this, QStringLiteral("No plant on record is named \"%1\".").arg(asked.unmatched));
        return;
    }
    const std::optional<QString> typed = asked.typed;
    if (!typed)
        return;
    // Even an ID chosen from the finder is parsed again, so what reaches askLevelOf is a whole
    // number within 16 bits.
    const auto pid = NumberRules::parseWhole16(*typed);
    if (!pid.ok()) {
        m_dialogs.warning(this, QStringLiteral("\"%1\" is not a plant ID: a plant ID is a whole "
                                               "number from -32768 to 32767.")
                                    .arg(typed->trimmed()));
        return;
    }
    askLevelOf(int(pid.value));
}

void ReportsWindow::askLevelOf(int plantId) {
    if (!connected())
        return;
    try {
        ReorderStore store(*m_db);
        // An empty level means the plant is not on record, and the prompt is never shown.
        const std::optional<int> now = store.levelOf(plantId);
        if (!now) {
            m_dialogs.warning(this, QStringLiteral("Plant %1 is not on record.").arg(plantId));
            return;
        }
        const QString name = ReportStore(*m_db).plantName(plantId);
        // The prompt shows the plant's ID, its name and its current level, for example "Reorder
        // level of plant 12 (Fern), now 5 :".
        const std::optional<QString> typed =
            m_dialogs.input(this,
                            QStringLiteral("Reorder level of plant %1 (%2), now %3 :")
                                .arg(plantId)
                                .arg(name)
                                .arg(*now),
                            QStringLiteral("Reorder Level"));
        if (!typed)
            return;
        // Accepted levels are whole numbers from 0 to ReorderStore::MaxLevel, inclusive. Anything
        // else is refused before the store is touched.
        const auto level = NumberRules::parseWhole(*typed, 0, ReorderStore::MaxLevel);
        if (!level.ok()) {
            m_dialogs.warning(this, QStringLiteral("\"%1\" is not a reorder level: it is a whole "
                                                   "number from 0 to %2.")
                                        .arg(typed->trimmed())
                                        .arg(ReorderStore::MaxLevel));
            return;
        }
        store.setLevel(plantId, int(level.value));
        // The list is read again, because the new level can bring the plant onto the list or take
        // it off.
        showReorder();
        m_dialogs.information(this, QStringLiteral("Plant %1 (%2) now has the reorder level %3.")
                                        .arg(plantId)
                                        .arg(name)
                                        .arg(level.value));
    } catch (const DbError& e) {
        // An Invalid error carries a message meant for the user, so it is shown on its own as a
        // warning. Any other error is reported as a failed store.
        if (e.kind() == DbError::Kind::Invalid)
            m_dialogs.warning(this, e.message());
        else
            m_dialogs.error(this,
                            QStringLiteral("The reorder level was not stored.\n\n") + e.message());
    }
}

const TableDef& ReportsWindow::chosenTable() const {
    // The mapping follows the order of the RecordTable items; any index past 2 means Employees.
    switch (m_recordTable->currentIndex()) {
    case 0:
        return TableDef::cust();
    case 1:
        return TableDef::plant();
    case 2:
        return TableDef::stock();
    default:
        return TableDef::emp();
    }
}

// What the record window's Edit may change: a customer's address, contact
// number and e-mail, a plant's age and price; the stock window changes no lot.
QList<int> ReportsWindow::changeableColumns() const {
    const TableDef& def = chosenTable();
    // The comparison is by address, so it relies on TableDef::cust() and plant() returning the
    // same object on every call. Stock and employees fall through to an empty list.
    if (&def == &TableDef::cust())
        return {2, 3, 4};
    if (&def == &TableDef::plant())
        return {4, 5};
    return {};
}

// Resets all of the import state together. A null m_importTable is what makes
// ImportConfirm_BTN_Click do nothing.
void ReportsWindow::clearPreview() {
    clearTable(m_preview);
    m_previewSummary->clear();
    m_importConfirm->setEnabled(false);
    m_importData.clear();
    m_importPath.clear();
    m_importTable = nullptr;
}

void ReportsWindow::exportRecords() {
    const TableDef& def = chosenTable();
    const QString path = SaveAs::askPath(
        m_dialogs, this, QStringLiteral("Export %1 as CSV").arg(m_recordTable->currentText()),
        m_recordTable->currentText().toLower(), QStringLiteral("csv"),
        QStringLiteral("CSV files (*.csv)"));
    // The path is asked for first; an empty path means the save dialog was cancelled. A failed
    // connection has already been reported by connected().
    if (path.isEmpty() || !connected())
        return;
    try {
        // The returned count picks the singular or plural message.
        const std::int64_t rows = TableCsv::exportTable(*m_db, def, path);
        m_dialogs.information(this,
                              (rows == 1 ? QStringLiteral("%1 record was exported as \"%2\".")
                                         : QStringLiteral("%1 records were exported as \"%2\"."))
                                  .arg(rows)
                                  .arg(QDir::toNativeSeparators(path)));
    } catch (const DbError& e) {
        m_dialogs.error(this,
                        QStringLiteral("The records could not be exported.\n\n") + e.message());
    }
}

void ReportsWindow::ImportCsv_BTN_Click() {
    // A failure at any step below therefore leaves no earlier preview that Import could act on.
    clearPreview();
    const TableDef& def = chosenTable();
    // Employees are refused before any file is chosen.
    if (&def == &TableDef::emp()) {
        m_dialogs.information(this,
                              QStringLiteral("Employees are not imported; export them only."));
        return;
    }
    const QString path = m_dialogs.openFileName(
        this, QStringLiteral("Import %1 from CSV").arg(m_recordTable->currentText()),
        QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty() || !connected())
        return;
    QFile file(path);
    // Far above any shop's records (65 536 rows of a few hundred bytes).
    constexpr qint64 MaxBytes = 256LL * 1024 * 1024;
    // One test covers two failures. The message tells them apart by isOpen(): a file that opened
    // but is too large, or the reason it could not be opened.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBytes) {
        m_dialogs.error(this, QStringLiteral("The file \"%1\" cannot be read%2.")
                                  .arg(QDir::toNativeSeparators(path),
                                       file.isOpen() ? QStringLiteral(": it is too large")
                                                     : QStringLiteral(": ") + file.errorString()));
        return;
    }
    // The bytes are kept, so Import plans exactly these bytes again and never reads the file a
    // second time.
    m_importData = file.readAll();
    try {
        const TableCsv::Plan plan = TableCsv::plan(*m_db, def, m_importData, changeableColumns());
        // A non-empty error means the file as a whole cannot be imported, as opposed to single
        // refused lines, which the plan lists.
        if (!plan.error.isEmpty()) {
            m_dialogs.warning(this, QStringLiteral("\"%1\" cannot be imported.\n\n%2")
                                        .arg(QDir::toNativeSeparators(path), plan.error));
            clearPreview();
            return;
        }
        // The path must be set before showPreview, because its summary line starts with
        // m_importPath.
        m_importPath = path;
        showPreview(def, plan);
    } catch (const DbError& e) {
        clearPreview();
        m_dialogs.error(this, QStringLiteral("The file could not be checked.\n\n") + e.message());
    }
}

// The plan's lines, made into text only as they are shown: a changed line
// says what each changed column was and becomes. The summary and Import
// follow the plan.
void ReportsWindow::showPreview(const TableDef& def, const TableCsv::Plan& plan) {
    using O = TableCsv::Line::Outcome;
    // The plan is copied into shared ownership by the Cell function and stays alive until the
    // preview is cleared or replaced.
    auto held = std::make_shared<const TableCsv::Plan>(plan);
    const QStringList labels = TableCsv::header(def);
    reportTableOf(m_preview)->setRows(
        int(held->lines.size()), [held, labels](int row, int column, bool) {
            // Indexed by int(outcome), so this order must follow TableCsv::Line::Outcome: added,
            // changed, unchanged, refused.
            static const QString names[] = {QStringLiteral("added"), QStringLiteral("changed"),
                                            QStringLiteral("unchanged"), QStringLiteral("refused")};
            const TableCsv::Line& line = held->lines[row];
            switch (column) {
            case 0:
                return QString::number(line.line);
            case 1:
                return held->key(line);
            case 2:
                return names[int(line.outcome)];
            default:
                break;
            }
            // Added, unchanged and refused lines show the plan's reason in the last column. Only a
            // changed line lists its changes.
            if (line.outcome != O::Changed)
                return held->reason(line);
            const QStringList values = held->values(line);
            QStringList changes;
            // One entry per changed column, in the form label, stored value, arrow, new value;
            // entries are joined by "; ". Example: "Age: 2 → 3; Price: 4.50 → 5.00".
            for (const int c : line.changedColumns())
                changes << QStringLiteral("%1: %2 \u2192 %3")
                               .arg(labels.value(c), held->stored(line, c), values.value(c));
            return changes.join(QStringLiteral("; "));
        });
    fitColumns(m_preview);
    m_previewSummary->setText(QStringLiteral("%1: %2 to add, %3 to change, %4 unchanged, "
                                             "%5 refused.")
                                  .arg(QDir::toNativeSeparators(m_importPath))
                                  .arg(plan.count(O::Added))
                                  .arg(plan.count(O::Changed))
                                  .arg(plan.count(O::Unchanged))
                                  .arg(plan.count(O::Refused)));
    // Records which table the plan was made for, so Import plans against the same table.
    m_importTable = &def;
    // A plan that would only leave lines unchanged or refuse them gives Import nothing to do, so
    // the button stays off.
    m_importConfirm->setEnabled(plan.count(O::Added) + plan.count(O::Changed) > 0);
}

void ReportsWindow::ImportConfirm_BTN_Click() {
    // Without a preview there is no table and no data to plan from.
    if (!m_importTable || !connected())
        return;
    const TableDef& def = *m_importTable;
    // Checked again: the records may have changed since the preview. The
    // preview's plan goes first, so a large file's plan is held once.
    clearTable(m_preview);
    try {
        // The same changeable columns are used here as in the preview, and again in apply below,
        // so all three agree on what Edit may change.
        const TableCsv::Plan plan = TableCsv::plan(*m_db, def, m_importData, changeableColumns());
        if (!plan.error.isEmpty()) { // the same bytes read as before: not to be expected
            m_dialogs.warning(this, QStringLiteral("\"%1\" cannot be imported.\n\n%2")
                                        .arg(QDir::toNativeSeparators(m_importPath), plan.error));
            clearPreview();
            return;
        }
        // The preview shows what the question counts, and stays if the owner says No.
        showPreview(def, plan);
        using O = TableCsv::Line::Outcome;
        const int refused = plan.count(O::Refused);
        // Answering No keeps the refreshed preview and the enabled button, so the import can still
        // be confirmed later.
        if (!m_dialogs.question(
                this,
                QStringLiteral("Import %1 new and %2 changed records?%3")
                    .arg(plan.count(O::Added))
                    .arg(plan.count(O::Changed))
                    .arg(refused
                             ? QStringLiteral("\r\nThe %1 refused lines are left out.").arg(refused)
                             : QString()),
                QStringLiteral("Import")))
            return;
        // apply is given the plan the owner just saw, not a third reading of the data.
        TableCsv::apply(*m_db, def, plan, changeableColumns());
        // After a successful import the preview's lines no longer describe the data, so everything
        // is cleared.
        clearPreview();
        m_dialogs.information(this, QStringLiteral("%1 records were added and %2 changed.")
                                        .arg(plan.count(O::Added))
                                        .arg(plan.count(O::Changed)));
    } catch (const DbError& e) {
        // Any database error from planning or applying ends up here.
        m_dialogs.error(this, QStringLiteral("Nothing was imported.\n\n") + e.message());
    }
}

void ReportsWindow::Form_Load() {
    // The symbol is read once per load. Every amount shown, and every row filled since, uses this
    // copy.
    m_symbol = AppSettings::currencySymbol();
    refresh();
}

bool ReportsWindow::connected() {
    // Once set, m_db stays and is reused. Until then each call tries again and reports its own
    // failure, so the window recovers when the database becomes reachable.
    if (m_db)
        return true;
    try {
        m_db = m_connect();
        return true;
    } catch (const DbError& e) {
        m_dialogs.error(this, QStringLiteral("The reports cannot reach the shop's database.\n\n") +
                                  e.message());
        return false;
    }
}

QString ReportsWindow::money(Money m) const {
    return MoneyText::withSymbol(m, m_symbol);
}

void ReportsWindow::refresh() {
    if (!connected())
        return;
    // Takings and sales are always read again. Records has nothing to read until a file is chosen.
    showTakings();
    showSales();
    // The reorder list is read when its tab is shown: at full size it is long.
    if (m_tabs->currentIndex() == ReorderTab)
        showReorder();
}

void ReportsWindow::showReport(Report report) {
    // Takings, Records and Reorder are whole tabs. Every other report is a sales sub-tab.
    if (report == Report::Takings || report == Report::Records || report == Report::Reorder) {
        m_tabs->setCurrentIndex(report == Report::Takings   ? 0
                                : report == Report::Records ? RecordsTab
                                                            : ReorderTab);
        return;
    }
    m_tabs->setCurrentIndex(1);
    // The sub-tab is the report's value less one: the value 1 opens "Takings per day", 2 "Best
    // sellers", 3 "One plant".
    m_salesTabs->setCurrentIndex(int(report) - 1);
}

void ReportsWindow::showTakings() {
    // The same order as the texts array below and the figure rows built in buildLayout.
    const std::array<QLabel*, 6> figures{m_bills, m_plants, m_takings, m_voids, m_returns, m_net};
    const auto clear = [&] {
        clearTable(m_dayBills);
        for (QLabel* l : figures)
            l->clear();
    };
    if (!connected()) {
        clear();
        return;
    }
    try {
        // One read gives the figures and the bills. A DbError thrown here clears both, so no
        // figure from an earlier day is left standing.
        DayReport r = ReportStore(*m_db).day(m_day->date());
        const DayTakings& t = r.takings;
        // A voided bill, and a bill's returns, stay among the day's bills
        // and takings; net takings leave what they gave back out.
        const Money net =
            Money::fromCents(t.takings.cents() - r.voided.cents() - r.returned.cents());
        const std::array<QString, 6> texts{QString::number(t.bills), QString::number(t.plants),
                                           money(t.takings),         money(r.voided),
                                           money(r.returned),        money(net)};
        for (std::size_t i = 0; i < figures.size(); ++i)
            figures[i]->setText(texts[i]);
        // The rows become text only as the table shows them.
        auto bills = std::make_shared<const QList<DayBill>>(std::move(r.bills));
        reportTableOf(m_dayBills)
            ->setRows(
                int(bills->size()), [bills, symbol = m_symbol](int row, int column, bool plain) {
                    const DayBill& b = bills->at(row);
                    switch (column) {
                    case 0:
                        return QString::number(b.number);
                    case 1:
                        return QString::number(b.customerId);
                    case 2:
                        return b.customerName.isEmpty() ? QStringLiteral("(no longer on record)")
                                                        : b.customerName;
                    case 3:
                        return QString::number(b.plants);
                    default:
                        // Column 4 is the amount. The plain form has no symbol, so an exported
                        // file holds numbers a spreadsheet can read.
                        return plain ? MoneyText::fixed(b.amount)
                                     : MoneyText::withSymbol(b.amount, symbol);
                    }
                });
        // Flipping through the days, the columns do not jump narrower and
        // back; and a column that keeps its width does not have the table
        // painted a second time once Qt has applied the new widths.
        fitColumns(m_dayBills, true);
        layOutNow(m_dayBills);
    } catch (const DbError& e) {
        clear();
        m_dialogs.error(this,
                        QStringLiteral("The day's takings could not be read.\n\n") + e.message());
    }
}

void ReportsWindow::showBars(QWidget* view, const QString& title, const QString& setName,
                             const QStringList& categories, const QList<double>& values,
                             bool horizontal) {
    // Without the chart module these calls do nothing, and the label put in the chart's place
    // stays.
    if (m_charts)
        m_charts->showBars(view, title, setName, categories, values, horizontal);
}

void ReportsWindow::clearChart(QWidget* view) {
    if (m_charts)
        m_charts->clear(view);
}

std::function<void(QPainter&, const QRectF&)> ReportsWindow::drawing(QWidget* view) const {
    // An empty function leaves the ReportPage without a chart, so only figures and table are
    // printed.
    if (!m_charts)
        return {};
    // The chart module and the view are captured as pointers and used only when the page is drawn,
    // so both must still exist at that moment.
    return [charts = m_charts, view](QPainter& p, const QRectF& target) {
        charts->render(view, p, target);
    };
}

void ReportsWindow::showSales() {
    // Until the new days are read, no report is shown to print or save; one
    // that cannot be read leaves nothing of the last one on screen.
    m_shownFrom = m_shownTo = QDate();
    const auto clearCharts = [this] {
        for (QWidget* chart : {m_dayChart, m_bestChart, m_plantChart})
            clearChart(chart);
        m_plantName->clear();
    };
    // Tables are cleared up front; charts are cleared only on the failure paths, where no new bars
    // replace them.
    for (QTableView* t : {m_dayTable, m_bestTable, m_plantTable})
        clearTable(t);
    if (!connected()) {
        clearCharts();
        return;
    }
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    // The range for titles and subtitles, built from the date boxes as they were at Show.
    const QString range = dayText(from) + QStringLiteral(" to ") + dayText(to);
    try {
        ReportStore store(*m_db);
        QStringList days;
        QList<double> amounts;
        QList<QStringList> rows;
        for (const DayTakings& d : store.takingsPerDay(from, to)) {
            // Bars are labelled day and month only, to keep them short; the table keeps the full
            // date.
            days << d.day.toString(QStringLiteral("dd-MM"));
            amounts << units(d.takings);
            rows << QStringList{dayText(d.day), QString::number(d.bills), QString::number(d.plants),
                                MoneyText::fixed(d.takings)};
        }
        // rows is copied in here and cleared below, so the same list can collect the next table's
        // rows.
        fill(m_dayTable, rows, {3}, m_symbol);
        showBars(m_dayChart, QStringLiteral("Takings per day, ") + range, QStringLiteral("Takings"),
                 days, amounts, false);

        // Index 1 is the "Amount" item of the ranking box.
        const bool byAmount = m_rankBy->currentIndex() == 1;
        const QList<PlantSales> best = store.bestSellers(
            from, to, byAmount ? ReportStore::Rank::Amount : ReportStore::Rank::Quantity,
            BestSellerCount);
        rows.clear();
        QStringList names;
        QList<double> values;
        for (const PlantSales& p : best) {
            rows << QStringList{QString::number(p.plantId), p.name, QString::number(p.quantity),
                                MoneyText::fixed(p.amount)};
            // The best seller at the top of the chart.
            names.prepend(QStringLiteral("%1 (%2)").arg(p.name).arg(p.plantId));
            values.prepend(byAmount ? units(p.amount) : double(p.quantity));
        }
        fill(m_bestTable, rows, {3}, m_symbol);
        showBars(m_bestChart,
                 QStringLiteral("Best sellers by %1, ")
                         .arg(byAmount ? QStringLiteral("amount") : QStringLiteral("quantity")) +
                     range,
                 byAmount ? QStringLiteral("Amount") : QStringLiteral("Quantity"), names, values,
                 true);
        // The days' reports are whole; a plant's below that cannot be read undoes this.
        m_shownFrom = from;
        m_shownTo = to;

        rows.clear();
        days.clear();
        values.clear();
        // A name, or the start of one, finds the plant as every plant prompt
        // does; the box then holds its id.
        if (IdPrompt::isName(m_plant->text())) {
            const IdPrompt::Answer named = IdPrompt::resolve(
                m_dialogs, this, m_plant->text(), plantFinder(), QStringLiteral("One plant"));
            if (named.typed) {
                m_plant->setText(*named.typed);
            } else {
                m_plantName->setText(
                    named.noMatch
                        ? QStringLiteral("No plant on record is named \"%1\".").arg(named.unmatched)
                        : QStringLiteral("Type a plant ID or name and choose Show."));
                clearChart(m_plantChart);
                return;
            }
        }
        const auto pid = NumberRules::parseWhole16(m_plant->text());
        // IDs below 1 are refused along with empty text and text that is not a number. Each case
        // gets its own message.
        if (m_plant->text().trimmed().isEmpty() || !pid.ok() || pid.value < 1) {
            m_plantName->setText(
                m_plant->text().trimmed().isEmpty()
                    ? QStringLiteral("Type a plant ID or name and choose Show.")
                    : QStringLiteral("\"%1\" is not a plant ID.").arg(m_plant->text().trimmed()));
            clearChart(m_plantChart);
            return;
        }
        const int plantId = int(pid.value); // a whole 16-bit number by now
        const QString name = store.plantName(plantId);
        // An unknown ID is still reported, and its sales are still read and shown as the store
        // returns them.
        m_plantName->setText(name.isEmpty()
                                 ? QStringLiteral("Plant %1 is not on record.").arg(pid.value)
                                 : QStringLiteral("Plant %1: %2").arg(pid.value).arg(name));
        for (const DayTakings& d : store.salesOfPlant(plantId, from, to)) {
            days << d.day.toString(QStringLiteral("dd-MM"));
            values << double(d.plants);
            rows << QStringList{dayText(d.day), QString::number(d.bills), QString::number(d.plants),
                                MoneyText::fixed(d.takings)};
        }
        // This is the last use of rows, so it is moved in.
        fill(m_plantTable, std::move(rows), {3}, m_symbol);
        showBars(m_plantChart,
                 QStringLiteral("Sales of %1 (%2), ")
                         .arg(name.isEmpty() ? QStringLiteral("plant") : name)
                         .arg(pid.value) +
                     range,
                 QStringLiteral("Quantity"), days, values, false);
    } catch (const DbError& e) {
        // A failure partway through leaves no part of the range shown or printable.
        m_shownFrom = m_shownTo = QDate();
        for (QTableView* t : {m_dayTable, m_bestTable, m_plantTable})
            clearTable(t);
        clearCharts();
        m_dialogs.error(this,
                        QStringLiteral("The sales report could not be read.\n\n") + e.message());
    }
}

// The table as printed and exported.
static void tableOf(const QTableView* view, ReportPage& page) {
    const ReportTable* t = reportTableOf(view);
    page.header = t->header();
    // Here every row of the table is made into text twice, once as shown and once as exported,
    // unlike the screen, which makes only the visible cells.
    page.rows = t->rows(false);
    page.plainRows = t->rows(true);
    page.numberColumns = t->numberColumns();
}

ReportPage ReportsWindow::currentReport() const {
    ReportPage page;
    // The range comes from the last successful Show, not from the date boxes, so the dates printed
    // are the ones whose figures are shown.
    const QString range = m_shownFrom.isValid()
                              ? dayText(m_shownFrom) + QStringLiteral(" to ") + dayText(m_shownTo)
                              : QString();
    if (m_tabs->currentIndex() == 0) {
        page.title = QStringLiteral("Takings of ") + dayText(m_day->date());
        // The figures are the labels' current text, so the page matches the screen, symbols
        // included.
        page.figures = {{QStringLiteral("Bills"), m_bills->text()},
                        {QStringLiteral("Plants sold"), m_plants->text()},
                        {QStringLiteral("Takings"), m_takings->text()},
                        {QStringLiteral("Voided bills"), m_voids->text()},
                        {QStringLiteral("Returns"), m_returns->text()},
                        {QStringLiteral("Net takings"), m_net->text()}};
        tableOf(m_dayBills, page);
        return page;
    }
    if (m_tabs->currentIndex() == ReorderTab) {
        page.title = QStringLiteral("Plants to reorder");
        page.subtitle = dayText(today());
        // The summary sentence becomes the caption, with an empty value.
        page.figures = {{m_reorderSummary->text(), QString()}};
        tableOf(m_reorderTable, page);
        return page;
    }
    if (m_tabs->currentIndex() == RecordsTab) {
        // For example "Import of plants"; the preview's summary becomes the subtitle.
        page.title = QStringLiteral("Import of ") + m_recordTable->currentText().toLower();
        page.subtitle = m_previewSummary->text();
        tableOf(m_preview, page);
        return page;
    }
    switch (m_salesTabs->currentIndex()) {
    case 0:
        page.title = QStringLiteral("Takings per day");
        page.chart = drawing(m_dayChart);
        tableOf(m_dayTable, page);
        break;
    case 1:
        page.title = QStringLiteral("Best sellers by ") + m_rankBy->currentText().toLower();
        page.chart = drawing(m_bestChart);
        tableOf(m_bestTable, page);
        break;
    default:
        page.title = QStringLiteral("Sales of one plant");
        page.figures = {{m_plantName->text(), QString()}};
        page.chart = drawing(m_plantChart);
        tableOf(m_plantTable, page);
        break;
    }
    // Empty when no sales report is shown, which only happens when refusedWithoutReport does not
    // guard the call.
    page.subtitle = range;
    return page;
}

bool ReportsWindow::printTo(QPagedPaintDevice& device) {
    return currentReport().print(device);
}

bool ReportsWindow::refusedWithoutReport() {
    // Only the Sales tab can have nothing to print. The other tabs always give a page, even an
    // empty one.
    if (m_tabs->currentIndex() != SalesTab || m_shownFrom.isValid())
        return false;
    m_dialogs.warning(this, QStringLiteral("No sales report is shown.\n\nChoose its days and "
                                           "Show, then print, save or export it."));
    return true;
}

void ReportsWindow::Print_BTN_Click() {
    if (refusedWithoutReport())
        return;
    // An empty printer source counts the same as no printer installed.
    const QString printer = m_printers ? m_printers() : QString();
    if (printer.isEmpty()) {
        // With no printer, the report can be saved as a PDF instead, after the owner agrees.
        saveAsPdf(QStringLiteral("No printer is installed.\r\nSave the report as a PDF file "
                                 "instead?"));
        return;
    }
    PrintSystem* system = PrintSystem::available(m_dialogs, this);
    // A null print system ends the print with no further message here.
    if (!system)
        return;
    const ReportPage page = currentReport();
    // The page is made once and passed to the printer with ReportPage::Dpi, the resolution print()
    // expects a printer to be set to.
    if (!system->print(printer, page.title, ReportPage::Dpi,
                       [&page](QPagedPaintDevice& device) { return page.print(device); }))
        m_dialogs.error(this,
                        QStringLiteral("The report could not be printed on \"%1\".").arg(printer));
}

void ReportsWindow::SavePdf_BTN_Click() {
    if (refusedWithoutReport())
        return;
    saveAsPdf();
}

void ReportsWindow::saveAsPdf(const QString& reason) {
    // An empty reason saves at once. Otherwise the owner is asked first.
    if (!reason.isEmpty() && !m_dialogs.question(this, reason, QStringLiteral("Print")))
        return;
    const ReportPage page = currentReport();
    // The file name offered is the page's title and range joined by dashes.
    SaveAs::pdf(m_dialogs, this, QStringLiteral("Report"), fileNameOf(page), page.title,
                [&page](QPagedPaintDevice& device) { return page.print(device); });
}

void ReportsWindow::ExportCsv_BTN_Click() {
    // Records exports the whole chosen table from the database, not the preview. This is why it
    // bypasses the check for a shown sales report.
    if (m_tabs->currentIndex() == RecordsTab) {
        exportRecords();
        return;
    }
    if (refusedWithoutReport())
        return;
    const ReportPage page = currentReport();
    const QString path =
        SaveAs::askPath(m_dialogs, this, QStringLiteral("Export Report as CSV"), fileNameOf(page),
                        QStringLiteral("csv"), QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    // plainRows are written, so amount columns carry no currency symbol.
    if (!Csv::write(path, page.header, page.plainRows, &error))
        m_dialogs.error(this, QStringLiteral("The report could not be exported as \"%1\".\n\n%2")
                                  .arg(QDir::toNativeSeparators(path), error));
    else
        m_dialogs.information(this, QStringLiteral("The report was exported as \"%1\".")
                                        .arg(QDir::toNativeSeparators(path)));
}
