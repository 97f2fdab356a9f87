/*
 * Checks RecordPages, which reads one record table a page at a time in a chosen column order,
 * optionally narrowed by typed text matched through the find index. start takes an order, made of
 * a column index and a descending flag, plus a filter. It must come before next, which hands back
 * up to the asked number of rows until atEnd. A third constructor value sets how many matches
 * still count as few. Past it, byMatch reports true and rows come in match order whatever the
 * column. The tests fix the expected order for ties, a NULL name, columns that cannot be sorted
 * and rows changed from another connection while a list is read.
 */
#include "TestSupport.h"
#include "data/RecordPages.h"
#include "data/RecordStore.h"

#include <QTest>

namespace {

using Order = RecordPages::Order;

// Customers whose names tie, one without a name (NULL), keys on both sides of 0.
void addCustomers(Database& db) {
    // A contact is "555 " plus the id + 200 padded to four digits, so id 5 gets "555 0205" and -3
    // gets "555 0197"; contact order therefore equals key order.
    RecordStore store(db, TableDef::cust());
    const QList<std::pair<int, QString>> rows = {
        {1, "Meera Nair"},    {2, ""},           {3, "Arun Kumar"},   {4, "Zoe Priyanka"},
        {5, "Priya Sharma"},  {6, "Arun Kumar"}, {7, "Priya Sharma"}, {8, "Deepa Rao"},
        {10, "Priya Sharma"}, {-3, "Arun Kumar"}};
    for (const auto& [id, name] : rows)
        QVERIFY(store.insert({QString::number(id), name, "Garden Road",
                              QStringLiteral("555 %1").arg(id + 200, 4, 10, QLatin1Char('0')),
                              "m@example.com", "01-02-2025"}));
    // Customer 2's name is set to NULL with raw SQL after the insert, giving the record without a
    // name.
    db.run(QStringLiteral("UPDATE cust SET cname = NULL WHERE cid = 2"));
}

// Plants 1 and 2, and lots of them with quantities that tie.
void addLots(Database& db) {
    // Lots 11 and 12 tie at quantity 5 and belong to different plants; 13 holds 2 and 14 holds 9.
    RecordStore plants(db, TableDef::plant());
    QVERIFY(plants.insert({"1", "Jade Plant", "Crassula ovata", "Succulent", "1", "10", ""}));
    QVERIFY(plants.insert({"2", "Areca Palm", "Dypsis lutescens", "Palm", "2", "20", ""}));
    RecordStore lots(db, TableDef::stock());
    for (const auto& [sid, pid, quantity] :
         QList<std::tuple<int, int, int>>{{11, 1, 5}, {12, 2, 5}, {13, 1, 2}, {14, 2, 9}})
        QVERIFY(lots.insert({QString::number(sid), QString::number(pid), "Pot",
                             QString::number(quantity), "10", "01-02-2025"}));
}

// The first column of every row is its key, read as an int.
QList<int> keysOf(const QList<RecordPages::Row>& rows) {
    QList<int> keys;
    for (const auto& row : rows)
        keys << row.front().toInt();
    return keys;
}

// Every row, read `pageRows` at a time.
QList<int> listAll(RecordPages& pages, int pageRows) {
    QList<int> keys;
    // The guard stops after 100 pages, so a pager that never reaches its end fails the comparison
    // instead of looping for ever.
    for (int guard = 0; !pages.atEnd() && guard < 100; ++guard)
        keys << keysOf(pages.next(pageRows));
    return keys;
}

} // namespace

class TestRecordPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void pagesComeInOrder_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("fewMatches");
        QTest::addColumn<QList<int>>("keys");
        // Keys compare as numbers, so -3 comes first.
        const QList<int> byKey{-3, 1, 2, 3, 4, 5, 6, 7, 8, 10};
        QTest::newRow("by key") << "cust"
                                << "cid" << false << "" << 1000 << byKey;
        QList<int> back = byKey;
        std::reverse(back.begin(), back.end());
        QTest::newRow("by key, descending") << "cust"
                                            << "cid" << true << "" << 1000 << back;
        // Ties by key; the record without a name after the others.
        QTest::newRow("by name") << "cust"
                                 << "cname" << false << "" << 1000
                                 << QList<int>{-3, 3, 6, 8, 1, 5, 7, 10, 4, 2};
        // Descending reverses everything: the ties by key, and the NULL name, which now comes
        // first.
        QTest::newRow("by name, descending")
            << "cust"
            << "cname" << true << "" << 1000 << QList<int>{2, 4, 10, 7, 5, 1, 8, 6, 3, -3};
        // Contacts were built from the keys, so sorting by contact gives key order.
        QTest::newRow("by contact") << "cust"
                                    << "ccont" << false << "" << 1000 << byKey;
        // The names' words, as the suggestions match them.
        QTest::newRow("filter, few")
            << "cust"
            << "cname" << false << "pri" << 1000 << QList<int>{5, 7, 10, 4};
        // With fewMatches at 1 the four matches count as many, yet the order comes out as in the
        // row above.
        QTest::newRow("filter, many") << "cust"
                                      << "cname" << false << "pri" << 1 << QList<int>{5, 7, 10, 4};
        // Many matches: the names that start so, then the other words, whatever the column.
        QTest::newRow("filter, many, descending")
            << "cust"
            << "cname" << true << "PRI" << 1 << QList<int>{5, 7, 10, 4};
        // With few matches the column decides, so by key Zoe Priyanka's 4 comes first, though
        // "priya" is only her second word.
        QTest::newRow("filter by key")
            << "cust"
            << "cid" << false << "priya" << 1000 << QList<int>{4, 5, 7, 10};
        QTest::newRow("filter, second word")
            << "cust"
            << "cname" << false << "kum" << 1000 << QList<int>{-3, 3, 6};
        // In match order the three Priya Sharma rows each start with both words, while customer 4
        // has no word starting "sh".
        QTest::newRow("filter, two words")
            << "cust"
            << "cid" << false << "priya sh" << 1 << QList<int>{5, 7, 10};
        // 5550205 is customer 5's contact without its blank.
        QTest::newRow("filter by contact") << "cust"
                                           << "cid" << false << "5550205" << 1000 << QList<int>{5};
        QTest::newRow("filter matching nothing")
            << "cust"
            << "cname" << false << "xyz" << 1000 << QList<int>{};
        // A filter that folds to nothing filters nothing, so every row comes back in key order.
        QTest::newRow("filter without letters") << "cust"
                                                << "cid" << false << " - " << 1000 << byKey;
        // 13 holds 2, then 11 and 12 tie at 5 and go by key, then 14 holds 9.
        QTest::newRow("lots by quantity")
            << "stock"
            << "squantity" << false << "" << 1000 << QList<int>{13, 11, 12, 14};
        // Descending by plant puts plant 2's lots 14 and 12 first, and the ties by key are
        // reversed too.
        QTest::newRow("lots by plant") << "stock"
                                       << "pid" << true << "" << 1000 << QList<int>{14, 12, 13, 11};
        // Only plant 1 is Jade Plant, so lots 13 and 11 match, in quantity order.
        QTest::newRow("lots by their plant's name, few")
            << "stock"
            << "squantity" << false << "jade" << 1000 << QList<int>{13, 11};
        // As many matches, the descending key order is ignored and 11 comes before 13.
        QTest::newRow("lots by their plant's name, many")
            << "stock"
            << "sid" << true << "jade" << 1 << QList<int>{11, 13};
    }
    void pagesComeInOrder() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QFETCH(QString, filter);
        QFETCH(int, fewMatches);
        QFETCH(QList<int>, keys);
        TempShop shop;
        addCustomers(*shop.db);
        addLots(*shop.db);
        const TableDef& def = table == "cust" ? TableDef::cust() : TableDef::stock();
        // fewMatches goes to the constructor, not to start, so one pager serves every page size
        // below.
        RecordPages pages(*shop.db, def, fewMatches);
        // Whatever the page size, each row once, in the same order.
        for (int pageRows : {1, 2, 3, 4, 64}) {
            // Restarting resets the position, so each page size reads from the beginning.
            pages.start({def.indexOf(column), descending}, filter);
            QCOMPARE(listAll(pages, pageRows), keys);
            // Once at the end, a further read returns nothing.
            QVERIFY(pages.next(pageRows).isEmpty());
        }
    }

    // Many matches read along the find index: a record matching by two of
    // its words comes once, where it matches first.
    void manyMatchesComeOnce_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("keys");
        // Pam Rao starts with "p" and sorts before Pat Pillai. Ravi Pillai matches only by a later
        // word. Pat Pillai matches by both its words but shows only at its first place.
        QTest::newRow("two words of one name") << "p" << QList<int>{2, 1, 3};
        QTest::newRow("the second word only") << "pil" << QList<int>{1, 3};
    }
    void manyMatchesComeOnce() {
        QFETCH(QString, filter);
        QFETCH(QList<int>, keys);
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        for (const auto& [id, name] :
             QList<std::pair<int, QString>>{{1, "Pat Pillai"}, {2, "Pam Rao"}, {3, "Ravi Pillai"}})
            QVERIFY(store.insert({QString::number(id), name, "a", "", "m", "d"}));
        // With fewMatches at 0 any match counts as many, so byMatch must report true.
        RecordPages pages(*shop.db, TableDef::cust(), 0);
        for (int pageRows : {1, 2, 3, 64}) {
            // Column 0 ascending is asked for, yet the list follows the matches.
            pages.start({0, false}, filter);
            QVERIFY(pages.byMatch());
            QCOMPARE(listAll(pages, pageRows), keys);
        }
    }

    // Ids, names, price, quantity and post can be sorted on; an address, a picture, a date or a
    // blood group cannot.
    void onlyIndexedColumnsSort_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("sortable");
        QTest::newRow("customer id") << "cust"
                                     << "cid" << true;
        QTest::newRow("customer name") << "cust"
                                       << "cname" << true;
        QTest::newRow("customer address") << "cust"
                                          << "cadd" << false;
        QTest::newRow("plant price") << "plant"
                                     << "pprice" << true;
        QTest::newRow("plant picture") << "plant"
                                       << "pphoto" << false;
        QTest::newRow("lot quantity") << "stock"
                                      << "squantity" << true;
        QTest::newRow("lot date") << "stock"
                                  << "stockdate" << false;
        QTest::newRow("employee post") << "emp"
                                       << "epost" << true;
        QTest::newRow("employee blood group") << "emp"
                                              << "ebgrp" << false;
    }
    void onlyIndexedColumnsSort() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, sortable);
        const TableDef* def = nullptr;
        for (const TableDef* t :
             {&TableDef::cust(), &TableDef::plant(), &TableDef::stock(), &TableDef::emp()})
            if (t->table == table)
                def = t;
        QVERIFY(def);
        // sortable is checked on its own first, then start must agree with it.
        QCOMPARE(RecordPages::sortable(*def, def->indexOf(column)), sortable);
        TempShop shop;
        RecordPages pages(*shop.db, *def);
        if (sortable) {
            pages.start({def->indexOf(column), false});
            // A sortable column on an empty table starts and yields an empty page.
            QVERIFY(pages.next(10).isEmpty());
        } else {
            // start itself throws DbError for a column that cannot be sorted, before any page is
            // read.
            QVERIFY_THROWS_EXCEPTION(DbError, pages.start({def->indexOf(column), false}));
        }
    }

    // Another till adds and deletes rows while a list is read: each row read
    // once, a row deleted ahead never read, one added ahead read in its place.
    void changesMeanwhileNeitherRepeatNorBreak_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("keys");
        // After the first page 8 goes, 0 "Anil Kumar" lands behind the page read
        // and 11 "Nina Priya" ahead of it by name and by key, behind it filtered.
        QTest::newRow("by name") << "cname"
                                 << "" << QList<int>{-3, 3, 6, 1, 11, 5, 7, 10, 4, 2};
        // By key, 0 sorts before 3, the last key read, and is skipped; 11 comes after 10; 8 is
        // gone.
        QTest::newRow("by key") << "cid"
                                << "" << QList<int>{-3, 1, 2, 3, 4, 5, 6, 7, 10, 11};
        // Filtered, the first page holds customers 5, 7 and 10, and 4 follows.
        QTest::newRow("filtered") << "cname"
                                  << "priya" << QList<int>{5, 7, 10, 4};
    }
    void changesMeanwhileNeitherRepeatNorBreak() {
        QFETCH(QString, column);
        QFETCH(QString, filter);
        QFETCH(QList<int>, keys);
        TempShop shop;
        addCustomers(*shop.db);
        // other is a second connection to the same shop, standing for another till.
        Database other(shop.path);
        RecordPages pages(*shop.db, TableDef::cust());
        pages.start({TableDef::cust().indexOf(column), false}, filter);
        // The first page stops inside the data: three rows by name (-3, 3 and 6) or four by key
        // (-3, 1, 2 and 3).
        QList<int> read = keysOf(pages.next(column == "cid" ? 4 : 3));
        RecordStore store(other, TableDef::cust());
        QVERIFY(store.insert({"0", "Anil Kumar", "a", "555 0900", "m", "d"}));
        QVERIFY(store.insert({"11", "Nina Priya", "a", "555 0911", "m", "d"}));
        QVERIFY(store.remove(8));
        // A pager that skipped a count of rows would read 6 again here, since Anil Kumar now sorts
        // before it.
        read << listAll(pages, 2);
        QCOMPARE(read, keys);
    }
};

QTEST_GUILESS_MAIN(TestRecordPages)
#include "tst_recordpages.moc"
