#include "TestSupport.h"
#include "data/RecordStore.h"
#include "data/TableCsv.h"

#include <QFile>
#include <QTest>

using Outcome = TableCsv::Line::Outcome;

namespace {

// The plant window changes a plant's age and price only.
const QList<int> PlantChanges{4, 5};

struct Plants : TempShop {
    Plants() {
        RecordStore store(*db, TableDef::plant());
        store.insert({"4", "Hibiscus", "Hibiscus rosa-sinensis", "Shrub", "1 year", "12.5", ""});
        store.insert({"9", "Areca Palm", "Dypsis lutescens", "Palm", "2 years", "450", "a.png"});
    }
    QString exported() {
        const QString file = dir.filePath("plants.csv");
        TableCsv::exportTable(*db, TableDef::plant(), file);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

QString outcomes(const TableCsv::Plan& plan) {
    QStringList out;
    for (const auto& l : plan.lines) {
        static const char* const names[] = {"added", "changed", "unchanged", "refused"};
        out << QStringLiteral("%1 %2 %3: %4")
                   .arg(l.line)
                   .arg(QLatin1String(names[int(l.outcome)]), l.key, l.reason);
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

    void exportHasAHeaderAndEveryRowInKeyOrder() {
        Plants p;
        QCOMPARE(p.exported(), QString::fromUtf8(Header) +
                                   "4,Hibiscus,Hibiscus rosa-sinensis,Shrub,1 year,12.5,\r\n"
                                   "9,Areca Palm,Dypsis lutescens,Palm,2 years,450,a.png\r\n");
    }

    // More rows than one batch of the export reads.
    void exportReadsLargeTablesInBatches() {
        TempShop shop;
        RecordStore store(*shop.db, TableDef::cust());
        Transaction tx(*shop.db);
        for (int id = -5000; id < 5000; ++id)
            store.insert({QString::number(id), "N", "A", "C", "M", "01-01-2025"});
        tx.commit();
        const QString path = shop.dir.filePath("c.csv");
        QCOMPARE(TableCsv::exportTable(*shop.db, TableDef::cust(), path), 10000);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 10002); // header, rows, and the empty text after the last break
        QVERIFY(lines[1].startsWith("-5000,"));
        QVERIFY(lines[10000].startsWith("4999,"));
    }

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
    }
    void linesAreCheckedAsTheWindowChecksThem() {
        QFETCH(QByteArray, rows);
        QFETCH(QString, expected);
        Plants p;
        const auto plan = TableCsv::plan(*p.db, TableDef::plant(), Header + rows, PlantChanges);
        QCOMPARE(plan.error, QString());
        QCOMPARE(outcomes(plan), expected);
    }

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
        text.replace("Shrub,1 year,12.5,", "Shrub,2 years,13.75,");
        text += "11,\"Money Plant, golden\",Epipremnum aureum,Climber,6 months,99,\r\n";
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
        QCOMPARE(store.find(9)->at(6), QStringLiteral("a.png"));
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
        p.db->run("DELETE FROM plant WHERE pid = 4");
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 TableCsv::apply(*p.db, TableDef::plant(), plan, PlantChanges));
        QCOMPARE(p.count("plant"), 1);
    }
};

QTEST_MAIN(TestTableCsv)
#include "tst_tablecsv.moc"
