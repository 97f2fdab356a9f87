/*
 * Checks that every change to a lot's quantity leaves matching rows in the stock journal, and that
 * voids and returns put plants back on the lots their sale took them from. The helpers add plants
 * and lots through RecordStore, sell through BillStore, and read lot quantities straight from the
 * stock table, while makeTablesOf builds an older schema for the upgrade tests. Each test drives
 * StockStore, BillStore, RecordStore or Schema::ensure. It then compares lots, journal rows and
 * counters, and asks StockStore::journalDifferences or ShopCheck::differences whether lots,
 * journal and bills still agree. The last test runs a seeded random sequence of actions against an
 * in-memory model.
 */
#include "TestSupport.h"
#include "data/BillStore.h"
#include "data/RecordStore.h"
#include "data/ShopCheck.h"
#include "data/StockJournal.h"
#include "data/StockStore.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

namespace {

// A lot with the plant it holds, added through the record store as the stock window does.
void addLot(Database& db, int sid, int pid, int quantity) {
    // The fields go in as text, as a form would give them. The insert also writes the lot's added
    // row, so a fresh lot starts with one journal row, which the range test counts.
    RecordStore(db, TableDef::stock())
        .insert({QString::number(sid), QString::number(pid), "Pot", QString::number(quantity), "10",
                 "01/07/2025"});
}

void addPlant(Database& db, int pid) {
    RecordStore(db, TableDef::plant())
        .insert({QString::number(pid), "Fern", "Nephrolepis", "Indoor", "1", "4.50", ""});
}

std::int64_t sell(Database& db, QList<std::pair<int, int>> plantsAndQuantities) {
    NewBill bill;
    bill.customerId = 1;
    bill.purdate = QStringLiteral("05/07/2025");
    for (const auto& [pid, qty] : plantsAndQuantities)
        bill.lines << BillLine{pid, QStringLiteral("Fern"), Money::fromCents(450), qty};
    return BillStore(db).commit(bill);
}

// Reads the stock table directly, so it sees the quantities as stored rather than as any store
// reports them.
QMap<int, qint64> quantities(Database& db) {
    QMap<int, qint64> out;
    QSqlQuery q = db.run(QStringLiteral("SELECT sid, squantity FROM stock"));
    while (q.next())
        out[q.value(0).toInt()] = q.value(1).toLongLong();
    return out;
}

// The tables as version `version` made them, marked with that version.
void makeTablesOf(Database& db, int version) {
    // A server keeps the version in schemainfo, held to one row by the check on its key. SQLite
    // keeps it in user_version instead, set once the tables exist.
    if (db.onServer()) {
        db.run(QStringLiteral("CREATE TABLE schemainfo (one SMALLINT PRIMARY KEY CHECK "
                              "(one = 1), version INTEGER NOT NULL)"));
        db.run(QStringLiteral("INSERT INTO schemainfo VALUES (1, %1)").arg(version));
    }
    for (const QString& sql : Schema::steps(0, version, db.engine()))
        db.run(sql);
    if (!db.onServer())
        db.run(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace

class TestStockJournal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    // Each action writes its rows with the change, and the lots always agree with them.
    void everyChangeOfALotIsJournalled() {
        TempShop shop;
        Database& db = *shop.db;
        // Every journal row written from here on should carry this account, and the loop below
        // checks all seven.
        db.setAccount(QStringLiteral("clerk"));
        addPlant(db, 1);
        addLot(db, 10, 1, 3);
        addLot(db, 11, 1, 5);
        // The two added rows, 3 and 5, already match the lots.
        QVERIFY(StockStore(db).journalDifferences().isEmpty());

        const std::int64_t bid = sell(db, {{1, 4}}); // 3 from lot 10, 1 from lot 11
        StockStore(db).receive(11, 20);
        StockStore(db).writeOff(11, 2, QStringLiteral("died"));
        // Lot 10 was emptied by the sale, so removing it writes a Deleted row with change 0.
        QVERIFY(RecordStore(db, TableDef::stock()).remove(10));
        QVERIFY(StockStore(db).journalDifferences().isEmpty());

        StockJournal::Page ofPlant;
        ofPlant.ofPlant = true;
        ofPlant.id = 1;
        // Filtering by plant rather than by lot keeps the rows of the deleted lot 10 in the page.
        const auto rows = StockJournal::page(db, ofPlant);
        using K = StockJournal::Kind;
        struct Expected {
            int lot;
            qint64 change;
            K kind;
        };
        // Newest first.
        const QList<Expected> expected{
            {10, 0, K::Deleted}, {11, -2, K::WriteOff}, {11, 20, K::Receipt}, {11, -1, K::Sale},
            {10, -3, K::Sale},   {11, 5, K::Added},     {10, 3, K::Added}};
        // Seven rows: two added, two sale, a receipt, a write-off and the deletion.
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].lot, expected[i].lot);
            QCOMPARE(rows[i].change, expected[i].change);
            QCOMPARE(rows[i].kind, expected[i].kind);
            QCOMPARE(rows[i].account, QStringLiteral("clerk"));
        }
        // rows[1] is the write-off, the only row given a reason.
        QCOMPARE(rows[1].reason, QStringLiteral("died"));
        // The sale names its bill on the rows of the lots it lowered.
        const auto sale = StockJournal::ofBill(db, bid);
        // Unlike the page, these come in the order the sale took from the lots: lot 10 first, then
        // lot 11.
        QCOMPARE(sale.size(), 2);
        QCOMPARE(sale[0].lot, 10);
        QCOMPARE(sale[1].lot, 11);
    }

    void receiveAndWriteOffStayInTheLotsRange_data() {
        QTest::addColumn<int>("holds");
        QTest::addColumn<bool>("receiving");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<int>("after"); // -1: refused
        QTest::newRow("receive") << 5 << true << qint64(10) << 15;
        // 32760 + 7 reaches 32767, the most a lot may hold; the next row's + 8 passes it and is
        // refused.
        QTest::newRow("receive to the most") << 32760 << true << qint64(7) << 32767;
        QTest::newRow("receive past the most") << 32760 << true << qint64(8) << -1;
        QTest::newRow("receive nothing") << 5 << true << qint64(0) << -1;
        QTest::newRow("receive a negative") << 5 << true << qint64(-3) << -1;
        QTest::newRow("write off all") << 5 << false << qint64(5) << 0;
        QTest::newRow("write off past zero") << 5 << false << qint64(6) << -1;
        // A lot already below zero is refused a write-off of even 1, since the result would fall
        // further below zero.
        QTest::newRow("write off from a lot below zero") << -2 << false << qint64(1) << -1;
        QTest::newRow("write off nothing") << 5 << false << qint64(0) << -1;
    }
    void receiveAndWriteOffStayInTheLotsRange() {
        QFETCH(int, holds);
        QFETCH(bool, receiving);
        QFETCH(qint64, quantity);
        QFETCH(int, after);
        TempShop shop;
        Database& db = *shop.db;
        addLot(db, 1, 1, holds);
        StockStore store(db);
        try {
            const auto lot = receiving ? store.receive(1, quantity)
                                       : store.writeOff(1, quantity, QStringLiteral("damaged"));
            // Getting here means the action succeeded, which only rows with a real after quantity
            // expect.
            QCOMPARE(after == -1, false);
            QCOMPARE(lot.quantity, qint64(after));
        } catch (const DbError& e) {
            QVERIFY2(after == -1, qPrintable(e.message()));
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
        }
        // A refusal leaves the lot as it started; a success leaves it at after.
        QCOMPARE(quantities(db).value(1), qint64(after == -1 ? holds : after));
        // One row comes from adding the lot, plus one for a receive or write-off that succeeded.
        QCOMPARE(shop.count(QStringLiteral("stockjournal")), after == -1 ? 1 : 2);
        QVERIFY(store.journalDifferences().isEmpty());
    }

    void aLotThatIsGoneIsRefused() {
        TempShop shop;
        try {
            // Lot 99 was never added, so the refusal must name 99 and write no journal row.
            StockStore(*shop.db).receive(99, 1);
            QFAIL("received into no lot");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
            QVERIFY(e.message().contains(QStringLiteral("99")));
        }
        QCOMPARE(shop.count(QStringLiteral("stockjournal")), 0);
    }

    // A failure after the lot changed leaves neither the change nor its row.
    void aFailedJournalRowUndoesTheChange() {
        TempShop shop;
        Database& db = *shop.db;
        addLot(db, 1, 1, 5);
        // From here on every insert into stockjournal fails, so each action below fails on its
        // journal row. None of them may leave its change to the lots or bills behind.
        TestEngine::refuseInserts(db, QStringLiteral("stockjournal"), QStringLiteral("disk full"));
        QVERIFY_THROWS_EXCEPTION(DbError, StockStore(db).receive(1, 3));
        // Adding a lot fails as well, so no lot 2 may appear afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError, addLot(db, 2, 1, 4));
        // The sale would take 2 from lot 1; its bill must not remain either.
        QVERIFY_THROWS_EXCEPTION(DbError, sell(db, {{1, 2}}));
        TestEngine::allowInserts(db, QStringLiteral("stockjournal"));
        // Only lot 1 at 5 remains, so the receive, the new lot and the sale all came to nothing.
        QCOMPARE(quantities(db), (QMap<int, qint64>{{1, 5}}));
        QCOMPARE(shop.count(QStringLiteral("bill")), 0);
        QVERIFY(StockStore(db).journalDifferences().isEmpty());
    }

    // The plants go back to the very lots the sale took them from.
    void aVoidPutsThePlantsBackWhereTheyCameFrom() {
        TempShop shop;
        Database& db = *shop.db;
        db.setAccount(QStringLiteral("owner"));
        addLot(db, 10, 1, 3);
        addLot(db, 11, 1, 5);
        addLot(db, 12, 2, 4);
        const std::int64_t bid = sell(db, {{1, 4}, {2, 1}}); // 10: 3, 11: 1, 12: 1
        StockStore(db).receive(10, 6);                       // the first lot filled again
        // The reason is passed with spaces around it and is stored trimmed.
        const StoredBill voided = BillStore(db).voidBill(bid, QStringLiteral("  wrong customer "));
        // Each lot gets back what this sale took, on top of what it holds now: 6 + 3 = 9, 4 + 1 =
        // 5 and 3 + 1 = 4.
        QCOMPARE(quantities(db), (QMap<int, qint64>{{10, 9}, {11, 5}, {12, 4}}));
        QVERIFY(voided.voided);
        QCOMPARE(voided.voided->reason, QStringLiteral("wrong customer"));
        QCOMPARE(voided.voided->account, QStringLiteral("owner"));
        QCOMPARE(voided.number, bid);
        QCOMPARE(voided.lines.size(), 2); // the bill keeps what it was
        QVERIFY(ShopCheck::differences(db).isEmpty());
        // Its number is never given again.
        QCOMPARE(sell(db, {{1, 1}}), bid + 1);
        QVERIFY(!BillStore(db).find(bid + 1)->voided);
    }

    void aVoidIsRefusedWithNothingChanged_data() {
        // kase picks the setup to test, and named is the text the refusal must contain.
        QTest::addColumn<QString>("kase");
        QTest::addColumn<QString>("named");
        QTest::newRow("twice") << "twice"
                               << "voided already";
        QTest::newRow("no reason") << "no reason"
                                   << "reason";
        QTest::newRow("no such bill") << "no such bill"
                                      << "no such bill";
        QTest::newRow("lot deleted") << "lot deleted"
                                     << "Stock ID 10";
        QTest::newRow("lot full") << "lot full"
                                  << "Stock ID 10 cannot hold";
        QTest::newRow("stored before the journal") << "old bill"
                                                   << "before the till recorded";
    }
    void aVoidIsRefusedWithNothingChanged() {
        QFETCH(QString, kase);
        QFETCH(QString, named);
        TempShop shop;
        Database& db = *shop.db;
        addLot(db, 10, 1, 3);
        std::int64_t bid = sell(db, {{1, 2}});
        QString reason = QStringLiteral("slip");
        // Each case sets up one cause for refusal before the counts are taken.
        if (kase == "twice")
            BillStore(db).voidBill(bid, reason);
        else if (kase == "no reason")
            reason = QStringLiteral(" ");
        else if (kase == "no such bill")
            bid = 99;
        else if (kase == "lot deleted")
            QVERIFY(RecordStore(db, TableDef::stock()).remove(10));
        else if (kase == "lot full")
            StockStore(db).receive(10, 32766);
        else if (kase == "old bill")
            db.run(QStringLiteral("DELETE FROM stockjournal WHERE kind = 'sale'"));
        // These counts are taken after the setup, so they show the refusal itself changed no lot,
        // journal row or void.
        const auto before = quantities(db);
        const int rows = shop.count(QStringLiteral("stockjournal"));
        const int voids = shop.count(QStringLiteral("billvoid"));
        try {
            BillStore(db).voidBill(bid, reason);
            QFAIL("voided");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        QCOMPARE(quantities(db), before);
        QCOMPARE(shop.count(QStringLiteral("stockjournal")), rows);
        QCOMPARE(shop.count(QStringLiteral("billvoid")), voids);
    }

    // A return puts plants back on the lots the sale took them from, first
    // lot first, never more than a lot gave; a write-off leaves the lots.
    void aReturnPutsPlantsBackWhereTheSaleTookThem() {
        TempShop shop;
        Database& db = *shop.db;
        db.setAccount(QStringLiteral("owner"));
        addLot(db, 10, 1, 3);
        addLot(db, 11, 1, 5);
        addLot(db, 12, 2, 4);
        const std::int64_t bid = sell(db, {{1, 4}, {2, 1}}); // 10: 3, 11: 1, 12: 1
        BillStore store(db);
        const BillReturn first = store.returnLines(bid, {{1, 2}}, true);
        QCOMPARE(first.number, 1);
        QCOMPARE(first.bill, bid);
        QCOMPARE(first.account, QStringLiteral("owner"));
        QVERIFY(first.restocked);
        QCOMPARE(first.lines.size(), 1);
        QCOMPARE(first.lines[0].name, QStringLiteral("Fern"));
        QCOMPARE(first.total(), Money::fromCents(900));
        QCOMPARE(quantities(db), (QMap<int, qint64>{{10, 2}, {11, 4}, {12, 3}}));
        // The second return finds what the first put back: one more fits lot 10.
        const BillReturn second = store.returnLines(bid, {{1, 2}}, true);
        // Lot 10 gave 3 and has had 2 back, so it takes 1 and lot 11 takes the other: lot 10
        // reaches 3 and lot 11 reaches 5.
        QCOMPARE(second.number, 2);
        QCOMPARE(quantities(db), (QMap<int, qint64>{{10, 3}, {11, 5}, {12, 3}}));
        // Two rows, one for each lot the second return put plants on; each carries the return
        // number and no bill id.
        const auto rows = StockJournal::ofReturn(db, second.number);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].kind, StockJournal::Kind::Return);
        QCOMPARE(rows[0].returnNumber, std::optional<std::int64_t>(2));
        QVERIFY(!rows[0].bill);
        QCOMPARE(rows[0].account, QStringLiteral("owner"));
        // Written off: the return is stored, the lots and the journal stay.
        const int journal = shop.count(QStringLiteral("stockjournal"));
        const BillReturn dead = store.returnLines(bid, {{2, 1}}, false);
        QVERIFY(!dead.restocked);
        QCOMPARE(quantities(db), (QMap<int, qint64>{{10, 3}, {11, 5}, {12, 3}}));
        QCOMPARE(shop.count(QStringLiteral("stockjournal")), journal);
        const StoredBill stored = *store.find(bid);
        QCOMPARE(stored.returns.size(), 3);
        QCOMPARE(stored.returnableOf(1), 0);
        QCOMPARE(stored.returnableOf(2), 0);
        QVERIFY2(ShopCheck::differences(db).isEmpty(),
                 qPrintable(ShopCheck::differences(db).join(u'\n')));
        // A bill with a return is not voided; a void one is not returned.
        try {
            store.voidBill(bid, QStringLiteral("slip"));
            QFAIL("voided");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("cannot be voided"), qPrintable(e.message()));
        }
        // A fresh one-plant bill is voided so that a return from a void bill can be tried.
        const std::int64_t other = sell(db, {{1, 1}});
        store.voidBill(other, QStringLiteral("slip"));
        try {
            store.returnLines(other, {{1, 1}}, true);
            QFAIL("returned");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("a void bill cannot be returned"),
                     qPrintable(e.message()));
        }
        // Return numbers go on from the highest, never given twice.
        QCOMPARE(store.returnLines(sell(db, {{1, 1}}), {{1, 1}}, true).number, 4);
        QVERIFY(ShopCheck::differences(db).isEmpty());
    }

    void aReturnIsRefusedWithNothingChanged_data() {
        QTest::addColumn<QString>("kase");
        QTest::addColumn<bool>("restock");
        QTest::addColumn<QString>("named");
        QTest::newRow("no such bill") << "no such bill" << true << "there is no such bill";
        QTest::newRow("void bill") << "void" << true << "a void bill cannot be returned";
        QTest::newRow("no line") << "no line" << true << "it has no line 3";
        QTest::newRow("no lines chosen") << "none" << true << "no line was chosen";
        QTest::newRow("quantity 0") << "zero" << false << "below 1";
        QTest::newRow("line twice") << "twice" << true << "line 1 is given twice";
        QTest::newRow("more than bought") << "more" << true << "at most 2 can be returned";
        QTest::newRow("more than left") << "left" << false << "at most 1 can be returned";
        QTest::newRow("lot deleted") << "lot deleted" << true << "Stock ID 10";
        QTest::newRow("lot full") << "lot full" << true << "Stock ID 10 cannot hold";
        QTest::newRow("stored before the journal") << "old bill" << true
                                                   << "not in the stock "
                                                      "journal";
    }
    void aReturnIsRefusedWithNothingChanged() {
        QFETCH(QString, kase);
        QFETCH(bool, restock);
        QFETCH(QString, named);
        TempShop shop;
        Database& db = *shop.db;
        addLot(db, 10, 1, 3);
        addLot(db, 11, 2, 3);
        std::int64_t bid = sell(db, {{1, 2}, {2, 1}});
        QList<ReturnLine> lines{{1, 1}};
        if (kase == "no such bill")
            bid = 99;
        else if (kase == "void")
            BillStore(db).voidBill(bid, QStringLiteral("slip"));
        else if (kase == "no line")
            lines = {{3, 1}};
        else if (kase == "none")
            lines = {};
        else if (kase == "zero")
            lines = {{1, 0}};
        else if (kase == "twice")
            lines = {{1, 1}, {1, 1}};
        else if (kase == "more")
            lines = {{1, 3}};
        else if (kase == "left")
            BillStore(db).returnLines(bid, {{1, 1}}, false);
        else if (kase == "lot deleted")
            QVERIFY(RecordStore(db, TableDef::stock()).remove(10));
        else if (kase == "lot full")
            StockStore(db).receive(10, 32767 - 1);
        else if (kase == "old bill")
            db.run(QStringLiteral("DELETE FROM stockjournal WHERE kind = 'sale'"));
        // lines is set after the chain because the left branch's only statement is the first
        // return.
        if (kase == "left")
            lines = {{1, 2}};
        const auto before = quantities(db);
        const int rows = shop.count(QStringLiteral("stockjournal"));
        const int returns = shop.count(QStringLiteral("billreturn"));
        const int items = shop.count(QStringLiteral("billreturnitem"));
        // The last return number handed out; a refused return must not use one up.
        const QVariant counter = db.scalar(QStringLiteral("SELECT lastrid FROM returncounter"));
        try {
            BillStore(db).returnLines(bid, lines, restock);
            QFAIL("returned");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
            // Every refusal must also say that nothing changed.
            QVERIFY2(e.message().contains("Nothing was changed"), qPrintable(e.message()));
        }
        QCOMPARE(quantities(db), before);
        QCOMPARE(shop.count(QStringLiteral("stockjournal")), rows);
        QCOMPARE(shop.count(QStringLiteral("billreturn")), returns);
        QCOMPARE(shop.count(QStringLiteral("billreturnitem")), items);
        QCOMPARE(db.scalar(QStringLiteral("SELECT lastrid FROM returncounter")).toLongLong(),
                 counter.toLongLong());
        // Written off, a return needs no lot: the gone and the full are no hindrance.
        if (kase == "lot deleted" || kase == "lot full" || kase == "old bill") {
            // With restock false the same lines are accepted, and the lots stay as they were.
            BillStore(db).returnLines(bid, lines, false);
            QCOMPARE(quantities(db), before);
        }
    }

    // Lots stored before the journal begin it with what they hold.
    void anOlderShopStartsItsJournalWithEachLot() {
        EmptyShop shop;
        Database db(shop.path);
        {
            Transaction tx(db);
            // Version 5 tables have no journal, so the lots are written straight in: one holding
            // 7, one below zero and one empty.
            makeTablesOf(db, 5);
            db.run(QStringLiteral("INSERT INTO stock VALUES (1, 1, 'Pot', 7, '1', '01/07/2025'), "
                                  "(2, 1, 'Tray', -3, '1', '01/07/2025'), "
                                  "(3, 2, 'Pot', 0, '1', '01/07/2025')"));
            tx.commit();
        }
        QCOMPARE(ShopCheck::differences(db).size(), 1); // no journal yet
        // The upgrade writes an opening row per lot with what that lot holds, so all three lots
        // then match, the negative and empty ones included.
        Schema::ensure(db);
        QVERIFY(StockStore(db).journalDifferences().isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM stockjournal WHERE kind = "
                                          "'opening'"))
                     .toInt(),
                 3);
        QVERIFY2(ShopCheck::differences(db).isEmpty(),
                 qPrintable(ShopCheck::differences(db).join(u'\n')));
    }

    // Version 12 widens the journal's kinds: the rows stay as they were, a
    // return's row is taken, and a kind of no one's is still refused.
    void theJournalOfAnOlderShopTakesReturns() {
        EmptyShop shop;
        Database db(shop.path);
        {
            Transaction tx(db);
            // Version 11 already has the journal, and its two rows add up to 7 - 3 = 4, the lot's
            // quantity.
            makeTablesOf(db, 11);
            db.run(QStringLiteral("INSERT INTO stock VALUES (1, 1, 'Pot', 4, '1', '01/07/2025')"));
            db.run(QStringLiteral("INSERT INTO stockjournal (movedat, sid, pid, delta, kind, bid, "
                                  "reason, account) VALUES ('2025-07-01 09:00:00', 1, 1, 7, "
                                  "'added', NULL, '', 'owner'), ('2025-07-02 09:00:00', 1, 1, -3, "
                                  "'sale', 1, '', 'clerk')"));
            tx.commit();
        }
        // Lists lot 1's journal, newest first, as id, time, change, stored kind name and account.
        const auto journal = [&db] {
            QStringList out;
            for (const StockJournal::Movement& m :
                 StockJournal::page(db, {.ofPlant = false, .id = 1}))
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(m.id)
                           .arg(m.at)
                           .arg(m.change)
                           .arg(StockJournal::storedName(m.kind), m.account);
            return out;
        };
        // The upgrade must keep the ids, times and values of the rows already there.
        Schema::ensure(db);
        QCOMPARE(journal(), (QStringList{"2 2025-07-02 09:00:00 -3 sale clerk",
                                         "1 2025-07-01 09:00:00 7 added owner"}));
        // A return's row, a kind the version 11 table lacked, is now accepted and found by its
        // return number.
        StockJournal::writeReturn(db, {{1, 1, 1}}, 1, 1);
        QCOMPARE(journal().size(), 3);
        QCOMPARE(StockJournal::ofReturn(db, 1).size(), 1);
        // A kind that names nothing known is refused by the table itself, not only by the store.
        QVERIFY_THROWS_EXCEPTION(
            DbError, db.run(QStringLiteral("INSERT INTO stockjournal (movedat, sid, pid, "
                                           "delta, kind, bid, reason, account) VALUES ('', 1, "
                                           "1, 1, 'gift', NULL, '', '')")));
    }

    void theCheckNamesEachDifference_data() {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QString>("named");
        QTest::newRow("lot changed behind the journal")
            << "UPDATE stock SET squantity = squantity + 1 WHERE sid = 1"
            << "Stock ID 1 holds 6 but its journal rows add up to 5";
        QTest::newRow("lot added behind the journal")
            << "INSERT INTO stock VALUES (5, 1, 'Pot', 2, '1', '01/07/2025')"
            << "Stock ID 5 holds 2 but has no journal rows";
        QTest::newRow("lot deleted behind the journal")
            << "DELETE FROM stock WHERE sid = 1"
            << "Stock ID 1 is deleted but its journal rows add up to 5";
        QTest::newRow("bill total changed") << "UPDATE bill SET amount = amount + 1"
                                            << "Bill 1 holds 1351 cents";
        // Without its sale row, lot 2's journal holds only the 4 it was added with, against the 1
        // the lot holds.
        QTest::newRow("sale row lost") << "DELETE FROM stockjournal WHERE kind = 'sale'"
                                       << "Stock ID 2 holds 1 but its journal rows add up to 4";
        QTest::newRow("bill marked void behind the stock")
            << "INSERT INTO billvoid VALUES (1, '2025-07-05 10:00:00', 'x', '')"
            << "Bill 1 is void but its sale took 3 plants and its void gave back 0";
        // A return row is marked as putting plants back, yet no lot or journal row moved, so only
        // the return is at odds.
        QTest::newRow("return stored behind the stock")
            << "INSERT INTO billreturn VALUES (1, 1, '2025-07-05 10:00:00', '', 1);"
               "INSERT INTO billreturnitem VALUES (1, 1, 2, 1, 450)"
            << "Return 1 of bill 1 took back 1 plants but put 0 back";
        QTest::newRow("return of more than was sold")
            << "INSERT INTO billreturn VALUES (1, 1, '2025-07-05 10:00:00', '', 0);"
               "INSERT INTO billreturnitem VALUES (1, 1, 2, 5, 2250)"
            << "Bill 1 sold 3 on line 1 but its returns took back 5";
        // The return is marked written off, yet a return row moved lot 2 by 1. Lot and journal
        // still agree, so only the return's own mismatch is reported.
        QTest::newRow("written off but restocked")
            << "INSERT INTO billreturn VALUES (1, 1, '2025-07-05 10:00:00', '', 0);"
               "INSERT INTO billreturnitem VALUES (1, 1, 2, 1, 450);"
               "UPDATE stock SET squantity = squantity + 1 WHERE sid = 2;"
               "INSERT INTO stockjournal (movedat, sid, pid, delta, kind, bid, reason, account, "
               "rid) VALUES ('2025-07-05 10:00:00', 2, 2, 1, 'return', NULL, '', '', 1)"
            << "Return 1 of bill 1 wrote its plants off but changed the lots by 1";
    }
    void theCheckNamesEachDifference() {
        QFETCH(QString, tamper);
        QFETCH(QString, named);
        // Base state: lot 1 holds 5, lot 2 holds 4 - 3 = 1, and bill 1 sold 3 for 1350 cents.
        TempShop shop;
        Database& db = *shop.db;
        addLot(db, 1, 1, 5);
        addLot(db, 2, 2, 4);
        sell(db, {{2, 3}});
        QVERIFY(ShopCheck::differences(db).isEmpty());
        // A tamper of several statements is split at ';' and run one statement at a time.
        for (const QString& sql : tamper.split(u';'))
            db.run(sql);
        const QStringList found = ShopCheck::differences(db);
        // Exactly one difference must be found, and it must begin with the expected text.
        QVERIFY2(found.size() == 1 && found.front().startsWith(named),
                 qPrintable(found.join(u'\n')));
    }

    // A long random run of every change of stock against a plain model of the lots.
    void aRandomRunAgreesWithAModel() {
        TempShop shop;
        Database& db = *shop.db;
        // A fixed seed makes every run take the same steps, so any failure repeats.
        QRandomGenerator random(20251213);
        QMap<int, std::pair<int, qint64>> model; // sid -> (pid, quantity)
        // bid -> what its sale took: sid -> (pid, plants); voided bills leave.
        QMap<qint64, QMap<int, std::pair<int, qint64>>> sales;
        QMap<qint64, std::pair<qint64, qint64>> bought; // bid -> (plants on its line, returned)
        RecordStore lots(db, TableDef::stock());
        const int steps = 400;
        for (int step = 0; step < steps; ++step) {
            // Stock ids run 1 to 8, plants 1 to 3 and counts 1 to 11, since bounded excludes its
            // upper end.
            const int sid = int(random.bounded(1, 9));
            const int pid = int(random.bounded(1, 4));
            const qint64 n = random.bounded(1, 12);
            // Values run 0 to 6: cases 0 to 5 take one each, and the default, a sale, takes 6.
            switch (random.bounded(7)) {
            case 0: // add a lot
                if (!model.contains(sid)) {
                    addLot(db, sid, pid, int(n));
                    model[sid] = {pid, n};
                }
                break;
            case 1: // delete it
                // remove says whether a lot was there, which must match whether the model had it.
                QCOMPARE(lots.remove(std::int16_t(sid)), model.remove(sid) == 1);
                break;
            case 2: // a delivery
                if (model.contains(sid)) {
                    // Deliveries are never refused here. Even 400 deliveries of 11 reach only
                    // 4400, far below 32767.
                    StockStore(db).receive(sid, n);
                    model[sid].second += n;
                }
                break;
            case 3: { // plants lost
                // A write-off fits only on a lot that exists and holds at least n.
                const bool fits = model.contains(sid) && model[sid].second >= n;
                try {
                    StockStore(db).writeOff(sid, n, QStringLiteral("miscounted"));
                    QVERIFY(fits);
                    model[sid].second -= n;
                } catch (const DbError& e) {
                    QVERIFY2(!fits, qPrintable(e.message()));
                }
                break;
            }
            case 4: { // a bill voided
                if (sales.isEmpty())
                    break;
                const qint64 bid =
                    std::next(sales.begin(), random.bounded(int(sales.size()))).key();
                bool fits = true;
                // A void fits only if every lot its sale took from still exists with the same
                // plant, since a stock id deleted and added again may hold another plant. Each of
                // those lots also needs room for what comes back.
                for (auto it = sales[bid].cbegin(); it != sales[bid].cend(); ++it)
                    fits = fits && model.contains(it.key()) && model[it.key()].first == it->first &&
                           model[it.key()].second + it->second <= StockStore::MostInLot;
                fits = fits && bought[bid].second == 0; // a bill with a return stays
                try {
                    BillStore(db).voidBill(bid, QStringLiteral("test"));
                    QVERIFY(fits);
                    for (auto it = sales[bid].cbegin(); it != sales[bid].cend(); ++it)
                        model[it.key()].second += it->second;
                    // A voided bill leaves sales, so it is never picked again for a void or a
                    // return.
                    sales.remove(bid);
                } catch (const DbError& e) {
                    QVERIFY2(!fits, qPrintable(e.message()));
                }
                break;
            }
            case 5: { // part of a bill returned: to the lots it came from, or written off
                if (sales.isEmpty())
                    break;
                const qint64 bid =
                    std::next(sales.begin(), random.bounded(int(sales.size()))).key();
                // Two returns in three restock; the rest are written off.
                const bool restock = random.bounded(3) != 0;
                const qint64 wanted = random.bounded(1, 5);
                bool fits = bought[bid].first - bought[bid].second >= wanted;
                QMap<int, qint64> given; // sid -> plants put back
                if (fits && restock) {
                    qint64 left = wanted;
                    // Plants go back first lot first, in ascending stock id as the map orders
                    // them. Each lot is capped by what it gave and has not yet had back, and by
                    // its room; lots that are gone or now hold another plant are skipped.
                    for (auto it = sales[bid].cbegin(); it != sales[bid].cend() && left > 0; ++it) {
                        if (!model.contains(it.key()) || model[it.key()].first != it->first)
                            continue;
                        const qint64 give = std::min(
                            {left, it->second, StockStore::MostInLot - model[it.key()].second});
                        if (give > 0) {
                            given[it.key()] = give;
                            left -= give;
                        }
                    }
                    // A restocking return fits only if every wanted plant found a lot.
                    fits = left == 0;
                }
                try {
                    BillStore(db).returnLines(bid, {{1, wanted}}, restock);
                    QVERIFY(fits);
                    bought[bid].second += wanted;
                    for (auto it = given.cbegin(); it != given.cend(); ++it) {
                        model[it.key()].second += it.value();
                        // A lot's share of the sale shrinks by what went back to it, so a later
                        // return cannot put more on it than it gave.
                        sales[bid][it.key()].second -= it.value();
                    }
                } catch (const DbError& e) {
                    QVERIFY2(!fits, qPrintable(e.message()));
                }
                break;
            }
            default: { // a sale, first lot first
                qint64 have = 0;
                // The sale fits only if this plant's lots together hold at least n, counting only
                // positive quantities.
                for (const auto& [p, q] : model)
                    if (p == pid)
                        have += std::max<qint64>(q, 0);
                try {
                    const qint64 bid = sell(db, {{pid, int(n)}});
                    QVERIFY(have >= n);
                    qint64 left = n;
                    // The model takes from lots in ascending stock id, skipping other plants and
                    // empty lots, which is the order the store is expected to follow.
                    for (auto it = model.begin(); it != model.end() && left > 0; ++it) {
                        if (it->first != pid || it->second <= 0)
                            continue;
                        const qint64 take = std::min(left, it->second);
                        it->second -= take;
                        left -= take;
                        sales[bid][it.key()] = {pid, take};
                    }
                    bought[bid] = {n, 0};
                } catch (const DbError& e) {
                    QVERIFY2(have < n, qPrintable(e.message()));
                }
            }
            }
            QMap<int, qint64> expected;
            for (auto it = model.cbegin(); it != model.cend(); ++it)
                expected[it.key()] = it->second;
            // After every step the stored lots must match the model exactly, including which lots
            // exist.
            QCOMPARE(quantities(db), expected);
            // The full shop check runs every 50 steps and on the last step rather than after each
            // one.
            if (step % 50 == 0 || step == steps - 1)
                QVERIFY2(ShopCheck::differences(db).isEmpty(),
                         qPrintable(ShopCheck::differences(db).join(u'\n')));
        }
    }
};

// The test runs with QCoreApplication, since QTEST_GUILESS_MAIN creates no GUI application.
QTEST_GUILESS_MAIN(TestStockJournal)
#include "tst_stockjournal.moc"
