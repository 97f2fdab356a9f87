/*
 * Exercises export of a table to CSV text and the two-step import: plan reads a file and sorts
 * each line into added, changed, unchanged or refused, and apply later writes the accepted lines.
 * A plan gives each line its file line number, its key and a reason, and it can recall the stored
 * row and the file's texts. Plants and OddRows seed temporary shop databases. Several tests change
 * the database between plan and apply to show that apply writes only the planned columns and
 * throws DbError, leaving nothing written, when the rows no longer match. Because of
 * initTestCase_data, every test runs once for each engine row that TestEngine::addRows adds.
 */
#include "TestSupport.h"
#include "core/Csv.h"
#include "data/FindIndex.h"
#include "data/RecordStore.h"
#include "data/TableCsv.h"

#include <QFile>
#include <QMap>
#include <QTest>

using Outcome = TableCsv::Line::Outcome;

namespace {

// The plant window changes a plant's age and price only; the customer
// window a customer's address, contact number and e-mail.
const QList<int> PlantChanges{4, 5};
// Indexes count from zero in header order, so 2, 3 and 4 are Address, Contact No. and E-mail ID in
// CustomerHeader, just as 4 and 5 are Plant Age and Plant Price in Header; plan and apply both
// take the list.
const QList<int> CustomerChanges{2, 3, 4};

const QByteArray CustomerHeader =
    "Customer ID,Name,Address,Contact No.,E-mail ID,Registration Date\r\n";

QStringList customer(int id) {
    return {QString::number(id),
            QStringLiteral("Name %1").arg(id),
            QStringLiteral("Road %1").arg(id),
            QStringLiteral("98450 %1").arg(id),
            QStringLiteral("c%1@example.in").arg(id),
            "01-01-2025"};
}

// Joins without quoting, so it is only used for values holding no comma, quote or line break.
QByteArray customerLine(const QStringList& row) {
    return row.join(',').toUtf8() + "\r\n";
}

// Returns the ids of at most ten customers FindIndex matches for the typed text, as strings so a
// QStringList can be compared directly.
QStringList foundIds(Database& db, const QString& typed) {
    QStringList out;
    for (const auto& f : FindIndex(db).find(FindIndex::Of::Customers, typed, 10))
        out << QString::number(f.id);
    return out;
}

// Two stored plants, keys 4 and 9; prices are given as the texts "12.5" and "450", and only 9 has
// a picture.
struct Plants : TempShop {
    Plants() {
        // Values go in column order: ID, common name, scientific name, type, age, price, picture.
        RecordStore store(*db, TableDef::plant());
        store.insert({"4", "Hibiscus", "Hibiscus rosa-sinensis", "Shrub", "1 year", "12.5", ""});
        store.insert({"9", "Areca Palm", "Dypsis lutescens", "Palm", "2 years", "450", "a.png"});
    }
    // Each call overwrites plants.csv and returns its text, or an empty string if the file cannot
    // be opened.
    QString exported() {
        const QString file = dir.filePath("plants.csv");
        TableCsv::exportTable(*db, TableDef::plant(), file);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Rows the record windows would not take as they are, stored by the program
// itself or by an older version: the walk-in customer has no contact number
// or e-mail, a plant no age and a picture path longer than a box takes now,
// a lot neither type nor price nor date, a customer a name too long.
const QString LongName = QString(10001, u'n');
// Customer 1 lacks contact and e-mail, customer 3 has LongName, plant 4 has an empty age and a
// 5000-character picture path, and stock lot 3 has empty fields.
struct OddRows : TempShop {
    OddRows() {
        RecordStore(*db, TableDef::cust())
            .insert({"1", "Walk-in Customer", "At the counter", "", "", "01-01-2024"});
        RecordStore(*db, TableDef::cust()).insert(customer(2));
        // Goes through SQL with a bound value rather than RecordStore, so LongName is stored as it
        // stands.
        db->run("INSERT INTO cust (cid, cname, cadd, ccont, cmail, regdate) VALUES "
                "(3, ?, 'Road 3', '98450 3', 'c3@example.in', '01-01-2025')",
                {LongName});
        db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                "(4, 'Hibiscus', 'Hibiscus rosa-sinensis', 'Shrub', '', 1250, ?)",
                {QString(5000, u'p')});
        RecordStore(*db, TableDef::stock()).insert({"3", "4", "", "0", "", ""});
    }
    // Returns raw bytes so that before-and-after exports can be compared byte for byte.
    QByteArray exported(const TableDef& def) {
        const QString file = dir.filePath("out.csv");
        TableCsv::exportTable(*db, def, file);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Customer 1 as exported: the two empty columns give the empty fields between ",,,".
const QByteArray WalkIn = "1,Walk-in Customer,At the counter,,,01-01-2024\r\n";

// Renders each line as "line outcome key: reason", joined by " | ", for example "2 changed 4:
// Plant Price"; added and unchanged lines have an empty reason, which leaves the trailing ": ".
QString outcomes(const TableCsv::Plan& plan) {
    QStringList out;
    for (const auto& l : plan.lines) {
        // Indexed by int(outcome), so this order must follow the Outcome enumerators.
        static const char* const names[] = {"added", "changed", "unchanged", "refused"};
        out << QStringLiteral("%1 %2 %3: %4")
                   .arg(l.line)
                   .arg(QLatin1String(names[int(l.outcome)]), plan.key(l), plan.reason(l));
    }
    return out.join(" | ");
}

const QByteArray Header = "Plant ID,Plant Common Name,Plant Scientific Name,Plant Type,Plant Age,"
                          "Plant Price,Plant Picture\r\n";

} // namespace

class TestTableCsv : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    // The price comes back as the text stored, "12.5", and an empty picture ends the line with a
    // comma.
    void exportHasAHeaderAndEveryRowInKeyOrder() {
        Plants p;
        QCOMPARE(p.exported(), QString::fromUtf8(Header) +
                                   "4,Hibiscus,Hibiscus rosa-sinensis,Shrub,1 year,12.5,\r\n"
                                   "9,Areca Palm,Dypsis lutescens,Palm,2 years,450,a.png\r\n");
    }

    // More rows than one batch of the export reads.
    void exportReadsLargeTablesInBatches() {
        // Both negative and positive keys are used, so key order is numeric rather than textual.
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        // One transaction around 10000 inserts keeps the setup short; nothing is written until
        // commit.
        Transaction tx(*shop.db);
        for (int id = -5000; id < 5000; ++id)
            store.insert({QString::number(id), "N", "A", "C", "M", "01-01-2025"});
        tx.commit();
        const QString path = shop.dir.filePath("c.csv");
        // exportTable returns the number of rows written, excluding the header.
        QCOMPARE(TableCsv::exportTable(*shop.db, TableDef::cust(), path), 10000);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 10002); // header, rows, and the empty text after the last break
        QVERIFY(lines[1].startsWith("-5000,"));
        // lines[10000] is the last row, so the rows run from -5000 upward to 4999 with nothing out
        // of order.
        QVERIFY(lines[10000].startsWith("4999,"));
    }

    // A path inside a missing folder must raise DbError of kind Invalid rather than return
    // quietly.
    void unwritableFileIsRefused() {
        Plants p;
        try {
            TableCsv::exportTable(*p.db, TableDef::plant(), p.dir.filePath("no/such/x.csv"));
            QFAIL("exported into a missing folder");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
        }
    }

    void linesAreCheckedAsTheWindowChecksThem_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new plant")
            << QByteArray("7,Orchid,Phalaenopsis,Herb,1,999.00,\r\n") << "2 added 7: ";
        QTest::newRow("price changed, same texts otherwise")
            << QByteArray("4,Hibiscus,Hibiscus rosa-sinensis,Shrub,1 year,14.00,\r\n")
            << "2 changed 4: Plant Price";
        QTest::newRow("the same price written otherwise")
            << QByteArray("4,Hibiscus,Hibiscus rosa-sinensis,Shrub,1 year,12.50,\r\n")
            << "2 unchanged 4: ";
        QTest::newRow("name is not changed by the window")
            << QByteArray("9,Kentia,Dypsis lutescens,Palm,2 years,450,a.png\r\n")
            << "2 refused 9: Plant ID 9 is on record; Plant Common Name cannot be changed.";
        QTest::newRow("empty box")
            << QByteArray("7,Orchid,,Herb,1,999,\r\n") << "2 refused 7: Fill all Fields";
        QTest::newRow("bad price") << QByteArray("7,Orchid,P,Herb,1,9.999,\r\n")
                                   << "2 refused 7: Plant Price can have at most 2 decimals.";
        QTest::newRow("negative price") << QByteArray("7,Orchid,P,Herb,1,-1,\r\n")
                                        << "2 refused 7: Plant Price must not be negative.";
        QTest::newRow("key out of range")
            << QByteArray("40000,Orchid,P,Herb,1,1,\r\n")
            << "2 refused 40000: Plant ID must be a whole number from -32768 to 32767.";
        QTest::newRow("too few values") << QByteArray("7,Orchid\r\n")
                                        << "2 refused 7: It has 2 values; the first line names 7.";
        QTest::newRow("key twice") << QByteArray("7,A,B,C,D,1,\r\n07,A,B,C,D,2,\r\n")
                                   << "2 added 7:  | 3 refused 7: Plant ID 7 is on line 2 already.";
        // Lines are the file's, as an editor counts them: a quoted line break
        // moves every later record down, and the refusals name the same lines.
        QTest::newRow("a record over two lines")
            << QByteArray("7,\"Orchid\r\nwhite\",P,Herb,1,9,\r\n8,Fern,F,Herb,1,5,\r\n")
            << "2 added 7:  | 4 added 8: ";
        QTest::newRow("key twice after a record over three lines")
            << QByteArray("7,\"A\nB\nC\",P,Herb,1,9,\r\n8,A,B,C,D,1,\r\n8,A,B,C,D,2,\r\n")
            << "2 added 7:  | 5 added 8:  | 6 refused 8: Plant ID 8 is on line 5 already.";
        QTest::newRow("empty lines between")
            << QByteArray("\r\n7,A,B,C,D,1,\r\n\r\n7,A,B,C,D,2,\r\n")
            << "3 added 7:  | 5 refused 7: Plant ID 7 is on line 3 already.";
    }
    void linesAreCheckedAsTheWindowChecksThem() {
        QFETCH(QByteArray, rows);
        QFETCH(QString, expected);
        Plants p;
        // An empty plan.error means the file as a whole was readable; refusals then appear only
        // per line.
        const auto plan = TableCsv::plan(*p.db, TableDef::plant(), Header + rows, PlantChanges);
        QCOMPARE(plan.error, QString());
        QCOMPARE(outcomes(plan), expected);
    }

    // Exported and brought back untouched, every line is unchanged, even one
    // whose row holds what the window would refuse: nothing would be written.
    void untouchedRowsComeBackUnchanged_data() {
        QTest::addColumn<int>("table");
        QTest::newRow("customers") << 0;
        QTest::newRow("plants") << 1;
        QTest::newRow("stock lots") << 2;
    }
    void untouchedRowsComeBackUnchanged() {
        QFETCH(int, table);
        // The data column picks the table: 0 is customers, 1 is plants, 2 is stock lots.
        const TableDef& def = table == 0   ? TableDef::cust()
                              : table == 1 ? TableDef::plant()
                                           : TableDef::stock();
        OddRows shop;
        const QByteArray file = shop.exported(def);
        // An empty list of changeable columns still yields only unchanged lines, since no line
        // differs from its row.
        const auto plan = TableCsv::plan(*shop.db, def, file, {});
        QCOMPARE(plan.error, QString());
        // Without this check, an empty plan would pass the count comparison as 0 equals 0.
        QVERIFY(!plan.lines.isEmpty());
        QCOMPARE(plan.count(Outcome::Unchanged), plan.lines.size());
        // Nothing to write, and nothing is.
        const QByteArray before = shop.exported(def);
        TableCsv::apply(*shop.db, def, plan, {});
        QCOMPARE(shop.exported(def), before);
    }

    // Only a line that is the row as stored is spared the rules: any change
    // is checked in full, and a key still appears once.
    void linesAsStoredAndTheRules_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("expected");
        // Customer 1 breaks the window's rules, but a line equal to the stored row is not checked.
        QTest::newRow("as stored") << WalkIn << "2 unchanged 1: ";
        QTest::newRow("a new address, still no e-mail")
            << QByteArray("1,Walk-in Customer,Counter 2,,,01-01-2024\r\n")
            << "2 refused 1: Fill all Fields";
        QTest::newRow("filled in")
            << QByteArray("1,Walk-in Customer,At the counter,98450 1,w@example.in,01-01-2024\r\n")
            << "2 changed 1: Contact No., E-mail ID";
        // Key 9 is not stored, so nothing is spared: the empty boxes refuse it.
        QTest::newRow("a new record so")
            << QByteArray("9,Walk-in Customer,At the counter,,,01-01-2024\r\n")
            << "2 refused 9: Fill all Fields";
        QTest::newRow("as stored twice")
            << WalkIn + WalkIn
            << "2 unchanged 1:  | 3 refused 1: Customer ID 1 is on line 2 already.";
        QTest::newRow("as stored, then filled in")
            << WalkIn + "1,Walk-in Customer,At the counter,98450 1,w@example.in,01-01-2024\r\n"
            << "2 unchanged 1:  | 3 refused 1: Customer ID 1 is on line 2 already.";
        QTest::newRow("filled in, then as stored")
            << "1,Walk-in Customer,At the counter,98450 1,w@example.in,01-01-2024\r\n" + WalkIn
            << "2 changed 1: Contact No., E-mail ID | 3 refused 1: Customer ID 1 is on line 2 "
               "already.";
        QTest::newRow("refused, then filled in")
            << QByteArray("1,Walk-in Customer,Counter 2,,,01-01-2024\r\n"
                          "1,Walk-in Customer,At the counter,98450 1,w@example.in,01-01-2024\r\n")
            << "2 refused 1: Fill all Fields | 3 changed 1: Contact No., E-mail ID";
        QTest::newRow("a name too long as stored")
            << customerLine({"3", LongName, "Road 3", "98450 3", "c3@example.in", "01-01-2025"})
            << "2 unchanged 3: ";
        // Shorter, yet refused: Name is not in CustomerChanges, so any difference from the stored
        // name is a refusal.
        QTest::newRow("a name too long, shortened")
            << customerLine({"3", "Name 3", "Road 3", "98450 3", "c3@example.in", "01-01-2025"})
            << "2 refused 3: Customer ID 3 is on record; Name cannot be changed.";
    }
    void linesAsStoredAndTheRules() {
        QFETCH(QByteArray, rows);
        QFETCH(QString, expected);
        OddRows shop;
        const auto plan =
            TableCsv::plan(*shop.db, TableDef::cust(), CustomerHeader + rows, CustomerChanges);
        QCOMPARE(plan.error, QString());
        QCOMPARE(outcomes(plan), expected);
    }

    // Errors are compared by prefix, and no line is planned when the whole file is rejected.
    void filesThatCannotBeImported_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "The file is empty.";
        QTest::newRow("another table's header")
            << QByteArray("Customer ID,Name\r\n") << "The first line must name the columns";
        QTest::newRow("malformed")
            << QByteArray(Header + "7,\"Orchid,\r\n") << "Line 2: a quoted field does not end.";
    }
    void filesThatCannotBeImported() {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        Plants p;
        const auto plan = TableCsv::plan(*p.db, TableDef::plant(), file, PlantChanges);
        QVERIFY2(plan.error.startsWith(error), qPrintable(plan.error));
        QVERIFY(plan.lines.isEmpty());
    }

    // Edited in a spreadsheet and brought back: the accepted lines go in,
    // the refused ones do not, in one transaction.
    void roundTrip() {
        Plants p;
        QString text = p.exported();
        // Only plant 4's age and price change; plant 9's line stays as exported.
        text.replace("Shrub,1 year,12.5,", "Shrub,2 years,13.75,");
        // The quoted name contains a comma that must stay inside one field.
        text += "11,\"Money Plant, golden\",Epipremnum aureum,Climber,6 months,99,\r\n";
        // "abc" is not a price, so key 12 is refused and must not be stored.
        text += "12,Bad,Bad,Bad,Bad,abc,\r\n";
        const auto plan = TableCsv::plan(*p.db, TableDef::plant(), text.toUtf8(), PlantChanges);
        QCOMPARE(plan.count(Outcome::Changed), 1);
        QCOMPARE(plan.count(Outcome::Unchanged), 1);
        QCOMPARE(plan.count(Outcome::Added), 1);
        QCOMPARE(plan.count(Outcome::Refused), 1);
        TableCsv::apply(*p.db, TableDef::plant(), plan, PlantChanges);
        RecordStore store(*p.db, TableDef::plant());
        QCOMPARE(store.find(4)->mid(4, 2), (QStringList{"2 years", "13.75"}));
        QCOMPARE(store.find(11)->at(1), QStringLiteral("Money Plant, golden"));
        QVERIFY(!store.find(12));
        // Plant 9 was unchanged, and its picture survives the apply.
        QCOMPARE(store.find(9)->at(6), QStringLiteral("a.png"));
    }

    // More lines than one read of stored rows takes, keys spread over the
    // whole range and out of order: each line is told apart as if looked up
    // alone, and the import stores exactly the accepted ones.
    void manyLinesAreCheckedAndStored() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        QList<int> onRecord;
        {
            Transaction tx(*shop.db);
            // The step of 97 gives 676 keys from -32768 to 32707, spread across the whole 16-bit
            // range.
            for (int id = -32768; id <= 32767; id += 97) {
                store.insert(customer(id));
                onRecord << id;
            }
            tx.commit();
        }
        QByteArray file = CustomerHeader;
        QMap<int, QString> expected; // key -> outcome
        // Backwards, so the file's order is not the key order.
        for (qsizetype i = onRecord.size() - 1; i >= 0; --i) {
            const int id = onRecord[i];
            QStringList row = customer(id);
            // i % 3 cycles the outcome: a new address is a change, an untouched row is unchanged,
            // a new name is refused.
            if (i % 3 == 0) {
                row[2] += " (new)";
                expected[id] = "changed";
            } else if (i % 3 == 1) {
                expected[id] = "unchanged";
            } else {
                row[1] += " (renamed)";
                expected[id] = "refused";
            }
            file += customerLine(row);
            // It always holds here, since the largest key is 32707; id + 1 is never stored because
            // keys are 97 apart, so each of these lines is added.
            if (id + 1 <= 32767) {
                file += customerLine(customer(id + 1));
                expected[id + 1] = "added";
            }
        }
        const auto plan = TableCsv::plan(*shop.db, TableDef::cust(), file, CustomerChanges);
        QCOMPARE(plan.error, QString());
        // 676 stored lines plus 676 added ones give 1352, more than one read of stored rows.
        QVERIFY(plan.lines.size() > 1000);
        static const char* const names[] = {"added", "changed", "unchanged", "refused"};
        for (const auto& l : plan.lines)
            QCOMPARE(QLatin1String(names[int(l.outcome)]), expected.value(plan.key(l).toInt()));
        TableCsv::apply(*shop.db, TableDef::cust(), plan, CustomerChanges);
        // Only added lines create rows; changed ones update rows in place.
        QCOMPARE(shop.count("cust"), onRecord.size() + plan.count(Outcome::Added));
        for (const auto& l : plan.lines) {
            const int key = plan.key(l).toInt();
            const auto row = store.find(key);
            QVERIFY(row);
            if (l.outcome == Outcome::Refused)
                QCOMPARE(*row, customer(key));
            else
                QCOMPARE(*row, plan.values(l));
        }
    }

    // A changed line knows its row as stored and the columns it changes.
    void changedLinesSayWhatChanges() {
        Plants p;
        const auto plan = TableCsv::plan(
            *p.db, TableDef::plant(),
            Header + "4,Hibiscus,Hibiscus rosa-sinensis,Shrub,2 years,14.00,\r\n", PlantChanges);
        QCOMPARE(plan.count(Outcome::Changed), 1);
        const auto& l = plan.lines.front();
        // Age and price both differ, so the changed columns are 4 and 5 in column order.
        QCOMPARE(l.changedColumns(), (QList<int>{4, 5}));
        QCOMPARE((QStringList{plan.stored(l, 4), plan.stored(l, 5)}),
                 (QStringList{"1 year", "12.5"}));
        // values gives the file's text "14.00" unnormalised, while stored gives "12.5" from the
        // database.
        QCOMPARE(plan.values(l).mid(4, 2), (QStringList{"2 years", "14.00"}));
    }

    // A plan keeps no texts of a line but reads them again from the file:
    // quoted, guarded and broken over lines there, and after a byte order
    // mark, they come back as written, and go in so.
    void plannedTextsAreTheFilesTexts() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        store.insert(customer(5));
        QStringList changed = customer(5);
        // Commas, quotes and a CRLF inside a value force Csv::document to quote it and split the
        // record over file lines.
        changed[2] = "-2 Cross, \"B\" Block\r\nJayanagar";
        changed[4] = "=HYPERLINK(\"x\",\"y\")";
        QStringList added = customer(6);
        added[1] = "'=1+2";
        added[2] = "@home, \n";
        // The three leading bytes are the UTF-8 byte order mark; plan must skip them before the
        // header.
        const QByteArray file =
            "\xEF\xBB\xBF" + Csv::document(TableCsv::header(TableDef::cust()), {changed, added});
        const auto plan = TableCsv::plan(*shop.db, TableDef::cust(), file, CustomerChanges);
        QCOMPARE(plan.error, QString());
        QCOMPARE(plan.lines.size(), 2);
        const auto& first = plan.lines[0];
        QCOMPARE(first.outcome, Outcome::Changed);
        // Every text, including the ones starting with "=", "'" or "@", must return exactly as
        // written.
        QCOMPARE(plan.values(first), changed);
        QCOMPARE((QStringList{plan.stored(first, 2), plan.stored(first, 4)}),
                 (QStringList{customer(5)[2], customer(5)[4]}));
        QCOMPARE(plan.lines[1].outcome, Outcome::Added);
        QCOMPARE(plan.values(plan.lines[1]), added);
        TableCsv::apply(*shop.db, TableDef::cust(), plan, CustomerChanges);
        QCOMPARE(*store.find(5), changed);
        QCOMPARE(*store.find(6), added);
    }

    // The names and numbers a customer is found by follow what an import changes.
    void findKeysFollowAnImport_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("findsIt");
        QTest::addColumn<QString>("findsItNoMore");
        // Each row gives a column to replace, the new value, a text that must find customer 5
        // afterwards, and a text that must not. A new contact number is found typed without its
        // space, while the old number no longer finds the customer.
        QTest::newRow("contact number") << 3 << "70221 55555"
                                        << "7022155555"
                                        << "98450 5";
        // A new address does not become a way to find the customer: the old contact number still
        // finds 5, and "Lake View" finds nothing.
        QTest::newRow("address: keys stay") << 2 << "Lake View"
                                            << "98450 5"
                                            << "Lake View";
        QTest::newRow("e-mail: keys stay") << 4 << "n@example.in"
                                           << "Name 5"
                                           << "n example";
    }
    void findKeysFollowAnImport() {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, findsIt);
        QFETCH(QString, findsItNoMore);
        TempShop shop;
        RecordStore(*shop.db, TableDef::cust()).insert(customer(5));
        QStringList row = customer(5);
        row[column] = value;
        // Customer 6 is added on the same import, so searching by its name checks that added rows
        // are findable too.
        const QByteArray file = CustomerHeader + customerLine(row) + customerLine(customer(6));
        const auto plan = TableCsv::plan(*shop.db, TableDef::cust(), file, CustomerChanges);
        QCOMPARE(plan.count(Outcome::Changed), 1);
        TableCsv::apply(*shop.db, TableDef::cust(), plan, CustomerChanges);
        QCOMPARE(foundIds(*shop.db, findsIt), QStringList{"5"});
        QCOMPARE(foundIds(*shop.db, findsItNoMore), QStringList{});
        QCOMPARE(foundIds(*shop.db, "Name 6"), QStringList{"6"});
    }

    // Between the check and the import another till adds a key, or changes
    // a column the file leaves as it was.
    void anotherTillMeanwhile() {
        Plants p;
        const auto plan = TableCsv::plan(
            *p.db, TableDef::plant(),
            Header + "4,Hibiscus,Hibiscus rosa-sinensis,Shrub,1 year,20,\r\n", PlantChanges);
        QCOMPARE(plan.count(Outcome::Changed), 1);
        // The other till's new age stays: the file changes only the price.
        p.db->run("UPDATE plant SET page = '3 years' WHERE pid = 4");
        TableCsv::apply(*p.db, TableDef::plant(), plan, PlantChanges);
        RecordStore store(*p.db, TableDef::plant());
        // Apply wrote only the changed price, so the other till's age stays.
        QCOMPARE(store.find(4)->mid(4, 2), (QStringList{"3 years", "20"}));

        const auto adding = TableCsv::plan(
            *p.db, TableDef::plant(), Header + "7,Orchid,P,Herb,1,999,\r\n8,Fern,F,Herb,1,5,\r\n",
            PlantChanges);
        QCOMPARE(adding.count(Outcome::Added), 2);
        store.insert({"8", "Fern", "Nephrolepis", "Herb", "1", "6", ""});
        try {
            TableCsv::apply(*p.db, TableDef::plant(), adding, PlantChanges);
            QFAIL("imported over a plant added meanwhile");
        } catch (const DbError& e) {
            // The conflict surfaces as DbError of kind Conflict.
            QCOMPARE(e.kind(), DbError::Kind::Conflict);
        }
        // Plant 7 was planned without trouble, yet it is absent: the failed apply wrote nothing.
        QVERIFY(!store.find(7));
        // The Fern stored meanwhile keeps its price of 6 rather than the file's 5.
        QCOMPARE(store.find(8)->at(5), QStringLiteral("6"));
    }

    // A row deleted between the preview and the import: nothing goes in.
    void importIsAllOrNothing() {
        Plants p;
        const auto plan = TableCsv::plan(
            *p.db, TableDef::plant(),
            Header +
                "7,Orchid,P,Herb,1,999,\r\n4,Hibiscus,Hibiscus rosa-sinensis,Shrub,1 year,20,\r\n",
            PlantChanges);
        QCOMPARE(plan.count(Outcome::Added), 1);
        QCOMPARE(plan.count(Outcome::Changed), 1);
        // Row 4 vanishes after plan, so its changed line no longer has a row to update.
        p.db->run("DELETE FROM plant WHERE pid = 4");
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 TableCsv::apply(*p.db, TableDef::plant(), plan, PlantChanges));
        QCOMPARE(p.count("plant"), 1);
    }
};

// QTEST_MAIN builds the test runner's main, and the moc include supplies the Q_OBJECT code for
// this class.
QTEST_MAIN(TestTableCsv)
#include "tst_tablecsv.moc"
