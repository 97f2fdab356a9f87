#include "billing/InvoiceWindow.h"
#include "ui/Typography.h"

#include "billing/InvoicePrinter.h"
#include "core/Business.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/NumberRules.h"
#include "data/BillStore.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/RecordStore.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Crlf = QStringLiteral("\r\n");

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Names and addresses come from the database: never read them as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(110);
    // Hidden buttons keep their place, so a button never moves under the pointer.
    QSizePolicy policy = b->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    b->setSizePolicy(policy);
    return b;
}

QFrame* rule(const QString& name, Qt::Orientation orientation, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setProperty("rule", true);
    if (orientation == Qt::Vertical)
        f->setFixedWidth(1);
    else
        f->setFixedHeight(1);
    return f;
}

const char* const StyleSheet = R"(
InvoiceWindow { background: #e9efe6; }
#invoiceArea { background: #ffffff; border: 1px solid #a9b8a5; }
#invoiceArea QLabel { color: #1f2a1f; background: transparent; }
QLabel#InvoiceTitle { color: #2f6a35; font-size: 30pt; font-weight: bold; letter-spacing: 4px; }
QLabel#InvoiceNumberCaption, QLabel#PurchasedOnCaption { font-weight: bold; color: #2f6a35; }
#BILLNO_LB, #PURDATE_LB { font-weight: bold; }
#invoiceArea QGroupBox { font-weight: bold; color: #2f6a35; border: 1px solid #a9b8a5;
    border-radius: 4px; margin-top: 12px; padding: 12px 10px 8px 10px; }
#invoiceArea QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }
#invoiceArea QGroupBox QLabel { font-weight: normal; }
#invoiceArea QGroupBox QLabel[caption="true"] { font-weight: bold; color: #3c4a3c; }
#LineTableFrame { border: 1px solid #2f6a35; background: #ffffff; }
#LineTableFrame QLabel { padding: 5px 10px; }
#LineTableFrame QLabel[head="true"] { background: #2f6a35; color: #ffffff; font-weight: bold; }
#LineTableFrame QLabel[total="true"] { background: #e4efe1; font-weight: bold; }
#LineTableFrame QFrame[rule="true"] { background: #8fa78b; border: none; }
QLabel#NurseryAddress_LB { color: #2b382b; }
InvoiceWindow > QPushButton { padding: 6px 16px; border: 1px solid #6f8f6b; border-radius: 4px;
    background: #f8fbf7; color: #1f2a1f; }
InvoiceWindow > QPushButton:hover { background: #e4efe1; }
InvoiceWindow > QPushButton:pressed { background: #cfe0cb; }
InvoiceWindow > QPushButton:focus { border: 2px solid #2f6a35; }
)";

} // namespace

InvoiceWindow::InvoiceWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_databasePath(databasePath),
      m_findPrinter([] { return QPrinterInfo::defaultPrinter(); }) {
    setObjectName(QStringLiteral("invoicefrm"));
    setWindowTitle(QStringLiteral("Invoice"));
    setAttribute(Qt::WA_StyledBackground);
    buildLayout();
    startBill();
    render();
    updateButtons();
}

InvoiceWindow::~InvoiceWindow() = default;

void InvoiceWindow::buildLayout() {
    setStyleSheet(QString::fromLatin1(StyleSheet));

    m_area = new QFrame(this);
    m_area->setObjectName(QStringLiteral("invoiceArea"));
    m_area->setMinimumWidth(860);
    m_area->setMaximumWidth(1000);
    m_area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* paper = new QVBoxLayout(m_area);
    paper->setContentsMargins(32, 24, 32, 32);
    paper->setSpacing(14);

    // Number on the left, title in the middle of the page.
    auto* top = new QGridLayout;
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(
        label(QStringLiteral("InvoiceNumberCaption"), QStringLiteral("INVOICE NUMBER :"), m_area));
    m_billno = label(QStringLiteral("BILLNO_LB"), QString(), m_area);
    m_billno->setAccessibleName(QStringLiteral("Invoice number"));
    numberRow->addWidget(m_billno);
    numberRow->addStretch();
    top->addLayout(numberRow, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* title = label(QStringLiteral("InvoiceTitle"), QStringLiteral("INVOICE"), m_area);
    top->addWidget(title, 0, 1, Qt::AlignCenter);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(2, 1);
    paper->addLayout(top);

    auto* parties = new QHBoxLayout;
    parties->setSpacing(24);
    auto* left = new QVBoxLayout;
    auto* billedTo = new QGroupBox(QStringLiteral("BILLED TO"), m_area);
    billedTo->setObjectName(QStringLiteral("BilledToFrame"));
    auto* billedGrid = new QGridLayout(billedTo);
    billedGrid->setHorizontalSpacing(12);
    billedGrid->setVerticalSpacing(6);
    const QStringList captions{QStringLiteral("CUSTOMER NAME :"),
                               QStringLiteral("CUSTOMER ADDRESS :"),
                               QStringLiteral("CUSTOMER CONTACT :")};
    const QStringList captionNames{QStringLiteral("CustNameCaption"),
                                   QStringLiteral("CustAddressCaption"),
                                   QStringLiteral("CustContactCaption")};
    m_custName = label(QStringLiteral("CustID_LB"), QString(), billedTo);
    m_custAdd = label(QStringLiteral("CustADD_LB"), QString(), billedTo);
    m_custNum = label(QStringLiteral("CustNUM_LB"), QString(), billedTo);
    const std::array<QLabel*, 3> values{m_custName, m_custAdd, m_custNum};
    for (int i = 0; i < 3; ++i) {
        // "CUSTOMER NAME :" is read out as "Customer name".
        const QString name = captions[i].chopped(2).toLower();
        values[i]->setAccessibleName(name.left(1).toUpper() + name.mid(1));
        auto* cap = label(captionNames[i], captions[i], billedTo);
        cap->setProperty("caption", true);
        billedGrid->addWidget(cap, i, 0, Qt::AlignLeft | Qt::AlignTop);
        values[i]->setWordWrap(true);
        values[i]->setMinimumWidth(220);
        billedGrid->addWidget(values[i], i, 1, Qt::AlignLeft | Qt::AlignTop);
    }
    billedGrid->setColumnStretch(1, 1);
    left->addWidget(billedTo);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(
        label(QStringLiteral("PurchasedOnCaption"), QStringLiteral("PURCHASED ON : "), m_area));
    m_purdate = label(QStringLiteral("PURDATE_LB"), QString(), m_area);
    m_purdate->setAccessibleName(QStringLiteral("Purchased on"));
    dateRow->addWidget(m_purdate);
    dateRow->addStretch();
    left->addLayout(dateRow);
    left->addStretch();
    parties->addLayout(left, 3);

    auto* nursery = new QGroupBox(Business::name(), m_area);
    nursery->setObjectName(QStringLiteral("NurseryFrame"));
    auto* nurseryBox = new QVBoxLayout(nursery);
    m_nurseryAddress = label(QStringLiteral("NurseryAddress_LB"), QString(), nursery);
    nurseryBox->addWidget(m_nurseryAddress);
    nurseryBox->addStretch();
    parties->addWidget(nursery, 2);
    paper->addLayout(parties);

    // The line table: columns at even grid columns, rules between them.
    auto* table = new QFrame(m_area);
    table->setObjectName(QStringLiteral("LineTableFrame"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    const QStringList heads{QStringLiteral("PLANT ID"), QStringLiteral("DESCRIPTION"),
                            QStringLiteral("UNIT COST"), QStringLiteral("QUANTITY"),
                            QStringLiteral("AMOUNT")};
    const QStringList headNames{QStringLiteral("PlantIdHead"), QStringLiteral("DescriptionHead"),
                                QStringLiteral("UnitCostHead"), QStringLiteral("QuantityHead"),
                                QStringLiteral("AmountHead")};
    const std::array<Qt::Alignment, 5> align{
        Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
        Qt::AlignRight | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter};
    const int firstLineRow = 2;
    const int rowCount = firstLineRow + Bill::MaxLines + 2; // heads, rule, lines, rule, total
    for (int c = 0; c < 5; ++c) {
        auto* head = label(headNames[c], heads[c], table);
        head->setProperty("head", true);
        head->setAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grid->addWidget(head, 0, 2 * c);
    }
    for (int c = 1; c < 5; ++c)
        grid->addWidget(rule(QStringLiteral("ColumnRule%1").arg(c), Qt::Vertical, table), 0,
                        2 * c - 1, rowCount, 1);
    grid->addWidget(rule(QStringLiteral("HeadRule"), Qt::Horizontal, table), 1, 0, 1, 9);
    const std::array<const char*, 5> prefixes{"PID_LB", "PNM_LB", "PPRICE_LB", "PQTY_LB",
                                              "PAMT_LB"};
    // The column heads as a screen reader should say them.
    const QStringList spoken{QStringLiteral("Plant ID"), QStringLiteral("Description"),
                             QStringLiteral("Unit cost"), QStringLiteral("Quantity"),
                             QStringLiteral("Amount")};
    std::array<std::array<QLabel*, Bill::MaxLines>*, 5> cells{&m_pid, &m_pnm, &m_pprice, &m_pqty,
                                                              &m_pamt};
    for (int n = 0; n < Bill::MaxLines; ++n) {
        for (int c = 0; c < 5; ++c) {
            QLabel* l =
                label(QLatin1String(prefixes[c]) + QString::number(n + 1), QString(), table);
            l->setAlignment(align[c]);
            l->setMinimumHeight(30);
            l->setAccessibleName(QStringLiteral("%1 line %2").arg(spoken[c]).arg(n + 1));
            grid->addWidget(l, firstLineRow + n, 2 * c);
            (*cells[c])[n] = l;
        }
    }
    const int ruleRow = firstLineRow + Bill::MaxLines;
    grid->addWidget(rule(QStringLiteral("TotalRule"), Qt::Horizontal, table), ruleRow, 0, 1, 9);
    auto* totalCaption = label(QStringLiteral("TotalCaption"), QStringLiteral("TOTAL"), table);
    totalCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tunitcost = label(QStringLiteral("TUNITCOST_LB"), QString(), table);
    m_tqty = label(QStringLiteral("TQTY_LB"), QString(), table);
    m_tamt = label(QStringLiteral("TAMT_LB"), QString(), table);
    m_tunitcost->setAccessibleName(QStringLiteral("Total unit cost"));
    m_tqty->setAccessibleName(QStringLiteral("Total quantity"));
    m_tamt->setAccessibleName(QStringLiteral("Total amount"));
    auto* totalBlank = label(QStringLiteral("TotalBlank"), QString(), table);
    const std::array<QLabel*, 5> totals{totalBlank, totalCaption, m_tunitcost, m_tqty, m_tamt};
    for (int c = 0; c < 5; ++c) {
        totals[c]->setProperty("total", true);
        if (c >= 2)
            totals[c]->setAlignment(align[c]);
        totals[c]->setMinimumHeight(32);
        grid->addWidget(totals[c], ruleRow + 1, 2 * c);
    }
    grid->setColumnMinimumWidth(0, 96);
    grid->setColumnStretch(2, 1);
    for (int c = 2; c < 5; ++c)
        grid->setColumnMinimumWidth(2 * c, 124);
    paper->addWidget(table);

    m_addCust = button(QStringLiteral("AddCust_BTN"), QStringLiteral("Add Customer"), this);
    m_search = button(QStringLiteral("cmdSearch"), QStringLiteral("Search"), this);
    m_addPlant = button(QStringLiteral("AddPlant_BTN"), QStringLiteral("Add Plant"), this);
    m_purchase = button(QStringLiteral("Purchase_BTN"), QStringLiteral("Purchase"), this);
    m_print = button(QStringLiteral("Print_BTN"), QStringLiteral("Print"), this);
    m_preview = button(QStringLiteral("Preview_BTN"), QStringLiteral("Print Preview"), this);
    m_newBill = button(QStringLiteral("NewBill_BTN"), QStringLiteral("New Bill"), this);
    connect(m_addCust, &QPushButton::clicked, this, &InvoiceWindow::AddCust_BTN_Click);
    connect(m_search, &QPushButton::clicked, this, &InvoiceWindow::cmdSearch_Click);
    connect(m_addPlant, &QPushButton::clicked, this, &InvoiceWindow::AddPlant_BTN_Click);
    connect(m_purchase, &QPushButton::clicked, this, &InvoiceWindow::Purchase_BTN_Click);
    connect(m_print, &QPushButton::clicked, this, &InvoiceWindow::Print_BTN_Click);
    connect(m_preview, &QPushButton::clicked, this, &InvoiceWindow::Preview_BTN_Click);
    connect(m_newBill, &QPushButton::clicked, this, &InvoiceWindow::NewBill_BTN_Click);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    for (QPushButton* b :
         {m_addCust, m_search, m_addPlant, m_purchase, m_print, m_preview, m_newBill})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* page = new QHBoxLayout;
    page->addStretch();
    page->addWidget(m_area, 0, Qt::AlignTop);
    page->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    outer->setSpacing(16);
    outer->addLayout(page);
    outer->addStretch();
    outer->addLayout(buttons);
}

Database& InvoiceWindow::database() {
    // Opened at load; opened again here if that failed, so the window recovers
    // once the file is reachable.
    if (!m_db)
        m_db = std::make_unique<Database>(m_databasePath);
    return *m_db;
}

void InvoiceWindow::showDbError(const DbError& e, const QString& note) {
    if (e.kind() == DbError::Kind::Invalid) {
        m_dialogs.information(this, note.isEmpty() ? e.message() : e.message() + Crlf + note);
        return;
    }
    // The next action opens the file afresh, so the window recovers once the
    // fault is gone, even when the file was replaced meanwhile.
    m_db.reset();
    m_dialogs.error(this, note.isEmpty() ? e.message() : e.message() + Crlf + note);
}

void InvoiceWindow::Form_Load() {
    m_curqty = 0;
    m_nurseryAddress->setText(Typography::displayLines(Business::invoiceAddressBlock()));
    bool opened = true;
    try {
        m_db.reset();
        database();
    } catch (const DbError& e) {
        // One message is enough; Purchase takes the next free number itself.
        showDbError(e);
        opened = false;
    }
    startBill(opened);
}

// A fresh bill: new number and date, no customer, no lines, buttons as at load.
void InvoiceWindow::startBill(bool takeNumber) {
    m_bill.start(0, DateText::dayMonthYearTime(Clock::current().now()));
    m_curqty = 0;
    m_addPlantShown = m_purchaseShown = m_printShown = m_newBillShown = false;
    if (takeNumber && isLoaded())
        getbillno();
    render();
    updateButtons();
}

void InvoiceWindow::getbillno() {
    try {
        m_bill.setNumber(BillStore(database()).nextNumber());
    } catch (const DbError& e) {
        // Purchase takes the next free number itself, so the bill can still be stored.
        m_bill.setNumber(0);
        showDbError(e);
    }
    m_billno->setText(QString::number(m_bill.number()));
}

void InvoiceWindow::render() {
    m_billno->setText(QString::number(m_bill.number()));
    m_purdate->setText(m_bill.dateText());
    const auto& c = m_bill.customer();
    m_custName->setText(c ? c->name : QStringLiteral("0"));
    m_custAdd->setText(c ? c->address : QStringLiteral("0"));
    m_custNum->setText(c ? c->contact : QStringLiteral("0"));
    const auto& lines = m_bill.lines();
    for (int n = 0; n < Bill::MaxLines; ++n)
        showLine(n + 1, n < lines.size() ? &lines[n] : nullptr, true);
    m_tunitcost->setText(m_bill.totalUnitCost().toText());
    m_tqty->setText(QString::number(m_bill.totalQuantity()));
    m_tamt->setText(m_bill.totalAmount().toText());
}

void InvoiceWindow::showLine(int slot, const BillLine* line, bool withQuantity) {
    const int i = slot - 1;
    m_pid[i]->setText(line ? QString::number(line->plantId) : QString());
    m_pnm[i]->setText(line ? line->name : QString());
    m_pprice[i]->setText(line ? line->unitCost.toText() : QString());
    m_pqty[i]->setText(line && withQuantity ? QString::number(line->quantity) : QString());
    m_pamt[i]->setText(line && withQuantity ? line->amount().toText() : QString());
}

void InvoiceWindow::updateButtons() {
    m_addCust->setVisible(true);
    m_search->setVisible(true);
    m_addPlant->setVisible(m_addPlantShown);
    m_purchase->setVisible(m_purchaseShown);
    m_print->setVisible(m_printShown);
    m_preview->setVisible(m_printShown);
    m_newBill->setVisible(m_newBillShown);
}

bool InvoiceWindow::refusedAsStored(const QString& action) {
    if (m_bill.state() == Bill::State::Composing)
        return false;
    const QString what =
        m_bill.state() == Bill::State::Committed
            ? QStringLiteral("Bill %1 has been purchased and stored.")
            : QStringLiteral("Bill %1 is a stored bill, shown for reading and printing.");
    m_dialogs.information(
        this,
        what.arg(m_bill.number()) + Crlf +
            QStringLiteral("Press \"New Bill\" to start a new bill before you %1.").arg(action));
    return true;
}

void InvoiceWindow::AddCust_BTN_Click() {
    if (refusedAsStored(QStringLiteral("choose a customer")))
        return;
    const auto answer = m_dialogs.input(this, QStringLiteral("Enter Customer ID"));
    const double typed = NumberRules::leadingNumber(answer.value_or(QString()));
    if (typed == 0)
        return;
    const auto id = NumberRules::toInt16(typed);
    if (!id) {
        m_dialogs.information(
            this, QStringLiteral("Customer ID must be a whole number from -32768 to 32767."));
        return;
    }
    if (*id == 0)
        return;
    try {
        const auto row = RecordStore(database(), TableDef::cust()).find(*id);
        if (!row) {
            m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
            return;
        }
        m_bill.setCustomer(BillCustomer{*id, row->value(1), row->value(2), row->value(3)});
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    m_addPlantShown = true;
    m_newBillShown = true;
    render();
    updateButtons();
}

int InvoiceWindow::CLB() const {
    return m_bill.isFull() ? 0 : int(m_bill.lines().size()) + 1;
}

std::int64_t InvoiceWindow::qty(int plantId) {
    const auto stock = BillStore(database()).stockOf(plantId);
    if (!stock)
        m_dialogs.information(this, QStringLiteral("Record Not Found."));
    m_curqty = std::max<std::int64_t>(0, stock.value_or(0) - m_bill.quantityOf(plantId));
    return m_curqty;
}

void InvoiceWindow::Calculate() {
    m_tunitcost->setText(m_bill.totalUnitCost().toText());
    m_tqty->setText(QString::number(m_bill.totalQuantity()));
    m_tamt->setText(m_bill.totalAmount().toText());
    m_purchaseShown = true;
    updateButtons();
}

void InvoiceWindow::AddPlant_BTN_Click() {
    if (refusedAsStored(QStringLiteral("add a plant")))
        return;
    if (!m_bill.hasCustomer()) {
        m_dialogs.information(this,
                              QStringLiteral("Choose the customer first with \"Add Customer\"."));
        return;
    }
    const int n = CLB();
    if (n == 0) {
        m_dialogs.information(this,
                              QStringLiteral("A bill holds at most %1 plants. Purchase this "
                                             "bill, then press \"New Bill\" for the next one.")
                                  .arg(Bill::MaxLines));
        return;
    }
    const auto answer = m_dialogs.input(this, QStringLiteral("Enter Plant ID"));
    const double typed = NumberRules::leadingNumber(answer.value_or(QString()));
    if (typed == 0)
        return;

    BillLine line;
    try {
        const auto row = RecordStore(database(), TableDef::plant()).find(typed);
        if (!row) {
            m_dialogs.information(this, QStringLiteral("Plant Record Not Found."));
            return;
        }
        line.plantId = row->value(0).toInt();
        line.name = row->value(1);
        line.unitCost = Money::parse(row->value(5)).value_or(Money());
        // The slot shows the plant while its quantity is asked for.
        showLine(n, &line, false);
        qty(line.plantId);
    } catch (const DbError& e) {
        showLine(n, nullptr, false);
        showDbError(e);
        return;
    }

    const auto quantity =
        m_dialogs.input(this,
                        QStringLiteral("Enter Quantity") + Crlf +
                            QStringLiteral("Current Quantity = ") + QString::number(m_curqty),
                        QStringLiteral("Quantity"));
    if (!quantity || quantity->trimmed().isEmpty()) {
        showLine(n, nullptr, false);
        return;
    }
    const auto q = NumberRules::parseWhole(*quantity, std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max());
    if (q.error == NumberRules::WholeNumber::Error::NotWhole || (q.ok() && q.value < 1) ||
        (q.error == NumberRules::WholeNumber::Error::OutOfRange &&
         quantity->trimmed().startsWith(u'-'))) {
        showLine(n, nullptr, false);
        m_dialogs.information(this,
                              QStringLiteral("Quantity must be a whole number of at least 1."));
        return;
    }
    if (!q.ok() || q.value > m_curqty) {
        showLine(n, nullptr, false);
        m_dialogs.information(this, QStringLiteral("Requested stock is not available"));
        return;
    }
    line.quantity = q.value;
    m_bill.addLine(line);
    showLine(n, &line, true);
    m_newBillShown = true;
    Calculate();
}

void InvoiceWindow::Purchase_BTN_Click() {
    if (m_bill.state() == Bill::State::Committed) {
        m_dialogs.information(
            this, QStringLiteral("Bill %1 has already been purchased.").arg(m_bill.number()) +
                      Crlf + QStringLiteral("Press \"New Bill\" to start the next bill."));
        return;
    }
    if (refusedAsStored(QStringLiteral("make a purchase")))
        return;
    if (m_bill.lines().isEmpty()) {
        m_dialogs.information(this, QStringLiteral("No Purchase Made!"), QStringLiteral("Error!"));
        return;
    }
    if (!m_dialogs.question(this, QStringLiteral("Really Wanna Made Purchase?"),
                            QStringLiteral("PURCHASE")))
        return;

    BillStore::NewBill toStore;
    toStore.number = m_bill.number();
    toStore.customerId = m_bill.customer() ? m_bill.customer()->id : 0;
    toStore.purdate = DateText::today();
    for (const BillLine& l : m_bill.lines())
        toStore.lines.append({l.plantId, l.name, l.unitCost, l.quantity, l.amount()});
    std::int64_t stored = 0;
    try {
        stored = BillStore(database()).commit(toStore);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Nothing was stored."));
        return;
    }
    const std::int64_t planned = m_bill.number();
    m_bill.setNumber(stored);
    m_bill.setState(Bill::State::Committed);
    m_printShown = true;
    m_newBillShown = true;
    render();
    updateButtons();
    if (stored != planned)
        m_dialogs.information(this, QStringLiteral("Bill number %1 was taken meanwhile; this bill "
                                                   "is stored as number %2.")
                                        .arg(planned)
                                        .arg(stored));
    m_dialogs.information(this, QStringLiteral("Purchase Successfull!"));
}

bool InvoiceWindow::printInvoice(QPagedPaintDevice& device) {
    return InvoicePrinter::printImage(InvoicePrinter::capture(m_area), device);
}

void InvoiceWindow::Print_BTN_Click() {
    const QPrinterInfo info = m_findPrinter();
    if (info.isNull()) {
        if (!m_dialogs.question(this,
                                QStringLiteral("No printer is installed.") + Crlf +
                                    QStringLiteral("Save the invoice as a PDF file instead?"),
                                QStringLiteral("Print")))
            return;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QString path = m_dialogs.saveFileName(
            this, QStringLiteral("Save Invoice as PDF"),
            QDir(folder).filePath(QStringLiteral("Invoice-%1.pdf").arg(m_bill.number())),
            QStringLiteral("PDF files (*.pdf)"));
        if (path.isEmpty())
            return;
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QLatin1String(".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setDocName(QStringLiteral("Invoice %1").arg(m_bill.number()));
        if (!printInvoice(printer))
            m_dialogs.error(this, QStringLiteral("The invoice could not be saved as \"%1\".")
                                      .arg(QDir::toNativeSeparators(path)));
        else
            m_dialogs.information(this, QStringLiteral("The invoice was saved as \"%1\".")
                                            .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Invoice %1").arg(m_bill.number()));
    if (!printInvoice(printer))
        m_dialogs.error(
            this,
            QStringLiteral("The invoice could not be printed on \"%1\".").arg(info.printerName()));
}

void InvoiceWindow::Preview_BTN_Click() {
    const QPrinterInfo info = m_findPrinter();
    QPrinter printer(QPrinter::HighResolution);
    if (!info.isNull())
        printer.setPrinterName(info.printerName());
    printer.setDocName(QStringLiteral("Invoice %1").arg(m_bill.number()));
    const QImage image = InvoicePrinter::capture(m_area);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Invoice %1 - Print Preview").arg(m_bill.number()));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&image](QPrinter* p) { InvoicePrinter::printImage(image, *p); });
    preview.exec();
}

void InvoiceWindow::NewBill_BTN_Click() {
    if (m_bill.state() == Bill::State::Composing && !m_bill.lines().isEmpty() &&
        !m_dialogs.question(this,
                            QStringLiteral("The bill being made out has not been purchased.") +
                                Crlf + QStringLiteral("Discard it and start a new bill?"),
                            QStringLiteral("New Bill")))
        return;
    startBill();
}

void InvoiceWindow::cmdSearch_Click() {
    const auto answer = m_dialogs.input(this, QStringLiteral("1 for search by BID") + Crlf +
                                                  QStringLiteral("2 for search by CID"));
    const auto choice = NumberRules::parseWhole16(answer.value_or(QString()));
    if (!choice.ok())
        return;
    if (choice.value == 1)
        searchbid();
    else if (choice.value == 2)
        searchcust();
}

void InvoiceWindow::searchbid() {
    const auto answer = m_dialogs.input(this, QStringLiteral("Enter Bill ID"));
    const double typed = NumberRules::leadingNumber(answer.value_or(QString()));
    if (typed == 0)
        return;
    const QString notFound = QStringLiteral("Bill Record Not Found.");
    // Bill numbers are whole and positive; anything else names no bill.
    if (!std::isfinite(typed) || typed != std::floor(typed) || typed < 1 || typed > 9.0e15) {
        m_dialogs.information(this, notFound);
        return;
    }
    try {
        const auto stored = BillStore(database()).find(std::int64_t(typed));
        if (!stored) {
            m_dialogs.information(this, notFound);
            return;
        }
        if (m_bill.state() == Bill::State::Composing && !m_bill.lines().isEmpty() &&
            !m_dialogs.question(this,
                                QStringLiteral("The bill being made out has not been purchased.") +
                                    Crlf +
                                    QStringLiteral("Replace it with bill %1?").arg(stored->number),
                                QStringLiteral("Search")))
            return;

        Bill recalled;
        recalled.start(stored->number, stored->purdate);
        recalled.setState(Bill::State::Recalled);
        QList<BillLine> lines;
        for (const BillStore::Line& l : stored->lines)
            lines.append(BillLine{l.plantId, l.name, l.unitCost, l.quantity});
        recalled.setLines(lines);
        if (lines.isEmpty())
            recalled.setRecordedTotals(stored->quantity, stored->amount);
        const auto cust = RecordStore(database(), TableDef::cust()).find(stored->customerId);
        if (cust)
            recalled.setCustomer(
                BillCustomer{stored->customerId, cust->value(1), cust->value(2), cust->value(3)});
        m_bill = recalled;
        m_printShown = true;
        m_newBillShown = true;
        render();
        updateButtons();
        if (!cust)
            m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
        if (lines.isEmpty())
            m_dialogs.information(this, QStringLiteral("Bill %1 was stored without its lines; only "
                                                       "its totals are shown.")
                                            .arg(stored->number));
    } catch (const DbError& e) {
        showDbError(e);
    }
}

void InvoiceWindow::searchcust() {
    const auto answer = m_dialogs.input(this, QStringLiteral("Enter Customer ID"));
    const double typed = NumberRules::leadingNumber(answer.value_or(QString()));
    if (typed == 0)
        return;
    if (!std::isfinite(typed) || typed < -32768 || typed > 32767) {
        m_dialogs.information(
            this, QStringLiteral("Customer ID must be a whole number from -32768 to 32767."));
        return;
    }
    try {
        // A fractional id names no customer.
        const auto plantId = typed == std::floor(typed)
                                 ? BillStore(database()).lastPlantBoughtBy(std::int16_t(typed))
                                 : std::nullopt;
        if (!plantId) {
            m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
            return;
        }
        QString pid, pname, pprice;
        if (const auto plant = RecordStore(database(), TableDef::plant()).find(*plantId)) {
            pid = plant->value(0);
            pname = plant->value(1);
            pprice = plant->value(5);
        } else {
            m_dialogs.information(this, QStringLiteral("Record Not Found."));
        }
        const auto cust = RecordStore(database(), TableDef::cust()).find(typed);
        if (!cust) {
            m_dialogs.information(this, QStringLiteral("Record Not Found."));
            return;
        }
        const QStringList report{QStringLiteral("Customer Details"),
                                 QString(),
                                 QStringLiteral("Customer ID : ") + cust->value(0),
                                 QStringLiteral("Customer Name : ") + cust->value(1),
                                 QStringLiteral("Customer Address : ") + cust->value(2),
                                 QStringLiteral("Customer Contact Number : ") + cust->value(3),
                                 QString(),
                                 QStringLiteral("Plant Details"),
                                 QString(),
                                 QStringLiteral("Plant ID : ") + pid,
                                 QStringLiteral("Plant Name : ") + pname,
                                 QStringLiteral("Plant Price : ") + pprice};
        m_dialogs.information(this, report.join(Crlf));
    } catch (const DbError& e) {
        showDbError(e);
    }
}
