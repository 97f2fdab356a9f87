#include "billing/InvoiceWindow.h"

#include "core/Business.h"
#include "ui/ContainedFrame.h"
#include "ui/OpaqueWidget.h"
#include "ui/Typography.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

template <class Label = QLabel>
Label* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new Label(parent);
    l->setObjectName(name);
    // Names and addresses come from the database: never read them as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

// A value on the bill (its number, date, customer, lines and totals): it
// fills its own ground, so when its text changes Qt paints the label alone
// and not the paper, table and window under it as well. The ground is the
// style sheet's background for the label, so the bill looks as before.
class Value : public OpaqueWidget<QLabel> {
public:
    explicit Value(QWidget* parent) : OpaqueWidget(parent) { setProperty("ground", true); }

protected:
    // As QLabel paints plain text without a frame, with one painter for the
    // ground and the text.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (text().isEmpty())
            return;
        QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
        int m = indent();
        if (m < 0 && frameWidth() != 0)
            m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
        if (m > 0) {
            if (align & Qt::AlignLeft)
                r.setLeft(r.left() + m);
            if (align & Qt::AlignRight)
                r.setRight(r.right() - m);
            if (align & Qt::AlignTop)
                r.setTop(r.top() + m);
            if (align & Qt::AlignBottom)
                r.setBottom(r.bottom() - m);
        }
        const int flags =
            int(align) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextForceLeftToRight;
        style()->drawItemText(&p, r, flags, palette(), isEnabled(), text(), foregroundRole());
    }
};

QLabel* value(const QString& name, QWidget* parent) {
    return label<Value>(name, QString(), parent);
}

// A note under the bill (void, returns): a paragraph that wraps within the
// paper. QLabel works the whole paragraph out again for every size a layout
// asks of it (its preferred width tried at up to three widths, its narrowest,
// its single line, then each width it is given): a long note was shaped seven
// times over. A note never sets the paper's width; it only takes the height
// its text needs at the width it is given, and reports nothing else. The
// height is kept until the text changes.
class Note : public QLabel {
public:
    explicit Note(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

    int heightForWidth(int width) const override {
        if (text() != m_text) {
            m_text = text();
            m_known.fill({-1, 0});
        }
        for (const auto& [w, h] : m_known)
            if (w == width)
                return h;
        // The layouts ask for the label's width and for its contents' width.
        std::rotate(m_known.rbegin(), m_known.rbegin() + 1, m_known.rend());
        m_known.front() = {width, text().isEmpty() ? 0 : QLabel::heightForWidth(width)};
        return m_known.front().second;
    }
    QSize sizeHint() const override { return {0, heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    mutable QString m_text;
    mutable std::array<std::pair<int, int>, 3> m_known{{{-1, 0}, {-1, 0}, {-1, 0}}};
};

// The notes' holder and the paper say how tall they are at the width they
// have. A layout's own hint would be its height at its preferred width, which
// the paper never has: each note would be laid out again at that width, and
// at none (the notes prefer no width).
QSize hintAtPresentWidth(const QWidget* w) {
    const QMargins m = w->contentsMargins();
    const QSize s = w->layout()->sizeHint() + QSize(m.left() + m.right(), 0);
    return {s.width(), w->heightForWidth(std::max(w->width(), w->minimumWidth()))};
}

class NoteHolder : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return hintAtPresentWidth(this); }
};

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

// The bill's paper. It only ever grows or shrinks at the bottom (a note under
// the lines), so only the new part and the bottom edge are painted again.
class Paper : public OpaqueWidget<QFrame> {
public:
    explicit Paper(QWidget* parent) : OpaqueWidget(parent) { setAttribute(Qt::WA_StaticContents); }

    QSize sizeHint() const override { return hintAtPresentWidth(this); }

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter p(this);
            QStyleOption opt;
            opt.initFrom(this);
            style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
        }
        QFrame::paintEvent(e);
    }

    void resizeEvent(QResizeEvent* e) override {
        QFrame::resizeEvent(e);
        if (e->oldSize().width() != width()) {
            update(); // a new width moves the centred title
            return;
        }
        // The bottom margin holds the border: paint it again where it now lies.
        const int bottom =
            contentsMargins().bottom() + (layout() ? layout()->contentsMargins().bottom() : 0);
        const int from = std::max(0, std::min(e->oldSize().height(), height()) - bottom);
        update(0, from, width(), height() - from);
    }
};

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
#invoiceArea QLabel[ground="true"] { background: #ffffff; }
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
      m_printer(dialogs, std::move(printers), this),
      m_actions(dialogs, m_desk, m_printer, *this, this) {
    setObjectName(QStringLiteral("invoicefrm"));
    setWindowTitle(QStringLiteral("Invoice"));
    setAttribute(Qt::WA_StyledBackground);
    buildLayout();
    m_actions.startBill();
}

InvoiceWindow::~InvoiceWindow() = default;

void InvoiceWindow::buildLayout() {
    setStyleSheet(QString::fromLatin1(StyleSheet));

    m_area = new Paper(this);
    m_area->setObjectName(QStringLiteral("invoiceArea"));
    m_area->setMinimumWidth(860);
    m_area->setMaximumWidth(1000);
    m_area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* paper = new QVBoxLayout(m_area);
    paper->setSpacing(14);
    // The bill itself sits in a holder of its own, so a note that grows the
    // paper under it lays out only the paper, never the lines again.
    auto* sheet = new QWidget(m_area);
    sheet->setObjectName(QStringLiteral("Sheet"));
    auto* content = new QVBoxLayout(sheet);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(paper->spacing());

    // Number on the left, title in the middle of the page. The values sit in
    // frames that lay themselves out (ContainedFrame), so another bill's
    // number, customer, date or lines do not lay out the window again.
    auto* top = new QGridLayout;
    auto* number = new ContainedFrame(sheet);
    number->setObjectName(QStringLiteral("NumberRow"));
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(paper->spacing());
    numberRow->addWidget(
        label(QStringLiteral("InvoiceNumberCaption"), QStringLiteral("INVOICE NUMBER :"), number));
    m_billno = value(QStringLiteral("BILLNO_LB"), number);
    m_billno->setAccessibleName(QStringLiteral("Invoice number"));
    numberRow->addWidget(m_billno);
    numberRow->addStretch();
    number->setContents(numberRow);
    top->addWidget(number, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* title = label(QStringLiteral("InvoiceTitle"), QStringLiteral("INVOICE"), sheet);
    top->addWidget(title, 0, 1, Qt::AlignCenter);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(2, 1);
    content->addLayout(top);

    auto* parties = new QHBoxLayout;
    parties->setSpacing(24);
    auto* left = new QVBoxLayout;
    auto* billedTo = new QGroupBox(QStringLiteral("BILLED TO"), sheet);
    billedTo->setObjectName(QStringLiteral("BilledToFrame"));
    auto* billedBox = new QVBoxLayout(billedTo);
    auto* billed = new ContainedFrame(billedTo);
    billed->setObjectName(QStringLiteral("BilledTo"));
    billed->setWidthFromParent(true);
    billedBox->addWidget(billed);
    auto* billedGrid = new QGridLayout;
    billedGrid->setContentsMargins(0, 0, 0, 0);
    billedGrid->setHorizontalSpacing(12);
    billedGrid->setVerticalSpacing(6);
    const QStringList captions{QStringLiteral("CUSTOMER NAME :"),
                               QStringLiteral("CUSTOMER ADDRESS :"),
                               QStringLiteral("CUSTOMER CONTACT :")};
    const QStringList captionNames{QStringLiteral("CustNameCaption"),
                                   QStringLiteral("CustAddressCaption"),
                                   QStringLiteral("CustContactCaption")};
    m_custName = value(QStringLiteral("CustID_LB"), billed);
    m_custAdd = value(QStringLiteral("CustADD_LB"), billed);
    m_custNum = value(QStringLiteral("CustNUM_LB"), billed);
    const std::array<QLabel*, 3> values{m_custName, m_custAdd, m_custNum};
    for (int i = 0; i < 3; ++i) {
        // "CUSTOMER NAME :" is read out as "Customer name".
        const QString name = captions[i].chopped(2).toLower();
        values[i]->setAccessibleName(name.left(1).toUpper() + name.mid(1));
        auto* cap = label(captionNames[i], captions[i], billed);
        cap->setProperty("caption", true);
        billedGrid->addWidget(cap, i, 0, Qt::AlignLeft | Qt::AlignTop);
        values[i]->setWordWrap(true);
        values[i]->setMinimumWidth(220);
        billedGrid->addWidget(values[i], i, 1, Qt::AlignTop);
    }
    billedGrid->setColumnStretch(1, 1);
    billed->setContents(billedGrid);
    left->addWidget(billedTo);
    auto* date = new ContainedFrame(sheet);
    date->setObjectName(QStringLiteral("DateRow"));
    date->setWidthFromParent(true);
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(parties->spacing());
    dateRow->addWidget(
        label(QStringLiteral("PurchasedOnCaption"), QStringLiteral("PURCHASED ON : "), date));
    m_purdate = value(QStringLiteral("PURDATE_LB"), date);
    m_purdate->setAccessibleName(QStringLiteral("Purchased on"));
    dateRow->addWidget(m_purdate);
    dateRow->addStretch();
    date->setContents(dateRow);
    left->addWidget(date);
    left->addStretch();
    parties->addLayout(left, 3);

    auto* nursery = new QGroupBox(Business::name(), sheet);
    nursery->setObjectName(QStringLiteral("NurseryFrame"));
    auto* nurseryBox = new QVBoxLayout(nursery);
    m_nurseryAddress = label(QStringLiteral("NurseryAddress_LB"), QString(), nursery);
    nurseryBox->addWidget(m_nurseryAddress);
    nurseryBox->addStretch();
    parties->addWidget(nursery, 2);
    content->addLayout(parties);

    // The line table: columns at even grid columns, rules between them.
    auto* table = new ContainedFrame(sheet);
    table->setObjectName(QStringLiteral("LineTableFrame"));
    table->setWidthFromParent(true);
    auto* grid = new QGridLayout;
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
            QLabel* l = value(QLatin1String(prefixes[c]) + QString::number(n + 1), table);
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
    m_tunitcost = value(QStringLiteral("TUNITCOST_LB"), table);
    m_tqty = value(QStringLiteral("TQTY_LB"), table);
    m_tamt = value(QStringLiteral("TAMT_LB"), table);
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
    table->setContents(grid);
    content->addWidget(table);
    // Under the lines, so a note grows the paper downwards and moves nothing
    // already shown. The notes are never hidden, only empty (see setNote); the
    // paper's bottom margin gives back the spacing their holder takes.
    m_notes = new NoteHolder(m_area);
    m_notes->setObjectName(QStringLiteral("Notes"));
    auto* notes = new QVBoxLayout(m_notes);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(0);
    m_voidNote = label<Note>(QStringLiteral("VoidNote"), QString(), m_notes);
    m_voidNote->setAccessibleName(QStringLiteral("Void note"));
    m_voidNote->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
    m_returnNote = label<Note>(QStringLiteral("ReturnNote"), QString(), m_notes);
    m_returnNote->setAccessibleName(QStringLiteral("Return note"));
    m_returnNote->setStyleSheet(QStringLiteral("color: #8a4b00; font-weight: bold;"));
    for (QLabel* note : {m_voidNote, m_returnNote}) {
        note->setAlignment(Qt::AlignCenter);
        note->setMaximumHeight(0);
        notes->addWidget(note);
    }
    paper->addWidget(sheet);
    paper->addWidget(m_notes);
    paper->setContentsMargins(32, 24, 32, 32 - paper->spacing());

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
    const auto act = [this](QPushButton* b, void (InvoiceActions::*action)()) {
        connect(b, &QPushButton::clicked, this, [this, action] { (m_actions.*action)(); });
    };
    act(m_addCust, &InvoiceActions::addCustomer);
    act(m_search, &InvoiceActions::search);
    act(m_addPlant, &InvoiceActions::addPlant);
    act(m_purchase, &InvoiceActions::purchase);
    connect(m_print, &QPushButton::clicked, this, [this] { m_actions.print(m_area); });
    connect(m_preview, &QPushButton::clicked, this, [this] { m_actions.preview(m_area); });
    act(m_newBill, &InvoiceActions::newBill);
    act(m_removeLine, &InvoiceActions::removeLine);
    act(m_voidBill, &InvoiceActions::voidBill);
    act(m_returnLines, &InvoiceActions::returnLines);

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
    // a 1024-pixel screen. Its place is kept on every bill, shown or not, so
    // the row above never moves: not under the pointer that has just clicked
    // Purchase, Void Bill or New Bill.
    auto* corrections = new QHBoxLayout;
    corrections->addStretch();
    corrections->addWidget(m_returnLines);
    corrections->addStretch();
    outer->addLayout(corrections);
}

void InvoiceWindow::Form_Load() {
    m_nurseryAddress->setText(Typography::displayLines(Business::invoiceAddressBlock()));
    m_actions.open();
}

void InvoiceWindow::showStoredBill(std::int64_t number) {
    m_actions.showStoredBill(number);
}

QStringList InvoiceWindow::unsavedWork() const {
    return m_actions.unsavedWork();
}

void InvoiceWindow::showFreshBill(bool walkIn) {
    m_shown = {};
    m_walkIn = walkIn;
    showBill(nullptr);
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
    bool notesChanged = false;
    if (const auto& v = bill.voided())
        notesChanged |=
            setNote(m_voidNote, QStringLiteral("VOID: %1 (voided %2 by %3)")
                                    .arg(v->reason, v->at,
                                         v->account.isEmpty() ? QStringLiteral("an unnamed account")
                                                              : v->account));
    else
        notesChanged |= setNote(m_voidNote, QString());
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
    notesChanged |= setNote(m_returnNote, returned.join(QLatin1Char('\n')));
    if (notesChanged) {
        // Laid out from the window down, so the paper takes its new height
        // before its own layout places anything in it.
        m_notes->updateGeometry();
        m_area->updateGeometry();
        layout()->activate();
    }
    showButtonsFor(bill);
}

// An empty note takes no room. Showing or hiding one instead would lay out its
// parents at once from the note up: the paper would first be squeezed into
// its old height, moving every line, and then grow.
bool InvoiceWindow::setNote(QLabel* note, const QString& text) {
    if (note->text() == text)
        return false;
    note->setText(text);
    note->setMaximumHeight(text.isEmpty() ? 0 : QWIDGETSIZE_MAX);
    return true;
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
    // Return keeps its place when hidden (see buildLayout).
    m_returnLines->setVisible(!composing && !bill.voided());
}

bool InvoiceWindow::mayClose() {
    return mayDiscard(m_dialogs, this, unsavedWork());
}

bool InvoiceWindow::printInvoice(QPagedPaintDevice& device) {
    return InvoicePrinter::printOn(m_area, device);
}
