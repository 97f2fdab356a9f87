#include "TestSupport.h"
#include "data/RecordStore.h"

#include <QTest>
#include <cmath>

class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void keysetBrowsingInKeyOrder() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::emp());
        QVERIFY(!store.first());
        QVERIFY(!store.last());
        for (const char* id : {"30", "-5", "12"})
            store.insert({id, "n", "p", "c", "d", "a", "g", "b", "j"});
        QCOMPARE(store.first()->at(0), QStringLiteral("-5"));
        QCOMPARE(store.last()->at(0), QStringLiteral("30"));
        QCOMPARE(store.after(-5)->at(0), QStringLiteral("12"));
        QCOMPARE(store.before(30)->at(0), QStringLiteral("12"));
        QVERIFY(!store.after(30));
        QVERIFY(!store.before(-5));
        // A key that is gone still moves to its neighbours.
        QVERIFY(store.remove(12));
        QCOMPARE(store.after(12)->at(0), QStringLiteral("30"));
    }

    void findTakesOnlyWhole16BitIds() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        store.insert({"7", "Asha", "", "", "", ""});
        QCOMPARE(store.find(7)->at(1), QStringLiteral("Asha"));
        QVERIFY(!store.find(7.5));
        QVERIFY(!store.find(HUGE_VAL));
        QVERIFY(!store.find(70000));
    }

    void valuesAreCheckedAndNamedByTheirField_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("id with blanks") << 0 << " 7 "
                                        << "";
        QTest::newRow("id untouched space") << 0 << " "
                                            << "Plant ID must be a whole number";
        QTest::newRow("id letters") << 0 << "7abc"
                                    << "Plant ID must be a whole number";
        QTest::newRow("id too large") << 0 << "32768"
                                      << "Plant ID must be a whole number";
        QTest::newRow("price") << 5 << "12.5"
                               << "";
        QTest::newRow("price negative") << 5 << "-1"
                                        << "Plant Price must not be negative";
        QTest::newRow("price decimals") << 5 << "1.999"
                                        << "Plant Price can have at most 2";
        QTest::newRow("price letters") << 5 << "abc"
                                       << "Plant Price must be an amount";
        QTest::newRow("text as typed") << 1 << QString(10000, u'x') << "";
        QTest::newRow("text with NUL") << 1 << QString::fromUtf8("Ficus \u0000 lyrata", 14)
                                       << "Plant Common Name must not contain the NUL";
    }
    void valuesAreCheckedAndNamedByTheirField() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TempShop shop;
        RecordStore store(*shop.db, TableDef::plant());
        const QString problem = store.problemWith(column, text);
        if (message.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.startsWith(message), qPrintable(problem));
    }

    void rowsRoundTripExactly() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::plant());
        const QString odd = QString::fromUtf8("Ficus ' lyrata \u6843\t\x01\\");
        store.insert({" 4", odd, "Ficus lyrata", "Tree", " ", "12.50"});
        const auto row = store.find(4);
        QCOMPARE(row->at(0), QStringLiteral("4"));
        QCOMPARE(row->at(1), odd);
        QCOMPARE(row->at(4), QStringLiteral(" "));
        QCOMPARE(row->at(5), QStringLiteral("12.5"));
        QCOMPARE(row->at(6), QString()); // no picture given
        QCOMPARE(shop.db->scalar("SELECT pprice FROM plant").toLongLong(), 1250LL);
    }

    void updateAndRemoveReportMissingRows() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        store.insert({"1", "A", "old", "c", "m", "d"});
        QVERIFY(store.update(1, {2, 3}, {"", "", "new", "c2", "", ""}));
        QCOMPARE(store.find(1)->mid(2, 2), QStringList({"new", "c2"}));
        QVERIFY(!store.update(2, {2}, {"", "", "x", "", "", ""}));
        QVERIFY(!store.remove(2));
        QVERIFY(store.remove(1));
        QCOMPARE(shop.count("cust"), 0);
    }

    void nullColumnsShowAsEmptyText() {
        TempShop shop;
        shop.db->run("INSERT INTO cust (cid) VALUES (5)");
        const auto row = RecordStore(*shop.db, TableDef::cust()).find(5);
        QCOMPARE(row->size(), 6);
        QCOMPARE(row->at(2), QString());
    }
};

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
