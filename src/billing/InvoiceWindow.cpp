#include "billing/InvoiceWindow.h"

#include "core/Business.h"
#include "data/DbError.h"
#include "ui/Dialogs.h"
#include "ui/IdPrompt.h"
#include "ui/Typography.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

// A recalled bill may hold stored lines whose sums pass every limit.
QString amountText(const std::optional<Money>& amount) {
    return amount ? amount->toText() : QStringLiteral("too large");
}

} // namespace

InvoiceWindow::InvoiceWindow(Dialogs& dialogs, ConnectionFactory connections,
                             PrinterSource printers, QWidget* parent)
    : ChildWindow(parent), m_dialogs(dialogs), m_desk(std::move(connections)),
      m_printer(dialogs, std::move(printers), this) {
    setObjectName(QStringLiteral("invoicefrm"));
    setWindowTitle(QStringLiteral("Invoice"));
    setAttribute(Qt::WA_StyledBackground);
    buildLayout();
    startBill();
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
    m_voidNote = label(QStringLiteral("VoidNote"), QString(), m_area);
    m_voidNote->setAlignment(Qt::AlignCenter);
    m_voidNote->setWordWrap(true);
    m_voidNote->setAccessibleName(QStringLiteral("Void note"));
    m_voidNote->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
    m_voidNote->hide();
    paper->addWidget(m_voidNote);
    m_returnNote = label(QStringLiteral("ReturnNote"), QString(), m_area);
    m_returnNote->setAlignment(Qt::AlignCenter);
    m_returnNote->setWordWrap(true);
    m_returnNote->setAccessibleName(QStringLiteral("Return note"));
    m_returnNote->setStyleSheet(QStringLiteral("color: #8a4b00; font-weight: bold;"));
    m_returnNote->hide();
    paper->addWidget(m_returnNote);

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
    m_removeLine = button(QStringLiteral("RemoveLine_BTN"), QStringLiteral("Remove Line"), this);
    m_voidBill = button(QStringLiteral("VoidBill_BTN"), QStringLiteral("Void Bill"), this);
    m_voidBill->hide(); // shown only on a stored bill
    m_returnLines = button(QStringLiteral("ReturnLines_BTN"), QStringLiteral("Return"), this);
    m_returnLines->hide(); // shown only on a stored bill that is not void
    {
        QSizePolicy policy = m_returnLines->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        m_returnLines->setSizePolicy(policy);
    }
    connect(m_addCust, &QPushButton::clicked, this, &InvoiceWindow::AddCust_BTN_Click);
    connect(m_search, &QPushButton::clicked, this, &InvoiceWindow::cmdSearch_Click);
    connect(m_addPlant, &QPushButton::clicked, this, &InvoiceWindow::AddPlant_BTN_Click);
    connect(m_purchase, &QPushButton::clicked, this, &InvoiceWindow::Purchase_BTN_Click);
    connect(m_print, &QPushButton::clicked, this, &InvoiceWindow::Print_BTN_Click);
    connect(m_preview, &QPushButton::clicked, this, &InvoiceWindow::Preview_BTN_Click);
    connect(m_newBill, &QPushButton::clicked, this, &InvoiceWindow::NewBill_BTN_Click);
    connect(m_removeLine, &QPushButton::clicked, this, &InvoiceWindow::RemoveLine_BTN_Click);
    connect(m_voidBill, &QPushButton::clicked, this, &InvoiceWindow::VoidBill_BTN_Click);
    connect(m_returnLines, &QPushButton::clicked, this, &InvoiceWindow::ReturnLines_BTN_Click);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    // Remove Line (a bill being made out) and Void Bill (a stored one) are
    // never shown together: they share the last place, so the row keeps the
    // width it had and fits a 1024-pixel screen.
    auto* last = new QWidget(this);
    last->setMinimumWidth(110);
    auto* lastRow = new QHBoxLayout(last);
    lastRow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {m_removeLine, m_voidBill}) {
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        b->setSizePolicy(policy);
        lastRow->addWidget(b);
    }
    for (QWidget* b : std::initializer_list<QWidget*>{m_addCust, m_search, m_addPlant, m_purchase,
                                                      m_print, m_preview, m_newBill, last})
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
    // Return comes after the row, under it: the row keeps the width that fits
    // a 1024-pixel screen, and a bill being made out shows no second row.
    auto* corrections = new QHBoxLayout;
    corrections->addStretch();
    corrections->addWidget(m_returnLines);
    corrections->addStretch();
    outer->addLayout(corrections);
}

void InvoiceWindow::showDbError(const DbError& e, const QString& note) {
    const QString text = note.isEmpty() ? e.message() : e.message() + Crlf + note;
    if (e.kind() == DbError::Kind::Invalid) {
        m_dialogs.information(this, text);
        return;
    }
    m_desk.dropConnection();
    m_dialogs.error(this, text);
}

void InvoiceWindow::Form_Load() {
    m_nurseryAddress->setText(Typography::displayLines(Business::invoiceAddressBlock()));
    bool opened = true;
    try {
        m_desk.reconnect();
    } catch (const DbError& e) {
        // One message is enough; Purchase takes the next free number itself.
        showDbError(e);
        opened = false;
    }
    startBill(opened);
}

// A fresh bill: new number and date, no customer, no lines.
void InvoiceWindow::startBill(bool takeNumber) {
    m_desk.startBill();
    m_shown = {};
    m_walkIn = false;
    if (takeNumber && isLoaded()) {
        try {
            m_desk.numberBill();
            // With a walk-in customer Add Plant starts a bill by itself.
            m_walkIn = m_desk.walkInCustomer().has_value();
        } catch (const DbError& e) {
            showDbError(e);
        }
    }
    showBill();
}

void InvoiceWindow::showBill(const BillLine* pending) {
    const Bill& bill = m_desk.bill();
    m_billno->setText(QString::number(bill.number()));
    m_purdate->setText(bill.dateText());
    const auto& c = bill.customer();
    m_custName->setText(c ? c->name : QStringLiteral("0"));
    m_custAdd->setText(c ? c->address : QStringLiteral("0"));
    m_custNum->setText(c ? c->contact : QStringLiteral("0"));
    const auto& lines = bill.lines();
    for (int n = 0; n < Bill::MaxLines; ++n) {
        if (n < lines.size())
            showLine(n + 1, &lines[n], true);
        else
            showLine(n + 1, n == lines.size() ? pending : nullptr, false);
    }
    m_tunitcost->setText(amountText(bill.totalUnitCost()));
    const auto quantity = bill.totalQuantity();
    m_tqty->setText(quantity ? QString::number(*quantity) : QStringLiteral("too large"));
    m_tamt->setText(amountText(bill.totalAmount()));
    if (const auto& v = bill.voided()) {
        m_voidNote->setText(
            QStringLiteral("VOID: %1 (voided %2 by %3)")
                .arg(v->reason, v->at,
                     v->account.isEmpty() ? QStringLiteral("an unnamed account") : v->account));
        m_voidNote->show();
    } else {
        m_voidNote->clear();
        m_voidNote->hide();
    }
    QStringList returned;
    for (const BillReturn& r : bill.returns()) {
        QStringList what;
        for (const ReturnedLine& l : r.lines)
            what << QStringLiteral("%1 x %2 (line %3)").arg(l.quantity).arg(l.name).arg(l.line);
        returned << QStringLiteral("RETURN %1: %2; refunded %3, %4 (%5 by %6)")
                        .arg(r.number)
                        .arg(what.join(QStringLiteral(", ")), r.total().toText(),
                             r.restocked ? QStringLiteral("back in stock")
                                         : QStringLiteral("written off"),
                             r.at,
                             r.account.isEmpty() ? QStringLiteral("an unnamed account")
                                                 : r.account);
    }
    m_returnNote->setText(returned.join(QLatin1Char('\n')));
    m_returnNote->setVisible(!returned.isEmpty());
    showButtonsFor(bill);
}

void InvoiceWindow::showLine(int slot, const BillLine* line, bool withQuantity) {
    const int i = slot - 1;
    m_pid[i]->setText(line ? QString::number(line->plantId) : QString());
    m_pnm[i]->setText(line ? line->name : QString());
    m_pprice[i]->setText(line ? line->unitCost.toText() : QString());
    m_pqty[i]->setText(line && withQuantity ? QString::number(line->quantity) : QString());
    m_pamt[i]->setText(line && withQuantity ? amountText(line->amount()) : QString());
}

// The buttons follow the bill: a customer brings Add Plant and New Bill, a
// line Purchase, a stored bill Print and Preview. Once shown they stay until
// the next bill starts, so a lookup never hides one: on a recalled bill Add
// Plant and Purchase say why they cannot act.
void InvoiceWindow::showButtonsFor(const Bill& bill) {
    const bool composing = bill.state() == Bill::State::Composing;
    const bool committed = bill.state() == Bill::State::Committed;
    // A bill being made out shows what it holds (Remove Line may empty it).
    m_shown.addPlant = composing ? bill.hasCustomer() || m_walkIn : m_shown.addPlant || committed;
    m_shown.purchase = composing ? !bill.lines().isEmpty() : m_shown.purchase || committed;
    m_shown.print |= !composing;
    m_shown.newBill |= bill.hasCustomer() || !composing;
    m_addCust->setVisible(true);
    m_search->setVisible(true);
    m_addPlant->setVisible(m_shown.addPlant);
    m_purchase->setVisible(m_shown.purchase);
    m_print->setVisible(m_shown.print);
    m_preview->setVisible(m_shown.print);
    m_newBill->setVisible(m_shown.newBill);
    m_removeLine->setVisible(composing && !bill.lines().isEmpty());
    m_voidBill->setVisible(!composing && !bill.voided());
    m_returnLines->setVisible(!composing && !bill.voided());
}

bool InvoiceWindow::refusedAsComposing(const QString& done) {
    if (bill().state() != Bill::State::Composing)
        return false;
    m_dialogs.information(
        this,
        QStringLiteral("Only a stored bill can be %1: recall it with Search first.").arg(done));
    return true;
}

bool InvoiceWindow::refusedAsStored(const QString& action) {
    const Bill& bill = m_desk.bill();
    if (bill.state() == Bill::State::Composing)
        return false;
    const QString what =
        bill.state() == Bill::State::Committed
            ? QStringLiteral("Bill %1 has been purchased and stored.")
            : QStringLiteral("Bill %1 is a stored bill, shown for reading and printing.");
    m_dialogs.information(
        this,
        what.arg(bill.number()) + Crlf +
            QStringLiteral("Press \"New Bill\" to start a new bill before you %1.").arg(action));
    return true;
}

// While it is not known whether the last purchase stored the bill, the bill
// is neither changed nor replaced: the store is asked again first.
bool InvoiceWindow::outcomeSettled() {
    if (!m_desk.outcomeUnknown())
        return true;
    const auto outcome = m_desk.settle();
    showBill();
    if (outcome == BillDesk::Outcome::Unknown) {
        m_dialogs.error(this, unknownOutcomeText());
        return false;
    }
    if (outcome == BillDesk::Outcome::Stored) {
        m_dialogs.information(this, QStringLiteral("Checked again: bill %1 was stored after all, "
                                                   "with its lines and stock. Do not make it "
                                                   "out again.")
                                        .arg(bill().number()));
        return false;
    }
    m_dialogs.information(this, QStringLiteral("Checked again: bill %1 was not stored. It is "
                                               "still here to purchase.")
                                    .arg(bill().number()));
    return true;
}

QString InvoiceWindow::unknownOutcomeText() const {
    return QStringLiteral("It is not known whether bill %1 was stored: the database cannot be "
                          "asked now.")
               .arg(bill().number()) +
           Crlf +
           QStringLiteral("Do not make the bill out again. Press \"Purchase\" once the database "
                          "is back: the bill is stored only if it was not stored already.");
}

QStringList InvoiceWindow::unsavedWork() const {
    const Bill& b = bill();
    // Closed now, the bill's identity goes, and with it the safe retry.
    if (m_desk.outcomeUnknown())
        return {QStringLiteral("bill %1, not known to be stored: Purchase again once the database "
                               "is back stores it at most once")
                    .arg(b.number())};
    if (b.state() != Bill::State::Composing || b.lines().isEmpty())
        return {};
    const QString lines = b.lines().size() == 1 ? QStringLiteral("1 line")
                                                : QStringLiteral("%1 lines").arg(b.lines().size());
    return {b.customer()
                ? QStringLiteral("the bill being made out for %1 (%2), not purchased")
                      .arg(b.customer()->name, lines)
                : QStringLiteral("the bill being made out (%1), not purchased").arg(lines)};
}

bool InvoiceWindow::mayClose() {
    return mayDiscard(m_dialogs, this, unsavedWork());
}

std::optional<IdPrompt::Answer> InvoiceWindow::askForId(const QString& prompt, FindIndex::Of of) {
    try {
        const auto asked = IdPrompt::ask(
            m_dialogs, this, prompt,
            IdPrompt::finder([this]() -> Database& { return m_desk.database(); }, of));
        if (asked.dropped)
            return std::nullopt;
        return asked;
    } catch (const DbError& e) {
        showDbError(e);
        return std::nullopt;
    }
}

void InvoiceWindow::AddCust_BTN_Click() {
    if (!outcomeSettled())
        return;
    if (refusedAsStored(QStringLiteral("choose a customer")))
        return;
    const auto asked = askForId(QStringLiteral("Enter Customer ID"), FindIndex::Of::Customers);
    if (!asked)
        return;
    if (asked->noMatch) {
        m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
        return;
    }
    const auto id = BillDesk::customerIdFrom(asked->typed);
    if (id.asked == BillDesk::Asked::OutOfRange)
        m_dialogs.information(
            this, QStringLiteral("Customer ID must be a whole number from -32768 to 32767."));
    if (id.asked != BillDesk::Asked::Value)
        return;
    try {
        const auto customer = m_desk.findCustomer(id.value);
        if (!customer) {
            m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
            return;
        }
        m_desk.chooseCustomer(*customer);
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    showBill();
}

void InvoiceWindow::AddPlant_BTN_Click() {
    if (!outcomeSettled())
        return;
    if (refusedAsStored(QStringLiteral("add a plant")))
        return;
    if (!bill().hasCustomer()) {
        // A shop with a walk-in customer sells to it unless the clerk names another.
        std::optional<Customer> walkIn;
        try {
            walkIn = m_desk.walkInCustomer();
        } catch (const DbError& e) {
            showDbError(e);
            return;
        }
        if (!walkIn) {
            m_dialogs.information(
                this, QStringLiteral("Choose the customer first with \"Add Customer\"."));
            return;
        }
        m_desk.chooseCustomer(*walkIn);
        showBill();
    }
    if (bill().isFull()) {
        m_dialogs.information(this,
                              QStringLiteral("A bill holds at most %1 plants. Purchase this "
                                             "bill, then press \"New Bill\" for the next one.")
                                  .arg(Bill::MaxLines));
        return;
    }
    const auto asked = askForId(QStringLiteral("Enter Plant ID"), FindIndex::Of::Plants);
    if (!asked)
        return;
    if (asked->noMatch) {
        m_dialogs.information(this, QStringLiteral("Plant Record Not Found."));
        return;
    }
    const auto id = BillDesk::plantIdFrom(asked->typed);
    if (id.asked == BillDesk::Asked::Nothing)
        return;

    std::optional<Plant> plant;
    std::optional<std::int64_t> left;
    try {
        if (id.asked == BillDesk::Asked::Value)
            plant = m_desk.findPlant(id.value);
        if (!plant) {
            m_dialogs.information(this, QStringLiteral("Plant Record Not Found."));
            return;
        }
        // The slot shows the plant while its quantity is asked for.
        const BillLine pending{plant->id, plant->commonName, plant->price, 0};
        showBill(&pending);
        left = m_desk.stockLeftFor(plant->id);
    } catch (const DbError& e) {
        showBill();
        showDbError(e);
        return;
    }
    if (!left)
        m_dialogs.information(this, QStringLiteral("Record Not Found."));

    const auto check =
        BillDesk::checkQuantity(m_dialogs.input(this,
                                                QStringLiteral("Enter Quantity") + Crlf +
                                                    QStringLiteral("Current Quantity = ") +
                                                    QString::number(left.value_or(0)),
                                                QStringLiteral("Quantity")),
                                left.value_or(0));
    auto added = Bill::Added::Yes;
    if (check.verdict == BillDesk::QuantityVerdict::Accepted)
        added = m_desk.addLine(*plant, check.quantity);
    showBill();
    const QString most = Money::fromCents(Money::MaxCents).toText();
    if (added == Bill::Added::LineTooLarge)
        m_dialogs.information(this, QStringLiteral("The amount of this line, %1 x %2, would be "
                                                   "more than %3, the most an amount can be. "
                                                   "The line was not added.")
                                        .arg(plant->price.toText())
                                        .arg(check.quantity)
                                        .arg(most));
    else if (added == Bill::Added::TotalTooLarge)
        m_dialogs.information(this, QStringLiteral("With this line the bill's total would be more "
                                                   "than %1, the most a bill can hold. The line "
                                                   "was not added: purchase this bill, then put "
                                                   "the line on the next one.")
                                        .arg(most));
    if (check.verdict == BillDesk::QuantityVerdict::NotWhole)
        m_dialogs.information(this,
                              QStringLiteral("Quantity must be a whole number of at least 1."));
    else if (check.verdict == BillDesk::QuantityVerdict::NotAvailable)
        m_dialogs.information(this, QStringLiteral("Requested stock is not available"));
}

void InvoiceWindow::Purchase_BTN_Click() {
    if (bill().state() == Bill::State::Committed) {
        m_dialogs.information(
            this, QStringLiteral("Bill %1 has already been purchased.").arg(bill().number()) +
                      Crlf + QStringLiteral("Press \"New Bill\" to start the next bill."));
        return;
    }
    if (refusedAsStored(QStringLiteral("make a purchase")))
        return;
    if (bill().lines().isEmpty()) {
        m_dialogs.information(this, QStringLiteral("No Purchase Made!"), QStringLiteral("Error!"));
        return;
    }
    if (!m_dialogs.question(this, QStringLiteral("Really Wanna Made Purchase?"),
                            QStringLiteral("PURCHASE")))
        return;
    const std::int64_t planned = bill().number();
    const auto result = m_desk.purchase();
    showBill();
    if (result.outcome == BillDesk::Outcome::NotStored) {
        showDbError(*result.failure, QStringLiteral("Nothing was stored."));
        return;
    }
    if (result.outcome == BillDesk::Outcome::Unknown) {
        m_dialogs.error(this, result.failure->message() + Crlf + unknownOutcomeText());
        return;
    }
    const std::int64_t stored = result.number;
    if (result.failure)
        m_dialogs.information(this, result.failure->message() + Crlf +
                                        QStringLiteral("Checked again: the bill was stored, with "
                                                       "its lines and stock. Do not make it out "
                                                       "again."));
    if (stored != planned)
        m_dialogs.information(this, QStringLiteral("Bill number %1 was taken meanwhile; this bill "
                                                   "is stored as number %2.")
                                        .arg(planned)
                                        .arg(stored));
    m_dialogs.information(this, QStringLiteral("Purchase Successfull!"));
}

bool InvoiceWindow::printInvoice(QPagedPaintDevice& device) {
    return InvoicePrinter::printOn(m_area, device);
}

void InvoiceWindow::Print_BTN_Click() {
    m_printer.print(m_area, bill());
}

void InvoiceWindow::Preview_BTN_Click() {
    m_printer.preview(m_area, bill());
}

void InvoiceWindow::NewBill_BTN_Click() {
    if (!outcomeSettled())
        return;
    if (bill().state() == Bill::State::Composing && !bill().lines().isEmpty() &&
        !m_dialogs.question(this,
                            QStringLiteral("The bill being made out has not been purchased.") +
                                Crlf + QStringLiteral("Discard it and start a new bill?"),
                            QStringLiteral("New Bill")))
        return;
    startBill();
}

// A slip is put right before Purchase by dropping its line; the lines after it
// close up and the totals follow. Nothing is stored.
void InvoiceWindow::RemoveLine_BTN_Click() {
    if (!outcomeSettled())
        return;
    if (refusedAsStored(QStringLiteral("remove a line")) || bill().lines().isEmpty())
        return;
    QStringList prompt{QStringLiteral("Which line is to be removed?")};
    const auto& lines = bill().lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        prompt
            << QStringLiteral("%1:  %2 x %3").arg(i + 1).arg(lines[i].name).arg(lines[i].quantity);
    prompt << QStringLiteral("Enter Line Number");
    const auto answer = m_dialogs.input(this, prompt.join(Crlf), QStringLiteral("Remove Line"));
    const QString typed = answer.value_or(QString()).trimmed();
    if (typed.isEmpty())
        return;
    const qsizetype count = lines.size();
    bool whole = false;
    const int slot = typed.toInt(&whole);
    if (!whole || !m_desk.removeLine(slot)) {
        m_dialogs.information(this, QStringLiteral("There is no line %1 on this bill: enter a "
                                                   "number from 1 to %2.")
                                        .arg(typed)
                                        .arg(count));
        return;
    }
    showBill();
}

// A stored bill put right: after a question, with its reason, its plants go
// back to the lots they came from; the bill keeps its number and shows as void.
void InvoiceWindow::VoidBill_BTN_Click() {
    if (!outcomeSettled() || refusedAsComposing(QStringLiteral("voided")))
        return;
    const Bill& b = bill();
    if (const auto& v = b.voided()) {
        m_dialogs.information(this, QStringLiteral("Bill %1 was voided already, on %2: %3")
                                        .arg(b.number())
                                        .arg(v->at, v->reason));
        return;
    }
    const auto reason =
        m_dialogs.input(this, QStringLiteral("Why is bill %1 voided?").arg(b.number()),
                        QStringLiteral("Void Bill"));
    if (!reason || reason->trimmed().isEmpty())
        return;
    const auto quantity = b.totalQuantity();
    if (!m_dialogs.question(
            this,
            QStringLiteral("Void bill %1%2?")
                    .arg(b.number())
                    .arg(b.customer() ? QStringLiteral(" of %1").arg(b.customer()->name)
                                      : QString()) +
                Crlf +
                (quantity ? QStringLiteral("Its %1 plant(s) go back to the lots they were taken "
                                           "from. This cannot be undone.")
                                .arg(*quantity)
                          : QStringLiteral("Its plants go back to the lots they were taken from. "
                                           "This cannot be undone.")),
            QStringLiteral("Void Bill")))
        return;
    try {
        m_desk.voidBill(*reason);
        showBill();
        m_dialogs.information(
            this,
            QStringLiteral("Bill %1 is void; its plants are back in stock.").arg(bill().number()));
    } catch (const DbError& e) {
        showDbError(e);
    }
}

// Part of a stored bill comes back: the clerk chooses how many of each line
// (never more than was bought and not yet returned) and whether the plants go
// back to stock; the return is stored under its own number and its credit
// note offered for printing.
void InvoiceWindow::ReturnLines_BTN_Click() {
    if (!outcomeSettled() || refusedAsComposing(QStringLiteral("returned")))
        return;
    const Bill& b = bill();
    if (const auto& v = b.voided()) {
        m_dialogs.information(this, QStringLiteral("Bill %1 was voided on %2, and a void bill "
                                                   "cannot be returned.")
                                        .arg(b.number())
                                        .arg(v->at));
        return;
    }
    if (b.lines().isEmpty()) {
        m_dialogs.information(this, QStringLiteral("Bill %1 was stored without its lines, so "
                                                   "nothing on it can be returned.")
                                        .arg(b.number()));
        return;
    }
    QList<Dialogs::Count> items;
    std::int64_t left = 0;
    for (int slot = 1; slot <= b.lines().size(); ++slot) {
        const BillLine& l = b.lines()[slot - 1];
        const std::int64_t most = b.returnableOf(slot);
        left += most;
        items << Dialogs::Count{QStringLiteral("Line %1: %2 (%3), %4 bought, %5 returned")
                                    .arg(slot)
                                    .arg(l.name)
                                    .arg(l.plantId)
                                    .arg(l.quantity)
                                    .arg(l.quantity - most),
                                int(std::min<std::int64_t>(most, 32767))};
    }
    if (left == 0) {
        m_dialogs.information(
            this, QStringLiteral("Everything on bill %1 was returned already.").arg(b.number()));
        return;
    }
    const auto counts = m_dialogs.counts(
        this,
        QStringLiteral("How many of each line of bill %1 come back?").arg(b.number()) + Crlf +
            QStringLiteral("At most what was bought and not yet returned."),
        items, QStringLiteral("Return"));
    if (!counts)
        return;
    QList<ReturnLine> lines;
    std::int64_t plants = 0;
    for (int i = 0; i < counts->size(); ++i)
        if (counts->at(i) > 0) {
            lines << ReturnLine{i + 1, counts->at(i)};
            plants += counts->at(i);
        }
    if (lines.isEmpty()) {
        m_dialogs.information(this, QStringLiteral("No plant was chosen, so nothing was "
                                                   "returned."));
        return;
    }
    const bool restock = m_dialogs.question(
        this,
        QStringLiteral("Put the %1 returned plant(s) back in stock?").arg(plants) + Crlf +
            QStringLiteral("Yes: they go back to the lots they were sold from.") + Crlf +
            QStringLiteral("No: they are written off (died, damaged)."),
        QStringLiteral("Return"));
    BillReturn made;
    try {
        made = m_desk.returnLines(lines, restock);
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    showBill();
    if (m_dialogs.question(this,
                           QStringLiteral("Return %1 of bill %2 is stored: %3 refunded.")
                                   .arg(made.number)
                                   .arg(made.bill)
                                   .arg(made.total().toText()) +
                               Crlf + QStringLiteral("Print the credit note?"),
                           QStringLiteral("Return")))
        m_printer.printCreditNote(made, bill().customer());
}

void InvoiceWindow::cmdSearch_Click() {
    const auto answer = m_dialogs.input(this, QStringLiteral("1 for search by BID") + Crlf +
                                                  QStringLiteral("2 for search by CID"));
    const int choice = BillDesk::searchChoiceFrom(answer);
    if (choice == 1)
        recallBill();
    else if (choice == 2)
        showCustomerHistory();
}

void InvoiceWindow::recallBill() {
    const auto number =
        BillDesk::billNumberFrom(m_dialogs.input(this, QStringLiteral("Enter Bill ID")));
    if (number.asked == BillDesk::Asked::Nothing)
        return;
    if (number.asked != BillDesk::Asked::Value) {
        m_dialogs.information(this, QStringLiteral("Bill Record Not Found."));
        return;
    }
    showStoredBill(number.value);
}

void InvoiceWindow::showStoredBill(std::int64_t wanted) {
    const QString notFound = QStringLiteral("Bill Record Not Found.");
    if (!outcomeSettled())
        return;
    try {
        const auto stored = m_desk.findStored(wanted);
        if (!stored) {
            m_dialogs.information(this, notFound);
            return;
        }
        if (bill().state() == Bill::State::Composing && !bill().lines().isEmpty() &&
            !m_dialogs.question(this,
                                QStringLiteral("The bill being made out has not been purchased.") +
                                    Crlf +
                                    QStringLiteral("Replace it with bill %1?").arg(stored->number),
                                QStringLiteral("Search")))
            return;
        const bool customerFound = m_desk.recall(*stored);
        showBill();
        if (!customerFound)
            m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
        if (bill().lines().isEmpty())
            m_dialogs.information(this, QStringLiteral("Bill %1 was stored without its lines; only "
                                                       "its totals are shown.")
                                            .arg(stored->number));
    } catch (const DbError& e) {
        showDbError(e);
    }
}

void InvoiceWindow::showCustomerHistory() {
    const auto asked = askForId(QStringLiteral("Enter Customer ID"), FindIndex::Of::Customers);
    if (!asked)
        return;
    if (asked->noMatch) {
        m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
        return;
    }
    const auto id = BillDesk::historyIdFrom(asked->typed);
    if (id.asked == BillDesk::Asked::Nothing)
        return;
    try {
        const auto history =
            id.asked == BillDesk::Asked::Value ? m_desk.historyOf(id.value) : BillDesk::History();
        if (!history.bought) {
            m_dialogs.information(this, QStringLiteral("Customer Record Not Found."));
            return;
        }
        const auto& plant = history.lastPlant;
        if (!plant)
            m_dialogs.information(this, QStringLiteral("Record Not Found."));
        const auto& customer = history.customer;
        if (!customer) {
            m_dialogs.information(this, QStringLiteral("Record Not Found."));
            return;
        }
        const QStringList report{
            QStringLiteral("Customer Details"),
            QString(),
            QStringLiteral("Customer ID : ") + QString::number(customer->id),
            QStringLiteral("Customer Name : ") + customer->name,
            QStringLiteral("Customer Address : ") + customer->address,
            QStringLiteral("Customer Contact Number : ") + customer->contact,
            QString(),
            QStringLiteral("Plant Details"),
            QString(),
            QStringLiteral("Plant ID : ") + (plant ? QString::number(plant->id) : QString()),
            QStringLiteral("Plant Name : ") + (plant ? plant->commonName : QString()),
            QStringLiteral("Plant Price : ") + (plant ? plant->price.toText() : QString())};
        m_dialogs.information(this, report.join(Crlf));
    } catch (const DbError& e) {
        showDbError(e);
    }
}
