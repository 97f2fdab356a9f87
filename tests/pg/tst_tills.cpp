// Four tills commit 250 bills each against the same plants at the same moment,
// through the real BillStore commit, and the shop must come out exact: no
// bill number twice, every plant's stock lowered by exactly what its bill
// lines sold and never below zero, every bill whole. Two of the plants run
// out half way, so tills also lose races for the last plants and must refuse
// those bills cleanly. Between their bills the tills void bills and return
// plants of them, to stock or written off, and the stock still reconciles.

#include "TestSupport.h"
#include "TillRace.h"
#include "data/ShopCheck.h"

#include <QSet>
#include <QSqlQuery>

namespace {

constexpr int Tills = 4;
constexpr int BillsPerTill = 250;
const QList<PlantStock> Plants{{1, 3, 300}, {2, 3, 300}, {3, 3, 300},
                               {4, 3, 300}, {5, 2, 150}, {6, 2, 150}};
const QString PlantList = QStringLiteral("1,2,3,4,5,6");

} // namespace

class TestTills : public QObject {
    Q_OBJECT

    static qint64 number(Database& db, const QString& sql, std::initializer_list<QVariant> v = {}) {
        return db.scalar(sql, v).toLongLong();
    }

private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void tillsCommittingAtOnceKeepTheShopExact() {
        TempShop shop;
        Database& db = *shop.db;
        stockTheShop(db, Tills, Plants);

        const TillRace race = raceTills(QStringLiteral(TILL_HELPER), shop.path, Tills, BillsPerTill,
                                        PlantList, true, 180000, {QStringLiteral("corrections")});
        QVERIFY2(race.failure.isEmpty(), qPrintable(race.failure));
        QVERIFY2(race.errors().isEmpty(), qPrintable(race.errors().mid(0, 3).join('\n')));

        // Every bill was either stored or refused for want of stock, cleanly.
        QCOMPARE(race.storedCount() + race.refusedCount(), Tills * BillsPerTill);
        for (const TillOutcome& t : race.tills)
            for (const QString& r : t.refused)
                QVERIFY2(r.startsWith("Requested stock is not available"), qPrintable(r));

        // No number twice, and the numbers told to the tills are the ones stored.
        QSet<qint64> told;
        int duplicates = 0;
        for (const TillOutcome& t : race.tills)
            for (qint64 bid : t.stored)
                if (told.contains(bid))
                    ++duplicates;
                else
                    told.insert(bid);
        QCOMPARE(duplicates, 0);
        QSet<qint64> inTable;
        QSqlQuery bids = db.run("SELECT bid FROM bill");
        while (bids.next())
            inTable.insert(bids.value(0).toLongLong());
        QCOMPARE(inTable, told);
        QCOMPARE(number(db, "SELECT lastbid FROM billcounter"),
                 number(db, "SELECT max(bid) FROM bill"));

        // Each void and return told to a till is stored, once; the refused ones
        // were refused for the bill's state or a full lot, never a failure.
        QSet<qint64> voided, returned;
        for (const TillOutcome& t : race.tills) {
            for (qint64 bid : t.voided) {
                QVERIFY2(!voided.contains(bid), qPrintable(QString::number(bid)));
                voided.insert(bid);
            }
            for (qint64 rid : t.returned) {
                QVERIFY2(!returned.contains(rid), qPrintable(QString::number(rid)));
                returned.insert(rid);
            }
            for (const QString& u : t.unchanged)
                QVERIFY2(u.contains("Nothing was changed"), qPrintable(u));
        }
        QCOMPARE(number(db, "SELECT count(*) FROM billvoid"), qint64(voided.size()));
        QCOMPARE(number(db, "SELECT count(*) FROM billreturn"), qint64(returned.size()));
        QVERIFY(!voided.isEmpty() && !returned.isEmpty());
        QCOMPARE(number(db, "SELECT count(*) FROM billreturn r JOIN billvoid v ON v.bid = r.bid"),
                 0);

        // Stock: what each plant had, less what its bill lines sold, plus what
        // voids gave back and returns put back; none below zero.
        for (const PlantStock& p : Plants) {
            const qint64 left =
                number(db, "SELECT sum(squantity) FROM stock WHERE pid = ?", {p.pid});
            const qint64 sold = number(db,
                                       "SELECT coalesce(sum(qty), 0) FROM billitem i WHERE pid = "
                                       "? AND NOT EXISTS (SELECT 1 FROM billvoid v WHERE v.bid = "
                                       "i.bid)",
                                       {p.pid});
            const qint64 back = number(db,
                                       "SELECT coalesce(sum(i.qty), 0) FROM billreturnitem i "
                                       "JOIN billreturn r ON r.rid = i.rid WHERE i.pid = ? AND "
                                       "r.restocked = 1",
                                       {p.pid});
            QCOMPARE(left, qint64(p.lots) * p.quantity - sold + back);
        }
        const QStringList differences = ShopCheck::differences(db);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        QVERIFY(number(db, "SELECT min(squantity) FROM stock") >= 0);
        // The scarce plants ran out, so tills really raced for the last of them.
        QVERIFY(race.refusedCount() > 0);

        // Every bill whole: its lines add up to its totals, no line without its
        // bill, one purchase link per line for the bill's customer.
        QCOMPARE(number(db, "SELECT count(*) FROM bill b WHERE purquantity <> (SELECT "
                            "coalesce(sum(qty), 0) FROM billitem i WHERE i.bid = b.bid) OR amount "
                            "<> (SELECT coalesce(sum(amount), 0) FROM billitem i WHERE i.bid = "
                            "b.bid)"),
                 0);
        QCOMPARE(number(db, "SELECT count(*) FROM billitem i WHERE NOT EXISTS (SELECT 1 FROM bill "
                            "b WHERE b.bid = i.bid)"),
                 0);
        for (int c = 1; c <= Tills; ++c)
            QCOMPARE(number(db, "SELECT count(*) FROM custplant WHERE cid = ?", {c}),
                     number(db,
                            "SELECT count(*) FROM billitem i JOIN bill b ON b.bid = i.bid "
                            "WHERE b.cid = ?",
                            {c}));

        // The tills' Edits of customer 1 never mixed: all three boxes from one Edit.
        QSqlQuery row = db.run("SELECT cadd, ccont, cmail FROM cust WHERE cid = 1");
        QVERIFY(row.next());
        const QString mark = row.value(0).toString().mid(QStringLiteral("address of ").size());
        QVERIFY2(mark.startsWith("till "), qPrintable(mark));
        QCOMPARE(row.value(1).toString(), "contact of " + mark);
        QCOMPARE(row.value(2).toString(), "mail of " + mark);

        qInfo("%d tills x %d bills: %d stored, %d refused (stock ran out), %d duplicate numbers, "
              "%d voids, %d returns, stock reconciles for %d plants, in %lld ms",
              Tills, BillsPerTill, race.storedCount(), race.refusedCount(), duplicates,
              int(voided.size()), int(returned.size()), int(Plants.size()), race.wallMs);
    }
};

QTEST_GUILESS_MAIN(TestTills)
#include "tst_tills.moc"
