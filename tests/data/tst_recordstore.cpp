/*
 * Checks RecordStore, which reads and writes rows of one record table as lists of text, one entry
 * per column. The tests cover moving through rows in key order, guarded changes and deletes made
 * against the row as shown, refusal of taken ids, the checks problemWith makes on typed values,
 * and exact round trips. Some tests open a second Database on the same file to stand for another
 * till and change the row between a read and a write. Guarded writes report an outcome together
 * with the row as it stands afterwards, while plain update and remove return whether the row
 * existed.
 */
#include "TestSupport.h"
#include "data/RecordStore.h"

#include <QMap>
#include <QTest>
#include <cmath>

class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    // Ids 30, -5 and 12 go in out of order; first, last, after and before follow their numeric
    // order.
    void keysetBrowsingInKeyOrder() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::emp());
        // An empty table has no first or last row.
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

    // Two tills on their own connections: a change or delete made against
    // the row as one till read it stores only while the row still holds that.
    void changesStoreOnlyOverTheRowAsShown_data() {
        QTest::addColumn<QString>("other"); // what the other till did after the row was read
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("outcome");
        // Each action of the other till is tried against both an update and a remove, twelve rows
        // in all.
        for (const char* change : {"update", "remove"}) {
            QTest::addRow("%s, nothing meanwhile", change) << "" << change << "Done";
            QTest::addRow("%s, the same column changed", change) << "cadd" << change << "Changed";
            QTest::addRow("%s, another column changed", change) << "cname" << change << "Changed";
            // regdate has no box, so the user never saw it, yet a change to it still refuses the
            // write: the whole row is compared.
            QTest::addRow("%s, a column without a box changed", change)
                << "regdate" << change << "Changed";
            // The address is changed and set back, so the row equals shown again and the write
            // goes through: values are compared, not a count of changes.
            QTest::addRow("%s, changed and changed back", change) << "back" << change << "Done";
            QTest::addRow("%s, deleted", change) << "delete" << change << "Missing";
        }
    }
    void changesStoreOnlyOverTheRowAsShown() {
        QFETCH(QString, other);
        QFETCH(QString, change);
        QFETCH(QString, outcome);
        TempShop shop;
        Database otherTill(shop.path);
        RecordStore mine(*shop.db, TableDef::cust());
        RecordStore theirs(otherTill, TableDef::cust());
        mine.insert({"7", "Asha", "1 Hill Road", "98450", "asha@example.com", "01-06-2025"});
        // shown is the row as this till read it, before the other till acts.
        const RecordStore::Row shown = *mine.find(7);

        if (other == "delete") {
            QVERIFY(theirs.remove(7));
        } else if (other == "back") {
            QVERIFY(theirs.update(7, {2}, {"", "", "2 Lake Road"}));
            QVERIFY(theirs.update(7, {2}, {"", "", "1 Hill Road"}));
        } else if (!other.isEmpty()) {
            const int column = TableDef::cust().indexOf(other);
            RecordStore::Row row = shown;
            // Only the named column differs from shown, and only that column is written.
            row[column] = "changed at the other till";
            QVERIFY(theirs.update(7, {column}, row));
        }
        // now is the row after the other till's action, or nothing after a delete, to compare with
        // what the guarded write hands back.
        const auto now = theirs.find(7);

        RecordStore::Row typed = shown;
        // Column 2 is the address, which the typed row changes.
        typed[2] = "3 River Road";
        const auto written = change == "update" ? mine.updateIfUnchanged(7, {2}, typed, shown)
                                                : mine.removeIfUnchanged(7, shown);
        using Outcome = RecordStore::Guarded::Outcome;
        // The data carries the outcome as text, so it is mapped to the enum here.
        const QMap<QString, Outcome> outcomes{
            {"Done", Outcome::Done}, {"Changed", Outcome::Changed}, {"Missing", Outcome::Missing}};
        QCOMPARE(written.outcome, outcomes[outcome]);
        if (outcome == "Done") {
            const auto stored = theirs.find(7);
            // After an update that is done, the stored row is exactly typed; after a remove that
            // is done, there is no row.
            QCOMPARE(stored, change == "update" ? std::optional(typed) : std::nullopt);
            QCOMPARE(written.current, stored);
        } else {
            // Nothing is written; the row comes back as it is now.
            QCOMPARE(theirs.find(7), now);
            QCOMPARE(written.current, now);
        }
    }

    // An id another till has just taken is refused as one taken before.
    void insertOfATakenIdStoresNothing() {
        TempShop shop;
        Database otherTill(shop.path);
        RecordStore mine(*shop.db, TableDef::cust());
        // Another connection takes id 7 first.
        QVERIFY(RecordStore(otherTill, TableDef::cust()).insert({"7", "Asha", "", "", "", ""}));
        // The clash gives false rather than a DbError, and the other till's row is kept.
        QVERIFY(!mine.insert({"7", "Ravi", "", "", "", ""}));
        QCOMPARE(mine.find(7)->at(1), QStringLiteral("Asha"));
        QCOMPARE(shop.count("cust"), 1);
        // The connection stays usable after the refused insert.
        QVERIFY(mine.insert({"8", "Ravi", "", "", "", ""}));
    }

    void findTakesOnlyWhole16BitIds() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        store.insert({"7", "Asha", "", "", "", ""});
        QCOMPARE(store.find(7)->at(1), QStringLiteral("Asha"));
        // A fraction, an infinity or 70000, past the 16-bit range, finds nothing even though row 7
        // exists.
        QVERIFY(!store.find(7.5));
        QVERIFY(!store.find(HUGE_VAL));
        QVERIFY(!store.find(70000));
    }

    // problemWith returns empty text for a value it accepts and otherwise a message starting with
    // the field's label. In a plant row, column 0 is the id, 1 the common name and 5 the price.
    void valuesAreCheckedAndNamedByTheirField_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("id with blanks") << 0 << " 7 "
                                        << "";
        // Blanks around an id are allowed, but blanks alone are no number.
        QTest::newRow("id untouched space") << 0 << " "
                                            << "Plant ID must be a whole number";
        QTest::newRow("id letters") << 0 << "7abc"
                                    << "Plant ID must be a whole number";
        // 32768 is one past the largest signed 16-bit value.
        QTest::newRow("id too large") << 0 << "32768"
                                      << "Plant ID must be a whole number";
        QTest::newRow("price") << 5 << "12.5"
                               << "";
        QTest::newRow("price negative") << 5 << "-1"
                                        << "Plant Price must not be negative";
        // Prices take at most two decimals, in line with the whole number 1250 that
        // rowsRoundTripExactly finds stored for 12.50.
        QTest::newRow("price decimals") << 5 << "1.999"
                                        << "Plant Price can have at most 2";
        QTest::newRow("price letters") << 5 << "abc"
                                       << "Plant Price must be an amount";
        QTest::newRow("text as typed")
            << 1 << QString(TableDef::plant().columns[1].maxChars, u'x') << "";
        // The length 14 keeps the embedded NUL; without a length, fromUtf8 would stop at it.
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

    // Every box of every record table, its limit read from the table's
    // description: up to it the text is stored whole, past it refused by the
    // field's name, never cut (a paste once was, at 32 767 characters).
    void textsLongerThanTheirFieldAreRefused_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored");
        for (const TableDef* def :
             {&TableDef::cust(), &TableDef::plant(), &TableDef::stock(), &TableDef::emp()}) {
            // Column 0, the id, is skipped.
            for (int i = 1; i < def->columns.size(); ++i) {
                const ColumnDef& c = def->columns[i];
                const auto row = [&](const char* what, const QString& text, bool stored) {
                    QTest::addRow("%s.%s %s", qPrintable(def->table), qPrintable(c.name), what)
                        << def->table << i << text << stored;
                };
                // Text columns are tried at their limit, one past it, as a 32768-character paste,
                // and as maxChars roses of two UTF-16 units each. Other kinds get maxChars zeros
                // before a 1, still worth 1, so only the length can refuse that value.
                if (c.kind == ColumnDef::Kind::Text) {
                    row("at the limit", QString(c.maxChars, u'x'), true);
                    row("one past", QString(c.maxChars + 1, u'x'), false);
                    row("a long paste", QString(32768, u'x'), false);
                    // A rose outside the basic plane is one character, not two.
                    row("roses at the limit", QString::fromUtf8("🌹").repeated(c.maxChars), true);
                } else {
                    // Zeros ahead of a valid number, as a cut paste could leave.
                    row("padded number", QString(c.maxChars, u'0') + QStringLiteral("1"), false);
                }
            }
        }
    }
    void textsLongerThanTheirFieldAreRefused() {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, stored);
        TempShop shop;
        const TableDef& def = table == "cust"    ? TableDef::cust()
                              : table == "plant" ? TableDef::plant()
                              : table == "stock" ? TableDef::stock()
                                                 : TableDef::emp();
        RecordStore store(*shop.db, def);
        RecordStore::Row row;
        // Text columns get "t" and the others "1", values that pass, so only the column under test
        // can fail; the id becomes 1, which find then reads.
        for (const ColumnDef& c : def.columns)
            row << (c.kind == ColumnDef::Kind::Text ? QStringLiteral("t") : QStringLiteral("1"));
        row[column] = text;
        const QString problem = store.problemWith(column, text);
        if (stored) {
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QVERIFY(store.insert(row));
            // The text comes back whole, roses included.
            QCOMPARE(store.find(1)->at(column), text);
            return;
        }
        // The message names the field's label and its limit.
        QVERIFY2(problem.startsWith(def.columns[column].label + " can hold at most " +
                                    QString::number(def.columns[column].maxChars)),
                 qPrintable(problem));
        // Unlike a taken id, a too-long value throws DbError, and nothing is stored.
        QVERIFY_THROWS_EXCEPTION(DbError, store.insert(row));
        QCOMPARE(shop.count(def.table), 0);
    }

    void rowsRoundTripExactly() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::plant());
        // A quote, a non-Latin character, a tab, a control character and a backslash must all come
        // back unchanged.
        const QString odd = QString::fromUtf8("Ficus ' lyrata \u6843\t\x01\\");
        // Only six values are given for the seven plant columns. The id has a leading blank, and
        // column 4 is a single blank.
        store.insert({" 4", odd, "Ficus lyrata", "Tree", " ", "12.50"});
        const auto row = store.find(4);
        // The id is trimmed, while the blank in column 4 is kept as typed.
        QCOMPARE(row->at(0), QStringLiteral("4"));
        QCOMPARE(row->at(1), odd);
        QCOMPARE(row->at(4), QStringLiteral(" "));
        // The trailing zero drops on reading, since the price is kept as the whole number 1250, as
        // the raw query below shows.
        QCOMPARE(row->at(5), QStringLiteral("12.5"));
        QCOMPARE(row->at(6), QString()); // no picture given
        QCOMPARE(shop.db->scalar("SELECT pprice FROM plant").toLongLong(), 1250LL);
    }

    void updateAndRemoveReportMissingRows() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        store.insert({"1", "A", "old", "c", "m", "d"});
        // update writes only the listed columns, 2 and 3, taking their values from the given row.
        QVERIFY(store.update(1, {2, 3}, {"", "", "new", "c2", "", ""}));
        QCOMPARE(store.find(1)->mid(2, 2), QStringList({"new", "c2"}));
        // Id 2 does not exist, so update and remove both return false.
        QVERIFY(!store.update(2, {2}, {"", "", "x", "", "", ""}));
        QVERIFY(!store.remove(2));
        QVERIFY(store.remove(1));
        QCOMPARE(shop.count("cust"), 0);
    }

    void nullColumnsShowAsEmptyText() {
        TempShop shop;
        // Raw SQL leaves every column but cid NULL.
        shop.db->run("INSERT INTO cust (cid) VALUES (5)");
        const auto row = RecordStore(*shop.db, TableDef::cust()).find(5);
        // The row still has all six columns, and NULL reads as an empty QString.
        QCOMPARE(row->size(), 6);
        QCOMPARE(row->at(2), QString());
    }
};

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
