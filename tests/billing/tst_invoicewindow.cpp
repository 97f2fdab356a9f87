/*
 * Drives one InvoiceWindow at a time through the Till helper: the answers a clerk would give are
 * lined up on StrictDialogs before a button is clicked, and the labels, the boxes recorded in
 * dialogs.shown and the rows left in the BillingShop database are then compared with what the sale
 * should leave. Each Till owns its own shop and window, and reopen builds a new window over the
 * same database, so whatever lived only on screen is dropped while stored bills stay. The current
 * clock is set to a FixedClock, so bill dates and the times on voids and returns are known in
 * advance. Print settings come from a private settings folder. Another till is played by a second
 * BillStore working on the same database.
 */
#include "BillingFixture.h"
#include "PdfText.h"
#include "Says.h"
#include "StrictDialogs.h"
#include "billing/InvoicePrinter.h"
#include "billing/InvoiceWindow.h"
#include "billing/Receipt.h"
#include "core/Business.h"
#include "core/Clock.h"
#include "data/BillStore.h"
#include "data/FindIndex.h"
#include "data/ShopSettings.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

using Kind = ScriptedDialogs::Kind;

namespace {

// The window writes line breaks in its boxes as CRLF. Label text is compared after these are
// turned into plain newlines, as the address block check in loadShowsAFreshBill does.
const QString Crlf = QStringLiteral("\r\n");
// These are the buttons visibleButtons looks at, and it reports them in this order, so every
// expected list must follow the same order. RemoveLine_BTN, VoidBill_BTN and ReturnLines_BTN are
// not in it; the tests check those buttons one by one.
const QStringList AllButtons{"AddCust_BTN", "cmdSearch",   "AddPlant_BTN", "Purchase_BTN",
                             "Print_BTN",   "Preview_BTN", "NewBill_BTN"};

// One invoice window over a BillingShop, answered by scripted dialogs.
struct Till {
    // Holds the database file and its starting rows; tests read its tables back after each action
    // to see what was stored.
    BillingShop shop;
    // Records each box the window shows in shown, and answers it from the answers lined up with
    // type, yes, no, cancel, pick, count and file, taken in the order the window asks.
    StrictDialogs dialogs;
    std::unique_ptr<InvoiceWindow> window;
    // Read each time the window asks for a connection, so a test can cut the server off partway
    // through a scenario, even from inside atCommit.
    bool serverDown = false;         // no new connection opens
    // Empty by default. Each connection's hook looks this up when it is called, so setting or
    // clearing it later also affects connections that are already open.
    Database::CommitHook atCommit{}; // given to every connection of the window

    // The window is built and loaded at once, so a Till is ready to click as soon as it exists.
    Till() { reopen(); }
    // Replacing window destroys the previous InvoiceWindow together with everything it held only
    // on screen. The new window reads the next bill number, the settings and the stored bills from
    // the shop database again, which is why tests call this after changing rows behind the
    // window's back.
    void reopen() {
        // The window gets connections through this lambda and may call it more than once, for
        // example to check again after a failed commit. That is why serverDown and atCommit are
        // looked up inside it rather than once at the start.
        const auto connect = [this] {
            if (serverDown)
                throw DbError(QStringLiteral("The shop server does not answer (test)."));
            auto db = std::make_unique<Database>(shop.path);
            // This account name is what void and return notes show as the person who made them;
            // the tests look for "clerk" in those notes.
            db->setAccount(QStringLiteral("clerk")); // as the login gives it
            // The bool passed in tells whether the engine had already stored the transaction when
            // the hook ran. purchaseWhoseOutcomeIsNotKnown throws from here either before or after
            // that point.
            db->setCommitHook([this](bool done) {
                if (atCommit)
                    atCommit(done);
            });
            return db;
        };
        // The third argument yields the printer name. An empty name sends Print down the path for
        // a till with no printer: a question, a save-file box and a notice saying where the PDF
        // went.
        window = std::make_unique<InvoiceWindow>(dialogs, connect, [] { return QString(); });
        // Loading is asked for explicitly. unreachableDatabaseIsReportedAndTheWindowStaysUsable
        // shows this is where a failed connection is first reported.
        window->ensureLoaded();
    }

    // A missing label returns a marker that names it instead of dereferencing null, so a
    // comparison fails with a value that can be read.
    QString text(const QString& name) const {
        auto* l = window->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    // QVERIFY2 returns only from this helper, not from the calling test, so a missing button
    // records a failure and the test carries on. click() fires even on a hidden button; tests rely
    // on this to press a button the way a shortcut could.
    void click(const QString& name) {
        auto* b = window->findChild<QPushButton*>(name);
        QVERIFY2(b, qPrintable(name));
        b->click();
    }
    // Uses isHidden rather than isVisible. Most tests never show the window, and isVisible would
    // then be false for every button.
    QStringList visibleButtons() const {
        QStringList out;
        for (const QString& name : AllButtons)
            if (auto* b = window->findChild<QPushButton*>(name); b && !b->isHidden())
                out << name;
        return out;
    }
    // The five labels of a slot, joined.
    QString slot(int n) const {
        // An empty slot reads "||||", five empty labels joined. A filled one reads like
        // "4|Hibiscus|12.5|2|25": id, name, unit price, quantity and amount.
        QStringList cells;
        for (const char* p : {"PID_LB", "PNM_LB", "PPRICE_LB", "PQTY_LB", "PAMT_LB"})
            cells << text(QLatin1String(p) + QString::number(n));
        return cells.join(u'|');
    }
    // Reads as sum of unit prices | total quantity | total amount. For example, Hibiscus x 3 and
    // Areca Palm x 2 give "462.5|5|937.5".
    QString totals() const {
        return QStringList{text("TUNITCOST_LB"), text("TQTY_LB"), text("TAMT_LB")}.join(u'|');
    }
    // The answer is lined up before the click because the window asks for the customer during the
    // click itself.
    void chooseCustomer(const QString& id) {
        dialogs.type(id);
        click("AddCust_BTN");
    }
    // The plant id prompt comes first and the quantity prompt second, so the answers are lined up
    // in that order.
    void addPlant(const QString& pid, const QString& quantity) {
        dialogs.type(pid).type(quantity);
        click("AddPlant_BTN");
    }
    // Lines up Yes for the confirmation question. The success box that follows needs no answer of
    // its own, as purchaseStoresTheBill shows.
    void purchase() {
        dialogs.yes();
        click("Purchase_BTN");
    }
    // `replacing`: a composed bill is on screen, and the clerk agrees to replace it.
    void recall(const QString& bid, bool replacing = false) {
        // "1" chooses search by bill id, and then the id is given. The Yes to replacing comes last
        // because the window asks it only after reading the id, as
        // recallAsksBeforeReplacingAComposedBill shows.
        dialogs.type("1").type(bid);
        if (replacing)
            dialogs.yes();
        click("cmdSearch");
    }
};

} // namespace

// Each private slot is one Qt Test function. A slot ending in _data supplies the rows for the test
// of the same name, which reads them with QFETCH or QTEST.
class TestInvoiceWindow : public QObject {
    Q_OBJECT

    FixedClock m_clock{QDateTime(QDate(2025, 7, 5), QTime(14, 3, 9))};
    // Kept for the whole test object so the settings path stays valid across tests; the folder and
    // its contents go away with the object.
    QTemporaryDir m_config;

private slots:
    // Sets up global data rows. Qt Test runs every test function once per row, here once per
    // database engine, and GB_SELECT_ENGINE in init switches to the row's engine.
    void initTestCase_data() { TestEngine::addRows(); }
    void initTestCase() {
        // Set before any window is made, so every bill date and every void or return time comes
        // from m_clock.
        Clock::setCurrent(&m_clock);
        // The print settings are read from a settings file of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        // Both formats point at the temporary folder: a default QSettings uses the native format,
        // and this path also covers settings opened as INI.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }
    // Cleared so the clock, which is destroyed with this object, is not left as the current one.
    void cleanupTestCase() { Clock::setCurrent(nullptr); }
    void init() {
        GB_SELECT_ENGINE();
        // Reset before each test because newBillStartsTheNextBill and recallShowsTheBillsOwnLines
        // move the clock forward.
        m_clock.set(QDateTime(QDate(2025, 7, 5), QTime(14, 3, 9)));
    }

    // With no bill stored, the next number is 1, the date shows the fixed clock's day and time,
    // the customer labels read 0, all seven slots are empty, and no box is shown.
    void loadShowsAFreshBill() {
        Till t;
        QCOMPARE(t.window->objectName(), QStringLiteral("invoicefrm"));
        QCOMPARE(t.window->windowTitle(), QStringLiteral("Invoice"));
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("1"));
        QCOMPARE(t.text("PURDATE_LB"), QStringLiteral("05-07-2025 14:03:09"));
        for (const char* name : {"CustID_LB", "CustADD_LB", "CustNUM_LB"})
            QCOMPARE(t.text(name), QStringLiteral("0"));
        QCOMPARE(t.totals(), QStringLiteral("0|0|0"));
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(t.slot(n), QStringLiteral("||||"));
        // The address block uses CRLF breaks, while the label holds plain newlines.
        QCOMPARE(t.text("NurseryAddress_LB"),
                 Business::invoiceAddressBlock().replace(Crlf, QStringLiteral("\n")));
        // Before a customer is chosen, only the two ways to begin are offered.
        QCOMPARE(t.visibleButtons(), (QStringList{"AddCust_BTN", "cmdSearch"}));
        QVERIFY(t.dialogs.shown.isEmpty());
    }

    // A button shows once the bill calls for it and stays until the next bill
    // starts: a lookup never hides one.
    void buttonsFollowTheBill_data() {
        // Each step is a short phrase: "customer N", "plant P x Q", "purchase", "new bill" or
        // "recall B". In the plant phrase, "x" is word 2 and is skipped; word 3 is the quantity.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("visible");
        const QStringList fresh{"AddCust_BTN", "cmdSearch"};
        const QStringList stored{"AddCust_BTN", "cmdSearch", "Print_BTN", "Preview_BTN",
                                 "NewBill_BTN"};
        QTest::newRow("fresh") << QStringList{} << fresh;
        // Customer 8 is not on record, so the buttons stay as on a fresh bill.
        QTest::newRow("customer not found") << QStringList{"customer 8"} << fresh;
        QTest::newRow("customer") << QStringList{"customer 3"}
                                  << QStringList{"AddCust_BTN", "cmdSearch", "AddPlant_BTN",
                                                 "NewBill_BTN"};
        // 9 is above plant 4's stock of 5, so no line is made and Purchase is not offered.
        QTest::newRow("line refused")
            << QStringList{"customer 3", "plant 4 x 9"}
            << QStringList{"AddCust_BTN", "cmdSearch", "AddPlant_BTN", "NewBill_BTN"};
        QTest::newRow("line") << QStringList{"customer 3", "plant 4 x 1"}
                              << QStringList{"AddCust_BTN", "cmdSearch", "AddPlant_BTN",
                                             "Purchase_BTN", "NewBill_BTN"};
        // AllButtons is exactly the expected set once the bill is stored, since it lists all
        // seven.
        QTest::newRow("purchased")
            << QStringList{"customer 3", "plant 4 x 1", "purchase"} << AllButtons;
        QTest::newRow("next bill")
            << QStringList{"customer 3", "plant 4 x 1", "purchase", "new bill"} << fresh;
        // No customer was chosen on this bill, so Add Plant stays hidden; the recalled bill brings
        // Print, Preview and New Bill.
        QTest::newRow("recalled") << QStringList{"recall 12"} << stored;
        // The Add Plant button shown for customer 3 survives the recall, because a lookup never
        // hides a button.
        QTest::newRow("recalled after a customer")
            << QStringList{"customer 3", "recall 12"}
            << QStringList{"AddCust_BTN", "cmdSearch",   "AddPlant_BTN",
                           "Print_BTN",   "Preview_BTN", "NewBill_BTN"};
        // The Purchase button shown for the composed bill stays after it is replaced, which adds
        // up to every button.
        QTest::newRow("recalled over a composed bill")
            << QStringList{"customer 3", "plant 4 x 1", "recall 12"} << AllButtons;
        QTest::newRow("recalled after a purchase")
            << QStringList{"customer 3", "plant 4 x 1", "purchase", "recall 12"} << AllButtons;
        // Bill 77 is not stored, so no replace question is asked and the composed bill stays on
        // screen with its buttons.
        QTest::newRow("bill not found") << QStringList{"customer 3", "plant 4 x 1", "recall 77"}
                                        << QStringList{"AddCust_BTN", "cmdSearch", "AddPlant_BTN",
                                                       "Purchase_BTN", "NewBill_BTN"};
        // New Bill resets the buttons even when a recalled bill is on screen.
        QTest::newRow("next bill after a recall")
            << QStringList{"customer 3", "plant 4 x 1", "recall 12", "new bill"} << fresh;
    }
    void buttonsFollowTheBill() {
        QFETCH(QStringList, steps);
        Till t;
        // Bill 12 is stored before the steps run, so "recall 12" finds it and "recall 77" does
        // not.
        BillStore(*t.shop.db)
            .commit({12, 5, "01-07-2025", {{9, "Areca Palm", Money::fromCents(45000), 1}}});
        for (const QString& step : steps) {
            const QStringList w = step.split(' ');
            // Steps are matched on their first word only; "new bill" matches on "new".
            if (w[0] == "customer")
                t.chooseCustomer(w[1]);
            else if (w[0] == "plant")
                t.addPlant(w[1], w[3]);
            else if (w[0] == "purchase")
                t.purchase();
            else if (w[0] == "new")
                t.click("NewBill_BTN");
            else if (w[0] == "recall")
                t.recall(w[1], t.window->bill().state() == Bill::State::Composing &&
                                   !t.window->bill().lines().isEmpty() && w[1] == "12");
        }
        // QTEST compares against the "visible" column of the current row.
        QTEST(t.visibleButtons(), "visible");
    }

    // Ids 3, 10 and 7 are inserted out of order. The next number is 10 + 1 = 11, not the last
    // inserted plus one (8) and not the count plus one (4).
    void billNumberIsOneAboveTheHighest() {
        Till t;
        for (int bid : {3, 10, 7})
            t.shop.db->run("INSERT INTO bill VALUES (?, 3, 100, '01-07-2025', 1)", {bid});
        // reopen is needed because the window read its next number when it loaded, before these
        // rows existed.
        t.reopen();
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("11"));
    }

    void customerLookup_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("name");    // shown in CustID_LB afterwards
        QTest::addColumn<QString>("message"); // empty: no box after the prompt
        // The range refusal only has to name "Customer ID"; its exact wording is left to the
        // window.
        const QString range = Says::naming("Customer ID");
        const QString missing = "Customer Record Not Found.";
        QTest::newRow("found") << std::optional<QString>("3") << "Anita Desai"
                               << "";
        // A leading blank and trailing letters are passed over, so " 5abc" reads as customer 5.
        QTest::newRow("blanks and trailing letters")
            << std::optional<QString>(" 5abc") << "Ravi Kumar"
            << "";
        // 4.5 rounds half to even, down to 4, and no customer 4 is on record. By the same rule,
        // 5.4 becomes 5.
        QTest::newRow("4.5 rounds to even 4") << std::optional<QString>("4.5") << "0" << missing;
        QTest::newRow("5.4 rounds to 5") << std::optional<QString>("5.4") << "Ravi Kumar"
                                         << "";
        QTest::newRow("not on record") << std::optional<QString>("8") << "0" << missing;
        // The id must fit a 16-bit signed range, -32768 to 32767. Both 40000 and -32769 fall
        // outside it, and 1e400 does too.
        QTest::newRow("above 32767") << std::optional<QString>("40000") << "0" << range;
        QTest::newRow("below -32768") << std::optional<QString>("-32769") << "0" << range;
        QTest::newRow("huge") << std::optional<QString>("1e400") << "0" << range;
        // Zero counts as no answer: no box follows and no customer is chosen.
        QTest::newRow("zero") << std::optional<QString>("0") << "0"
                              << "";
        // Letters are a name now; nobody is called so.
        QTest::newRow("letters") << std::optional<QString>("abc") << "0" << missing;
        // An empty optional means the prompt is cancelled rather than answered.
        QTest::newRow("cancelled") << std::optional<QString>() << "0"
                                   << "";
    }
    void customerLookup() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Till t;
        if (answer)
            t.dialogs.type(*answer);
        else
            t.dialogs.cancel();
        t.click("AddCust_BTN");
        // Whatever the answer, the prompt is the first box, titled with the business title.
        QCOMPARE(t.dialogs.shown.first().text, QStringLiteral("Enter Customer ID"));
        QCOMPARE(t.dialogs.shown.first().title, Business::title());
        // One box is expected when message is empty; otherwise the prompt plus exactly one more.
        QCOMPARE(t.dialogs.shown.size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty())
            QVERIFY2(Says::matches(t.dialogs.last().text, message),
                     qPrintable(t.dialogs.last().text));
        QCOMPARE(t.text("CustID_LB"), name);
        // A name shown means a customer was chosen, and that must bring Add Plant and fill in the
        // address and number labels.
        const bool chosen = name != "0";
        QCOMPARE(t.visibleButtons().contains("AddPlant_BTN"), chosen);
        if (chosen)
            QVERIFY(t.text("CustADD_LB") != "0" && t.text("CustNUM_LB") != "0");
    }

    // The sale's prompts take names: one match is taken, several are listed,
    // none says so with the prompt's own text.
    void promptsTakeNames() {
        Till t;
        t.shop.addCustomer(6, "Anil Kapoor", "1 Hill Road", "9845099999");
        t.shop.addPlant(11, "Areca Palm Dwarf", 3000);
        // The index is filled after the extra customer and plant are added, so searching by name
        // sees them.
        FindIndex::fillAll(*t.shop.db);

        // "an" matches two customers, so a list is shown and pick(1) takes the second entry. Each
        // entry shows a name with its id in brackets.
        t.dialogs.type("an").pick(1);
        t.click("AddCust_BTN");
        QCOMPARE(t.dialogs.choices, (QStringList{"Anil Kapoor (6)", "Anita Desai (3)"}));
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Anita Desai"));
        // A single match is taken without a list.
        t.dialogs.type("ravi");
        t.click("AddCust_BTN");
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Ravi Kumar"));

        t.addPlant("hibis", "2");
        QCOMPARE(t.slot(1), QStringLiteral("4|Hibiscus|12.5|2|25"));
        // pick(-1) leaves the list without a choice; the final slot check shows that no line was
        // added.
        t.dialogs.type("areca").pick(-1);
        t.click("AddPlant_BTN");
        QCOMPARE(t.dialogs.choices, (QStringList{"Areca Palm (9)", "Areca Palm Dwarf (11)"}));
        // No match gives the prompt's own "not found" text.
        t.dialogs.type("cactus");
        t.click("AddPlant_BTN");
        QCOMPARE(t.dialogs.texts().last(), QStringLiteral("Plant Record Not Found."));
        t.dialogs.type("nobody");
        t.click("AddCust_BTN");
        QCOMPARE(t.dialogs.texts().last(), QStringLiteral("Customer Record Not Found."));
        // A failed name search keeps the customer already chosen.
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Ravi Kumar"));
        // Slot 2 equal to slot 7, both empty, shows that neither the unanswered list nor the
        // missed searches added a line.
        QCOMPARE(t.slot(2), t.slot(7)); // nothing more on the bill
    }

    // With a walk-in customer set, Add Plant on a fresh bill bills to it
    // without asking; Add Customer still names another. A setting that names
    // nobody on record leaves the bill as without one.
    void walkInCustomerStartsTheBill_data() {
        // 0 leaves the setting unwritten; 8 names an id with no customer record.
        QTest::addColumn<int>("walkIn"); // 0: not set
        QTest::addColumn<QString>("billedTo");
        QTest::newRow("set") << 5 << "Ravi Kumar";
        QTest::newRow("not set") << 0 << "0";
        QTest::newRow("names nobody") << 8 << "0";
    }
    void walkInCustomerStartsTheBill() {
        QFETCH(int, walkIn);
        QFETCH(QString, billedTo);
        Till t;
        // The setting takes a 16-bit id, the same range the customer prompt enforces.
        if (walkIn)
            ShopSettings::setWalkInCustomer(*t.shop.db, std::int16_t(walkIn));
        // The window reads the walk-in setting when it loads, so it is rebuilt after writing it.
        t.reopen();
        const bool sells = billedTo != "0";
        QCOMPARE(t.visibleButtons().contains("AddPlant_BTN"), sells);
        if (!sells)
            return;
        t.addPlant("4", "2");
        // No customer prompt appears: only the plant id and quantity prompts are shown.
        QCOMPARE(t.dialogs.texts(),
                 (QStringList{"Enter Plant ID", "Enter Quantity\r\nCurrent Quantity = 5"}));
        QCOMPARE(t.text("CustID_LB"), billedTo);
        QCOMPARE(t.slot(1), QStringLiteral("4|Hibiscus|12.5|2|25"));
        // Naming a customer afterwards replaces the walk-in customer and keeps the line already
        // made.
        t.chooseCustomer("3");
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Anita Desai"));
        QCOMPARE(t.slot(1), QStringLiteral("4|Hibiscus|12.5|2|25"));
        t.purchase();
        // Only customer 3 is linked to plant 4, so the walk-in customer gets no link for this
        // bill.
        QCOMPARE(t.shop.links(), (QList<QPair<int, int>>{{3, 4}}));
        // The next bill starts with the walk-in customer again.
        t.dialogs.clear();
        t.click("NewBill_BTN");
        t.addPlant("9", "1");
        QCOMPARE(t.text("CustID_LB"), billedTo);
    }

    void anotherCustomerKeepsTheLines() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "2");
        // The failed lookup must not clear the customer or the lines already on the bill.
        t.chooseCustomer("8"); // not found: nothing changes
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Anita Desai"));
        t.chooseCustomer("5");
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Ravi Kumar"));
        QCOMPARE(t.text("CustADD_LB"), QStringLiteral("2 Temple Street"));
        QCOMPARE(t.text("CustNUM_LB"), QStringLiteral("9880012345"));
        QCOMPARE(t.slot(1), QStringLiteral("4|Hibiscus|12.5|2|25"));
        // The bill itself carries customer 5, not just the labels.
        QCOMPARE(t.window->bill().customer()->id, 5);
    }

    // Plant 4 holds 5 over two lots (2 and 3).
    void lineAcceptance_data() {
        // The amount offered is 5 minus plant 4's earlier quantities. For example, earlier {1, 2}
        // leaves 2, so 2 is accepted; earlier {5} leaves 0.
        QTest::addColumn<QStringList>("earlier"); // quantities of plant 4 already on the bill
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("offered"); // "Current Quantity = " in the prompt
        QTest::addColumn<bool>("accepted");
        QTest::newRow("within the first lot") << QStringList{} << "2" << 5 << true;
        QTest::newRow("across both lots") << QStringList{} << "4" << 5 << true;
        QTest::newRow("all that is left") << QStringList{} << "5" << 5 << true;
        QTest::newRow("above all lots") << QStringList{} << "6" << 5 << false;
        QTest::newRow("earlier line leaves room") << QStringList{"3"} << "2" << 2 << true;
        // Earlier 3 leaves 2, so asking for 3 is one too many.
        QTest::newRow("earlier line, one too many") << QStringList{"3"} << "3" << 2 << false;
        QTest::newRow("two earlier lines") << QStringList{"1", "2"} << "2" << 2 << true;
        QTest::newRow("nothing left") << QStringList{"5"} << "1" << 0 << false;
        // Blanks around the number are accepted, and the line shows 3.
        QTest::newRow("blanks around") << QStringList{} << " 3 " << 5 << true;
    }
    void lineAcceptance() {
        QFETCH(QStringList, earlier);
        QFETCH(QString, quantity);
        QFETCH(int, offered);
        QFETCH(bool, accepted);
        Till t;
        t.chooseCustomer("3");
        // A line of another plant comes first. It proves that other plants do not reduce plant 4's
        // offer, and it moves the slot under test to before + 1.
        t.addPlant("9", "1"); // another plant does not count
        for (const QString& q : earlier)
            t.addPlant("4", q);
        // before counts that first line as well, which makes it earlier.size() + 1.
        const int before = int(t.window->bill().lines().size());
        QCOMPARE(before, earlier.size() + 1);
        // Cleared so shown.at(0) is this plant's id prompt and shown.at(1) its quantity prompt.
        t.dialogs.clear();
        t.addPlant("4", quantity);

        QCOMPARE(t.dialogs.shown.at(1).kind, Kind::Input);
        QCOMPARE(t.dialogs.shown.at(1).title, QStringLiteral("Quantity"));
        QCOMPARE(t.dialogs.shown.at(1).text,
                 QStringLiteral("Enter Quantity\r\nCurrent Quantity = %1").arg(offered));
        // Slots are numbered from 1, so the new line goes straight after the existing ones.
        const int slot = before + 1;
        if (accepted) {
            QCOMPARE(t.dialogs.shown.size(), 2);
            QCOMPARE(t.window->bill().lines().size(), before + 1);
            // The expected amount is worked out in cents at 1250 per plant: 3 gives 3750, shown as
            // 37.5.
            const int q = quantity.trimmed().toInt();
            QCOMPARE(t.slot(slot), QStringLiteral("4|Hibiscus|12.5|%1|%2")
                                       .arg(q)
                                       .arg(Money::fromCents(1250 * q).toText()));
        } else {
            // A refusal adds a third box, and the slot that would have held the line stays empty.
            QCOMPARE(t.dialogs.shown.size(), 3);
            QCOMPARE(t.dialogs.last().text, QStringLiteral("Requested stock is not available"));
            QCOMPARE(t.window->bill().lines().size(), before);
            QCOMPARE(t.slot(slot), QStringLiteral("||||"));
        }
        // The quantity total follows the bill's own total, whether or not the line was taken.
        QCOMPARE(t.text("TQTY_LB"), QString::number(*t.window->bill().totalQuantity()));
    }

    // A line's quantity is bounded by the plant's stock over all its lots, so
    // price times quantity can pass any amount: such a line, or one that
    // would take the bill's total past the limit, is refused when it is made.
    void amountsBeyondTheLimitAreRefused_data() {
        // A nonzero value puts one line of plant 31 at this price on the bill first.
        QTest::addColumn<qint64>("earlierPrice"); // a line of plant 31 already on the bill; 0: none
        QTest::addColumn<qint64>("price");        // of plant 30
        QTest::addColumn<int>("lots");            // of 30 000 plants each
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const qint64 Max = Money::MaxCents;
        // One at the largest price reaches the limit exactly and is accepted.
        QTest::newRow("the largest price once") << 0LL << Max << 1 << "1"
                                                << "";
        // Two at the largest price are twice the limit; the refusal quotes the price and the
        // quantity.
        QTest::newRow("the largest price twice")
            << 0LL << Max << 1 << "2"
            << "The amount of this line, 99999999999.99 x 2, would be";
        // Stock over many lots: once wrapped around into a negative amount.
        QTest::newRow("a million at the largest price")
            << 0LL << Max << 40 << "1000000"
            << "The amount of this line, 99999999999.99 x 1000000, would be";
        // 10000 cents times 1 000 000 is 100 000 000.00, within the limit, although the quantity
        // is far beyond 32767.
        QTest::newRow("beyond 32767 and within the limit") << 0LL << 10000LL << 40 << "1000000"
                                                           << "";
        // (Max - 1) + 1 cent equals Max, so the bill's total may reach the limit exactly.
        QTest::newRow("the total up to the limit") << Max - 1 << 1LL << 1 << "1"
                                                   << "";
        // Max + 1 cent is one cent past the limit, so the line is refused on the total even though
        // the line alone is small.
        QTest::newRow("the total a cent past the limit")
            << Max << 1LL << 1 << "1"
            << "With this line the bill's total would be more than";
    }
    void amountsBeyondTheLimitAreRefused() {
        QFETCH(qint64, earlierPrice);
        QFETCH(qint64, price);
        QFETCH(int, lots);
        QFETCH(QString, quantity);
        QFETCH(QString, refusal);
        Till t;
        // Plant 30 is priced per row. Its lots start at id 100 so they stay clear of the shop's
        // own lots.
        t.shop.addPlant(30, "Banyan", price);
        for (int i = 0; i < lots; ++i)
            t.shop.addLot(100 + i, 30, 30000);
        t.chooseCustomer("3");
        // Plant 31 gets 5 in lot 99, enough for the single earlier line.
        if (earlierPrice > 0) {
            t.shop.addPlant(31, "Bonsai", earlierPrice);
            t.shop.addLot(99, 31, 5);
            t.addPlant("31", "1");
        }
        // Lines and totals are taken before the attempt so a refusal can be shown to change
        // neither.
        const QList<BillLine> before = t.window->bill().lines();
        const QString totals = t.totals();
        const int slot = int(before.size()) + 1;
        t.dialogs.clear();
        t.addPlant("30", quantity);
        if (refusal.isEmpty()) {
            QCOMPARE(t.window->bill().lines().size(), before.size() + 1);
            // The expected amount comes from the bill's own last line, so the check does not
            // repeat the multiplication.
            QCOMPARE(t.slot(slot), QStringLiteral("30|Banyan|%1|%2|%3")
                                       .arg(Money::fromCents(price).toText(), quantity,
                                            t.window->bill().lines().last().amount()->toText()));
            QCOMPARE(t.text("TAMT_LB"), t.window->bill().totalAmount()->toText());
            QVERIFY(t.window->bill().totalAmount()->isWithinLimit());
            return;
        }
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        QVERIFY2(t.dialogs.last().text.startsWith(refusal), qPrintable(t.dialogs.last().text));
        // Both refusal messages name the limit in full.
        QVERIFY(t.dialogs.last().text.contains("99999999999.99"));
        QCOMPARE(t.window->bill().lines(), before);
        QCOMPARE(t.slot(slot), QStringLiteral("||||"));
        QCOMPARE(t.totals(), totals);
        // Nothing of it reaches the store either.
        if (before.isEmpty())
            t.click("Purchase_BTN"); // nothing to purchase: no question
        else
            t.purchase();
        QCOMPARE(t.shop.rows("SELECT amount FROM bill"),
                 before.isEmpty() ? QStringList() : QStringList{QString::number(earlierPrice)});
    }

    void badQuantitiesAreRefused_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("message");
        // Every quantity that is not a positive whole number is refused with a message naming
        // "Quantity".
        const QString whole = Says::naming("Quantity");
        QTest::newRow("zero") << std::optional<QString>("0") << whole;
        QTest::newRow("negative") << std::optional<QString>("-2") << whole;
        QTest::newRow("fraction") << std::optional<QString>("2.5") << whole;
        QTest::newRow("letters") << std::optional<QString>("two") << whole;
        // A fraction stays refused even when letters follow it, unlike the customer prompt, which
        // drops trailing letters.
        QTest::newRow("fraction before letters") << std::optional<QString>("2.5x") << whole;
        // A number this large is not refused as malformed but as more than the stock holds.
        QTest::newRow("far too many") << std::optional<QString>("99999999999999999999999")
                                      << "Requested stock is not available";
        // An empty answer and a cancel end the step silently, after the two prompts.
        QTest::newRow("empty") << std::optional<QString>("") << "";
        QTest::newRow("cancelled") << std::optional<QString>() << "";
    }
    void badQuantitiesAreRefused() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, message);
        Till t;
        t.chooseCustomer("3");
        // The Areca Palm line fixes the totals at 450|1|450, which a refused line must leave as
        // they are.
        t.addPlant("9", "1");
        t.dialogs.clear();
        t.dialogs.type("4");
        if (answer)
            t.dialogs.type(*answer);
        else
            t.dialogs.cancel();
        t.click("AddPlant_BTN");
        QCOMPARE(t.dialogs.shown.size(), message.isEmpty() ? 2 : 3);
        if (!message.isEmpty())
            QVERIFY2(Says::matches(t.dialogs.last().text, message),
                     qPrintable(t.dialogs.last().text));
        QCOMPARE(t.window->bill().lines().size(), 1);
        QCOMPARE(t.slot(2), QStringLiteral("||||"));
        QCOMPARE(t.totals(), QStringLiteral("450|1|450"));
        // The freed slot takes the next plant.
        t.addPlant("4", "1");
        QCOMPARE(t.slot(2), QStringLiteral("4|Hibiscus|12.5|1|12.5"));
    }

    void plantLookupRefusals() {
        Till t;
        t.chooseCustomer("3");
        t.dialogs.clear();
        t.dialogs.cancel();
        t.click("AddPlant_BTN");
        // A cancelled plant prompt shows nothing more.
        QCOMPARE(t.dialogs.texts(), QStringList{"Enter Plant ID"});

        t.dialogs.clear();
        t.dialogs.type("44");
        t.click("AddPlant_BTN");
        QCOMPARE(t.dialogs.texts(), (QStringList{"Enter Plant ID", "Plant Record Not Found."}));
        QCOMPARE(t.slot(1), QStringLiteral("||||"));

        // Plant 7 has no lot: the prompt offers 0 and any quantity is refused.
        t.dialogs.clear();
        t.addPlant("7", "1");
        QCOMPARE(t.dialogs.texts(), (QStringList{"Enter Plant ID", "Record Not Found.",
                                                 "Enter Quantity\r\nCurrent Quantity = 0",
                                                 "Requested stock is not available"}));
        QCOMPARE(t.slot(1), QStringLiteral("||||"));
        QVERIFY(t.window->bill().lines().isEmpty());
        // No line was made, so Purchase is not offered.
        QVERIFY(!t.visibleButtons().contains("Purchase_BTN"));
    }

    void eighthPlantIsRefused() {
        Till t;
        // Eight plants, ids 20 to 27, each with 9 in stock and priced at 100 * id cents.
        for (int pid = 20; pid < 28; ++pid) {
            t.shop.addPlant(pid, QStringLiteral("Plant %1").arg(pid), 100 * pid);
            t.shop.addLot(pid, pid, 9);
        }
        t.chooseCustomer("3");
        // Seven lines fill the table; the eighth is the one under test.
        for (int pid = 20; pid < 27; ++pid)
            t.addPlant(QString::number(pid), "1");
        QCOMPARE(t.window->bill().lines().size(), 7);
        const QString totals = t.totals();
        t.dialogs.clear();
        // The limit is checked before any prompt, so the only box is the refusal.
        t.click("AddPlant_BTN"); // refused before the plant is asked for
        QCOMPARE(t.dialogs.shown.size(), 1);
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        // It names the limit (lines, not plants: a line may hold many) and
        // points the clerk to the button that starts the next bill.
        QVERIFY2(t.dialogs.last().text.contains("7 plant lines") &&
                     t.dialogs.last().text.contains("\"New Bill\""),
                 qPrintable(t.dialogs.last().text));
        QCOMPARE(t.window->bill().lines().size(), 7);
        QCOMPARE(t.totals(), totals);
        // Slot 7 holds plant 26 at 2600 cents, shown as 26, unchanged by the refusal.
        QCOMPARE(t.slot(7), QStringLiteral("26|Plant 26|26|1|26"));
    }

    void fractionalPricesAddUpExactly() {
        Till t;
        t.chooseCustomer("3");
        // 3 x 12.5 = 37.5, kept exact because amounts are held in cents.
        t.addPlant("4", "3");
        QCOMPARE(t.text("PAMT_LB1"), QStringLiteral("37.5"));
        QCOMPARE(t.totals(), QStringLiteral("12.5|3|37.5"));
        QCOMPARE(t.visibleButtons(), (QStringList{"AddCust_BTN", "cmdSearch", "AddPlant_BTN",
                                                  "Purchase_BTN", "NewBill_BTN"}));
        // Adding 2 x 450 = 900 gives totals of 12.5 + 450 = 462.5, quantity 5 and amount 937.5.
        t.addPlant("9", "2");
        QCOMPARE(t.slot(2), QStringLiteral("9|Areca Palm|450|2|900"));
        QCOMPARE(t.totals(), QStringLiteral("462.5|5|937.5"));
    }

    void purchaseStoresTheBill() {
        Till t;
        t.shop.addLot(3, 4, 4); // plant 4: lots 1, 2, 3 hold 2, 3, 4
        t.chooseCustomer("3");
        // Two lines of plant 4, 4 and 3, take 7 of the 9 now held in lots 1 to 3.
        t.addPlant("4", "4");
        t.addPlant("9", "5");
        t.addPlant("4", "3");
        t.dialogs.clear();
        // Boxes are cleared first so shown[0] is the question and shown[1] the success notice.
        t.purchase();
        QCOMPARE(t.dialogs.shown.size(), 2);
        QCOMPARE(t.dialogs.shown[0].kind, Kind::Question);
        QCOMPARE(t.dialogs.shown[0].title, QStringLiteral("PURCHASE"));
        QCOMPARE(t.dialogs.shown[0].text, QStringLiteral("Really Wanna Made Purchase?"));
        QCOMPARE(t.dialogs.shown[1].text, QStringLiteral("Purchase Successfull!"));
        QCOMPARE(t.dialogs.shown[1].title, Business::title());

        // Lots are drawn in order: lots 1 and 2 are emptied (2 + 3) and lot 3 keeps 4 - 2 = 2.
        // Plant 9's lot 5 goes from 10 to 5.
        QCOMPARE(t.shop.lot(1), 0);
        QCOMPARE(t.shop.lot(2), 0);
        QCOMPARE(t.shop.lot(3), 2);
        QCOMPARE(t.shop.lot(5), 5);
        // One customer-plant link is stored per line, so plant 4 appears twice.
        QCOMPARE(t.shop.links(), (QList<QPair<int, int>>{{3, 4}, {3, 9}, {3, 4}}));
        // The amount is in cents, 5000 + 225000 + 3750 = 233750, and the quantity is 4 + 5 + 3 =
        // 12.
        QCOMPARE(t.shop.rows("SELECT * FROM bill"), QStringList{"1|3|233750|05-07-2025|12"});
        QCOMPARE(
            t.shop.rows(
                "SELECT bid, line, pid, pname, unitcost, qty, amount FROM billitem ORDER BY line"),
            (QStringList{"1|1|4|Hibiscus|1250|4|5000", "1|2|9|Areca Palm|45000|5|225000",
                         "1|3|4|Hibiscus|1250|3|3750"}));

        // The bill stays on screen, now printable.
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("1"));
        QCOMPARE(t.slot(3), QStringLiteral("4|Hibiscus|12.5|3|37.5"));
        // Unit prices add up to 12.5 + 450 + 12.5 = 475, and 233750 cents shows as 2337.5.
        QCOMPARE(t.totals(), QStringLiteral("475|12|2337.5"));
        QCOMPARE(t.window->bill().state(), Bill::State::Committed);
        QVERIFY(t.visibleButtons().contains("Print_BTN"));
        QVERIFY(t.visibleButtons().contains("Preview_BTN"));
    }

    void purchaseAnsweredNoStoresNothing() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "2");
        const QStringList before = t.shop.snapshot();
        t.dialogs.no();
        t.click("Purchase_BTN");
        // Answering No leaves every table exactly as the snapshot had it.
        QCOMPARE(t.shop.snapshot(), before);
        QCOMPARE(t.window->bill().state(), Bill::State::Composing);
        QVERIFY(t.visibleButtons().contains("Purchase_BTN"));
        QVERIFY(!t.visibleButtons().contains("Print_BTN"));
    }

    void purchaseWithoutLines() {
        Till t;
        t.chooseCustomer("3");
        t.dialogs.clear();
        t.click("Purchase_BTN");
        // An empty bill is refused without a question, in an information box titled "Error!".
        QCOMPARE(t.dialogs.shown.size(), 1);
        QCOMPARE(t.dialogs.last().text, QStringLiteral("No Purchase Made!"));
        QCOMPARE(t.dialogs.last().title, QStringLiteral("Error!"));
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
    }

    void secondPurchaseIsRefused() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "2");
        t.purchase();
        const QStringList after = t.shop.snapshot();
        t.dialogs.clear();
        t.click("Purchase_BTN");
        // The window already knows the bill is stored, so no question is asked and nothing is
        // written.
        QCOMPARE(t.dialogs.shown.size(), 1); // no question asked
        QCOMPARE(t.dialogs.last().text,
                 QStringLiteral("Bill 1 has already been purchased.\r\nPress \"New Bill\" to start "
                                "the next bill."));
        QCOMPARE(t.shop.snapshot(), after);
        // Neither can the stored bill be changed.
        for (const char* button : {"AddPlant_BTN", "AddCust_BTN"}) {
            t.dialogs.clear();
            t.click(button);
            QCOMPARE(t.dialogs.shown.size(), 1);
            QVERIFY2(t.dialogs.last().text.startsWith("Bill 1 has been purchased and stored."),
                     qPrintable(t.dialogs.last().text));
        }
        QCOMPARE(t.window->bill().lines().size(), 1);
    }

    void purchaseFailingHalfWayStoresNothing() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "5");
        t.addPlant("9", "2");
        // The bill table now refuses inserts. The snapshot matching the one taken before shows
        // that nothing of the purchase stayed in any table.
        TestEngine::refuseInserts(*t.shop.db, "bill", "disk full (test)");
        const QStringList before = t.shop.snapshot();
        t.dialogs.clear();
        t.purchase();
        QCOMPARE(t.dialogs.shown.size(), 2);
        QCOMPARE(t.dialogs.last().kind, Kind::Error);
        QVERIFY2(t.dialogs.last().text.contains("disk full (test)"),
                 qPrintable(t.dialogs.last().text));
        // The error quotes the engine's message and ends by saying nothing was stored.
        QVERIFY(t.dialogs.last().text.endsWith("\r\nNothing was stored."));
        QCOMPARE(t.shop.snapshot(), before);
        QCOMPARE(t.window->bill().state(), Bill::State::Composing);
        QVERIFY(!t.visibleButtons().contains("Print_BTN"));

        // Once the fault is gone the same bill goes through.
        TestEngine::allowInserts(*t.shop.db, "bill");
        t.dialogs.clear();
        t.purchase();
        QCOMPARE(t.dialogs.last().text, QStringLiteral("Purchase Successfull!"));
        QCOMPARE(t.shop.count("billitem"), 2);
    }

    // The engine reports a failure at COMMIT, before or after it stored the
    // bill. The window asks a fresh connection and says what is true; while
    // nobody can tell, the bill is kept as it is, and stored once at most.
    void purchaseWhoseOutcomeIsNotKnown_data() {
        QTest::addColumn<bool>("stored");    // the engine stored the bill before failing
        QTest::addColumn<bool>("reachable"); // a fresh connection opens after the failure
        QTest::newRow("stored, asked again") << true << true;
        QTest::newRow("not stored, asked again") << false << true;
        QTest::newRow("stored, server gone") << true << false;
        QTest::newRow("not stored, server gone") << false << false;
    }
    void purchaseWhoseOutcomeIsNotKnown() {
        QFETCH(bool, stored);
        QFETCH(bool, reachable);
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "5");
        t.addPlant("9", "2");
        const QList<BillLine> lines = t.window->bill().lines();
        // The hook throws on the side chosen by the row: after the engine stored the bill when
        // stored is true, before it when false.
        t.atCommit = [&](bool done) {
            if (done == stored) {
                // serverDown is set inside the hook, so the fresh connection the window asks for
                // after the failure fails too when the row says so.
                t.serverDown = !reachable;
                throw DbError(QStringLiteral("disk I/O error (test)"));
            }
        };
        t.dialogs.clear();
        t.purchase();
        // Cleared so later purchases commit normally.
        t.atCommit = {};
        // The bill count shows which side of the commit the failure fell on.
        QCOMPARE(t.shop.count("bill"), stored ? 1 : 0);
        const auto& box = t.dialogs.shown.at(1);
        QVERIFY2(box.text.startsWith("disk I/O error (test)"), qPrintable(box.text));
        // Reachable and stored: the check finds the bill, so the purchase is reported as done and
        // the bill becomes Committed.
        if (reachable && stored) {
            QCOMPARE(box.kind, Kind::Information);
            QVERIFY2(box.text.contains("\r\nChecked again: the bill was stored"),
                     qPrintable(box.text));
            QCOMPARE(t.dialogs.last().text, QStringLiteral("Purchase Successfull!"));
            QCOMPARE(t.window->bill().state(), Bill::State::Committed);
        } else if (reachable) {
            QCOMPARE(box.kind, Kind::Error);
            QVERIFY(box.text.endsWith("\r\nNothing was stored."));
            QCOMPARE(t.window->bill().state(), Bill::State::Composing);
        } else {
            QCOMPARE(box.kind, Kind::Error);
            QVERIFY2(box.text.contains("\r\nIt is not known whether bill 1 was stored"),
                     qPrintable(box.text));
            QVERIFY(!box.text.contains("Nothing was stored"));
            QCOMPARE(t.window->bill().state(), Bill::State::Composing);
            QVERIFY(t.visibleButtons().contains("Purchase_BTN"));
            // Nothing changes or replaces the bill while it is not known.
            for (const char* button :
                 {"AddPlant_BTN", "AddCust_BTN", "NewBill_BTN", "RemoveLine_BTN"}) {
                t.dialogs.clear();
                t.click(button);
                QCOMPARE(t.dialogs.texts().size(), 1);
                QCOMPARE(t.dialogs.last().kind, Kind::Error);
                QVERIFY(t.dialogs.last().text.startsWith("It is not known whether bill 1"));
            }
            t.dialogs.clear();
            // Recall is refused too, and the lines are kept.
            t.recall("1");
            QVERIFY(t.dialogs.last().text.startsWith("It is not known whether bill 1"));
            QCOMPARE(t.window->bill().lines(), lines);
            QCOMPARE(t.window->bill().state(), Bill::State::Composing);
            // Closing would forget the bill's identity: the question says so.
            QCOMPARE(t.window->unsavedWork().size(), 1);
            QVERIFY(t.window->unsavedWork().first().startsWith("bill 1, not known to be stored"));

            // Back again: the next step asks first and tells the truth.
            t.serverDown = false;
            t.dialogs.clear();
            if (!stored) // then Add Plant goes on to ask for the plant
                t.dialogs.cancel();
            t.click("AddPlant_BTN");
            QVERIFY2(t.dialogs.shown.first().text.startsWith(
                         stored ? "Checked again: bill 1 was stored after all"
                                : "Checked again: bill 1 was not stored."),
                     qPrintable(t.dialogs.texts().join(" / ")));
            QCOMPARE(t.window->bill().state(),
                     stored ? Bill::State::Committed : Bill::State::Composing);
            QCOMPARE(t.window->bill().lines(), lines);
        }
        // Purchasing again never stores the bill a second time.
        t.dialogs.clear();
        if (stored) // known to be purchased: no question
            t.click("Purchase_BTN");
        else
            t.purchase();
        // Whichever way it went, the bill ends up stored once.
        QCOMPARE(t.dialogs.last().text, stored ? QStringLiteral("Bill 1 has already been purchased."
                                                                "\r\nPress \"New Bill\" to start "
                                                                "the next bill.")
                                               : QStringLiteral("Purchase Successfull!"));
        // Quantity 5 + 2 = 7, stored once.
        QCOMPARE(t.shop.rows("SELECT bid, purquantity FROM bill"), QStringList{"1|7"});
        QCOMPARE(t.shop.count("billitem"), 2);
        // The 5 of plant 4 came from lots 1 and 2 (2 + 3), and lot 5 went from 10 to 8.
        QCOMPARE(t.shop.rows("SELECT sid, squantity FROM stock ORDER BY sid"),
                 (QStringList{"1|0", "2|0", "5|8"}));
        QVERIFY(t.visibleButtons().contains("Print_BTN"));
    }

    void purchaseChecksStockAgain() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "4");
        // Another window sells from the lot meanwhile.
        t.shop.db->run("UPDATE stock SET squantity = 0 WHERE sid = 2");
        const QStringList before = t.shop.snapshot();
        t.dialogs.clear();
        t.purchase();
        // The refusal is an information box naming the plant, what is left and what is asked;
        // nothing is stored.
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        QCOMPARE(t.dialogs.last().text,
                 QStringLiteral("Requested stock is not available: Hibiscus (plant 4) has 2 left, "
                                "the bill asks for 4.\r\nNothing was stored."));
        QCOMPARE(t.shop.snapshot(), before);
    }

    void billNumberTakenMeanwhile() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("9", "1");
        // Bill 1 is inserted behind the window's back after it took number 1 for this bill.
        t.shop.db->run("INSERT INTO bill VALUES (1, 5, 100, '04-07-2025', 1)");
        t.dialogs.clear();
        t.purchase();
        QCOMPARE(t.dialogs.texts().mid(1),
                 (QStringList{"Bill number 1 was taken meanwhile; this bill is stored as number 2.",
                              "Purchase Successfull!"}));
        // The window moves to the number actually used: bill 1 keeps the other customer, and this
        // bill's items are stored under bill 2.
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("2"));
        QCOMPARE(t.shop.rows("SELECT bid, cid FROM bill ORDER BY bid"),
                 (QStringList{"1|5", "2|3"}));
        QCOMPARE(t.shop.rows("SELECT DISTINCT bid FROM billitem"), QStringList{"2"});
    }

    void newBillStartsTheNextBill() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "2");
        t.addPlant("9", "1");
        t.purchase();
        // The next day, so the new bill's date shows that New Bill reads the clock again.
        m_clock.set(QDateTime(QDate(2025, 7, 6), QTime(9, 15, 0)));
        t.dialogs.clear();
        t.click("NewBill_BTN");
        // The stored bill is replaced without a question.
        QVERIFY(t.dialogs.shown.isEmpty());
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("2"));
        QCOMPARE(t.text("PURDATE_LB"), QStringLiteral("06-07-2025 09:15:00"));
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(t.slot(n), QStringLiteral("||||"));
        QCOMPARE(t.totals(), QStringLiteral("0|0|0"));
        for (const char* name : {"CustID_LB", "CustADD_LB", "CustNUM_LB"})
            QCOMPARE(t.text(name), QStringLiteral("0"));
        QCOMPARE(t.visibleButtons(), (QStringList{"AddCust_BTN", "cmdSearch"}));
        QCOMPARE(t.window->bill().state(), Bill::State::Composing);

        // The next sale goes through under the new number.
        t.chooseCustomer("5");
        t.addPlant("4", "3");
        t.purchase();
        QCOMPARE(t.shop.rows("SELECT bid, cid, purdate FROM bill ORDER BY bid"),
                 (QStringList{"1|3|05-07-2025", "2|5|06-07-2025"}));
    }

    void newBillAsksBeforeDroppingComposedLines() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "2");
        t.dialogs.clear();
        t.dialogs.no();
        t.click("NewBill_BTN");
        // Composed lines are dropped only after a Yes; the No leaves the one line in place.
        QCOMPARE(t.dialogs.shown.size(), 1);
        QCOMPARE(t.dialogs.last().kind, Kind::Question);
        QCOMPARE(t.window->bill().lines().size(), 1);
        t.dialogs.yes();
        t.click("NewBill_BTN");
        QVERIFY(t.window->bill().lines().isEmpty());
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("0"));
    }

    // Three lines: Hibiscus x 3, Areca Palm x 2, Hibiscus x 1; the clerk removes one.
    void removeLineClosesUp_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<bool>("refused");
        // A slot reads id|name|price|quantity|amount. The three lines total 475|6|950: unit prices
        // 12.5 + 450 + 12.5, quantities 3 + 2 + 1, amounts 37.5 + 900 + 12.5.
        const QString h3 = "4|Hibiscus|12.5|3|37.5", a2 = "9|Areca Palm|450|2|900",
                      h1 = "4|Hibiscus|12.5|1|12.5", none = "||||";
        const QStringList all{h3, a2, h1};
        // Removing the first line moves the others up one slot: 462.5|3|912.5.
        QTest::newRow("first") << std::optional<QString>("1") << QStringList{a2, h1, none}
                               << "462.5|3|912.5" << false;
        // Removing the middle line leaves both Hibiscus lines: 25|4|50.
        QTest::newRow("middle") << std::optional<QString>("2") << QStringList{h3, h1, none}
                                << "25|4|50" << false;
        QTest::newRow("last, spaced") << std::optional<QString>(" 3 ") << QStringList{h3, a2, none}
                                      << "462.5|5|937.5" << false;
        // Out of range (0 and 4) and anything not a whole number, including "2abc", is refused in
        // a second box, and all three lines stay.
        for (const char* bad : {"0", "4", "-1", "1.5", "two", "2abc"})
            QTest::newRow(bad) << std::optional<QString>(bad) << all << "475|6|950" << true;
        // An empty answer and a cancel leave the lines without a refusal box.
        QTest::newRow("empty") << std::optional<QString>("") << all << "475|6|950" << false;
        QTest::newRow("cancelled") << std::optional<QString>() << all << "475|6|950" << false;
    }
    void removeLineClosesUp() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QStringList, lines);
        QFETCH(bool, refused);
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.addPlant("9", "2");
        t.addPlant("4", "1");
        t.dialogs.clear();
        if (answer)
            t.dialogs.type(*answer);
        else
            t.dialogs.cancel();
        t.click("RemoveLine_BTN");
        // The question counts as one box; a refusal adds a second.
        QCOMPARE(t.dialogs.shown.size(), refused ? 2 : 1);
        // The question lists the lines so the clerk can pick one by its number.
        QVERIFY2(t.dialogs.shown[0].text.contains("2:  Areca Palm x 2"),
                 qPrintable(t.dialogs.shown[0].text));
        if (refused)
            QCOMPARE(t.dialogs.last().kind, Kind::Information);
        // The slots close up, leaving no gap where the removed line was.
        QCOMPARE((QStringList{t.slot(1), t.slot(2), t.slot(3)}), lines);
        QTEST(t.totals(), "totals");
        QCOMPARE(t.slot(4), QStringLiteral("||||"));
    }

    // What is left is what Purchase stores, and the plants of the removed line
    // can go on the bill again.
    void removedLinesAreNeitherStoredNorHeld() {
        Till t;
        t.chooseCustomer("3");
        // The Hibiscus line uses all of plant 4's stock, so a new Hibiscus line can only be made
        // if the removal freed it.
        t.addPlant("4", "5"); // all of plant 4's stock (lots 1, 2 hold 2, 3)
        t.addPlant("9", "2");
        t.dialogs.type("1");
        t.click("RemoveLine_BTN");
        t.addPlant("4", "2");
        QCOMPARE(t.slot(2), QStringLiteral("4|Hibiscus|12.5|2|25"));
        t.purchase();
        // Line numbers are stored by position after the removal: 1 and 2, not 2 and 3.
        QCOMPARE(t.shop.rows("SELECT line, pid, qty FROM billitem ORDER BY line"),
                 (QStringList{"1|9|2", "2|4|2"}));
        // Quantity 2 + 2 = 4; amount 90000 + 2500 = 92500 cents.
        QCOMPARE(t.shop.rows("SELECT purquantity, amount FROM bill"), QStringList{"4|92500"});
        // The 2 Hibiscus come from lot 1 first, so lot 2 keeps all 3 of its plants.
        QCOMPARE(t.shop.lot(1), 0);
        QCOMPARE(t.shop.lot(2), 3);
    }

    // The button shows only while a bill being made out has lines.
    void removeLineButtonFollowsTheBill() {
        Till t;
        auto shown = [&] {
            return !t.window->findChild<QPushButton*>("RemoveLine_BTN")->isHidden();
        };
        // With no lines there is nothing to remove, customer or not.
        QVERIFY(!shown());
        t.chooseCustomer("3");
        QVERIFY(!shown());
        t.addPlant("9", "1");
        QVERIFY(shown());
        t.dialogs.type("1");
        t.click("RemoveLine_BTN");
        // Removing the only line hides the button again, along with Purchase.
        QVERIFY(!shown());
        QVERIFY(!t.visibleButtons().contains("Purchase_BTN"));
        t.addPlant("9", "1");
        t.purchase();
        // After the purchase the bill still has its line, but it is no longer being made out, so
        // the button hides.
        QVERIFY(!shown());
        QCOMPARE(t.window->bill().lines().size(), 1);
    }

    void recallShowsTheBillsOwnLines() {
        Till t;
        t.chooseCustomer("5");
        t.addPlant("9", "2");
        t.addPlant("4", "3");
        t.addPlant("9", "1");
        t.purchase();
        // A later bill of the same customer must not leak into the recall.
        t.click("NewBill_BTN");
        t.chooseCustomer("5");
        t.addPlant("4", "1");
        t.purchase();

        // A month later, so the recalled bill's date is seen to come from the store and not the
        // clock.
        m_clock.set(QDateTime(QDate(2025, 8, 1), QTime(10, 0, 0)));
        // reopen forgets the purchases' on-screen state; recall has only the database to go on.
        t.reopen();
        // Choosing a customer first shows that Add Plant, once shown, survives the recall.
        t.chooseCustomer("3");
        t.dialogs.clear();
        t.recall("1");
        QCOMPARE(t.dialogs.texts(),
                 (QStringList{"1 for search by BID\r\n2 for search by CID", "Enter Bill ID"}));
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("1"));
        // A stored bill shows its date without a time.
        QCOMPARE(t.text("PURDATE_LB"), QStringLiteral("05-07-2025"));
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Ravi Kumar"));
        QCOMPARE(t.text("CustADD_LB"), QStringLiteral("2 Temple Street"));
        QCOMPARE(t.slot(1), QStringLiteral("9|Areca Palm|450|2|900"));
        QCOMPARE(t.slot(2), QStringLiteral("4|Hibiscus|12.5|3|37.5"));
        QCOMPARE(t.slot(3), QStringLiteral("9|Areca Palm|450|1|450"));
        for (int n = 4; n <= 7; ++n)
            QCOMPARE(t.slot(n), QStringLiteral("||||"));
        // Unit prices 450 + 12.5 + 450 = 912.5, quantity 6, amount 900 + 37.5 + 450 = 1387.5.
        QCOMPARE(t.totals(), QStringLiteral("912.5|6|1387.5"));
        QCOMPARE(t.window->bill().state(), Bill::State::Recalled);
        // The recall hides nothing: Add Plant stays from the customer chosen before.
        QCOMPARE(t.visibleButtons(), (QStringList{"AddCust_BTN", "cmdSearch", "AddPlant_BTN",
                                                  "Print_BTN", "Preview_BTN", "NewBill_BTN"}));

        // Read-only until New Bill.
        const QStringList stored = t.shop.snapshot();
        // Each change is refused before any prompt; the snapshot below shows nothing was written.
        for (const char* button : {"AddPlant_BTN", "Purchase_BTN", "AddCust_BTN"}) {
            t.dialogs.clear();
            t.click(button); // refused before anything is asked
            QCOMPARE(t.dialogs.shown.size(), 1);
            QVERIFY2(t.dialogs.last().text.startsWith(
                         "Bill 1 is a stored bill, shown for reading and printing."),
                     qPrintable(t.dialogs.last().text));
        }
        QCOMPARE(t.shop.snapshot(), stored);
        QCOMPARE(t.window->bill().lines().size(), 3);

        t.click("NewBill_BTN");
        // Two bills are stored, so the next is 3, dated by the clock's new time.
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("3"));
        QCOMPARE(t.text("PURDATE_LB"), QStringLiteral("01-08-2025 10:00:00"));
    }

    // However long a customer's details, each is shown whole: its label is
    // as tall as its text needs at the width it is given.
    void customerDetailsAreShownWhole() {
        Till t;
        QString address;
        // Each customer's address is one lane longer than the last, growing to thirty lanes.
        for (int cid = 10; cid < 40; ++cid) {
            address += QStringLiteral("Lane %1, ").arg(cid);
            t.shop.addCustomer(cid, "Long Address", qPrintable(address), "9845011122");
        }
        // Shown at a fixed size so the labels get real widths to wrap at.
        t.window->resize(1366, 720);
        t.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        for (int cid = 10; cid < 40; ++cid) {
            t.dialogs.type(QString::number(cid));
            t.click("AddCust_BTN");
            // Lets the layout settle after the labels change, before their heights are read.
            QCoreApplication::processEvents();
            for (const char* name : {"CustID_LB", "CustADD_LB", "CustNUM_LB"}) {
                auto* l = t.window->findChild<QLabel*>(name);
                // heightForWidth gives the height the label's wrapped text needs at its current
                // width.
                QVERIFY2(l->height() >= l->heightForWidth(l->width()),
                         qPrintable(QStringLiteral("%1 for customer %2: %3 px tall, needs %4")
                                        .arg(name)
                                        .arg(cid)
                                        .arg(l->height())
                                        .arg(l->heightForWidth(l->width()))));
            }
        }
    }

    void recallAsksBeforeReplacingAComposedBill() {
        Till t;
        t.chooseCustomer("5");
        t.addPlant("9", "1");
        t.purchase();
        t.click("NewBill_BTN");
        t.chooseCustomer("3");
        // Five lines of one plant each make a composed bill worth asking about.
        for (const char* q : {"1", "1", "1", "1", "1"})
            t.addPlant("4", q);
        t.dialogs.clear();
        // Choosing bill search, id 1, then No to replacing.
        t.dialogs.type("1").type("1").no();
        t.click("cmdSearch");
        QCOMPARE(t.dialogs.last().kind, Kind::Question);
        QVERIFY2(t.dialogs.last().text.contains("bill 1?"), qPrintable(t.dialogs.last().text));
        QCOMPARE(t.window->bill().lines().size(), 5);
        // The composed bill and its number 2 stay after the No.
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("2"));

        // With Yes, bill 1 replaces the composed bill entirely, leaving the remaining slots empty.
        t.dialogs.type("1").type("1").yes();
        t.click("cmdSearch");
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("1"));
        QCOMPARE(t.slot(1), QStringLiteral("9|Areca Palm|450|1|450"));
        for (int n = 2; n <= 7; ++n)
            QCOMPARE(t.slot(n), QStringLiteral("||||"));
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Ravi Kumar"));
    }

    void recallAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("billNo"); // BILLNO_LB afterwards
        // billNo is the number shown afterwards: the recalled bill's number, or 13 when the fresh
        // bill stays.
        QTest::newRow("stored bill") << "12"
                                     << ""
                                     << "12";
        // Trailing letters are dropped, as at the customer prompt.
        QTest::newRow("trailing letters") << "12abc"
                                          << ""
                                          << "12";
        // An id that is not stored is reported, and the label stays at the next free number, which
        // is 13 here because bill 12 is stored.
        QTest::newRow("no such bill") << "13"
                                      << "Bill Record Not Found."
                                      << "13";
        // Fractions and negative ids are read but match no stored bill.
        QTest::newRow("fraction") << "12.5"
                                  << "Bill Record Not Found."
                                  << "13";
        QTest::newRow("negative") << "-12"
                                  << "Bill Record Not Found."
                                  << "13";
        // Zero and letters end the search silently, with no third box.
        QTest::newRow("zero") << "0"
                              << ""
                              << "13";
        QTest::newRow("letters") << "abc"
                                 << ""
                                 << "13";
    }
    void recallAnswers() {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        Till t;
        BillStore(*t.shop.db)
            .commit({12, 3, "01-07-2025", {{4, "Hibiscus", Money::fromCents(1250), 2}}});
        // reopen so the window's next number accounts for bill 12.
        t.reopen();
        t.dialogs.clear();
        t.recall(answer);
        // The two prompts, plus one box when a message is expected.
        QCOMPARE(t.dialogs.shown.size(), message.isEmpty() ? 2 : 3);
        if (!message.isEmpty())
            QCOMPARE(t.dialogs.last().text, message);
        QTEST(t.text("BILLNO_LB"), "billNo");
    }

    void recallOfABillWhoseCustomerIsGone() {
        Till t;
        // Bill 4 is stored for customer 8, who is not on record.
        BillStore(*t.shop.db)
            .commit({4, 8, "01-07-2025", {{9, "Areca Palm", Money::fromCents(45000), 1}}});
        t.dialogs.clear();
        t.recall("4");
        // The missing customer is reported, and the bill's lines are shown anyway.
        QCOMPARE(t.dialogs.last().text, QStringLiteral("Customer Record Not Found."));
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("0"));
        QCOMPARE(t.slot(1), QStringLiteral("9|Areca Palm|450|1|450"));
    }

    void recallOfABillStoredWithoutLines() {
        Till t;
        // A bill row with no billitem rows: 8750 cents and quantity 7.
        t.shop.db->run("INSERT INTO bill VALUES (6, 3, 8750, '02-07-2025', 7)");
        t.dialogs.clear();
        t.recall("6");
        QCOMPARE(t.dialogs.last().text,
                 QStringLiteral("Bill 6 was stored without its lines; only its totals are shown."));
        // Unit prices total 0 with no lines; quantity 7 and 8750 cents, shown as 87.5, come from
        // the bill row.
        QCOMPARE(t.totals(), QStringLiteral("0|7|87.5"));
        QCOMPARE(t.slot(1), QStringLiteral("||||"));
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Anita Desai"));
    }

    void searchChoices_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("next"); // the prompt that follows, if any
        QTest::newRow("1") << std::optional<QString>("1") << "Enter Bill ID";
        QTest::newRow("2 with blanks") << std::optional<QString>(" 2 ") << "Enter Customer ID";
        // "1.0" and "2.0" count as 1 and 2, but "1x" is refused, unlike the id prompts, which drop
        // trailing letters.
        QTest::newRow("1.0") << std::optional<QString>("1.0") << "Enter Bill ID";
        QTest::newRow("2.0") << std::optional<QString>("2.0") << "Enter Customer ID";
        // 3, "1x", an empty answer and a cancel end the search after the first prompt.
        QTest::newRow("3") << std::optional<QString>("3") << "";
        QTest::newRow("1x") << std::optional<QString>("1x") << "";
        QTest::newRow("empty") << std::optional<QString>("") << "";
        QTest::newRow("cancelled") << std::optional<QString>() << "";
    }
    void searchChoices() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, next);
        Till t;
        if (answer)
            t.dialogs.type(*answer);
        else
            t.dialogs.cancel();
        // Cancels the follow-up prompt so the search stops there and only the prompts are
        // recorded.
        if (!next.isEmpty())
            t.dialogs.cancel();
        t.click("cmdSearch");
        QStringList expected{"1 for search by BID\r\n2 for search by CID"};
        if (!next.isEmpty())
            expected << next;
        QCOMPARE(t.dialogs.texts(), expected);
    }

    void historyReport() {
        Till t;
        // Customer 3 is linked to plants 4 and 9. The report's plant details show plant 9 only.
        for (int pid : {4, 9})
            t.shop.db->run("INSERT INTO custplant (cid, pid) VALUES (3, ?)", {pid});
        t.dialogs.type("2").type("3");
        t.click("cmdSearch");
        QCOMPARE(t.dialogs.shown.size(), 3);
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        QCOMPARE(t.dialogs.last().title, Business::title());
        QCOMPARE(t.dialogs.last().text,
                 QStringLiteral("Customer Details\r\n\r\nCustomer ID : 3\r\nCustomer Name : Anita "
                                "Desai\r\nCustomer Address : 14 Lake View Road\r\nCustomer Contact "
                                "Number : 9845011122\r\n\r\nPlant Details\r\n\r\nPlant ID : "
                                "9\r\nPlant Name : Areca Palm\r\nPlant Price : 450"));
        // Twelve CRLF-separated lines: the two headings, their blank lines, four customer lines
        // and three plant lines.
        QCOMPARE(t.dialogs.last().text.split(Crlf).size(), 12);
    }

    void historyRefusals_data() {
        QTest::addColumn<QString>("answer");
        // Only the boxes after the two prompts are compared.
        QTest::addColumn<QStringList>("boxes"); // after the two prompts
        const QString report = "Customer Details\r\n\r\nCustomer ID : 3\r\nCustomer Name : Anita "
                               "Desai\r\nCustomer Address : 14 Lake View Road\r\nCustomer Contact "
                               "Number : 9845011122\r\n\r\nPlant Details\r\n\r\nPlant ID : "
                               "\r\nPlant Name : \r\nPlant Price : ";
        // A link to plant 55, which is not on record, gives "Record Not Found." and a report with
        // empty plant fields.
        QTest::newRow("plant deleted") << "3" << QStringList{"Record Not Found.", report};
        // Customer 5 has no links, which is reported as a missing customer record.
        QTest::newRow("no purchases") << "5" << QStringList{"Customer Record Not Found."};
        // Customer 6 is linked to a plant but is not on record.
        QTest::newRow("customer deleted") << "6" << QStringList{"Record Not Found."};
        QTest::newRow("fraction") << "3.5" << QStringList{"Customer Record Not Found."};
        QTest::newRow("out of range") << "70000" << QStringList{"Customer Record Not Found."};
        // Zero ends the search silently.
        QTest::newRow("zero") << "0" << QStringList{};
    }
    void historyRefusals() {
        QFETCH(QString, answer);
        QFETCH(QStringList, boxes);
        Till t;
        t.shop.db->run("INSERT INTO custplant (cid, pid) VALUES (3, 55)");
        t.shop.db->run("INSERT INTO custplant (cid, pid) VALUES (6, 4)");
        t.dialogs.type("2").type(answer);
        t.click("cmdSearch");
        QVERIFY2(Says::matches(t.dialogs.texts().mid(2), boxes),
                 qPrintable(t.dialogs.texts().join(" | ")));
    }

    void lookupsLeaveAComposedBillAlone() {
        Till t;
        t.shop.db->run("INSERT INTO custplant (cid, pid) VALUES (3, 4)");
        t.chooseCustomer("3");
        t.addPlant("9", "1");
        // A history report and then a recall of a bill that is not stored; neither touches the
        // composed bill.
        t.dialogs.type("2").type("3");
        t.click("cmdSearch");
        t.recall("99");
        QCOMPARE(t.slot(1), QStringLiteral("9|Areca Palm|450|1|450"));
        QCOMPARE(t.window->bill().state(), Bill::State::Composing);
    }

    void printWithoutAPrinterSavesAPdf() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.addPlant("9", "1");
        t.purchase();
        // The path has no extension; the window adds ".pdf", as the checks below expect.
        const QString pdf = t.shop.dir.filePath("bill-1");
        t.dialogs.clear();
        t.dialogs.yes().file(pdf);
        t.click("Print_BTN");
        // Question, save-file box, then a notice naming the file.
        QCOMPARE(t.dialogs.shown.size(), 3);
        QCOMPARE(t.dialogs.shown[0].kind, Kind::Question);
        QCOMPARE(t.dialogs.shown[1].kind, Kind::SaveFile);
        // The clerk is told where the file went.
        QCOMPARE(t.dialogs.shown[2].kind, Kind::Information);
        QVERIFY2(t.dialogs.shown[2].text.contains(QDir::toNativeSeparators(pdf + ".pdf")),
                 qPrintable(t.dialogs.shown[2].text));
        QCOMPARE(pdfPageCount(pdf + ".pdf"), 1);
    }

    // The saved bill is text and lines, readable by any PDF reader, in the
    // layout the settings ask for.
    void savedBillIsText_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QVariant>("symbol");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<double>("widthMm");
        // The A4 invoice keeps the window's number text.
        QTest::newRow("invoice") << "" << QVariant()
                                 << QStringList{"INVOICE NUMBER", "Anita Desai", "Hibiscus",
                                                "Areca Palm",     "37.5",        "487.5"}
                                 << 0.0;
        // The receipt's default symbol is "Rs.", amounts get two decimals, and the page is 80 mm
        // wide.
        QTest::newRow("receipt, symbol by default")
            << "receipt80" << QVariant() << QStringList{"Invoice 1 05-07-2025",
                                                        "Customer 3 Anita Desai",
                                                        "Hibiscus (4)",
                                                        "3 x Rs. 12.50 Rs. 37.50",
                                                        "1 x Rs. 450.00 Rs. 450.00",
                                                        "Plants 4 TOTAL Rs. 487.50"}
            << 80.0;
        // "Receipt80" in capitals still picks the receipt, and the configured sign is put before
        // each amount.
        QTest::newRow("receipt, sign")
            << "Receipt80" << QVariant("\u20b9")
            << QStringList{"TOTAL \u20b9487.50", "3 x \u20b912.50"} << 80.0;
        // An empty symbol prints bare numbers.
        QTest::newRow("receipt, no symbol")
            << "receipt80" << QVariant("") << QStringList{"3 x 12.50 37.50", "TOTAL 487.50"}
            << 80.0;
        // An unknown layout falls back to the invoice, whatever symbol is set.
        QTest::newRow("unknown layout prints the invoice")
            << "letter" << QVariant("$") << QStringList{"INVOICE NUMBER", "487.5"} << 0.0;
    }
    void savedBillIsText() {
        QFETCH(QString, layout);
        QFETCH(QVariant, symbol);
        QFETCH(QStringList, words);
        QFETCH(double, widthMm);
        {
            // Scoped so this QSettings is gone, with its values written, before the window reads
            // them.
            QSettings settings;
            settings.clear();
            settings.setValue("print/layout", layout);
            if (symbol.isValid())
                settings.setValue("money/symbol", symbol);
        }
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.addPlant("9", "1");
        t.purchase();
        const QString pdf = t.shop.dir.filePath("bill-1.pdf");
        t.dialogs.clear();
        t.dialogs.yes().file(pdf);
        t.click("Print_BTN");
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        QCOMPARE(pdfPageCount(pdf), 1);
        // No images: the bill is drawn as text and lines rather than as a picture of the window.
        QCOMPARE(pdfImageCount(pdf), 0);
        const QString text = pdfWords(pdf);
        for (const QString& w : words)
            QVERIFY2(text.contains(w), qPrintable(w + " is not in:\n" + text));
        const QSizeF page = pdfPageSizeMm(pdf);
        if (widthMm > 0)
            QCOMPARE(qRound(page.width()), qRound(widthMm));
        else
            QVERIFY2(page.width() > 200, qPrintable(QString::number(page.width())));
        // Cleared so later tests print with the default settings.
        QSettings().clear();
    }

    void printDeclinedOrCancelledWritesNothing() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.purchase();
        t.dialogs.clear();
        // No to the question writes nothing, and an empty file name from the save box writes
        // nothing either. That makes three boxes in all.
        t.dialogs.no();
        t.click("Print_BTN");
        t.dialogs.yes().file(QString());
        t.click("Print_BTN");
        QCOMPARE(t.dialogs.shown.size(), 3);
        QCOMPARE(QDir(t.shop.dir.path()).entryList({"*.pdf"}), QStringList{});
    }

    void printIntoAnUnwritableFileSaysSo() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.purchase();
        // The folder does not exist, so the save fails and an error box says so.
        const QString pdf = t.shop.dir.filePath("no-such-folder/bill.pdf");
        t.dialogs.clear();
        t.dialogs.yes().file(pdf);
        t.click("Print_BTN");
        QCOMPARE(t.dialogs.last().kind, Kind::Error);
        QVERIFY(t.dialogs.last().text.startsWith("The invoice could not be saved as"));
    }

    void invoiceFitsOnePage() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        const QString pdf = t.shop.dir.filePath("direct.pdf");
        {
            // The writer is scoped so the file is finished before the page count reads it.
            QPdfWriter writer(pdf);
            QVERIFY(t.window->printInvoice(writer));
        }
        QCOMPARE(pdfPageCount(pdf), 1);
        // A landscape page is shorter than the invoice is wide: still one page.
        const QString wide = t.shop.dir.filePath("wide.pdf");
        {
            QPdfWriter writer(wide);
            // A landscape page is shorter than the invoice is wide, and the invoice is still
            // expected to scale to one page.
            writer.setPageOrientation(QPageLayout::Landscape);
            QVERIFY(t.window->printInvoice(writer));
        }
        QCOMPARE(pdfPageCount(wide), 1);
    }

    void printedImageLeavesOutTheButtons() {
        Till t;
        t.window->resize(1100, 800);
        // Captured at scale 1, so the image is exactly the area's size, even though the window was
        // never shown.
        const QImage image = InvoicePrinter::capture(t.window->invoiceArea(), 1);
        QCOMPARE(image.size(), t.window->invoiceArea()->size());
        // Laid out although the window was never shown: the whole table is in the picture.
        QVERIFY(image.height() >= t.window->invoiceArea()->sizeHint().height());
        QVERIFY(
            t.window->findChild<QLabel*>("TAMT_LB")->mapTo(t.window->invoiceArea(), QPoint()).y() <
            image.height());
        // The buttons are outside the invoice area and so never in the picture; the total label is
        // inside it.
        QVERIFY(
            !t.window->invoiceArea()->isAncestorOf(t.window->findChild<QPushButton*>("Print_BTN")));
        QVERIFY(t.window->invoiceArea()->isAncestorOf(t.window->findChild<QLabel*>("TAMT_LB")));
    }

    void previewShowsOnePage() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.purchase();
        // Stays -1 if no preview dialog was found, which makes the comparison fail.
        int pages = -1;
        // Clicking Preview blocks in the dialog's own event loop. This zero timer runs inside that
        // loop, reads the page count and closes the dialog so the click returns.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
                pages = view->pageCount();
            dialog->reject();
        });
        t.click("Preview_BTN");
        QCOMPARE(pages, 1);
    }

    void unreachableDatabaseIsReportedAndTheWindowStaysUsable() {
        StrictDialogs dialogs;
        // The database path is in a folder that does not exist, so every connection fails.
        InvoiceWindow w(dialogs, Database::connector("/no/such/folder/shop.db"),
                        [] { return QString(); });
        w.ensureLoaded();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, Kind::Error);
        // The error explains why the file cannot be opened.
        QVERIFY(dialogs.shown.first().text.contains("its folder does not exist"));
        dialogs.clear();
        dialogs.type("3");
        w.findChild<QPushButton*>("AddCust_BTN")->click();
        // A later action reports the failure again instead of leaving the window stuck, and no
        // customer is chosen.
        QCOMPARE(dialogs.last().kind, Kind::Error);
        QCOMPARE(w.findChild<QLabel*>("CustID_LB")->text(), QStringLiteral("0"));
    }

    // A stored bill is voided after a question, with its reason: its plants go
    // back to the lots they came from, and it shows as void, once.
    void aRecalledBillIsVoidedOnce() {
        Till t;
        t.chooseCustomer("3");
        // The sale takes 2 from each lot, leaving 0 + 1 = 1.
        t.addPlant("4", "4"); // 2 from lot 1, 2 from lot 2
        t.purchase();
        QCOMPARE(t.shop.lot(1) + t.shop.lot(2), 1);
        t.click("NewBill_BTN");
        t.recall("1");
        auto* voidButton = t.window->findChild<QPushButton*>("VoidBill_BTN");
        QVERIFY(!voidButton->isHidden());
        // The reason is asked before the question; a No after the reason changes nothing.
        t.dialogs.type("wrong plants").no(); // the question answered No: nothing happens
        t.click("VoidBill_BTN");
        QCOMPARE(t.shop.lot(1) + t.shop.lot(2), 1);
        t.dialogs.type("wrong plants").yes();
        t.click("VoidBill_BTN");
        // The void puts each plant back into the lot it came from: 2 and 3 again.
        QCOMPARE(t.shop.lot(1), 2);
        QCOMPARE(t.shop.lot(2), 3);
        QVERIFY(voidButton->isHidden());
        // The note shows the word VOID, the reason, the clock's time and the account the
        // connection was given.
        const QString note = t.text("VoidNote");
        QVERIFY2(note.contains("VOID") && note.contains("wrong plants") &&
                     note.contains("2025-07-05 14:03:09") && note.contains("clerk"),
                 qPrintable(note));
        // The receipt prints it as void, with the reason, when and by whom.
        const auto rows = Receipt::rows(t.window->bill(), QStringLiteral("Rs."));
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [](const Receipt::Row& r) { return r.left == "VOID"; });
        QVERIFY(at != rows.end() && at->heading);
        QCOMPARE((at + 1)->left, QStringLiteral("wrong plants"));
        QCOMPARE((at + 2)->right, QStringLiteral("clerk"));
        // The bill keeps its number and lines; the next one is not given it.
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("1"));
        QCOMPARE(t.slot(1), QStringLiteral("4|Hibiscus|12.5|4|50"));
        // The voided bill keeps number 1, so the next number is still 2.
        QCOMPARE(BillStore(*t.shop.db).nextNumber(), 2);
        // Recalled again it is still void, and Void refuses.
        t.click("NewBill_BTN");
        t.recall("1");
        QVERIFY(t.text("VoidNote").contains("wrong plants"));
        QVERIFY(voidButton->isHidden());
        // Clicking the hidden button still reaches the refusal, and stock stays at 5.
        voidButton->click();
        QVERIFY(t.dialogs.last().text.contains("voided already"));
        QCOMPARE(t.shop.lot(1) + t.shop.lot(2), 5);
    }

    // Another bill lays out and paints only its values, not the window, the
    // paper or the table under them. A name too long for the table still
    // widens the paper, and the next bill gives the width back.
    void anotherBillRedrawsOnlyItsValues() {
        Till t;
        t.shop.addPlant(30, "Variegated Weeping Fig Standard Topiary, Extra Large, in a Glazed Pot",
                        189900);
        t.shop.addLot(30, 30, 5);
        // Three bills are stored. The third is for a plant whose name is too long for the table.
        for (const auto& [cid, pid] : {std::pair{"3", "4"}, {"5", "9"}, {"3", "30"}}) {
            t.chooseCustomer(cid);
            t.addPlant(pid, "1");
            t.purchase();
            t.click("NewBill_BTN");
        }
        t.window->resize(1366, 720);
        t.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        // Eight rounds of events let posted layout and paint events run before anything is
        // measured.
        const auto settle = [] {
            for (int i = 0; i < 8; ++i)
                QCoreApplication::processEvents();
        };
        t.recall("1");
        settle();
        auto* paper = t.window->invoiceArea();
        const int width = paper->width();

        // Records the object name of everything painted or laid out while the spy is installed.
        struct Spy : QObject {
            QStringList painted, laidOut;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    painted << o->objectName();
                else if (e->type() == QEvent::LayoutRequest)
                    laidOut << o->objectName();
                return false;
            }
        } spy;
        qApp->installEventFilter(&spy);
        t.recall("2");
        settle();
        qApp->removeEventFilter(&spy);
        QCOMPARE(t.text("CustID_LB"), QStringLiteral("Ravi Kumar"));
        QVERIFY2(spy.painted.contains("PNM_LB1"), qPrintable(spy.painted.join(u' ')));
        // Neither the window, the paper, the sheet nor the table is painted. Only the table may
        // lay out again.
        for (const char* under : {"invoicefrm", "invoiceArea", "Sheet", "LineTableFrame"}) {
            QVERIFY2(!spy.painted.contains(under), under);
            QVERIFY2(!spy.laidOut.contains(under) || QByteArray(under) == "LineTableFrame", under);
        }

        t.recall("3");
        settle();
        // The long name widens the paper until the name label fits its text.
        QVERIFY(paper->width() > width);
        auto* name = t.window->findChild<QLabel*>("PNM_LB1");
        QVERIFY(name->width() >= name->sizeHint().width());
        t.recall("1");
        settle();
        // Going back to a bill with short names gives the width back exactly.
        QCOMPARE(paper->width(), width);
    }

    // A note shows whole under the lines: the paper grows downwards, and the
    // lines stay where the clerk was looking. A fresh bill has no note and the
    // paper its first height again.
    void notesGrowThePaperUnderTheLines() {
        Till t;
        t.window->resize(1366, 720);
        t.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        auto* paper = t.window->invoiceArea();
        auto* table = t.window->findChild<QWidget*>("LineTableFrame");
        QCoreApplication::processEvents();
        // The paper height of a fresh bill, which each correction must return to.
        const int freshHeight = paper->height();
        // Runs one sale and one correction, and checks where its note landed.
        const auto correct = [&](const char* noteName, auto&& script, const char* button) {
            t.chooseCustomer("3");
            t.addPlant("4", "2");
            t.purchase();
            QCoreApplication::processEvents();
            const auto onPaper = [&] {
                return QRect(table->mapTo(paper, QPoint()), table->size());
            };
            // The table's place on the paper before the note appears; the note must not move it.
            const QRect lines = onPaper();
            // The date shown with its time at the sale, which the correction must keep.
            const QString sold = t.text("PURDATE_LB"); // with the time it was made out at
            script();
            t.click(button);
            QCoreApplication::processEvents();
            QCOMPARE(onPaper(), lines);
            QCOMPARE(t.text("PURDATE_LB"), sold);
            auto* note = t.window->findChild<QLabel*>(noteName);
            QVERIFY2(!note->text().isEmpty(), qPrintable(t.dialogs.texts().join(u'\n')));
            const QRect at(note->mapTo(paper, QPoint()), note->size());
            // The note lies wholly below the lines and inside the paper, and is tall enough for
            // its wrapped text.
            QVERIFY(at.top() > lines.bottom() && paper->rect().contains(at));
            QVERIFY(note->height() >= note->heightForWidth(note->width()));
            t.click("NewBill_BTN");
            QCoreApplication::processEvents();
            QVERIFY(t.text("VoidNote").isEmpty() && t.text("ReturnNote").isEmpty());
            // After New Bill there is no note and the paper shrinks back to its first height.
            QCOMPARE(paper->height(), freshHeight);
        };
        // One back in stock and no credit note; then a bill voided.
        correct(
            "ReturnNote", [&] { t.dialogs.count({1}).yes().no(); }, "ReturnLines_BTN");
        correct(
            "VoidNote", [&] { t.dialogs.type("wrong plants").yes(); }, "VoidBill_BTN");
    }

    // A long note wraps as a label would at the paper's width and never
    // widens the paper. Growing the paper repaints its new part and the note,
    // and nothing under the paper: it covers its ground whole.
    void aLongNoteWrapsOnThePaperAndPaintsThePaperAlone() {
        Till t;
        // Framed as the shop shows it: a window of its own would be laid out
        // and painted anew whenever its smallest size grows.
        QScrollArea frame;
        // The window becomes the scroll area's widget, so growing the paper grows the window
        // inside the frame.
        frame.setWidgetResizable(true);
        frame.resize(1366, 720);
        frame.setWidget(t.window.get());
        // takeWidget on exit stops the scroll area from deleting the window that Till's unique_ptr
        // still owns.
        const auto unframe = qScopeGuard([&] { frame.takeWidget(); });
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const auto settle = [] {
            for (int i = 0; i < 8; ++i)
                QCoreApplication::processEvents();
        };
        auto* paper = t.window->invoiceArea();
        t.chooseCustomer("3");
        t.addPlant("4", "2");
        t.purchase();
        settle();
        const int width = paper->width();

        struct Spy : QObject {
            QMap<QString, QRegion> painted;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    painted[o->objectName()] += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } spy;
        // A long reason ending in a word too long to break, so the wrapping is tested at the
        // paper's width.
        const QString reason = QStringLiteral(
            "frost got into the glasshouse overnight and every one of the young "
            "plants on the bill was black by the morning, so the customer brought "
            "them all back with the receipt; an unbreakable-word-that-goes-on-and-on "
            "ends it");
        t.dialogs.type(reason).yes();
        qApp->installEventFilter(&spy);
        t.click("VoidBill_BTN");
        settle();
        qApp->removeEventFilter(&spy);

        auto* note = t.window->findChild<QLabel*>("VoidNote");
        QVERIFY2(note->text().contains(reason), qPrintable(t.dialogs.texts().join(u'\n')));
        // The note wraps instead of widening the paper.
        QCOMPARE(paper->width(), width);
        // A plain word-wrapped label with the note's font, alignment and text gives the height the
        // note should have at its width.
        QLabel plain;
        plain.setWordWrap(true);
        plain.setFont(note->font());
        plain.setAlignment(note->alignment());
        plain.setText(note->text());
        // The reason alone needs at least three lines at this width.
        QVERIFY(note->height() >= 3 * note->fontMetrics().lineSpacing());
        QCOMPARE(note->height(), plain.heightForWidth(note->width()));
        QVERIFY(spy.painted.contains("VoidNote"));
        // The window repaints where the void hid its buttons, not under the paper.
        QVERIFY(!spy.painted.value("invoicefrm").intersects(paper->geometry()));

        // Painted with Qt painting the window under the paper first, and
        // without, the paper looks the same: it leaves no pixel to its ground.
        const QRect onWindow(paper->mapTo(t.window.get(), QPoint()), paper->size());
        // A grab with the paper's opaque-paint attribute on, then one with Qt painting the ground
        // first. Identical images mean the paper paints every pixel of its area.
        const QImage alone = t.window->grab(onWindow).toImage();
        paper->setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QImage overGround = t.window->grab(onWindow).toImage();
        paper->setAttribute(Qt::WA_OpaquePaintEvent, true);
        QCOMPARE(alone, overGround);
    }

    // Part of a stored bill comes back: the clerk chooses how many of each
    // line (never more than is left) and whether they go back to stock; the
    // return is stored under its own number, recall shows it, and its credit
    // note is saved as a PDF when no printer is installed.
    void partOfARecalledBillIsReturned() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "4"); // 2 from lot 1, 2 from lot 2
        t.addPlant("9", "2"); // lot 5: 10 -> 8
        t.purchase();
        t.click("NewBill_BTN");
        auto* returnButton = t.window->findChild<QPushButton*>("ReturnLines_BTN");
        // The return button starts hidden and only shows for a recalled stored bill.
        QVERIFY(returnButton && returnButton->isHidden());
        QCOMPARE(returnButton->text(), QStringLiteral("Return"));
        t.recall("1");
        QVERIFY(!returnButton->isHidden());
        t.dialogs.clear();
        // A cancelled count dialog shows one box and stores nothing.
        t.dialogs.cancelCounts(); // cancelled: nothing happens
        t.click("ReturnLines_BTN");
        QCOMPARE(t.dialogs.shown.size(), 1);
        QCOMPARE(t.dialogs.last().kind, Kind::Counts);
        QCOMPARE(t.dialogs.countItems.size(), 2);
        // Each line offers at most its quantity: 4 Hibiscus and 2 Areca Palm.
        QCOMPARE(t.dialogs.countItems[0].most, 4);
        QCOMPARE(t.dialogs.countItems[1].most, 2);
        QVERIFY(t.dialogs.countItems[0].label.contains("Hibiscus"));
        // All counts at zero is reported and no return row is written.
        t.dialogs.count({0, 0}); // nothing chosen: said so, nothing stored
        t.click("ReturnLines_BTN");
        QVERIFY(t.dialogs.last().text.contains("nothing was returned"));
        QCOMPARE(t.shop.count("billreturn"), 0);

        // Three hibiscus back to the lots they came from; the credit note saved.
        const QString pdf = t.shop.dir.filePath("credit-1");
        t.dialogs.clear();
        t.dialogs.count({3, 0}).yes().yes().yes().file(pdf);
        t.click("ReturnLines_BTN");
        // The sale left lots 1 and 2 at 0 and 1; putting 3 back brings them to 2 and 2. Lot 5
        // keeps 8.
        QCOMPARE(t.shop.lot(1), 2); // the sale took 2 from each
        QCOMPARE(t.shop.lot(2), 2);
        QCOMPARE(t.shop.lot(5), 8);
        // 3 x 12.5 = 37.5 refunded.
        QVERIFY2(t.dialogs.texts().join(u'\n').contains("Return 1 of bill 1 is stored: 37.5 "
                                                        "refunded."),
                 qPrintable(t.dialogs.texts().join(u'\n')));
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        QVERIFY(t.dialogs.last().text.contains(QDir::toNativeSeparators(pdf + ".pdf")));
        const QString words = pdfWords(pdf + ".pdf");
        for (const char* w : {"CREDIT NOTE", "Return 1", "Of invoice 1", "Anita Desai", "Hibiscus",
                              "REFUNDED", "37.50", "back to stock", "clerk"})
            QVERIFY2(words.contains(QLatin1String(w)),
                     qPrintable(w + QStringLiteral("\n") + words));
        // The bill keeps its lines and totals, and shows what came back.
        QCOMPARE(t.slot(1), QStringLiteral("4|Hibiscus|12.5|4|50"));
        QVERIFY2(t.text("ReturnNote").contains("RETURN 1: 3 x Hibiscus (line 1)"),
                 qPrintable(t.text("ReturnNote")));

        // The rest written off: lots stay; only what is left can be asked for.
        t.dialogs.clear();
        // The remaining 1 Hibiscus and 2 Areca Palm, with No to stock and No to the credit note.
        t.dialogs.count({1, 2}).no().no();
        t.click("ReturnLines_BTN");
        // Only 4 - 3 = 1 Hibiscus is left to return.
        QCOMPARE(t.dialogs.countItems[0].most, 1);
        // Written off means the lots keep their counts: 4 for plant 4 and 8 for lot 5.
        QCOMPARE(t.shop.lot(1) + t.shop.lot(2), 4);
        QCOMPARE(t.shop.lot(5), 8);
        t.click("NewBill_BTN");
        t.recall("1");
        const QString note = t.text("ReturnNote");
        QVERIFY2(note.contains("RETURN 1") && note.contains("RETURN 2") &&
                     note.contains("written off") && note.contains("2025-07-05 14:03:09") &&
                     note.contains("clerk"),
                 qPrintable(note));
        // Each return shows on the receipt as a row with its number on the left and its time on
        // the right.
        const auto rows = Receipt::rows(t.window->bill(), QStringLiteral("Rs."));
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const Receipt::Row& r) {
            return r.left == "RETURN 2" && r.right == "2025-07-05 14:03:09";
        }));
        // Nothing is left to return, and a bill with returns is not voided:
        // refused at once, before a reason is asked for.
        t.dialogs.clear();
        // With nothing left to return, the button refuses at once.
        t.click("ReturnLines_BTN");
        QCOMPARE(t.dialogs.shown.size(), 1);
        QVERIFY(t.dialogs.last().text.contains("returned already"));
        t.dialogs.clear();
        // A bill with returns refuses a void before asking for a reason.
        t.click("VoidBill_BTN");
        QCOMPARE(t.dialogs.shown.size(), 1);
        QVERIFY2(t.dialogs.last().text.contains("return 1") &&
                     t.dialogs.last().text.contains("cannot be voided"),
                 qPrintable(t.dialogs.last().text));
        QCOMPARE(t.shop.lot(1) + t.shop.lot(2), 4);
    }

    // A void bill and a bill being made out return nothing.
    void aVoidOrComposedBillReturnsNothing() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "2");
        // Refused for a bill still being made out.
        t.click("ReturnLines_BTN"); // hidden, still refuses when pressed by a shortcut
        QVERIFY(t.dialogs.last().text.contains("Only a stored bill"));
        t.purchase();
        t.dialogs.type("wrong customer").yes();
        t.click("VoidBill_BTN");
        QVERIFY(t.window->findChild<QPushButton*>("ReturnLines_BTN")->isHidden());
        t.click("ReturnLines_BTN");
        // After the void the button is hidden, and a click is refused without storing a return.
        QVERIFY(t.dialogs.last().text.contains("a void bill cannot be returned"));
        QCOMPARE(t.shop.count("billreturn"), 0);
        // The void put back both plants, restoring 5 in plant 4's lots.
        QCOMPARE(t.shop.lot(1) + t.shop.lot(2), 5);
    }

    void anEmptyReasonOrAComposedBillVoidsNothing() {
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "1");
        // Refused for a bill still being made out; the purchase afterwards goes on normally.
        t.click("VoidBill_BTN"); // hidden, still refuses when pressed by a shortcut
        t.purchase();
        // A reason of blanks only voids nothing. Lot 1 keeps 2 - 1 = 1, and no note appears.
        t.dialogs.type("   ");
        t.click("VoidBill_BTN");
        QCOMPARE(t.shop.lot(1), 1);
        QVERIFY(t.text("VoidNote").isEmpty());
    }

    // Another till voids the bill shown here, or takes all of it back, while
    // it is on screen. A void or return made here is then refused, as before,
    // and the bill is shown as it is stored, with the buttons that fit it.
    void aCorrectionRefusedForAnotherTillsWorkShowsTheBillAsStored_data() {
        QTest::addColumn<QString>("how");       // the bill on screen: purchased here or recalled
        QTest::addColumn<QString>("done");      // what this till tries: "void" or "return"
        QTest::addColumn<QString>("elsewhere"); // what the other till did first
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("again"); // the same button pressed once more
        // The bill is either still on screen after purchase here or recalled.
        for (const char* how : {"recalled", "purchased"}) {
            // refusal is the first press, judged on the stale screen. again is the second press,
            // after the window has read the bill as stored.
            QTest::addRow("void after a void, %s", how)
                << how << "void"
                << "void" << Says::naming("it was voided already")
                << Says::naming("voided already");
            QTest::addRow("void after a return, %s", how)
                << how << "void"
                << "return" << Says::naming("part of it was returned (return 1)")
                << Says::naming("cannot be voided");
            QTest::addRow("return after a void, %s", how)
                << how << "return"
                << "void" << Says::naming("a void bill cannot be returned")
                << Says::naming("a void bill cannot be returned");
            QTest::addRow("return after a return, %s", how)
                << how << "return"
                << "return" << Says::naming("at most 0 can be returned")
                << Says::naming("returned already");
        }
    }
    void aCorrectionRefusedForAnotherTillsWorkShowsTheBillAsStored() {
        QFETCH(QString, how);
        QFETCH(QString, done);
        QFETCH(QString, elsewhere);
        QFETCH(QString, refusal);
        QFETCH(QString, again);
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "4");
        t.purchase();
        if (how == "recalled") {
            t.click("NewBill_BTN");
            t.recall("1");
        }
        const QString date = t.text("PURDATE_LB");
        // A second BillStore on the same database plays the other till.
        BillStore other(*t.shop.db);
        if (elsewhere == "void")
            other.markVoid(1, QStringLiteral("wrong customer"));
        else
            other.returnLines(1, {{1, 4}}, true);
        const QStringList before = t.shop.snapshot();
        const int voids = t.shop.count("billvoid");
        const int returns = t.shop.count("billreturn");

        const QString button = done == "void" ? "VoidBill_BTN" : "ReturnLines_BTN";
        t.dialogs.clear();
        if (done == "void")
            t.dialogs.type("wrong plants").yes();
        else
            t.dialogs.count({4}).yes();
        t.click(button);
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        QVERIFY2(Says::matches(t.dialogs.last().text, refusal), qPrintable(t.dialogs.last().text));
        // Nothing of the refused correction is written.
        QCOMPARE(t.shop.snapshot(), before);
        QCOMPARE(t.shop.count("billvoid"), voids);
        QCOMPARE(t.shop.count("billreturn"), returns);

        // Shown as stored: the other till's void or return, and only the buttons that fit.
        const bool voided = elsewhere == "void";
        QCOMPARE(t.window->bill().voided().has_value(), voided);
        QCOMPARE(t.window->bill().returns().size(), voided ? 0 : 1);
        QVERIFY2(t.text("VoidNote").contains("wrong customer") == voided,
                 qPrintable(t.text("VoidNote")));
        QVERIFY2(t.text("ReturnNote").contains("RETURN 1: 4 x Hibiscus (line 1)") == !voided,
                 qPrintable(t.text("ReturnNote")));
        QCOMPARE(t.window->findChild<QPushButton*>("VoidBill_BTN")->isHidden(), voided);
        QCOMPARE(t.window->findChild<QPushButton*>("ReturnLines_BTN")->isHidden(), voided);
        QCOMPARE(t.text("BILLNO_LB"), QStringLiteral("1"));
        // The bill's number, sale date and line stay as shown.
        QCOMPARE(t.text("PURDATE_LB"), date);
        QCOMPARE(t.slot(1), QStringLiteral("4|Hibiscus|12.5|4|50"));
        const auto rows = Receipt::rows(t.window->bill(), QStringLiteral("Rs."));
        QCOMPARE(std::any_of(rows.begin(), rows.end(),
                             [](const Receipt::Row& r) { return r.left == "VOID"; }),
                 voided);

        // Pressed again, refused at once: nothing is asked.
        t.dialogs.clear();
        t.click(button);
        QCOMPARE(t.dialogs.shown.size(), 1);
        QVERIFY2(Says::matches(t.dialogs.last().text, again), qPrintable(t.dialogs.last().text));
    }

    // Print reads a stored bill again first: voided or returned on another
    // till since it was shown, it is printed, and shown, as it is stored.
    void printShowsTheBillAsStored_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("elsewhere"); // what another till did
        QTest::addColumn<QStringList>("words");
        QTest::newRow("invoice, voided") << ""
                                         << "void" << QStringList{"VOID", "wrong customer"};
        QTest::newRow("invoice, returned") << ""
                                           << "return" << QStringList{"RETURN 1"};
        QTest::newRow("receipt, voided") << "receipt80"
                                         << "void" << QStringList{"VOID", "wrong customer"};
        QTest::newRow("receipt, returned") << "receipt80"
                                           << "return" << QStringList{"RETURN 1"};
    }
    void printShowsTheBillAsStored() {
        QFETCH(QString, layout);
        QFETCH(QString, elsewhere);
        QFETCH(QStringList, words);
        // The guard clears the setting however the test ends.
        QSettings().setValue("print/layout", layout);
        const auto forget = qScopeGuard([] { QSettings().clear(); });
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.purchase();
        t.click("NewBill_BTN");
        t.recall("1");
        // The other till acts after the recall, so the screen is stale when Print is pressed.
        if (elsewhere == "void")
            BillStore(*t.shop.db).markVoid(1, QStringLiteral("wrong customer"));
        else
            BillStore(*t.shop.db).returnLines(1, {{1, 1}}, false);

        const QString pdf = t.shop.dir.filePath("bill-1.pdf");
        t.dialogs.clear();
        t.dialogs.yes().file(pdf);
        t.click("Print_BTN");
        // Question, save-file box and notice. The PDF and the screen both show the void or return.
        QCOMPARE(t.dialogs.shown.size(), 3);
        const QString text = pdfWords(pdf);
        for (const QString& w : words)
            QVERIFY2(text.contains(w), qPrintable(w + " is not in:\n" + text));
        QCOMPARE(t.text(elsewhere == "void" ? "VoidNote" : "ReturnNote").isEmpty(), false);
        QCOMPARE(t.window->findChild<QPushButton*>("VoidBill_BTN")->isHidden(),
                 elsewhere == "void");
    }

    // A void or return that fails for another reason (the engine, the
    // connection) leaves the bill shown as it was; with the database away,
    // Print still prints the bill shown.
    void aFailedCorrectionKeepsTheBillShown_data() {
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("table"); // refuses the correction's row
        QTest::newRow("void") << "void"
                              << "billvoid";
        QTest::newRow("return") << "return"
                                << "billreturn";
    }
    void aFailedCorrectionKeepsTheBillShown() {
        QFETCH(QString, done);
        QFETCH(QString, table);
        Till t;
        t.chooseCustomer("3");
        t.addPlant("4", "3");
        t.purchase();
        t.click("NewBill_BTN");
        t.recall("1");
        // Everything the screen shows that a correction could change.
        const auto shown = [&] {
            return QStringList{t.text("BILLNO_LB"), t.text("PURDATE_LB"), t.text("CustID_LB"),
                               t.slot(1),           t.totals(),           t.text("VoidNote"),
                               t.text("ReturnNote")};
        };
        const QStringList before = shown();
        const auto correct = [&] {
            if (done == "void")
                t.dialogs.type("wrong plants").yes();
            else
                t.dialogs.count({1}).yes();
            t.click(done == "void" ? "VoidBill_BTN" : "ReturnLines_BTN");
        };
        // The correction's own table refuses inserts; it is allowed again straight away so later
        // steps are not affected.
        TestEngine::refuseInserts(*t.shop.db, table, "disk full (test)");
        t.dialogs.clear();
        correct();
        TestEngine::allowInserts(*t.shop.db, table);
        QCOMPARE(t.dialogs.last().kind, Kind::Error);
        QVERIFY2(t.dialogs.last().text.contains("disk full (test)"),
                 qPrintable(t.dialogs.last().text));
        // After the engine's refusal, the bill on screen is exactly as it was.
        QCOMPARE(shown(), before);

        // Part of it is returned elsewhere while this till cannot reach the database.
        BillStore(*t.shop.db).returnLines(1, {{1, 1}}, false);
        t.serverDown = true;
        t.dialogs.clear();
        correct();
        QCOMPARE(t.dialogs.last().kind, Kind::Error);
        // The void or return fails on the connection, and the screen keeps the bill as it was.
        QVERIFY2(t.dialogs.last().text.contains("does not answer"),
                 qPrintable(t.dialogs.last().text));
        QCOMPARE(shown(), before);
        const QString pdf = t.shop.dir.filePath("bill-1.pdf");
        t.dialogs.clear();
        t.dialogs.yes().file(pdf);
        // Print cannot read the bill again, so it prints the bill shown and still saves one page.
        t.click("Print_BTN");
        QCOMPARE(t.dialogs.shown.size(), 3);
        QCOMPARE(t.dialogs.last().kind, Kind::Information);
        QCOMPARE(pdfPageCount(pdf), 1);
        QCOMPARE(shown(), before);
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs each private slot as a
// test, once per global data row.
QTEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
