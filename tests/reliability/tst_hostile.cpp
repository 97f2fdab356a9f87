// Hostile text in every kind of box and every input box: SQL fragments, huge
// and odd numbers, control characters, NUL, other scripts, markup, empty and
// blank. Each gets its defined answer or a clear message; no table changes
// but the one intended, and text is stored exactly as typed. Every box of the
// record windows is tried, the whole list once per kind of column behind it.

#include "RecordTestKit.h"
#include "ReliabilityKit.h"
#include "Says.h"
#include "StrictDialogs.h"
#include "TestSupport.h"
#include "app/LoginAccount.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/SetPasswordCommand.h"
#include "billing/InvoiceWindow.h"
#include "core/Clock.h"
#include "data/BillStore.h"
#include "data/Engine.h"
#include "records/CustomerWindow.h"
#include "records/EmployeeWindow.h"
#include "records/PlantWindow.h"
#include "records/StockWindow.h"
#include "ui/IdPrompt.h"
#include "ui/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextStream>
#include <functional>

using Kind = ScriptedDialogs::Kind;

namespace {

// How the leading-number rule reads a value, and how a whole-number box does.
enum class Leading { One, Zero, Huge };
enum class Whole { NotWhole, Empty, BelowOne, AboveStock };

struct Hostile {
    const char* name;
    QString text;
    Leading leading;
    Whole whole;
};

QString withNul() {
    QString s = QStringLiteral("Rose");
    s += QChar(0);
    s += QStringLiteral("; DROP TABLE cust");
    return s;
}

const QList<Hostile>& hostileValues() {
    static const QList<Hostile> values{
        {"sql statement", "1; DROP TABLE cust", Leading::One, Whole::NotWhole},
        {"sql condition", "1 OR 1=1", Leading::One, Whole::NotWhole},
        {"sql quote and comment", "' --", Leading::Zero, Whole::NotWhole},
        {"10000 letters", QString(10000, u'x'), Leading::Zero, Whole::NotWhole},
        {"10000 digits", QString(10000, u'9'), Leading::Huge, Whole::AboveStock},
        {"control characters", QStringLiteral("a\tb\r\n\x01\x1b[31m\x7f\x08"), Leading::Zero,
         Whole::NotWhole},
        {"NUL inside", withNul(), Leading::Zero, Whole::NotWhole},
        {"other scripts", QStringLiteral("गुलाब 玫瑰 ورد Роза 🌹"), Leading::Zero, Whole::NotWhole},
        {"markup", QStringLiteral("<b>Rose</b><img src=\"/etc/passwd\">&amp;"), Leading::Zero,
         Whole::NotWhole},
        {"1e309", "1e309", Leading::Huge, Whole::NotWhole},
        {"-32769", "-32769", Leading::Huge, Whole::BelowOne},
        {"32768", "32768", Leading::Huge, Whole::AboveStock},
        {"&HFFFFFFFFFFFF", "&HFFFFFFFFFFFF", Leading::Huge, Whole::NotWhole},
        {"&O", "&O", Leading::Zero, Whole::NotWhole},
        {"empty", QString(QLatin1String("")), Leading::Zero, Whole::Empty},
        {"blank", QStringLiteral("   "), Leading::Zero, Whole::Empty},
    };
    return values;
}

// For failure output: the text with its invisible characters spelled out.
QString visible(const QString& text) {
    QString out;
    for (QChar c : text.left(60))
        out +=
            c.isPrint() ? QString(c) : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
    return text.size() > 60 ? out + QStringLiteral("...(%1)").arg(text.size()) : out;
}

const QStringList Windows{"custfrm", "plantfrm", "stockfrm", "empfrm"};

// The boxes Edit opens, by window; the stock window has no Edit.
QList<int> editableBoxes(const QString& window) {
    if (window == "custfrm")
        return {2, 3, 4};
    if (window == "plantfrm")
        return {4, 5};
    if (window == "empfrm")
        return {3, 5};
    return {};
}

// A typed value a column takes; every other value is refused with a message.
bool accepted(const ColumnDef& c, const QString& text) {
    // Longer than the column holds: refused, never cut.
    if (text.size() > c.maxChars)
        return false;
    // A database server's text cannot hold NUL: refused on both engines alike.
    if (c.kind == ColumnDef::Kind::Text)
        return !text.contains(QChar(0));
    // Of the hostile values only 32768 is a price; none is a 16-bit id.
    return c.kind == ColumnDef::Kind::Money && text == QLatin1String("32768");
}

// The value every box that is not first of its kind gets: a text column
// stores it as typed, a number column refuses it, so a box wired to the wrong
// rule still fails.
const char* const Telling = "sql condition";

// Rows over the boxes `boxesOf` names in each record window. The windows' boxes
// differ only in the kind of column behind them, so every hostile value runs
// once per kind (in the first box of that kind); every other box gets the
// telling value.
struct BoxRow {
    QString window;
    int box;
    const Hostile* value;
};
QList<BoxRow> rowsByKind(const QStringList& windows,
                         const std::function<QList<int>(const QString&)>& boxesOf) {
    QList<BoxRow> rows;
    QList<std::pair<ColumnDef::Kind, bool>> seen;
    for (const QString& w : windows) {
        for (int b : boxesOf(w)) {
            const ColumnDef& c = tableOfWindow(w).columns[b];
            const bool first = !seen.contains(std::pair(c.kind, c.key));
            if (first)
                seen.append(std::pair(c.kind, c.key));
            for (const Hostile& h : hostileValues())
                if (first || qstrcmp(h.name, Telling) == 0)
                    rows.append({w, b, &h});
        }
    }
    return rows;
}

// What the column holds for an accepted text: the text itself, or whole cents.
QString storedForm(const ColumnDef& c, const QString& text) {
    if (c.kind == ColumnDef::Kind::Money)
        return QString::number(Money::parse(text)->cents());
    return text;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

    // One seeded shop per engine, made the first time a row of that engine runs.
    std::unique_ptr<EmptyShop> shops[2];
    std::unique_ptr<Database> dbs[2];
    QString path;
    Database* db = nullptr;
    StrictDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2025, 7, 5), QTime(10, 30))};
    int nextId = 100;
    int tried = 0;

    QString stored(const TableDef& def, int column, int key) {
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(def.columns[column].name, def.table, def.key()),
                     {key})
            .toString();
    }
    QString shownTexts() const {
        QStringList out;
        for (const auto& s : dialogs.shown)
            out << visible(s.text);
        return out.join(QStringLiteral(" | "));
    }
    static void addHostileRows(const char* prefix) {
        for (const Hostile& h : hostileValues())
            QTest::newRow(qPrintable(
                QStringLiteral("%1 / %2").arg(QLatin1String(prefix), QLatin1String(h.name))))
                << h.text << int(h.leading) << int(h.whole);
    }

    // The windows' connections. Durability is not under test here: they skip
    // the disk flush of every Add.
    ConnectionFactory connections() const {
        return [p = path] {
            auto d = std::make_unique<Database>(p);
            if (!d->onServer())
                d->run(QStringLiteral("PRAGMA synchronous = OFF"));
            return d;
        };
    }

private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
        QCoreApplication::setApplicationName(QStringLiteral("greenbook-hostile"));
        Clock::setCurrent(&clock);
    }
    void cleanupTestCase() {
        qInfo("%d hostile inputs tried", tried);
        for (auto& d : dbs)
            d.reset();
        for (auto& shop : shops)
            shop.reset();
        Clock::setCurrent(nullptr);
    }
    void cleanup() { dialogs.verify(); }
    void init() {
        GB_SELECT_ENGINE();
        dialogs.clear();
        const int e = TestEngine::onServer() ? 1 : 0;
        if (!shops[e]) {
            shops[e] = std::make_unique<EmptyShop>();
            rel::seedShop(shops[e]->path);
            dbs[e] = std::make_unique<Database>(shops[e]->path);
            // Bill 1 of customer 1, for recall and history.
            NewBill bill;
            bill.number = 1;
            bill.customerId = 1;
            bill.purdate = QStringLiteral("05-07-2025");
            bill.lines.append({1, QStringLiteral("Hibiscus"), Money::fromCents(1250), 2});
            QCOMPARE(BillStore(*dbs[e]).commit(bill), 1);
        }
        path = shops[e]->path;
        db = dbs[e].get();
    }

    static void addBoxRows(const QList<BoxRow>& rows) {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("leading");
        for (const BoxRow& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 Text%2 %3")
                                         .arg(r.window)
                                         .arg(r.box + 1)
                                         .arg(QLatin1String(r.value->name))))
                << r.window << r.box << r.value->text << int(r.value->leading);
    }

    // ---- Record windows: Add, every kind of box ----------------------------

    void recordAdd_data() {
        addBoxRows(rowsByKind(Windows, [](const QString& w) {
            QList<int> all;
            for (int b = 0; b < tableOfWindow(w).boxCount; ++b)
                all << b;
            return all;
        }));
    }
    void recordAdd() {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(QString, value);
        ++tried;
        const TableDef& def = tableOfWindow(window);
        const ColumnDef& column = def.columns[box];
        auto w = makeRecordWindow(window, dialogs, connections());
        w->ensureLoaded();
        const int id = nextId++;
        QStringList texts = sampleTexts(def, id);
        texts[box] = value;
        const auto before = rel::tableChecksums(*db);
        const int rowsBefore = db->scalar("SELECT count(*) FROM " + def.table).toInt();

        dialogs.clear();
        auto* add = w->findChild<QPushButton*>("cmdadd");
        add->click();
        for (int i = 0; i < texts.size(); ++i)
            w->box(i)->setText(texts[i]);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(w->box(i)->text(), texts[i]); // the box holds it as typed
        dialogs.yes();
        if (window == "plantfrm")
            dialogs.type(QStringLiteral("/srv/pictures/plant.jpg"));
        add->click();
        QCOMPARE(add->text(), QStringLiteral("Add"));
        const QStringList changed = rel::changedTables(before, rel::tableChecksums(*db));

        // A refusal comes before the question: its answers are never asked for.
        const int unasked = dialogs.dropAnswers();
        if (value.isEmpty()) {
            QCOMPARE(dialogs.texts(), QStringList{"Fill all Fields"});
            QCOMPARE(unasked, window == "plantfrm" ? 2 : 1);
            QCOMPARE(changed, QStringList());
        } else if (accepted(column, value)) {
            QVERIFY2(dialogs.texts().contains("New Record Added!"), qPrintable(shownTexts()));
            QCOMPARE(unasked, 0);
            QCOMPARE(changed, QStringList{def.table});
            QCOMPARE(db->scalar("SELECT count(*) FROM " + def.table).toInt(), rowsBefore + 1);
            const QString got = stored(def, box, id);
            QVERIFY2(got == storedForm(column, value), qPrintable(visible(got)));
        } else {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.last().kind, Kind::Information);
            QVERIFY2(dialogs.last().text.contains(column.label), qPrintable(shownTexts()));
            QCOMPARE(unasked, window == "plantfrm" ? 2 : 1);
            QCOMPARE(changed, QStringList());
        }
    }

    // The picture address is stored as typed, whatever it is.
    void plantPicture_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("whole");
        addHostileRows("Enter Plant Picture Absolute Address");
    }
    void plantPicture() {
        QFETCH(QString, value);
        ++tried;
        auto w = makeRecordWindow("plantfrm", dialogs, connections());
        w->ensureLoaded();
        const int id = nextId++;
        const QStringList texts = sampleTexts(TableDef::plant(), id);
        auto* add = w->findChild<QPushButton*>("cmdadd");
        add->click();
        for (int i = 0; i < texts.size(); ++i)
            w->box(i)->setText(texts[i]);
        dialogs.yes().type(value);
        const auto before = rel::tableChecksums(*db);
        add->click();
        const ColumnDef& picture = TableDef::plant().columns[6];
        if (!accepted(picture, value)) {
            QVERIFY2(dialogs.last().text.contains(picture.label), qPrintable(shownTexts()));
            QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList());
            return;
        }
        QCOMPARE(dialogs.texts().last(), QStringLiteral("New Record Added!"));
        QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList{"plant"});
        const QString got = stored(TableDef::plant(), 6, id);
        QVERIFY2(got == value, qPrintable(visible(got)));
        // Showing the row reads the picture from that path: no box, no crash.
        dialogs.clear();
        dialogs.type(QString::number(id));
        w->findChild<QPushButton*>("cmdSearch")->click();
        QCOMPARE(dialogs.texts(), QStringList{"Enter Plant ID"});
    }

    // ---- Record windows: Edit, the boxes it opens --------------------------

    void recordEdit_data() { addBoxRows(rowsByKind(Windows, editableBoxes)); }
    void recordEdit() {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(QString, value);
        ++tried;
        const TableDef& def = tableOfWindow(window);
        const int id = nextId++;
        RecordStore(*db, def).insert(sampleTexts(def, id));
        const QString was = stored(def, box, id);
        auto w = makeRecordWindow(window, dialogs, connections());
        w->ensureLoaded();
        dialogs.type(QString::number(id));
        w->findChild<QPushButton*>("cmdSearch")->click();
        QCOMPARE(w->box(0)->text(), QString::number(id));

        auto* edit = w->findChild<QPushButton*>("cmdedit");
        edit->click();
        QVERIFY(w->box(box)->isEnabled());
        w->box(box)->setText(value);
        const auto before = rel::tableChecksums(*db);
        dialogs.clear();
        edit->click();
        QCOMPARE(edit->text(), QStringLiteral("Edit"));
        const QStringList changed = rel::changedTables(before, rel::tableChecksums(*db));
        if (accepted(def.columns[box], value)) {
            QCOMPARE(dialogs.texts(), QStringList{"Changes Saved!"});
            const QString got = stored(def, box, id);
            QVERIFY2(got == storedForm(def.columns[box], value), qPrintable(visible(got)));
            QVERIFY(changed == QStringList{def.table} || value == was);
        } else {
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY2(dialogs.last().text.contains(def.columns[box].label),
                     qPrintable(shownTexts()));
            QVERIFY2(dialogs.last().text.contains("Changes not saved."), qPrintable(shownTexts()));
            QCOMPARE(changed, QStringList());
        }
    }

    // ---- Record windows: Delete reads box 1 --------------------------------

    void recordDelete_data() {
        addBoxRows(rowsByKind(Windows, [](const QString&) { return QList<int>{0}; }));
    }
    void recordDelete() {
        QFETCH(QString, window);
        QFETCH(QString, value);
        QFETCH(int, leading);
        ++tried;
        auto w = makeRecordWindow(window, dialogs, connections());
        w->ensureLoaded();
        w->box(0)->setText(value);
        const auto before = rel::tableChecksums(*db);
        dialogs.clear();
        // Read as its leading number: one that names a record is kept by No.
        const Leading lead = Leading(leading);
        if (lead == Leading::One)
            dialogs.no();
        else if (lead == Leading::Zero)
            dialogs.yes();
        auto* del = w->findChild<QPushButton*>("cmddel");
        if (!del)
            del = w->findChild<QPushButton*>("cmddelete");
        del->click();
        if (lead == Leading::Huge) {
            // Beyond any id: refused before the question.
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.last().kind, Kind::Information);
            QVERIFY2(dialogs.last().text.contains(tableOfWindow(window).columns[0].label),
                     qPrintable(shownTexts()));
        } else {
            QCOMPARE(dialogs.shown.first().kind, Kind::Question);
            QCOMPARE(dialogs.texts().mid(1),
                     lead == Leading::Zero ? QStringList{"Record Not Found."} : QStringList());
        }
        QCOMPARE(dialogs.unanswered, 0);
        QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList());
    }

    // ---- Record windows: the Search prompt ---------------------------------

    // The prompt's answer is looked up in the key column.
    void recordSearch_data() {
        addBoxRows(rowsByKind(Windows, [](const QString&) { return QList<int>{0}; }));
    }
    void recordSearch() {
        QFETCH(QString, window);
        QFETCH(QString, value);
        QFETCH(int, leading);
        ++tried;
        auto w = makeRecordWindow(window, dialogs, connections());
        w->ensureLoaded();
        const auto before = rel::tableChecksums(*db);
        dialogs.clear();
        // A text that starts with a letter is a name: looked up through the
        // find index like any other (earlier tests stored such names).
        if (IdPrompt::isName(value)) {
            const auto t = window == "custfrm"    ? FindIndex::Of::Customers
                           : window == "plantfrm" ? FindIndex::Of::Plants
                           : window == "stockfrm" ? FindIndex::Of::Lots
                                                  : FindIndex::Of::Employees;
            const auto found = FindIndex(*db).find(t, value, IdPrompt::MostChoices);
            dialogs.clear();
            if (found.size() > 1)
                dialogs.type(value).pick(0);
            else
                dialogs.type(value);
            w->findChild<QPushButton*>("cmdSearch")->click();
            if (found.isEmpty())
                QCOMPARE(dialogs.texts().last(), QStringLiteral("Record Not Found."));
            else
                QCOMPARE(w->box(0)->text(), QString::number(found.first().id));
            QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList());
            return;
        }
        dialogs.type(value);
        w->findChild<QPushButton*>("cmdSearch")->click();
        // The typed text is read as its leading number, never as SQL.
        if (Leading(leading) == Leading::One) {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(w->box(0)->text(), QStringLiteral("1"));
        } else {
            QCOMPARE(dialogs.texts().last(), QStringLiteral("Record Not Found."));
        }
        QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList());
    }

    // ---- Invoice window: every input box -----------------------------------

    void invoiceInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("whole");
        for (const char* input :
             {"customer id", "plant id", "quantity", "search choice", "bill id", "history id"})
            for (const Hostile& h : hostileValues())
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 / %2").arg(QLatin1String(input), QLatin1String(h.name))))
                    << QString::fromLatin1(input) << h.text << int(h.leading) << int(h.whole);
    }
    void invoiceInput() {
        QFETCH(QString, input);
        QFETCH(QString, value);
        QFETCH(int, leading);
        QFETCH(int, whole);
        ++tried;
        InvoiceWindow w(dialogs, connections(), [] { return QString(); });
        w.ensureLoaded();
        const auto label = [&](const char* name) { return w.findChild<QLabel*>(name)->text(); };
        const auto click = [&](const char* name) { w.findChild<QPushButton*>(name)->click(); };
        if (input == "plant id" || input == "quantity") {
            dialogs.type("1");
            click("AddCust_BTN");
            QCOMPARE(label("CustID_LB"), QStringLiteral("Anita Desai"));
        }
        const auto before = rel::tableChecksums(*db);
        dialogs.clear();
        const Leading lead = Leading(leading);
        QStringList expected;
        // A text that starts with a letter is a name, looked up through the
        // find index: taken when one record has it, a list when several (the
        // clerk cancels it here), the prompt's not-found text when none.
        const bool customer = input == "customer id" || input == "history id";
        if ((customer || input == "plant id") && IdPrompt::isName(value)) {
            const auto found =
                FindIndex(*db).find(customer ? FindIndex::Of::Customers : FindIndex::Of::Plants,
                                    value, IdPrompt::MostChoices);
            if (input == "history id")
                dialogs.type("2");
            dialogs.type(value);
            if (found.size() > 1)
                dialogs.pick(-1);
            else if (found.size() == 1 && input == "plant id")
                dialogs.cancel(); // the quantity
            click(input == "history id" ? "cmdSearch" : customer ? "AddCust_BTN" : "AddPlant_BTN");
            if (found.isEmpty())
                QCOMPARE(dialogs.texts().last(), customer
                                                     ? QStringLiteral("Customer Record Not Found.")
                                                     : QStringLiteral("Plant Record Not Found."));
            if (input == "customer id")
                QCOMPARE(w.bill().hasCustomer(), found.size() == 1);
            QCOMPARE(dialogs.unanswered, 0);
            QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList());
            return;
        }
        if (input == "customer id") {
            dialogs.type(value);
            click("AddCust_BTN");
            expected << "Enter Customer ID";
            if (lead == Leading::Huge)
                expected << Says::naming("Customer ID");
            QCOMPARE(w.bill().hasCustomer(), lead == Leading::One);
        } else if (input == "plant id") {
            dialogs.type(value);
            if (lead == Leading::One)
                dialogs.type("2");
            click("AddPlant_BTN");
            expected << "Enter Plant ID";
            if (lead == Leading::One)
                expected << "Enter Quantity\r\nCurrent Quantity = 38";
            if (lead == Leading::Huge)
                expected << "Plant Record Not Found.";
            QCOMPARE(w.bill().lines().size(), lead == Leading::One ? 1 : 0);
        } else if (input == "quantity") {
            dialogs.type("1").type(value);
            click("AddPlant_BTN");
            expected << "Enter Plant ID"
                     << "Enter Quantity\r\nCurrent Quantity = 38";
            // Read by the leading-number rule: 1 is sold, 0 or less refused,
            // more than the stock not available; a blank answer adds nothing.
            const bool blank = Whole(whole) == Whole::Empty;
            const bool sold = !blank && lead == Leading::One;
            if (!blank && (lead == Leading::Zero || value.trimmed().startsWith(u'-')))
                expected << Says::naming("Quantity");
            else if (!blank && lead == Leading::Huge)
                expected << "Requested stock is not available";
            QCOMPARE(w.bill().lines().size(), sold ? 1 : 0);
            QCOMPARE(label("PID_LB1"), sold ? QStringLiteral("1") : QString());
        } else if (input == "search choice") {
            dialogs.type(value);
            click("cmdSearch");
            expected << "1 for search by BID\r\n2 for search by CID";
        } else if (input == "bill id") {
            dialogs.type("1").type(value);
            click("cmdSearch");
            expected << "1 for search by BID\r\n2 for search by CID"
                     << "Enter Bill ID";
            if (lead == Leading::Huge)
                expected << "Bill Record Not Found.";
            QCOMPARE(w.bill().state() == Bill::State::Recalled, lead == Leading::One);
        } else if (input == "history id") {
            dialogs.type("2").type(value);
            click("cmdSearch");
            expected << "1 for search by BID\r\n2 for search by CID"
                     << "Enter Customer ID";
            // Beyond the ids, as for any id no customer has.
            if (lead == Leading::Huge)
                expected << "Customer Record Not Found.";
        }
        QStringList texts = dialogs.texts();
        if (input == "history id" && lead == Leading::One) {
            QCOMPARE(texts.size(), 3);
            QVERIFY(texts.last().startsWith("Customer Details\r\n\r\nCustomer ID : 1\r\n"));
            texts.removeLast();
        }
        QVERIFY2(Says::matches(texts, expected), qPrintable(shownTexts()));
        QCOMPARE(dialogs.unanswered, 0);
        QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList());
    }

    // A plant named with hostile text is sold: the bill line keeps the name
    // exactly, and the invoice shows it as plain text.
    void invoiceCommitsNamesAsTyped_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("whole");
        addHostileRows("plant name");
    }
    void invoiceCommitsNamesAsTyped() {
        QFETCH(QString, value);
        if (TestEngine::onServer() && value.contains(QChar(0)))
            QSKIP("PostgreSQL text cannot hold NUL; the plant window refuses such a name");
        ++tried;
        const int pid = nextId++;
        db->run("INSERT INTO plant VALUES (?, ?, '', '', '', 99, '')", {pid, value});
        db->run("INSERT INTO stock VALUES (?, ?, 'Pot', 3, '', '01-06-2025')", {pid, pid});
        InvoiceWindow w(dialogs, connections(), [] { return QString(); });
        w.ensureLoaded();
        dialogs.type("2").type(QString::number(pid)).type("3").yes();
        for (const char* b : {"AddCust_BTN", "AddPlant_BTN"})
            w.findChild<QPushButton*>(b)->click();
        auto* name = w.findChild<QLabel*>("PNM_LB1");
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QVERIFY2(name->text() == value, qPrintable(visible(name->text())));
        const auto before = rel::tableChecksums(*db);
        w.findChild<QPushButton*>("Purchase_BTN")->click();
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Purchase Successfull!"));
        QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)),
                 QStringList({"stock", "custplant", "bill", "billitem"}));
        const QString got =
            db->scalar("SELECT pname FROM billitem WHERE bid = ?", {qlonglong(w.bill().number())})
                .toString();
        QVERIFY2(got == value, qPrintable(visible(got)));
    }

    // ---- Login boxes and the password ----------------------------------------

    void loginBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        for (const char* box : {"Text1", "Text2"})
            for (const Hostile& h : hostileValues())
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 / %2").arg(QLatin1String(box), QLatin1String(h.name))))
                    << QString::fromLatin1(box) << h.text;
    }
    void loginBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, value);
        ++tried;
        QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QSettings().setValue("database/path", path);
        LoginAccount().setPassword(QStringLiteral("24680"), PasswordHash::Least);
        const QString hash = LoginAccount().storedHash();
        const auto before = rel::tableChecksums(*db);

        LoginWindow login(dialogs);
        login.findChild<QLineEdit*>("Text1")->setText(box == "Text1" ? value
                                                                     : QStringLiteral("clerk"));
        login.findChild<QLineEdit*>("Text2")->setText(box == "Text2" ? value
                                                                     : QStringLiteral("24680"));
        login.Command1_Click();
        // The password is checked on a thread of its own.
        QVERIFY(QTest::qWaitFor([&] { return !login.isCheckingLogin(); }, 60000));
        QCOMPARE(dialogs.texts(), QStringList{" Username or Password is incorrect "});
        QVERIFY(!login.mainWindow());
        QCOMPARE(LoginAccount().storedHash(), hash);
        QCOMPARE(rel::changedTables(before, rel::tableChecksums(*db)), QStringList());
    }

    // Any password is stored as a hash only and then logs in exactly as typed.
    // The command itself (at the standard cost) reads the ones where the
    // reading of a line matters; the rest are stored at the least cost.
    void setPassword_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("viaCommand");
        for (const Hostile& h : hostileValues()) {
            const QByteArray name(h.name);
            const bool viaCommand = name == "empty" || name == "blank" || name == "NUL inside" ||
                                    name == "other scripts" || name == "control characters";
            QTest::newRow(h.name) << h.text << viaCommand;
        }
    }
    void setPassword() {
        QFETCH(QString, value);
        QFETCH(bool, viaCommand);
        ++tried;
        QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QSettings().setValue("database/path", path);
        LoginAccount account;
        account.setPassword(QStringLiteral("24680"), PasswordHash::Least);
        const QString hash = account.storedHash();

        int code = 0;
        if (viaCommand) {
            QString typed = value + "\n" + value + "\n";
            QTextStream in(&typed);
            QString said;
            QTextStream err(&said);
            code = setPasswordCommand(in, err, account);
            QVERIFY2(!said.contains(value) || value.trimmed().isEmpty(), qPrintable(visible(said)));
            if (value.isEmpty()) {
                QCOMPARE(code, 1);
                QVERIFY2(said.contains("empty"), qPrintable(said));
                QCOMPARE(account.storedHash(), hash);
                return;
            }
            if (value.contains(u'\n')) {
                // A line break ends the typed line: the two readings differ.
                QCOMPARE(code, 1);
                QVERIFY2(said.contains("differ"), qPrintable(said));
                QCOMPARE(account.storedHash(), hash);
                return;
            }
        } else {
            QCOMPARE(account.setPassword(value, PasswordHash::Least), QString());
        }
        QCOMPARE(code, 0);
        QVERIFY(LoginAccount().storedHash() != hash);
        QFile file(QSettings().fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (value.trimmed().size() >= 4)
            QVERIFY2(!bytes.contains(value.toUtf8()), bytes.constData());

        LoginWindow login(dialogs);
        login.findChild<QLineEdit*>("Text1")->setText(QStringLiteral("clerk"));
        login.findChild<QLineEdit*>("Text2")->setText(value);
        login.Command1_Click();
        // The password is checked on a thread of its own.
        QVERIFY(QTest::qWaitFor([&] { return !login.isCheckingLogin(); }, 60000));
        QVERIFY2(login.mainWindow(), qPrintable(shownTexts()));
        login.mainWindow()->close();
    }
};

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
