/*
 * Checks the reports built from a shop's bills against one fixed week of sales, on each engine the
 * test rows select. Week fills a temporary shop with customers, plants, ample lots and four bills
 * through BillStore, then removes a customer and renames a plant, so the reports must cope with
 * both. The helpers days and plants turn report rows into one string, and each test compares that
 * string whole. Other tests void or return bills, sell and then remove a plant, pass bad ranges,
 * or build a version 5 file and upgrade it with Schema::ensure so its bills get their days.
 */
#include "TestSupport.h"
#include "data/BillStore.h"
#include "data/ReportStore.h"
#include "data/Schema.h"

#include <QTest>

namespace {

// 7 July 2025 is a Monday, and the weekday names in the expected strings count from it.
const QDate Monday(2025, 7, 7);

// A shop with bills on a few days of one week: Monday two bills, Tuesday
// none, Wednesday one (of a customer since removed), and one bill whose date
// is not in the usual form.
struct Week : TempShop {
    Week() {
        // Only customers 3 and 4 exist, and customer 4 is deleted once its bills are stored.
        db->run("INSERT INTO cust (cid, cname, cadd, ccont, cmail, regdate) VALUES "
                "(3, 'Anita Desai', '', '', '', ''), (4, 'Ravi Kumar', '', '', '', '')");
        for (auto [pid, name, price] :
             {std::tuple{4, "Hibiscus", 1250}, {9, "Areca Palm", 45000}, {5, "Tulsi", 500}})
            db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                    "(?, ?, '', '', '', ?, '')",
                    {pid, name, price});
        // Each lot takes its plant's id as its stock id and holds 1000, so no sale below ever runs
        // short.
        for (int pid : {4, 9, 5})
            db->run("INSERT INTO stock (sid, pid, stype, squantity, sprice, stockdate) VALUES "
                    "(?, ?, '', 1000, '', '')",
                    {pid, pid});
        // Bill 1 is 3 x 12.50 + 1 x 450.00 = 48750 cents over 4 plants, and bill 2 is 10 x 5.00 =
        // 5000 cents over 10 plants. Monday is therefore 2 bills, 14 plants and 53750 cents.
        // Wednesday's bill is 2500 + 500 = 3000 cents over 3 plants.
        sell(3, Monday, {line(4, "Hibiscus", 1250, 3), line(9, "Areca Palm", 45000, 1)});
        sell(4, Monday, {line(5, "Tulsi", 500, 10)});
        sell(4, Monday.addDays(2), {line(4, "Hibiscus", 1250, 2), line(5, "Tulsi", 500, 1)});
        // Five Areca Palms go on a bill whose date is not in dd-MM-yyyy form. The bill is stored
        // but belongs to no day, so every figure by day or range below leaves out its 225000
        // cents.
        sell(3, {}, {line(9, "Areca Palm", 45000, 5)}, "July 7th");
        db->run("DELETE FROM cust WHERE cid = 4");
        // The plant was renamed after the sales: reports name it as it is now.
        db->run("UPDATE plant SET pcnm = 'Holy Basil' WHERE pid = 5");
    }
    static BillLine line(int pid, const char* name, qint64 cents, qint64 qty) {
        return {pid, QString::fromUtf8(name), Money::fromCents(cents), qty};
    }
    // An empty dateText stores the day in dd-MM-yyyy form; any other text is stored as the date
    // exactly as given.
    void sell(int cid, const QDate& day, QList<BillLine> lines, const QString& dateText = {}) {
        NewBill b;
        b.customerId = std::int16_t(cid);
        b.purdate = dateText.isEmpty() ? day.toString("dd-MM-yyyy") : dateText;
        b.lines = std::move(lines);
        BillStore(*db).commit(b);
    }
};

// Renders each day as weekday:bills/plants/cents, for example Mon:2/14/53750, so a whole range
// compares in one string.
QString days(const QList<DayTakings>& list) {
    QStringList out;
    for (const DayTakings& d : list)
        out << QStringLiteral("%1:%2/%3/%4")
                   .arg(d.day.toString("ddd"))
                   .arg(d.bills)
                   .arg(d.plants)
                   .arg(d.takings.cents());
    return out.join(' ');
}

// Renders each plant as id, name, then quantity/cents, keeping the order the report returned.
QString plants(const QList<PlantSales>& list) {
    QStringList out;
    for (const PlantSales& p : list)
        out << QStringLiteral("%1 %2 %3/%4")
                   .arg(p.plantId)
                   .arg(p.name)
                   .arg(p.quantity)
                   .arg(p.amount.cents());
    return out.join(", ");
}

} // namespace

class TestReportStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void takingsOfOneDay() {
        Week w;
        ReportStore r(*w.db);
        QCOMPARE(days({r.day(Monday).takings}), QStringLiteral("Mon:2/14/53750"));
        // Tuesday has no bills, yet it still gets a row of zeros.
        QCOMPARE(days({r.day(Monday.addDays(1)).takings}), QStringLiteral("Tue:0/0/0"));
        // The same figures as the day in a range of days.
        QCOMPARE(days({r.day(Monday).takings}), days({r.takingsPerDay(Monday, Monday)}));
        const QList<DayBill> bills = r.day(Monday).bills;
        QCOMPARE(bills.size(), 2);
        // The day's bills come in bill-number order.
        QCOMPARE(bills[0].number, 1);
        QCOMPARE(bills[0].customerName, QStringLiteral("Anita Desai"));
        QCOMPARE(bills[0].amount, Money::fromCents(48750));
        QCOMPARE(bills[1].number, 2);
        // The customer was removed since: the bill is still in the day's takings.
        QCOMPARE(bills[1].customerId, 4);
        // The removed customer's id stays on the bill, and the name comes back empty.
        QCOMPARE(bills[1].customerName, QString());
        QCOMPARE(bills[1].plants, 10);
    }

    // A voided bill stays among the day's bills; what it took is told apart.
    void voidedBillsOfADay() {
        Week w;
        ReportStore r(*w.db);
        QCOMPARE(r.day(Monday).voided, Money());
        // Voiding bill 2 (10 x 5.00) records 5000 cents as voided. The bill count, plants and
        // takings for the day stay as they were.
        BillStore(*w.db).voidBill(2, QStringLiteral("wrong customer"));
        QCOMPARE(r.day(Monday).voided, Money::fromCents(5000));
        QCOMPARE(r.day(Monday.addDays(2)).voided, Money());
        QCOMPARE(days({r.day(Monday).takings}), QStringLiteral("Mon:2/14/53750"));
        QCOMPARE(r.day(Monday).bills.size(), 2);
    }

    // What the day's bills refunded by returns since, to stock or written off.
    void returnsOfADay() {
        Week w;
        ReportStore r(*w.db);
        QCOMPARE(r.day(Monday).returned, Money());
        BillStore(*w.db).returnLines(1, {{1, 2}}, true);  // 2 x 12.50
        BillStore(*w.db).returnLines(2, {{1, 3}}, false); // 3 x 5.00
        BillStore(*w.db).returnLines(2, {{1, 1}}, true);  // 1 x 5.00
        // 2 x 1250 + 3 x 500 + 1 x 500 = 4500 cents. Returns count whether restocked or written
        // off, and they count under the day of the bill, so Wednesday stays at zero.
        QCOMPARE(r.day(Monday).returned, Money::fromCents(4500));
        QCOMPARE(r.day(Monday.addDays(2)).returned, Money());
        QCOMPARE(days({r.day(Monday).takings}), QStringLiteral("Mon:2/14/53750"));
    }

    void everyDayOfARangeIsThere() {
        Week w;
        ReportStore r(*w.db);
        // Sunday and Thursday have no sales but still appear: each day of the range gets one row,
        // in date order.
        QCOMPARE(days(r.takingsPerDay(Monday.addDays(-1), Monday.addDays(3))),
                 QStringLiteral("Sun:0/0/0 Mon:2/14/53750 Tue:0/0/0 Wed:1/3/3000 Thu:0/0/0"));
        // The bill dated "July 7th" is in no day.
        QCOMPARE(w.count("bill"), 4);
        // Bills 1, 2 and 3 have a billday row; the bill dated July 7th has none.
        QCOMPARE(w.count("billday"), 3);
    }

    void bestSellers_data() {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<QString>("expected");
        // The data table holds the rank as an int, and the test casts it back to Rank.
        const auto q = int(ReportStore::Rank::Quantity);
        const auto a = int(ReportStore::Rank::Amount);
        // Holy Basil is 10 + 1 = 11 plants for 5500 cents, and Hibiscus 3 + 2 = 5 for 6250. Only 1
        // Areca Palm counts, because the 5 on the July 7th bill fall in no range.
        QTest::newRow("by quantity") << q << 10 << 2
                                     << "5 Holy Basil 11/5500, 4 Hibiscus 5/6250, "
                                        "9 Areca Palm 1/45000";
        QTest::newRow("by amount") << a << 10 << 2
                                   << "9 Areca Palm 1/45000, 4 Hibiscus 5/6250, "
                                      "5 Holy Basil 11/5500";
        QTest::newRow("first only") << q << 1 << 2 << "5 Holy Basil 11/5500";
        // lastDay 0 narrows the range to Monday, which drops Wednesday's 2 Hibiscus and 1 Tulsi.
        QTest::newRow("monday only") << a << 10 << 0
                                     << "9 Areca Palm 1/45000, 5 Holy Basil 10/5000, "
                                        "4 Hibiscus 3/3750";
        // A limit of 0 yields an empty list rather than a refusal.
        QTest::newRow("none asked") << q << 0 << 2 << "";
    }
    void bestSellers() {
        QFETCH(int, rank);
        QFETCH(int, limit);
        QFETCH(int, lastDay);
        QFETCH(QString, expected);
        Week w;
        ReportStore r(*w.db);
        QCOMPARE(
            plants(r.bestSellers(Monday, Monday.addDays(lastDay), ReportStore::Rank(rank), limit)),
            expected);
    }

    // A plant no longer on record is named as its last bill line named it.
    void removedPlantIsNamedByItsLastSale() {
        Week w;
        w.db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                  "(12, 'Moth Orchid', '', '', '', 900, '')");
        w.db->run("INSERT INTO stock (sid, pid, stype, squantity, sprice, stockdate) VALUES "
                  "(12, 12, '', 1000, '', '')");
        // One plant id is sold under two line names: 2 x 9.00 on Monday as "Orchid, white" and 1 x
        // 9.00 on Tuesday as "Moth Orchid". After the plant row is deleted, the report takes the
        // later line's name.
        w.sell(3, Monday, {Week::line(12, "Orchid, white", 900, 2)});
        w.sell(3, Monday.addDays(1), {Week::line(12, "Moth Orchid", 900, 1)});
        w.db->run("DELETE FROM plant WHERE pid = 12");
        ReportStore r(*w.db);
        const auto amount = ReportStore::Rank::Amount;
        // 3 plants for 2700 cents ranks last by amount.
        QCOMPARE(plants(r.bestSellers(Monday, Monday.addDays(1), amount, 10)),
                 QStringLiteral("9 Areca Palm 1/45000, 5 Holy Basil 10/5000, 4 Hibiscus 3/3750, "
                                "12 Moth Orchid 3/2700"));
        // So even when only the earlier sale is in the range.
        QCOMPARE(plants(r.bestSellers(Monday, Monday, amount, 10)),
                 QStringLiteral("9 Areca Palm 1/45000, 5 Holy Basil 10/5000, 4 Hibiscus 3/3750, "
                                "12 Moth Orchid 2/1800"));
    }

    void onePlantOverTime() {
        Week w;
        ReportStore r(*w.db);
        // For a single plant, bills counts the bills with a line for it and takings sums only its
        // lines. Monday's bill 1 had 3 Hibiscus for 3750 cents, and Wednesday's bill had 2 for
        // 2500.
        QCOMPARE(days(r.salesOfPlant(4, Monday, Monday.addDays(2))),
                 QStringLiteral("Mon:1/3/3750 Tue:0/0/0 Wed:1/2/2500"));
        // Plant 7 was never recorded, yet the range still gets one zeroed row per day.
        QCOMPARE(days(r.salesOfPlant(7, Monday, Monday)), QStringLiteral("Mon:0/0/0"));
    }

    void badRangesAreRefused_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("no first day") << QDate() << Monday;
        QTest::newRow("no last day") << Monday << QDate();
        QTest::newRow("reversed") << Monday << Monday.addDays(-1);
        // Monday to Monday + MaxDays spans MaxDays + 1 days, one more than the limit.
        QTest::newRow("too long") << Monday << Monday.addDays(ReportStore::MaxDays);
    }
    void badRangesAreRefused() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        Week w;
        ReportStore r(*w.db);
        // All three range reports must refuse the same bad range with an Invalid error.
        for (const auto& report : std::initializer_list<std::function<void()>>{
                 [&] { r.takingsPerDay(from, to); },
                 [&] { r.bestSellers(from, to, ReportStore::Rank::Amount, 5); },
                 [&] { r.salesOfPlant(4, from, to); }}) {
            try {
                report();
                QFAIL("the range was accepted");
            } catch (const DbError& e) {
                QCOMPARE(e.kind(), DbError::Kind::Invalid);
            }
        }
        // The longest range allowed is served.
        QCOMPARE(r.takingsPerDay(Monday, Monday.addDays(ReportStore::MaxDays - 1)).size(),
                 ReportStore::MaxDays);
    }

    // A file of the version before days were kept gets the day of each bill
    // stored with a date in the usual form.
    void olderFileGetsItsDays() {
        EmptyShop shop;
        {
            // This first Database lives only inside this block, so it is gone before the file is
            // opened again for the upgrade.
            Database db(shop.path);
            // The file is marked as version 5 where each engine keeps the version: a one-row
            // schemainfo table on a server, or user_version in SQLite, which is set once the
            // tables exist.
            if (db.onServer()) {
                db.run("CREATE TABLE schemainfo (one SMALLINT PRIMARY KEY CHECK (one = 1), "
                       "version INTEGER NOT NULL)");
                db.run("INSERT INTO schemainfo (one, version) VALUES (1, 5)");
            }
            for (const QString& sql : Schema::steps(0, 5, db.engine()))
                db.run(sql);
            if (!db.onServer())
                db.run("PRAGMA user_version = 5");
            // Two bills fall on 07-07-2025 (100 + 250 cents, 1 + 2 plants) and one on 31-12-2024.
            // One bill has a date in another form and one has no date, so only the first three can
            // be given a day.
            db.run("INSERT INTO bill (bid, cid, amount, purdate, purquantity) VALUES "
                   "(1, 3, 100, '07-07-2025', 1), (2, 3, 250, '07-07-2025', 2), "
                   "(3, 3, 400, '31-12-2024', 4), (4, 3, 900, '7/7/2025', 9), "
                   "(5, 3, 900, '', 9)");
        }
        Database db(shop.path);
        // Upgrading from version 5 fills billday from the bills that are already stored.
        Schema::ensure(db);
        ReportStore r(db);
        QCOMPARE(days({r.day(Monday).takings}), QStringLiteral("Mon:2/3/350"));
        // 31 December 2024 was a Tuesday, and bill 3 alone gives it 4 plants and 400 cents.
        QCOMPARE(days({r.day(QDate(2024, 12, 31)).takings}), QStringLiteral("Tue:1/4/400"));
        QCOMPARE(db.scalar("SELECT count(*) FROM billday").toInt(), 3);
    }
};

QTEST_MAIN(TestReportStore)
#include "tst_reportstore.moc"
