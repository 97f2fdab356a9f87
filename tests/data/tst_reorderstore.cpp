#include "TestSupport.h"
#include "data/BillStore.h"
#include "data/ReorderStore.h"

#include <QMap>
#include <QTest>

using Levels = QList<std::pair<int, int>>; // plant id, level

namespace {

const QDate Monday(2025, 7, 7);

// Plants around the usual level of 6: several lots each, a lot driven below
// zero, a plant without lots, a plant with a negative id, a plant sold on two
// days and one whose last bill has a date in another form, and a removed
// plant whose lots and level are still there.
struct Nursery : TempShop {
    Nursery() {
        for (auto [pid, name] : {std::tuple{1, "Rose"},
                                 {2, "Fern"},
                                 {3, "Cactus"},
                                 {4, "Palm"},
                                 {5, "Orchid"},
                                 {6, "Tulsī"},
                                 {-7, "Moss"},
                                 {9, "Bamboo"}})
            db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                    "(?, ?, '', '', '', 100, '')",
                    {pid, name});
        const QList<std::pair<int, int>> lots{{1, 4}, {1, 3}, {2, 6}, {4, 10}, {4, -5}, {5, 2},
                                              {6, 2}, {6, 2}, {6, 2}, {9, 1},  {9, 0}};
        for (int sid = 1; sid <= lots.size(); ++sid)
            db->run("INSERT INTO stock (sid, pid, stype, squantity, sprice, stockdate) VALUES "
                    "(?, ?, '', 100, '', '')",
                    {sid, lots[sid - 1].first});
        sell(Monday, 2);
        sell(Monday.addDays(2), 2);
        sell(Monday, 5);
        sell({}, 5, "July 9th");
        sell(Monday, 9);
        // The lots as the owner finds them after those sales.
        for (int sid = 1; sid <= lots.size(); ++sid)
            db->run("UPDATE stock SET squantity = ? WHERE sid = ?", {lots[sid - 1].second, sid});
    }
    void sell(const QDate& day, int pid, const QString& dateText = {}) {
        NewBill b;
        b.customerId = 1;
        b.purdate = dateText.isEmpty() ? day.toString("dd-MM-yyyy") : dateText;
        b.lines = {BillLine{pid, QStringLiteral("p"), Money::fromCents(100), 1}};
        BillStore(*db).commit(b);
    }
};

QString listed(const ReorderList& lines) {
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ReorderLine l = lines.at(i);
        out << QStringLiteral("%1 %2 %3/%4 %5")
                   .arg(l.plantId)
                   .arg(l.name)
                   .arg(l.stock)
                   .arg(l.level)
                   .arg(l.lastSale.isEmpty() ? QStringLiteral("-") : l.lastSale);
    }
    return out.join(", ");
}

} // namespace

class TestReorderStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    // Levels as "pid:level" pairs set before the list is read.
    void plantsAtOrBelowTheirLevel_data() {
        QTest::addColumn<Levels>("levels");
        QTest::addColumn<QString>("expected");
        QTest::newRow("usual level everywhere")
            << Levels{}
            << "-7 Moss 0/6 -, 2 Fern 6/6 09-07-2025, 3 Cactus 0/6 -, "
               "5 Orchid 2/6 July 9th, 6 Tulsī 6/6 -";
        QTest::newRow("raised and lowered")
            << Levels{{1, 7}, {2, 5}, {4, 10}, {6, 100}}
            << "-7 Moss 0/6 -, 1 Rose 7/7 -, 3 Cactus 0/6 -, 4 Palm 10/10 -, "
               "5 Orchid 2/6 July 9th, 6 Tulsī 6/100 -";
        QTest::newRow("zero: only when none is left")
            << Levels{{3, 0}, {5, 0}, {-7, 0}, {2, 0}}
            << "-7 Moss 0/0 -, 3 Cactus 0/0 -, 6 Tulsī 6/6 -";
        QTest::newRow("set twice") << Levels{{2, 0}, {2, 32767}, {5, 1}}
                                   << "-7 Moss 0/6 -, 2 Fern 6/32767 09-07-2025, "
                                      "3 Cactus 0/6 -, 6 Tulsī 6/6 -";
    }
    void plantsAtOrBelowTheirLevel() {
        QFETCH(Levels, levels);
        QFETCH(QString, expected);
        Nursery n;
        ReorderStore store(*n.db);
        for (auto [pid, level] : levels)
            store.setLevel(pid, level);
        // The removed plant is no longer listed; its lots count for no other plant.
        n.db->run("DELETE FROM plant WHERE pid = 9");
        QCOMPARE(listed(store.plantsToReorder()), expected);
        QMap<int, int> last; // the level set last for each plant
        for (auto [pid, level] : levels)
            last.insert(pid, level);
        for (auto it = last.cbegin(); it != last.cend(); ++it)
            QCOMPARE(store.levelOf(it.key()), std::optional<int>(it.value()));
    }

    void levelOfPlant() {
        Nursery n;
        ReorderStore store(*n.db);
        QCOMPARE(store.levelOf(4), std::optional<int>(ReorderStore::DefaultLevel));
        QCOMPARE(store.levelOf(8), std::nullopt);
        store.setLevel(9, 3);
        n.db->run("DELETE FROM plant WHERE pid = 9");
        QCOMPARE(store.levelOf(9), std::nullopt);
        // Its level stays with the id, as its lots and bill lines do.
        n.db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                  "(9, 'Bamboo', '', '', '', 100, '')");
        QCOMPARE(store.levelOf(9), std::optional<int>(3));
    }

    void levelsRefused_data() {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("level");
        QTest::newRow("below zero") << 2 << -1;
        QTest::newRow("past the largest") << 2 << 32768;
        QTest::newRow("plant never recorded") << 8 << 10;
        QTest::newRow("plant removed") << 9 << 10;
    }
    void levelsRefused() {
        QFETCH(int, pid);
        QFETCH(int, level);
        Nursery n;
        ReorderStore store(*n.db);
        store.setLevel(2, 4);
        n.db->run("DELETE FROM plant WHERE pid = 9");
        try {
            store.setLevel(pid, level);
            QFAIL("the level was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Invalid);
        }
        QCOMPARE(n.count("reorderlevel"), 1);
        QCOMPARE(store.levelOf(2), std::optional<int>(4));
    }

    // The table refuses what the store would, whoever writes to it.
    void tableRefusesBadLevels() {
        Nursery n;
        for (const char* level : {"-1", "40000", "NULL"})
            QVERIFY_THROWS_EXCEPTION(
                DbError,
                n.db->run(QStringLiteral("INSERT INTO reorderlevel (pid, level) VALUES (2, %1)")
                              .arg(QLatin1String(level))));
        QCOMPARE(n.count("reorderlevel"), 0);
    }
};

QTEST_MAIN(TestReorderStore)
#include "tst_reorderstore.moc"
