/*
 * Checks the find index, which turns typed text into ranked record matches: how text is folded
 * into words, how a prefix gets its upper bound, how matches are ordered and capped, and how keys
 * stay in step with their rows. Rows go in through RecordStore, and a FindIndex over the same
 * database then answers find calls that take a kind of record, the typed text and the most rows
 * wanted. Each test runs once for every row that initTestCase_data adds, and init runs before each
 * of them.
 */
#include "TestSupport.h"
#include "data/FindIndex.h"
#include "data/RecordStore.h"

#include <QTest>

namespace {

using Of = FindIndex::Of;

// Keeps only the ids, in the order found, so a test compares the ranking as well as which records
// matched.
QList<int> ids(const QList<FindIndex::Found>& found) {
    QList<int> out;
    for (const auto& f : found)
        out << f.id;
    return out;
}

// Customer rows are id, name, address, contact, mail and a date. A failing QVERIFY returns from
// this helper only, but the test is still marked failed.
void addCustomer(RecordStore& store, int id, const QString& name, const QString& contact = {}) {
    QVERIFY(store.insert({QString::number(id), name, "addr", contact, "m@example.com", "d"}));
}

// Plant rows carry a common name, a scientific name and a type, and plantsAndLotsByAnyName finds a
// plant by each of them.
void addPlant(RecordStore& store, int id, const QString& name, const QString& scientific,
              const QString& type) {
    QVERIFY(store.insert({QString::number(id), name, scientific, type, "1", "10", ""}));
}

} // namespace

class TestFindIndex : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    // Folding lowercases, drops accents and splits ligatures. It turns every run of punctuation or
    // blanks into one space and trims the ends. Letters of other scripts are lowered and kept.
    void folding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("case and blanks") << "  Priya   SHARMA "
                                         << "priya sharma";
        QTest::newRow("accents") << QString::fromUtf8("Émile Ångström") << "emile angstrom";
        QTest::newRow("punctuation parts words") << "O'Neil-Kapoor, Jr."
                                                 << "o neil kapoor jr";
        QTest::newRow("ligature") << QString::fromUtf8("\uFB01cus") << "ficus";
        QTest::newRow("digits") << "+91 98450-12345"
                                << "91 98450 12345";
        QTest::newRow("other scripts keep their letters")
            << QString::fromUtf8("Ρόδο 玫瑰") << QString::fromUtf8("ροδο 玫瑰");
        // Text with no letters or digits folds to an empty string.
        QTest::newRow("nothing to find") << " - . "
                                         << "";
    }
    void folding() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(FindIndex::fold(text), folded);
    }

    // The expected value sorts above every string that starts with the prefix, as "prj" does for
    // "pri". Raising a last unit of 0xD7FF skips the surrogate range to 0xE000. A last code point
    // that cannot rise is dropped and the one before it rises, so "a" followed by U+10FFFF gives
    // "b".
    void pastPrefix_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("past");
        QTest::newRow("last letter up") << "pri"
                                        << "prj";
        QTest::newRow("before the surrogates") << QString(QChar(0xD7FF)) << QString(QChar(0xE000));
        QTest::newRow("past the last code point")
            << QString("a") + QString::fromUcs4(U"\U0010FFFF", 1) << "b";
    }
    void pastPrefix() {
        QFETCH(QString, prefix);
        QFETCH(QString, past);
        QCOMPARE(FindIndex::pastPrefix(prefix), past);
    }

    // Names that start with the typed words come first, then names with a
    // later word that starts so; a contact number is found by its digits.
    void customersByWordStart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("found");
        // "pri tam" sorts before "pritam singh".
        QTest::newRow("name starts first") << "pri" << QList<int>{5, 4, 1, 2};
        // The typed text is folded too, so "EMI" meets the folded "emile".
        QTest::newRow("case and accents") << "EMI" << QList<int>{3};
        QTest::newRow("a later word") << "zol" << QList<int>{3};
        // Every typed word must start some word of the name. "priya" and "sh" both hold for
        // customer 1, but "sh" starts no word of customer 2's name.
        QTest::newRow("two words") << "Priya sh" << QList<int>{1};
        QTest::newRow("not inside a word") << "iya" << QList<int>{};
        QTest::newRow("contact number") << "98450" << QList<int>{1};
        // The contact "98450 12345" is found as though its blank were not there, so "9845012" is a
        // prefix of it.
        QTest::newRow("contact number without its blank") << "9845012" << QList<int>{1};
        // Folded, customer 5 reads "pri tam", which does not start with "prit", so only Pritam
        // Singh matches.
        QTest::newRow("blanks are no word") << "prit" << QList<int>{4};
        QTest::newRow("nothing typed") << " " << QList<int>{};
    }
    void customersByWordStart() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, found);
        TempShop shop;
        RecordStore cust(*shop.db, TableDef::cust());
        addCustomer(cust, 1, "Priya Sharma", "98450 12345");
        addCustomer(cust, 2, "Amit Priyadarshi");
        addCustomer(cust, 3, QString::fromUtf8("Émile Zola"));
        addCustomer(cust, 4, "Pritam Singh");
        addCustomer(cust, 5, "Pri Tam");
        FindIndex index(*shop.db);
        // A fresh TempShop for each data row keeps the cases apart. 12 is the most results wanted,
        // more than the five customers.
        QCOMPARE(ids(index.find(Of::Customers, typed, 12)), found);
    }

    // All thirty customers match "ro". The two-digit padding makes name order follow the number,
    // so the first twelve by name are Rose 01 to Rose 12.
    void atMostAsMany() {
        TempShop shop;
        RecordStore cust(*shop.db, TableDef::cust());
        for (int id = 1; id <= 30; ++id)
            addCustomer(cust, id, QStringLiteral("Rose %1").arg(id, 2, 10, QLatin1Char('0')));
        FindIndex index(*shop.db);
        const auto found = index.find(Of::Customers, "ro", 12);
        QCOMPARE(found.size(), 12);
        QCOMPARE(found.first().name, QStringLiteral("Rose 01"));
        QCOMPARE(found.last().name, QStringLiteral("Rose 12"));
    }

    // The keys follow every change of the row, through every way a store writes.
    void keysFollowTheRow() {
        TempShop shop;
        // otherTill is a second connection to the same shop file, used below to change the row
        // behind cust's back.
        Database otherTill(shop.path);
        RecordStore cust(*shop.db, TableDef::cust());
        FindIndex index(*shop.db);
        addCustomer(cust, 7, "Asha Rao");
        // update takes the row id, the column indexes to write and a row holding their new values;
        // here only column 1, the name, is written.
        QVERIFY(cust.update(7, {1}, {"", "Bina Rao"}));
        QCOMPARE(ids(index.find(Of::Customers, "asha", 12)), QList<int>{});
        QCOMPARE(ids(index.find(Of::Customers, "bina", 12)), QList<int>{7});

        // shown stands for the row as a screen read it; updateIfUnchanged writes typed only while
        // the stored row still equals it.
        auto shown = *cust.find(7);
        auto typed = shown;
        typed[1] = "Chitra Rao";
        QCOMPARE(cust.updateIfUnchanged(7, {1}, typed, shown).outcome,
                 RecordStore::Guarded::Outcome::Done);
        QCOMPARE(ids(index.find(Of::Customers, "bina", 12)), QList<int>{});
        QCOMPARE(ids(index.find(Of::Customers, "rao", 12)), QList<int>{7});

        // A guarded change refused because the row changed meanwhile leaves the keys.
        RecordStore theirs(otherTill, TableDef::cust());
        // Changes only the address, from the other connection, so the row no longer equals what
        // cust last read.
        QVERIFY(theirs.update(7, {2}, {"", "", "elsewhere"}));
        typed[1] = "Devi Rao";
        // Passing the current row as the shown one lets the guarded write through.
        QCOMPARE(cust.updateIfUnchanged(7, {1}, typed, *cust.find(7)).outcome,
                 RecordStore::Guarded::Outcome::Done);
        QCOMPARE(ids(index.find(Of::Customers, "devi", 12)), QList<int>{7});
        // shown still holds the name "Chitra Rao" and the old address, so the guard refuses and
        // the keys for "Devi Rao" stay.
        QCOMPARE(cust.updateIfUnchanged(7, {1}, shown, shown).outcome,
                 RecordStore::Guarded::Outcome::Changed);
        QCOMPARE(ids(index.find(Of::Customers, "devi", 12)), QList<int>{7});

        QCOMPARE(cust.removeIfUnchanged(7, *cust.find(7)).outcome,
                 RecordStore::Guarded::Outcome::Done);
        QCOMPARE(ids(index.find(Of::Customers, "rao", 12)), QList<int>{});
        // Customer 7 was the only row, so an empty findkey table means all its keys went with it.
        QCOMPARE(shop.count("findkey"), 0);
    }

    // A row and its keys are stored together: a transaction rolled back
    // leaves neither, a row refused leaves no keys.
    void keysGoWithTheirRow() {
        TempShop shop;
        RecordStore cust(*shop.db, TableDef::cust());
        {
            Transaction tx(*shop.db);
            addCustomer(cust, 1, "Farah Khan");
        }
        QCOMPARE(shop.count("cust"), 0);
        QCOMPARE(shop.count("findkey"), 0);
        addCustomer(cust, 1, "Farah Khan");
        const int keys = shop.count("findkey");
        // Id 1 is taken, so insert returns false rather than throwing, and no key for "gita" is
        // written.
        QVERIFY(!cust.insert({"1", "Gita Khan", "a", "c", "m", "d"}));
        QCOMPARE(shop.count("findkey"), keys);
        QCOMPARE(ids(FindIndex(*shop.db).find(Of::Customers, "gita", 12)), QList<int>{});
        // A key the engine refuses rolls the row back with it.
        TestEngine::refuseInserts(*shop.db, "findkey", "no room");
        // With findkey inserts refused, the customer insert throws DbError, and exists then shows
        // row 2 was not kept either.
        QVERIFY_THROWS_EXCEPTION(DbError, cust.insert({"2", "Hema", "a", "c", "m", "d"}));
        TestEngine::allowInserts(*shop.db, "findkey");
        QVERIFY(!cust.exists(2));
    }

    void plantsAndLotsByAnyName() {
        TempShop shop;
        RecordStore plant(*shop.db, TableDef::plant());
        RecordStore stock(*shop.db, TableDef::stock());
        addPlant(plant, 1, "Ficus Bonsai", "Ficus microcarpa", "Bonsai");
        addPlant(plant, 2, "Jade Plant", "Crassula ovata", "Succulent");
        // Lots 10 and 12 belong to plant 1 with quantities 4 and 30; lot 11 belongs to plant 2.
        for (const auto& [sid, pid, qty] : {std::tuple{10, 1, 4}, {11, 2, 9}, {12, 1, 30}})
            QVERIFY(stock.insert({QString::number(sid), QString::number(pid), "Pot",
                                  QString::number(qty), "5", "d"}));
        FindIndex index(*shop.db);
        QCOMPARE(ids(index.find(Of::Plants, "bons", 12)), QList<int>{1});
        QCOMPARE(ids(index.find(Of::Plants, "crass", 12)), QList<int>{2});
        QCOMPARE(ids(index.find(Of::Plants, "succ", 12)), QList<int>{2});
        // A lot is found by its plant's name and comes back named after the plant, with its
        // quantity as the detail, so lot 10 reads "4 left".
        const auto lots = index.find(Of::Lots, "ficus", 12);
        QCOMPARE(ids(lots), (QList<int>{10, 12}));
        QCOMPARE(lots.first().name, QStringLiteral("Ficus Bonsai"));
        QCOMPARE(lots.first().detail, QStringLiteral("4 left"));
        // A lot follows its plant's new name.
        QVERIFY(plant.update(1, {1}, {"", "Weeping Fig"}));
        QCOMPARE(ids(index.find(Of::Lots, "weep", 12)), (QList<int>{10, 12}));
        // The same text finds nothing among employees, because each kind is searched on its own.
        QCOMPARE(ids(index.find(Of::Employees, "weep", 12)), QList<int>{});
    }

    // A shop made by an earlier version gets the keys of the records it holds.
    void olderShopGetsItsKeys() {
        // Builds a shop at schema version 5 and writes its rows with raw SQL rather than through
        // RecordStore. Both rows must be findable once Schema::ensure has run on the reopened
        // file.
        EmptyShop shop;
        {
            Database db(shop.path);
            for (const QString& sql : Schema::steps(0, 5, db.engine()))
                db.run(sql);
            TestEngine::setVersion(db, 5);
            db.run("INSERT INTO cust VALUES (3, 'Zoë Fernandes', 'a', '555 0101', 'm', 'd')");
            db.run("INSERT INTO emp VALUES (4, 'Ravi Kumar', 'p', 'c', 'd', 'a', 'g', 'b', 'j')");
        }
        Database db(shop.path);
        Schema::ensure(db);
        FindIndex index(db);
        QCOMPARE(ids(index.find(Of::Customers, "zoe", 12)), QList<int>{3});
        // The contact "555 0101" is found by its digits typed without the blank, and "zoe" meets
        // the folded "Zoë".
        QCOMPARE(ids(index.find(Of::Customers, "5550101", 12)), QList<int>{3});
        QCOMPARE(ids(index.find(Of::Employees, "kum", 12)), QList<int>{4});
    }
};

QTEST_GUILESS_MAIN(TestFindIndex)
#include "tst_findindex.moc"
