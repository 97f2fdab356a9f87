#include "BillingFixture.h"
#include "billing/BillDesk.h"
#include "core/Clock.h"

#include <QTest>

using Asked = BillDesk::Asked;
using Verdict = BillDesk::QuantityVerdict;

Q_DECLARE_METATYPE(BillDesk::Asked)
Q_DECLARE_METATYPE(BillDesk::QuantityVerdict)
Q_DECLARE_METATYPE(std::optional<QString>)

// The sale without its window: the rules of typed answers, and a bill made
// out, stored and recalled through the desk alone.
class TestBillDesk : public QObject {
    Q_OBJECT

    FixedClock m_clock{QDateTime(QDate(2025, 7, 5), QTime(14, 3, 9))};

private slots:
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
        const auto row = [](const char* reader, std::optional<QString> typed, Asked asked,
                            qint64 value = 0) {
            QTest::addRow("%s %s", reader, typed ? qPrintable(*typed) : "cancelled")
                << QString::fromLatin1(reader) << typed << asked << value;
        };
        for (const char* reader : {"customer", "plant", "bill", "history"}) {
            row(reader, std::nullopt, Asked::Nothing);
            row(reader, QString("abc"), Asked::Nothing);
            row(reader, QString("0"), Asked::Nothing);
            row(reader, QString(" 12abc"), Asked::Value, 12);
        }
        // Customers round to the nearest id; the others take whole numbers only.
        row("customer", QString("4.5"), Asked::Value, 4);
        row("customer", QString("0.4"), Asked::Nothing);
        row("customer", QString("32768"), Asked::OutOfRange);
        row("customer", QString("1e400"), Asked::OutOfRange);
        row("plant", QString("4.5"), Asked::NotFound);
        row("plant", QString("-32768"), Asked::Value, -32768);
        row("plant", QString("32768"), Asked::NotFound);
        row("bill", QString("12.5"), Asked::NotFound);
        row("bill", QString("-12"), Asked::NotFound);
        row("bill", QString("9000000000000000"), Asked::Value, 9000000000000000);
        row("bill", QString("1e16"), Asked::NotFound);
        row("history", QString("3.5"), Asked::NotFound);
        row("history", QString("70000"), Asked::OutOfRange);
    }
    void answers() {
        QFETCH(QString, reader);
        QFETCH(std::optional<QString>, typed);
        QFETCH(Asked, asked);
        QFETCH(qint64, value);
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

    void quantities_data() {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("all that is left") << std::optional<QString>(" 5 ") << Verdict::Accepted;
        QTest::newRow("one too many") << std::optional<QString>("6") << Verdict::NotAvailable;
        QTest::newRow("beyond any number")
            << std::optional<QString>("99999999999999999999") << Verdict::NotAvailable;
        QTest::newRow("zero") << std::optional<QString>("0") << Verdict::NotWhole;
        QTest::newRow("far below zero")
            << std::optional<QString>("-99999999999999999999") << Verdict::NotWhole;
        QTest::newRow("fraction") << std::optional<QString>("2.5") << Verdict::NotWhole;
        QTest::newRow("blank") << std::optional<QString>("  ") << Verdict::Nothing;
        QTest::newRow("cancelled") << std::optional<QString>() << Verdict::Nothing;
    }
    void quantities() {
        QFETCH(std::optional<QString>, typed);
        QFETCH(Verdict, verdict);
        const auto check = BillDesk::checkQuantity(typed, 5);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(check.quantity, verdict == Verdict::Accepted ? 5 : 0);
    }

    void aSaleThroughTheDesk() {
        BillingShop shop;
        BillDesk desk(Database::connector(shop.path));
        desk.startBill();
        desk.numberBill();
        QCOMPARE(desk.bill().number(), 1);
        QCOMPARE(desk.bill().dateText(), QStringLiteral("05-07-2025 14:03:09"));
        desk.chooseCustomer(*desk.findCustomer(3));

        // What can still go on the bill shrinks with each line of the plant.
        const Plant hibiscus = *desk.findPlant(4);
        QCOMPARE(desk.stockLeftFor(4), std::optional<std::int64_t>(5));
        QCOMPARE(desk.addLine(hibiscus, 3), Bill::Added::Yes);
        QCOMPARE(desk.stockLeftFor(4), std::optional<std::int64_t>(2));
        QCOMPARE(desk.addLine(*desk.findPlant(9), 2), Bill::Added::Yes);
        QCOMPARE(desk.stockLeftFor(7), std::nullopt); // no lot at all

        QCOMPARE(desk.purchase(), 1);
        QCOMPARE(desk.bill().state(), Bill::State::Committed);
        QCOMPARE(shop.rows("SELECT * FROM bill"), QStringList{"1|3|93750|05-07-2025|5"});

        // Recalled later, the bill reads as it was sold, whatever the prices now.
        shop.db->run("UPDATE plant SET pprice = 9999 WHERE pid = 4");
        BillDesk later(Database::connector(shop.path));
        const auto stored = later.findStored(1);
        QVERIFY(stored);
        QVERIFY(later.recall(*stored));
        QCOMPARE(later.bill().state(), Bill::State::Recalled);
        QCOMPARE(later.bill().lines(), desk.bill().lines());
        QCOMPARE(later.bill().totalAmount()->toText(), QStringLiteral("937.5"));
        QCOMPARE(later.bill().customer()->name, QStringLiteral("Anita Desai"));

        const auto history = later.historyOf(3);
        QVERIFY(history.bought);
        QCOMPARE(history.lastPlant->id, 9);
        QCOMPARE(history.customer->id, 3);
        QVERIFY(!later.historyOf(5).bought);
    }

    // A failed purchase leaves the bill as it was, still to be stored.
    void aRefusedPurchaseChangesNothing() {
        BillingShop shop;
        BillDesk desk(Database::connector(shop.path));
        desk.startBill();
        desk.numberBill();
        desk.chooseCustomer(*desk.findCustomer(3));
        QCOMPARE(desk.addLine(*desk.findPlant(4), 4), Bill::Added::Yes);
        shop.db->run("UPDATE stock SET squantity = 0 WHERE sid = 2");
        QVERIFY_THROWS_EXCEPTION(DbError, desk.purchase());
        QCOMPARE(desk.bill().state(), Bill::State::Composing);
        QCOMPARE(desk.bill().number(), 1);
        QCOMPARE(desk.bill().lines().size(), 1);
        QCOMPARE(shop.count("bill"), 0);
    }
};

QTEST_GUILESS_MAIN(TestBillDesk)
#include "tst_billdesk.moc"
