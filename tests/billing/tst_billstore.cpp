/*
 * Exercises BillStore directly on a BillingShop database. It covers numbering and per-plant stock
 * summed from lots. Commit writes the bill, its items, its customer links and the lot deductions,
 * and its checks refuse a bad bill before anything is written. Failures arrive as DbError: Invalid
 * for a bill the store refuses and Engine for a refusal by the database, each checked against a
 * snapshot of the whole shop. find, tokens that make a repeated commit return the stored bill,
 * lastPlantBoughtBy, and the records read by PlantStore and CustomerStore are covered too.
 */
#include "BillingFixture.h"
#include "data/BillStore.h"
#include "data/CustomerStore.h"
#include "data/PlantStore.h"

#include <QTest>
#include <limits>

Q_DECLARE_METATYPE(BillLine)

namespace {
// Lines carry a plant name because the store writes it into each billitem row.
BillLine line(int pid, const char* name, qint64 unitCents, qint64 qty) {
    return {pid, QString::fromUtf8(name), Money::fromCents(unitCents), qty};
}
} // namespace

class TestBillStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void nextNumberIsOneAboveTheHighest() {
        BillingShop shop;
        BillStore store(*shop.db);
        QCOMPARE(store.nextNumber(), 1);
        // Stored out of order: the highest counts, not the last row.
        for (int bid : {3, 10, 7})
            shop.db->run("INSERT INTO bill VALUES (?, 3, 100, '01-07-2025', 1)", {bid});
        // With 3, 10 and 7 stored, the next number is 10 + 1 = 11; the gaps below 10 are not
        // reused.
        QCOMPARE(store.nextNumber(), 11);
    }

    void stockOfSumsTheLots() {
        BillingShop shop;
        BillStore store(*shop.db);
        QCOMPARE(store.stockOf(4), std::optional<std::int64_t>(5));
        QCOMPARE(store.stockOf(9), std::optional<std::int64_t>(10));
        QCOMPARE(store.stockOf(7), std::nullopt);
        // A lot below zero is empty; it does not eat the other lots.
        shop.addLot(3, 4, -4);
        QCOMPARE(store.stockOf(4), std::optional<std::int64_t>(5));
        // A plant with only an empty lot gives 0, where a plant with no lot at all gives no value.
        shop.addLot(6, 7, 0);
        QCOMPARE(store.stockOf(7), std::optional<std::int64_t>(0));
    }

    void commitStoresEveryRow() {
        BillingShop shop;
        shop.addLot(3, 4, 4); // plant 4: lots 1, 2, 3 hold 2, 3, 4
        BillStore store(*shop.db);
        NewBill bill;
        bill.number = 12;
        bill.customerId = 3;
        bill.purdate = QStringLiteral("05-07-2025");
        bill.lines = {line(4, "Hibiscus", 1250, 3), line(9, "Areca Palm", 45000, 5),
                      line(4, "Hibiscus", 1250, 4)};
        QCOMPARE(store.commit(bill), 12);

        // First lot first, none below zero.
        QCOMPARE(shop.lot(1), 0);
        QCOMPARE(shop.lot(2), 0);
        QCOMPARE(shop.lot(3), 2);
        QCOMPARE(shop.lot(5), 5);
        // There is one customer link per line, in line order, so plant 4 is linked twice.
        QCOMPARE(shop.links(), (QList<QPair<int, int>>{{3, 4}, {3, 9}, {3, 4}}));
        // 37.50 + 2250 + 50 = 2337.50, stored as 233750 cents, for 3 + 5 + 4 = 12 plants.
        QCOMPARE(shop.rows("SELECT bid, cid, amount, purdate, purquantity FROM bill"),
                 QStringList{"12|3|233750|05-07-2025|12"});
        QCOMPARE(shop.rows("SELECT bid, line, pid, pname, unitcost, qty, amount FROM billitem "
                           "ORDER BY line"),
                 (QStringList{"12|1|4|Hibiscus|1250|3|3750", "12|2|9|Areca Palm|45000|5|225000",
                              "12|3|4|Hibiscus|1250|4|5000"}));
    }

    void commitTakesTheNextFreeNumber() {
        BillingShop shop;
        shop.db->run("INSERT INTO bill VALUES (1, 5, 100, '01-07-2025', 1)");
        shop.db->run("INSERT INTO bill VALUES (4, 5, 100, '01-07-2025', 1)");
        BillStore store(*shop.db);
        NewBill bill{1, 3, "05-07-2025", {line(9, "Areca Palm", 45000, 1)}};
        // Number 1 is taken and 4 is the highest, so the bill goes in as 5, not into the gap at 2,
        // and its item carries that number too.
        QCOMPARE(store.commit(bill), 5);
        QCOMPARE(shop.rows("SELECT bid FROM billitem"), QStringList{"5"});
    }

    void commitRefusesWhatTheLotsCannotCover_data() {
        QTest::addColumn<QList<BillLine>>("lines");
        QTest::newRow("one line above the lots") << QList<BillLine>{line(4, "Hibiscus", 1250, 6)};
        // Neither plant 4 line alone exceeds its 5, but 3 + 3 = 6 does, so the check covers all
        // lines of one plant together.
        QTest::newRow("two lines together above")
            << QList<BillLine>{line(4, "Hibiscus", 1250, 3), line(9, "Areca Palm", 45000, 1),
                               line(4, "Hibiscus", 1250, 3)};
        QTest::newRow("plant without a lot") << QList<BillLine>{line(7, "Orchid", 99900, 1)};
    }
    void commitRefusesWhatTheLotsCannotCover() {
        QFETCH(QList<BillLine>, lines);
        BillingShop shop;
        const QStringList before = shop.snapshot();
        BillStore store(*shop.db);
        try {
            store.commit({1, 3, "05-07-2025", lines});
            QFAIL("the commit went through");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
            QVERIFY2(e.message().startsWith("Requested stock is not available"),
                     qPrintable(e.message()));
        }
        // A snapshot of every table unchanged means the refusal left no partial writes.
        QCOMPARE(shop.snapshot(), before);
    }

    // The store sums the bill itself; what no till could have made out is
    // refused before anything is written.
    void commitRefusesLinesNoTillMakesOut_data() {
        QTest::addColumn<QList<BillLine>>("lines");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no lines") << QList<BillLine>{} << "no lines";
        QTest::newRow("eight lines")
            << QList<BillLine>(8, line(9, "Areca Palm", 45000, 1)) << "at most 7 lines";
        QTest::newRow("quantity 0")
            << QList<BillLine>{line(9, "Areca Palm", 45000, 1), line(4, "Hibiscus", 1250, 0)}
            << "line 2 has a quantity below 1";
        QTest::newRow("negative price")
            << QList<BillLine>{line(4, "Hibiscus", -1250, 1)} << "line 1 has a negative price";
        // At the limits of money: every product and sum is checked.
        const QString lineAmount = "the amount of line %1 (%2 x %3) is more than 99999999999.99";
        // MaxCents × 2 puts twice the limit on a single line.
        QTest::newRow("amount beyond any bill")
            << QList<BillLine>{line(9, "Areca Palm", Money::MaxCents, 2)}
            << lineAmount.arg(1).arg("99999999999.99").arg(2);
        // 1 cent × (MaxCents + 1) goes one cent over through the quantity alone.
        QTest::newRow("a cent past the limit")
            << QList<BillLine>{line(9, "Areca Palm", 1, Money::MaxCents + 1)}
            << lineAmount.arg(1).arg("0.01").arg(Money::MaxCents + 1);
        // Once wrapped around to a negative amount and stored.
        QTest::newRow("amount past int64")
            << QList<BillLine>{line(4, "Hibiscus", 1250, 1),
                               line(9, "Areca Palm", Money::MaxCents, 1000000)}
            << lineAmount.arg(2).arg("99999999999.99").arg(1000000);
        // 2 × int64's maximum cannot be held at all, yet it is reported as a too-large line
        // amount.
        QTest::newRow("quantity at int64's end")
            << QList<BillLine>{line(9, "Areca Palm", 2, std::numeric_limits<qint64>::max())}
            << lineAmount.arg(1).arg("0.02").arg(std::numeric_limits<qint64>::max());
        // (MaxCents − 1) + 2 = MaxCents + 1: each line fits, and only their sum is a cent over.
        QTest::newRow("total a cent past the limit")
            << QList<BillLine>{line(9, "Areca Palm", Money::MaxCents - 1, 1),
                               line(4, "Hibiscus", 2, 1)}
            << "its total is more than 99999999999.99, the most a bill can hold";
        QTest::newRow("seven lines at the limit")
            << QList<BillLine>(7, line(9, "Areca Palm", Money::MaxCents, 1))
            << "its total is more than 99999999999.99";
        // Both lines cost nothing, so no amount fails; only the quantity sum, int64's maximum + 1,
        // overflows.
        QTest::newRow("quantities past int64")
            << QList<BillLine>{line(9, "Areca Palm", 0, std::numeric_limits<qint64>::max()),
                               line(4, "Hibiscus", 0, 1)}
            << "its quantities add up to more than can be counted";
    }
    void commitRefusesLinesNoTillMakesOut() {
        QFETCH(QList<BillLine>, lines);
        QFETCH(QString, reason);
        BillingShop shop;
        const QStringList before = shop.snapshot();
        try {
            BillStore(*shop.db).commit({1, 3, "05-07-2025", lines});
            QFAIL("the commit went through");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QCOMPARE(shop.snapshot(), before);
    }

    // Up to the limit itself, amounts and totals are stored exactly.
    void commitStoresAmountsUpToTheLimit() {
        BillingShop shop;
        BillStore store(*shop.db);
        QCOMPARE(store.commit({1, 3, "05-07-2025", {line(9, "Areca Palm", Money::MaxCents, 1)}}),
                 1);
        // (MaxCents − 2) + 2 × 1 = MaxCents exactly, so the second bill reaches the limit and is
        // still stored.
        QCOMPARE(store.commit(
                     {2,
                      3,
                      "05-07-2025",
                      {line(9, "Areca Palm", Money::MaxCents - 2, 1), line(4, "Hibiscus", 1, 2)}}),
                 2);
        QCOMPARE(shop.rows("SELECT bid, amount FROM bill ORDER BY bid"),
                 (QStringList{"1|9999999999999", "2|9999999999999"}));
        // find reads the amount back as Money equal to MaxCents, with no rounding.
        QCOMPARE(store.find(2)->amount, Money::fromCents(Money::MaxCents));
    }

    // A bill committed again under its token, even under another number or
    // after another till's bill, is the bill already stored, not a second one.
    void aBillIsStoredOnceUnderItsToken() {
        BillingShop shop;
        BillStore store(*shop.db);
        // The fifth field is the bill's token, and numberOf looks a bill number up by it.
        const NewBill bill{1, 3, "05-07-2025", {line(4, "Hibiscus", 1250, 2)}, "bill-a"};
        QCOMPARE(store.numberOf("bill-a"), std::nullopt);
        QCOMPARE(store.commit(bill), 1);
        QCOMPARE(store.commit({2, 5, "05-07-2025", {line(9, "Areca Palm", 45000, 1)}, "bill-b"}),
                 2);
        const QStringList after = shop.snapshot();
        NewBill again = bill;
        again.number = 7;
        // Committed again under the new number 7, the token decides: the result is 1, and the
        // snapshot shows no new rows and no stock taken.
        QCOMPARE(store.commit(again), 1);
        QCOMPARE(store.commit(bill), 1);
        QCOMPARE(shop.snapshot(), after);
        QCOMPARE(store.numberOf("bill-a"), 1);
        QCOMPARE(store.numberOf("bill-b"), 2);
        QCOMPARE(store.numberOf("bill-c"), std::nullopt);
        // Bills without a token are stored as before, each on its own.
        QCOMPARE(store.commit({0, 3, "05-07-2025", {line(4, "Hibiscus", 1250, 1)}}), 3);
        QCOMPARE(store.commit({0, 3, "05-07-2025", {line(4, "Hibiscus", 1250, 1)}}), 4);
        QCOMPARE(shop.rows("SELECT token, bid FROM billtoken ORDER BY bid"),
                 (QStringList{"bill-a|1", "bill-b|2"}));
    }

    // The sale reads plants and customers as typed records: a price comes as
    // money from its cents, never from display text.
    void plantsAndCustomersAreTyped() {
        BillingShop shop;
        const auto plant = PlantStore(*shop.db).find(9);
        QVERIFY(plant);
        QCOMPARE(plant->commonName, QStringLiteral("Areca Palm"));
        QCOMPARE(plant->price, Money::fromCents(45000));
        shop.addPlant(12, "Free seedling", 0);
        // A price of 0 cents compares equal to a default Money.
        QCOMPARE(PlantStore(*shop.db).find(12)->price, Money());
        QCOMPARE(PlantStore(*shop.db).find(13), std::nullopt);
        const auto customer = CustomerStore(*shop.db).find(5);
        QVERIFY(customer);
        QCOMPARE(customer->id, 5);
        QCOMPARE(customer->address, QStringLiteral("2 Temple Street"));
        QCOMPARE(customer->contact, QStringLiteral("9880012345"));
        QCOMPARE(CustomerStore(*shop.db).find(4), std::nullopt);
    }

    void commitFailingHalfWayStoresNothing() {
        BillingShop shop;
        // The stock and the links are written before the bill row fails.
        TestEngine::refuseInserts(*shop.db, "bill", "bill table is locked for the test");
        const QStringList before = shop.snapshot();
        BillStore store(*shop.db);
        try {
            store.commit({1,
                          3,
                          "05-07-2025",
                          {line(4, "Hibiscus", 1250, 4), line(9, "Areca Palm", 45000, 2)}});
            QFAIL("the commit went through");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Engine);
            QVERIFY2(e.message().contains("bill table is locked for the test"),
                     qPrintable(e.message()));
        }
        // Matching the earlier snapshot shows the lot deductions and links already made were
        // undone.
        QCOMPARE(shop.snapshot(), before);
        // The connection is usable again afterwards.
        TestEngine::allowInserts(*shop.db, "bill");
        QCOMPARE(store.commit({1, 3, "05-07-2025", {line(4, "Hibiscus", 1250, 4)}}), 1);
        // Lots 1 and 2 held 2 + 3 = 5 between them; taking 4 leaves 1.
        QCOMPARE(shop.lot(1) + shop.lot(2), 1);
    }

    void findGivesTheBillWithItsLines() {
        BillingShop shop;
        BillStore store(*shop.db);
        store.commit({2,
                      5,
                      "05-07-2025",
                      {line(9, "Areca Palm", 45000, 1), line(4, "Hibiscus", 1250, 3),
                       line(9, "Areca Palm", 45000, 2)}});
        // The bill was stored as 2, so there is no bill 1 to find.
        QCOMPARE(store.find(1), std::nullopt);
        const auto bill = store.find(2);
        QVERIFY(bill);
        QCOMPARE(bill->number, 2);
        QCOMPARE(bill->customerId, 5);
        QCOMPARE(bill->purdate, QStringLiteral("05-07-2025"));
        // The quantity is 1 + 3 + 2 = 6 and the amount 450 + 37.50 + 900 = 1387.50, with the lines
        // in their stored order.
        QCOMPARE(bill->quantity, 6);
        QCOMPARE(bill->amount.toText(), QStringLiteral("1387.5"));
        QCOMPARE(bill->lines.size(), 3);
        QCOMPARE(bill->lines[1].plantId, 4);
        QCOMPARE(bill->lines[1].name, QStringLiteral("Hibiscus"));
        QCOMPARE(bill->lines[1].unitCost.toText(), QStringLiteral("12.5"));
        QCOMPARE(bill->lines[1].quantity, 3);
        QCOMPARE(bill->lines[1].amount()->toText(), QStringLiteral("37.5"));
        QCOMPARE(bill->lines[2].quantity, 2);
    }

    void lastPlantBoughtIsTheNewestLink() {
        BillingShop shop;
        BillStore store(*shop.db);
        QCOMPARE(store.lastPlantBoughtBy(3), std::nullopt);
        for (int pid : {9, 4, 7})
            shop.db->run("INSERT INTO custplant (cid, pid) VALUES (3, ?)", {pid});
        shop.db->run("INSERT INTO custplant (cid, pid) VALUES (5, 9)");
        // Customer 3's links were added as 9, 4, 7, so the newest, 7, wins over the highest id, 9.
        // Customer 5's link does not affect customer 3.
        QCOMPARE(store.lastPlantBoughtBy(3), std::optional<std::int16_t>(7));
        QCOMPARE(store.lastPlantBoughtBy(5), std::optional<std::int16_t>(9));
    }
};

QTEST_GUILESS_MAIN(TestBillStore)
#include "tst_billstore.moc"
