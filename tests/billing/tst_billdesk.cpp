/*
 * Drives BillDesk without any window. Its static readers turn typed answers into ids, numbers,
 * quantities and search choices. Whole sales are started, numbered, filled, purchased, recalled,
 * voided and returned against a BillingShop database. A FixedClock is the current clock for the
 * whole run, so bill dates are known; one test moves it past midnight and sets it back.
 * Corrections are judged by comparing what shown() prints for the desk's bill with a fresh desk's
 * recall of that bill, and the last test swaps in a connector whose connections fail on demand.
 */
#include "BillingFixture.h"
#include "billing/BillDesk.h"
#include "core/Clock.h"
#include "core/DateText.h"

#include <QTest>

using Asked = BillDesk::Asked;
using Verdict = BillDesk::QuantityVerdict;
using Outcome = BillDesk::Outcome;

Q_DECLARE_METATYPE(BillDesk::Asked)
Q_DECLARE_METATYPE(BillDesk::Outcome)
Q_DECLARE_METATYPE(BillDesk::QuantityVerdict)
Q_DECLARE_METATYPE(std::optional<QString>)

// The sale without its window: the rules of typed answers, and a bill made
// out, stored and recalled through the desk alone.
// Everything a bill shows, a line each.
QStringList shown(const Bill& b) {
    // A missing quantity prints as −1 and a missing amount or unit cost as zero money, so a bill
    // without totals still yields a line that can be compared.
    QStringList out{QStringLiteral("state %1").arg(int(b.state())),
                    QStringLiteral("bill %1 of %2").arg(b.number()).arg(b.dateText()),
                    QStringLiteral("customer %1").arg(b.customer() ? b.customer()->id : 0),
                    QStringLiteral("totals %1 %2 %3")
                        .arg(b.totalUnitCost().value_or(Money()).toText())
                        .arg(b.totalQuantity().value_or(-1))
                        .arg(b.totalAmount().value_or(Money()).toText())};
    for (const BillLine& l : b.lines())
        out << QStringLiteral("line %1 %2 %3 x %4")
                   .arg(l.plantId)
                   .arg(l.name, l.unitCost.toText())
                   .arg(l.quantity);
    if (const auto& v = b.voided())
        out << QStringLiteral("void %1 %2 %3").arg(v->at, v->reason, v->account);
    for (const BillReturn& r : b.returns()) {
        out << QStringLiteral("return %1 of %2 at %3 by %4, restocked %5, %6")
                   .arg(r.number)
                   .arg(r.bill)
                   .arg(r.at, r.account)
                   .arg(r.restocked)
                   .arg(r.total().toText());
        for (const ReturnedLine& l : r.lines)
            out << QStringLiteral("  line %1: %2 x %3 (%4) = %5")
                       .arg(l.line)
                       .arg(l.quantity)
                       .arg(l.name)
                       .arg(l.plantId)
                       .arg(l.amount.toText());
    }
    // Slots count from 1 up to the number of lines, so the returnable quantity of every line is
    // part of the comparison.
    for (int slot = 1; slot <= b.lines().size(); ++slot)
        out << QStringLiteral("returnable %1: %2").arg(slot).arg(b.returnableOf(slot));
    return out;
}

class TestBillDesk : public QObject {
    Q_OBJECT

    FixedClock m_clock{QDateTime(QDate(2025, 7, 5), QTime(14, 3, 9))};

private slots:
    // The global data rows make every test run once per engine row, and init selects that row's
    // engine before each test function.
    void initTestCase_data() { TestEngine::addRows(); }
    void initTestCase() { Clock::setCurrent(&m_clock); }
    void cleanupTestCase() { Clock::setCurrent(nullptr); }
    void init() { GB_SELECT_ENGINE(); }

    // Each reader of an id or number, with the answers where they differ.
    void answers_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<qint64>("value");
        // Each row is named after the reader and the typed text, or "cancelled" when there is
        // none. The value defaults to 0, which is what a reader gives whenever it reports no
        // value.
        const auto row = [](const char* reader, std::optional<QString> typed, Asked asked,
                            qint64 value = 0) {
            QTest::addRow("%s %s", reader, typed ? qPrintable(*typed) : "cancelled")
                << QString::fromLatin1(reader) << typed << asked << value;
        };
        // Cancelling, text with no leading number, and zero give Nothing for every reader. "
        // 12abc" reads its leading 12 despite the blank before it and the letters after it.
        for (const char* reader : {"customer", "plant", "bill", "history"}) {
            row(reader, std::nullopt, Asked::Nothing);
            row(reader, QString("abc"), Asked::Nothing);
            row(reader, QString("0"), Asked::Nothing);
            row(reader, QString(" 12abc"), Asked::Value, 12);
        }
        // Customers round to the nearest id; the others take whole numbers only.
        row("customer", QString("4.5"), Asked::Value, 4);
        row("customer", QString("0.4"), Asked::Nothing);
        // For a customer, 32768 and 1e400 are OutOfRange. A plant reader takes −32768 as a value
        // and reports 32768 as NotFound, and the bill and history readers answer NotFound for what
        // they cannot take.
        row("customer", QString("32768"), Asked::OutOfRange);
        row("customer", QString("1e400"), Asked::OutOfRange);
        row("plant", QString("4.5"), Asked::NotFound);
        row("plant", QString("-32768"), Asked::Value, -32768);
        row("plant", QString("32768"), Asked::NotFound);
        row("bill", QString("12.5"), Asked::NotFound);
        row("bill", QString("-12"), Asked::NotFound);
        // A 16-digit bill number comes back whole, while the same size written as 1e16 is
        // NotFound.
        row("bill", QString("9000000000000000"), Asked::Value, 9000000000000000);
        row("bill", QString("1e16"), Asked::NotFound);
        row("history", QString("3.5"), Asked::NotFound);
        // As the store reads them: no customer has such an id.
        row("history", QString("70000"), Asked::NotFound);
        row("history", QString("-1e400"), Asked::NotFound);
        row("history", QString("3.0"), Asked::Value, 3);
    }
    void answers() {
        QFETCH(QString, reader);
        QFETCH(std::optional<QString>, typed);
        QFETCH(Asked, asked);
        QFETCH(qint64, value);
        // Each reader returns its own result type, so asked and value are copied into one pair to
        // compare all four alike.
        std::pair<Asked, qint64> got;
        if (reader == "customer") {
            const auto a = BillDesk::customerIdFrom(typed);
            got = {a.asked, a.value};
        } else if (reader == "plant") {
            const auto a = BillDesk::plantIdFrom(typed);
            got = {a.asked, a.value};
        } else if (reader == "bill") {
            const auto a = BillDesk::billNumberFrom(typed);
            got = {a.asked, a.value};
        } else {
            const auto a = BillDesk::historyIdFrom(typed);
            got = {a.asked, a.value};
        }
        QCOMPARE(got.first, asked);
        QCOMPARE(got.second, value);
    }

    // Five are left. A quantity is read by the leading-number rule; what it
    // reads as must be whole and at least 1.
    void quantities_data() {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<qint64>("quantity");
        const auto row = [](const char* name, std::optional<QString> typed, Verdict verdict,
                            qint64 quantity = 0) {
            QTest::newRow(name) << typed << verdict << quantity;
        };
        // 6 is whole but more than the 5 passed to checkQuantity, so it is NotAvailable, as is
        // anything too large to count. A huge negative is NotWhole instead, because falling below
        // 1 decides it first.
        row("all that is left", QString(" 5 "), Verdict::Accepted, 5);
        row("letters after", QString("2abc"), Verdict::Accepted, 2);
        row("whole with a point", QString("2.0"), Verdict::Accepted, 2);
        row("blanks inside", QString("1 2abc"), Verdict::NotAvailable);
        row("exponent", QString("3E0"), Verdict::Accepted, 3);
        row("hexadecimal", QString("&H4"), Verdict::Accepted, 4);
        row("one too many", QString("6"), Verdict::NotAvailable);
        row("beyond any number", QString("99999999999999999999"), Verdict::NotAvailable);
        row("infinite", QString("1e400"), Verdict::NotAvailable);
        row("zero", QString("0"), Verdict::NotWhole);
        row("letters", QString("abc"), Verdict::NotWhole);
        row("below one", QString("0.4"), Verdict::NotWhole);
        row("negative", QString("-2"), Verdict::NotWhole);
        row("far below zero", QString("-99999999999999999999"), Verdict::NotWhole);
        row("fraction", QString("2.5"), Verdict::NotWhole);
        row("fraction after letters", QString("2.5kg"), Verdict::NotWhole);
        row("blank", QString("  "), Verdict::Nothing);
        row("cancelled", std::nullopt, Verdict::Nothing);
    }
    void quantities() {
        QFETCH(std::optional<QString>, typed);
        QFETCH(Verdict, verdict);
        QFETCH(qint64, quantity);
        // The 5 is the stock left for the plant. The quantity stays 0 unless the verdict is
        // Accepted.
        const auto check = BillDesk::checkQuantity(typed, 5);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(check.quantity, quantity);
    }

    // Search's first prompt: 1 or 2 only when that is all the answer reads as.
    void searchChoices_data() {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<int>("choice");
        const auto row = [](std::optional<QString> typed, int choice) {
            QTest::addRow("%s", typed ? qPrintable("'" + *typed + "'") : "cancelled")
                << typed << choice;
        };
        // Leading zeros, a plus sign, a trailing point, zeros after it, an exponent and the &H
        // form all still read as exactly 1 or 2.
        row(QString("1"), 1);
        row(QString(" 2 "), 2);
        row(QString("1.0"), 1);
        row(QString("2.00"), 2);
        row(QString("+1"), 1);
        row(QString("01"), 1);
        row(QString("2E0"), 2);
        row(QString("&H2"), 2);
        row(QString("1."), 1);
        // Any other value, or anything left over after the number such as "x" or a bare "e", gives
        // 0, meaning no choice.
        row(QString("3"), 0);
        row(QString("1.5"), 0);
        row(QString("1x"), 0);
        row(QString("2 x"), 0);
        row(QString("1e"), 0);
        row(QString("-1"), 0);
        row(QString("abc"), 0);
        row(QString(""), 0);
        row(std::nullopt, 0);
    }
    void searchChoices() {
        QFETCH(std::optional<QString>, typed);
        QFETCH(int, choice);
        QCOMPARE(BillDesk::searchChoiceFrom(typed), choice);
    }

    void aSaleThroughTheDesk() {
        BillingShop shop;
        BillDesk desk(Database::connector(shop.path));
        // The sale runs in this order. startBill opens a fresh bill, and numberBill gives it the
        // store's next number (1 in an empty shop) and its date from the fixed clock. The customer
        // and the lines come after that.
        desk.startBill();
        desk.numberBill();
        QCOMPARE(desk.bill().number(), 1);
        QCOMPARE(desk.bill().dateText(), QStringLiteral("05-07-2025 14:03:09"));
        desk.chooseCustomer(*desk.findCustomer(3));

        // What can still go on the bill shrinks with each line of the plant.
        const Plant hibiscus = *desk.findPlant(4);
        // stockLeftFor is the stock in the lots less what the bill already holds of that plant: 5
        // at first, then 5 − 3 = 2. A plant with no lot gives no value rather than 0.
        QCOMPARE(desk.stockLeftFor(4), std::optional<std::int64_t>(5));
        QCOMPARE(desk.addLine(hibiscus, 3), Bill::Added::Yes);
        QCOMPARE(desk.stockLeftFor(4), std::optional<std::int64_t>(2));
        QCOMPARE(desk.addLine(*desk.findPlant(9), 2), Bill::Added::Yes);
        QCOMPARE(desk.stockLeftFor(7), std::nullopt); // no lot at all

        const auto purchase = desk.purchase();
        QCOMPARE(purchase.outcome, Outcome::Stored);
        QCOMPARE(purchase.number, 1);
        QVERIFY(!purchase.failure);
        QCOMPARE(desk.bill().state(), Bill::State::Committed);
        // The stored row holds 3 × 12.50 + 2 × 450.00 = 937.50, i.e. 93750 cents, for 3 + 2 = 5
        // plants, with the date but not the time.
        QCOMPARE(shop.rows("SELECT * FROM bill"), QStringList{"1|3|93750|05-07-2025|5"});

        // Recalled later, the bill reads as it was sold, whatever the prices now.
        shop.db->run("UPDATE plant SET pprice = 9999 WHERE pid = 4");
        // A second desk on its own connection recalls the bill, as another till would.
        BillDesk later(Database::connector(shop.path));
        const auto stored = later.findStored(1);
        QVERIFY(stored);
        QVERIFY(later.recall(*stored));
        QCOMPARE(later.bill().state(), Bill::State::Recalled);
        QCOMPARE(later.bill().lines(), desk.bill().lines());
        QCOMPARE(later.bill().totalAmount()->toText(), QStringLiteral("937.5"));
        QCOMPARE(later.bill().customer()->name, QStringLiteral("Anita Desai"));

        // historyOf gives plant 9, the plant on the bill's last line, and reports that customer 5
        // has bought nothing.
        const auto history = later.historyOf(3);
        QVERIFY(history.bought);
        QCOMPARE(history.lastPlant->id, 9);
        QCOMPARE(history.customer->id, 3);
        QVERIFY(!later.historyOf(5).bought);
    }

    // After a void or a return the desk shows the bill as a recall of it
    // would (but for the time a bill just sold was made out at), whether it was just purchased or
    // recalled, whether the day turned between starting and purchasing it, and when another till
    // returned part of it meanwhile.
    void correctionsShowTheBillAsStored_data() {
        QTest::addColumn<QString>("how");      // how the bill came to the desk
        QTest::addColumn<QString>("done");     // "void" or "return"
        QTest::addColumn<bool>("otherReturn"); // another till returns a plant first
        // Two corrections times three ways of reaching the desk, plus the two rows where another
        // till returns part of the bill first: eight rows in all.
        for (const char* done : {"void", "return"})
            for (const char* how : {"purchased", "purchased after midnight", "recalled"})
                QTest::addRow("%s, %s", done, how) << how << done << false;
        QTest::newRow("return, recalled, another till returned") << "recalled"
                                                                 << "return" << true;
        QTest::newRow("return, purchased, another till returned") << "purchased"
                                                                  << "return" << true;
    }
    void correctionsShowTheBillAsStored() {
        QFETCH(QString, how);
        QFETCH(QString, done);
        QFETCH(bool, otherReturn);
        BillingShop shop;
        const QDateTime start = m_clock.now();
        BillDesk desk(Database::connector(shop.path));
        desk.startBill();
        desk.numberBill();
        desk.chooseCustomer(*desk.findCustomer(3));
        QCOMPARE(desk.addLine(*desk.findPlant(4), 3), Bill::Added::Yes);
        QCOMPARE(desk.addLine(*desk.findPlant(9), 2), Bill::Added::Yes);
        // One minute past midnight puts the purchase on the day after the one the bill was started
        // on.
        if (how == "purchased after midnight")
            m_clock.set(QDateTime(start.date().addDays(1), QTime(0, 1)));
        QCOMPARE(desk.purchase().outcome, Outcome::Stored);
        if (how == "recalled")
            QVERIFY(desk.recall(*desk.findStored(1)));
        // The other till's return goes straight through a BillStore on the shop's database,
        // outside the desk. The count checked at the end shows the desk's bill includes it too.
        if (otherReturn)
            BillStore(*shop.db).returnLines(1, {{2, 1}}, true);

        if (done == "void")
            desk.voidBill(QStringLiteral("wrong customer"));
        else
            desk.returnLines({{1, 2}}, false);
        // The clock is set back to start before the recall, and so for every later test.
        m_clock.set(start);

        BillDesk other(Database::connector(shop.path));
        QVERIFY(other.recall(*other.findStored(1)));
        // The reference is a third desk's recall of bill 1 after all corrections, so state, lines,
        // void, returns and returnable counts must all match.
        QStringList expected = shown(other.bill());
        // Sold the day it was made out, it keeps the time it shows.
        if (how == "purchased")
            expected[1] = QStringLiteral("bill 1 of %1").arg(DateText::dayMonthYearTime(start));
        QCOMPARE(shown(desk.bill()), expected);
        // The bool adds 1 for the desk's own return, and otherReturn adds 1 more if the other till
        // also returned.
        QCOMPARE(desk.bill().returns().size(), (done == "return") + int(otherReturn));
    }

    // A failed purchase leaves the bill as it was, still to be stored.
    void aRefusedPurchaseChangesNothing() {
        BillingShop shop;
        BillDesk desk(Database::connector(shop.path));
        desk.startBill();
        desk.numberBill();
        desk.chooseCustomer(*desk.findCustomer(3));
        QCOMPARE(desk.addLine(*desk.findPlant(4), 4), Bill::Added::Yes);
        // Plant 4 had 5 across its lots, 2 in lot 1 and 3 in lot 2. Emptying lot 2 leaves 2, fewer
        // than the 4 on the bill, so the store refuses the bill as Invalid.
        shop.db->run("UPDATE stock SET squantity = 0 WHERE sid = 2");
        const auto purchase = desk.purchase();
        QCOMPARE(purchase.outcome, Outcome::NotStored);
        QCOMPARE(purchase.failure->kind(), DbError::Kind::Invalid);
        // The bill stays composing with its number and its line, ready to be purchased again, and
        // no bill row was written.
        QCOMPARE(desk.bill().state(), Bill::State::Composing);
        QCOMPARE(desk.bill().number(), 1);
        QCOMPARE(desk.bill().lines().size(), 1);
        QCOMPARE(shop.count("bill"), 0);
    }

    // The engine fails during the purchase: where it fails, and whether a
    // fresh connection can then be had. The desk says only what it knows,
    // and however often the clerk purchases again, the bill is stored once.
    void purchaseWhoseOutcomeIsNotKnown_data() {
        QTest::addColumn<QString>("failure"); // at an insert, before or after COMMIT
        QTest::addColumn<bool>("reachable");  // a fresh connection opens after it
        // Only the after-COMMIT rows store the bill, which is what billsStored counts. The outcome
        // is what the desk could learn, so the same stored bill reads as Stored or Unknown
        // depending on whether a fresh connection opens.
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("billsStored");
        QTest::newRow("insert fails, asked again") << "insert" << true << Outcome::NotStored << 0;
        QTest::newRow("insert fails, server gone") << "insert" << false << Outcome::NotStored << 0;
        QTest::newRow("COMMIT refused, asked again")
            << "before COMMIT" << true << Outcome::NotStored << 0;
        QTest::newRow("COMMIT refused, server gone")
            << "before COMMIT" << false << Outcome::Unknown << 0;
        // An I/O error reported once the engine had stored the bill.
        QTest::newRow("stored, error reported, asked again")
            << "after COMMIT" << true << Outcome::Stored << 1;
        QTest::newRow("stored, error reported, server gone")
            << "after COMMIT" << false << Outcome::Unknown << 1;
    }
    void purchaseWhoseOutcomeIsNotKnown() {
        QFETCH(QString, failure);
        QFETCH(bool, reachable);
        QFETCH(Outcome, outcome);
        QFETCH(int, billsStored);
        BillingShop shop;
        bool down = false;
        Database::CommitHook atCommit;
        // The connector runs for each new connection. While down is set it throws as an
        // unreachable server would; otherwise it opens the shop database with a commit hook that
        // forwards to atCommit when one is set.
        BillDesk desk([&] {
            if (down)
                throw DbError(QStringLiteral("The shop server does not answer (test)."));
            auto db = std::make_unique<Database>(shop.path);
            db->setCommitHook([&](bool done) {
                if (atCommit)
                    atCommit(done);
            });
            return db;
        });
        desk.startBill();
        desk.numberBill();
        desk.chooseCustomer(*desk.findCustomer(3));
        QCOMPARE(desk.addLine(*desk.findPlant(4), 4), Bill::Added::Yes);
        QCOMPARE(desk.addLine(*desk.findPlant(9), 2), Bill::Added::Yes);

        // fail first decides whether later connections can be had, then throws the I/O error from
        // inside the engine's work.
        const auto fail = [&] {
            down = !reachable;
            throw DbError(QStringLiteral("disk I/O error (test)"));
        };
        if (failure == "insert")
            TestEngine::refuseInserts(*shop.db, "billitem", "disk I/O error (test)");
        else
            atCommit = [&](bool done) {
                if (done == (failure == "after COMMIT"))
                    fail();
            };
        // For an insert failure no hook calls fail(), so reachability is set here, before the
        // purchase.
        if (failure == "insert")
            down = !reachable;
        const auto first = desk.purchase();
        // The hook and the refused inserts are cleared straight after the first purchase, so every
        // later attempt runs normally and only reachability still matters.
        atCommit = {};
        if (failure == "insert")
            TestEngine::allowInserts(*shop.db, "billitem");

        QCOMPARE(first.outcome, outcome);
        QVERIFY(first.failure);
        QVERIFY(first.failure->message().contains("disk I/O error (test)"));
        QCOMPARE(shop.count("bill"), billsStored);
        QCOMPARE(desk.outcomeUnknown(), outcome == Outcome::Unknown);
        QCOMPARE(desk.bill().state(),
                 outcome == Outcome::Stored ? Bill::State::Committed : Bill::State::Composing);
        if (outcome == Outcome::Stored)
            QCOMPARE(first.number, 1);

        // While the server stays away the outcome stays unknown.
        if (outcome == Outcome::Unknown) {
            // settle asks the store again whether the bill was stored. With down still set it
            // cannot connect, and another purchase also answers Unknown.
            QCOMPARE(desk.settle(), Outcome::Unknown);
            QCOMPARE(desk.purchase().outcome, Outcome::Unknown);
            QVERIFY(desk.outcomeUnknown());
        }
        // Once it is back, asking again tells the truth, and purchasing again
        // stores what was not stored and nothing twice.
        down = false;
        if (outcome == Outcome::Unknown) {
            // Once the server is back, settle answers Stored exactly when the bill row exists, and
            // it clears the unknown flag.
            QCOMPARE(desk.settle(), billsStored ? Outcome::Stored : Outcome::NotStored);
            QVERIFY(!desk.outcomeUnknown());
        }
        // Only a bill still composing is purchased again, and every path ends with it committed as
        // bill 1.
        if (desk.bill().state() == Bill::State::Composing) {
            const auto again = desk.purchase();
            QCOMPARE(again.outcome, Outcome::Stored);
            QVERIFY(!again.failure);
        }
        QCOMPARE(desk.bill().state(), Bill::State::Committed);
        QCOMPARE(desk.bill().number(), 1);
        // One bill row whatever the path: 4 × 12.50 + 2 × 450.00 = 950.00, i.e. 95000 cents, for 6
        // plants. Plant 4's four plants come from lot 1 (2 → 0) and then lot 2 (3 → 1); plant 9's
        // two come from lot 5 (10 → 8).
        QCOMPARE(shop.rows("SELECT bid, cid, amount, purquantity FROM bill"),
                 QStringList{"1|3|95000|6"});
        QCOMPARE(shop.count("billitem"), 2);
        QCOMPARE(shop.count("custplant"), 2);
        QCOMPARE(shop.rows("SELECT sid, squantity FROM stock ORDER BY sid"),
                 (QStringList{"1|0", "2|1", "5|8"}));
    }
};

QTEST_GUILESS_MAIN(TestBillDesk)
#include "tst_billdesk.moc"
