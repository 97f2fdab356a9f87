/*
 * Tests the check command twice over: called in the test process, and run as the built program,
 * with its exit code read as a script would read it. In-process calls go through check, which
 * passes checkCommand a path and two text streams that write into one Outcome, so each test
 * compares the return code, stdout text and stderr text together. The codes these tests expect are
 * 0 for a sound shop, 2 when a difference is listed, and 3 when the database cannot be read.
 */
#include "TestSupport.h"
#include "app/CheckCommand.h"
#include "data/RecordStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// What one call of checkCommand returned and printed. code stays 0 until the call's return value
// is stored in it.
struct Outcome {
    int code = 0;
    QString out;
    QString err;
};

// The two QTextStreams write straight into o.out and o.err, so the caller sees everything
// checkCommand printed next to its code.
Outcome check(const QString& path) {
    Outcome o;
    QTextStream out(&o.out), err(&o.err);
    o.code = checkCommand(path, out, err);
    return o;
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT
private slots:
    // Each test runs once for every engine row added here, and init switches to that row's engine
    // before the test begins.
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void aSoundShopPassesAndADifferenceIsListed() {
        TempShop shop;
        // A single stock row, so that check has something to compare against.
        RecordStore(*shop.db, TableDef::stock()).insert({"1", "1", "Pot", "5", "10", "01/07/2025"});
        const Outcome sound = check(shop.path);
        QCOMPARE(sound.code, 0);
        QVERIFY(sound.err.isEmpty());
        // A sound shop exits with 0, prints nothing on err, and says so on out.
        QVERIFY(sound.out.contains(QStringLiteral("sound")));

        // Changing the stored quantity behind the store's back leaves the shop disagreeing with
        // itself.
        shop.db->run(QStringLiteral("UPDATE stock SET squantity = 9"));
        const Outcome found = check(shop.path);
        // A listed difference exits with 2, and the message names the stock ID and the quantity it
        // now holds.
        QCOMPARE(found.code, 2);
        QVERIFY2(found.out.contains(QStringLiteral("Stock ID 1 holds 9")), qPrintable(found.out));
        // Nothing was put right or otherwise written.
        QCOMPARE(shop.db->scalar(QStringLiteral("SELECT squantity FROM stock")).toInt(), 9);
    }

    void aDatabaseThatCannotBeReadIsNotMade() {
        // Limited to the SQLite engine, which is the one where a database is a file that can be
        // absent.
        GB_SQLITE_ONLY("a file that is not there");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.db"));
        const Outcome o = check(path);
        // Code 3 with nothing on out: the error goes to err only, and it names the file.
        QCOMPARE(o.code, 3);
        QVERIFY(o.out.isEmpty());
        QVERIFY(o.err.contains(QStringLiteral("missing.db")));
        // Reading a missing database must not create it as a side effect.
        QVERIFY(!QFileInfo::exists(path));
    }

    // The program itself, as a script would run it: the exit code tells.
    void theProgramChecksTheShopItIsSetTo() {
        // A single engine is enough here, because the child process does not take the test's
        // engine rows.
        GB_SQLITE_ONLY("one run of the program is enough");
        QTemporaryDir home;
        // A fresh HOME and fresh XDG folders leave the program with no settings and no shop.
        // Removing both display variables makes it run without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GREENBOOK_EXE), {QStringLiteral("--check")});
        // Waits up to 30 seconds. A hang fails the test instead of blocking it.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 3); // no shop yet
        QVERIFY(!p.readAllStandardError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
