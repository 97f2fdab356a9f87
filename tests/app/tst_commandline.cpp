/*
 * Tests CommandLine::parse, which turns the argument list into a Request whose kind is Till, Run,
 * Print or Refused. Also tests the walk-in customer command and what the built program prints. The
 * tests add the program path as the first argument, because parse receives it there. A Run request
 * carries a non-null task pointer, and each task option has its own task. Print and Refused
 * requests carry their message in text. The last test runs the real program in an empty home with
 * no display, and checks the exit code, which stream it wrote to, and that no settings or data
 * folder appeared.
 */
#include "app/CommandLine.h"
#include "app/WalkInCommand.h"
#include "data/Database.h"
#include "data/RecordStore.h"
#include "data/Schema.h"
#include "data/ShopSettings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using CommandLine::Request;
using Kind = Request::Kind;

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // The --version rows in printed expect this version string in the output.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7")); }

    // The walk-in customer is set only to a customer on record; 0 clears it;
    // a refusal leaves the setting as it was.
    void walkInCustomerCommand_data() {
        // Each row gives the text passed to walkInCommand, the exit code expected, and the setting
        // read back afterwards.
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("after"); // the setting afterwards; 0: none
        QTest::newRow("a customer") << "7" << 0 << 7;
        // Blanks around the number are accepted and trimmed away.
        QTest::newRow("blanks around it") << " 7 " << 0 << 7;
        QTest::newRow("cleared") << "0" << 0 << 0;
        // Customer 8 is not on record, so the command exits with 2 and the setting stays at 3, the
        // value stored before the call.
        QTest::newRow("nobody") << "8" << 2 << 3;
        // Text that is not wholly a number, and a number too large for the std::int16_t the
        // setting is read back as, both exit with 1 and leave the setting alone.
        QTest::newRow("not an id") << "7abc" << 1 << 3;
        QTest::newRow("out of range") << "40000" << 1 << 3;
    }
    void walkInCustomerCommand() {
        QFETCH(QString, value);
        QFETCH(int, code);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("shop.db");
        {
            Database db(path);
            Schema::ensure(db);
            RecordStore cust(db, TableDef::cust());
            // Customers 3 and 7 exist, and customer 3 is the walk-in beforehand, which is the
            // value a refusal must leave in place.
            QVERIFY(cust.insert({"3", "Walk-in", "", "", "", ""}));
            QVERIFY(cust.insert({"7", "Counter sale", "", "", "", ""}));
            ShopSettings::setWalkInCustomer(db, 3);
        }
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        QCOMPARE(walkInCommand(value, path, out, err), code);
        // err stays empty on success and holds a message for every failing row.
        QCOMPARE(errText.isEmpty(), code == 0);
        Database db(path);
        const auto now = ShopSettings::walkInCustomer(db);
        // A cleared setting reads back as an empty optional, which value_or turns into the 0 that
        // the table uses for none.
        QCOMPARE(now.value_or(0), after);
    }

    void accepted_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("value");
        // Kinds are carried as plain ints because the row columns are declared as int.
        const int till = int(Kind::Till), run = int(Kind::Run);
        QTest::newRow("nothing") << QStringList{} << till << false << "";
        QTest::newRow("demo") << QStringList{"--demo"} << till << true << "";
        // A long option written with a single dash is accepted, as Qt's own parser allows.
        QTest::newRow("one dash, Qt style") << QStringList{"-demo"} << till << true << "";
        QTest::newRow("restore") << QStringList{"--restore", "/m/shop.db"} << run << false
                                 << "/m/shop.db";
        // The --restore=FILE form keeps a blank inside the value.
        QTest::newRow("restore=") << QStringList{"--restore=a b.db"} << run << false << "a b.db";
        // Whatever follows --restore is taken as its file, even a word that looks like an option.
        QTest::newRow("file named like an option")
            << QStringList{"--restore", "--demo"} << run << false << "--demo";
        QTest::newRow("set password") << QStringList{"--set-password"} << run << false << "";
        QTest::newRow("check") << QStringList{"--check"} << run << false << "";
    }
    void accepted() {
        QFETCH(QStringList, args);
        QFETCH(int, kind);
        QFETCH(bool, demo);
        QFETCH(QString, value);
        const Request r = CommandLine::parse(QStringList{"greenbook"} + args);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.demo, demo);
        QCOMPARE(r.value, value);
        // A task pointer is set exactly when the request's kind is Run.
        QCOMPARE(r.task != nullptr, kind == int(Kind::Run));
    }

    void restoreAndSetPasswordAreDifferentTasks() {
        const Request restore = CommandLine::parse({"greenbook", "--restore", "f"});
        const Request password = CommandLine::parse({"greenbook", "--set-password"});
        // Tasks are compared by pointer, so restore, set-password and check each point to a
        // different task.
        QVERIFY(restore.task != password.task);
        const Request check = CommandLine::parse({"greenbook", "--check"});
        QVERIFY(check.task != restore.task && check.task != password.task);
    }

    // Help and version win over everything else and are only printed.
    void printed_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << QStringList{"--help"} << "--set-password";
        QTest::newRow("-h") << QStringList{"-h"} << "--restore <FILE>";
        // --help wins even after a complete --restore request.
        QTest::newRow("help with a task") << QStringList{"--restore", "f", "--help"} << "--demo";
        QTest::newRow("--version") << QStringList{"--version"} << "greenbook 9.8.7";
        QTest::newRow("-v") << QStringList{"-v"} << "9.8.7";
    }
    void printed() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // A full program path is passed in, so the check below can show that the text does not
        // echo it.
        const Request r = CommandLine::parse(QStringList{"/usr/bin/greenbook"} + args);
        QCOMPARE(r.kind, Kind::Print);
        QVERIFY2(r.text.contains(expected), qPrintable(r.text));
        // Printed text ends with a line end, so the shell prompt starts on a fresh line.
        QVERIFY(r.text.endsWith(u'\n'));
        QVERIFY2(!r.text.contains("/usr/bin"), qPrintable(r.text)); // the manual page's name
    }

    void refused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named"); // the offending word the message must name
        // Each row gives the arguments and the word the refusal message must contain.
        QTest::newRow("unknown") << QStringList{"--bogus"} << "bogus";
        QTest::newRow("old bench switch") << QStringList{"--quit-when-shown"} << "quit-when-shown";
        // Qt's own -platform option is refused like any unknown option, and named without its
        // dash.
        QTest::newRow("Qt's own option") << QStringList{"-platform", "xcb"} << "platform";
        // When --restore lacks its file, the message names the option itself, dashes included.
        QTest::newRow("restore without file") << QStringList{"--restore"} << "--restore";
        QTest::newRow("stray word") << QStringList{"shop.db"} << "shop.db";
        // With two tasks given, the message names the first one.
        QTest::newRow("two tasks")
            << QStringList{"--set-password", "--restore", "f"} << "--set-password";
        QTest::newRow("demo and a task") << QStringList{"--demo", "--restore", "f"} << "--demo";
        // Giving --restore twice is refused, even with different files.
        QTest::newRow("twice") << QStringList{"--restore", "a", "--restore", "b"} << "restore";
        // A plain switch given a value is refused.
        QTest::newRow("switch with a value") << QStringList{"--demo=yes"} << "demo";
    }
    void refused() {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const Request r = CommandLine::parse(QStringList{"greenbook"} + args);
        QCOMPARE(r.kind, Kind::Refused);
        QVERIFY2(r.text.contains(named), qPrintable(r.text));
        // Every refusal points the user to --help, and no task is attached.
        QVERIFY2(r.text.contains("--help"), qPrintable(r.text));
        QVERIFY(r.task == nullptr);
    }

    // The program itself: help, version and refusals open no display, so a
    // platform that cannot start would fail them.
    void programPrintsWithoutADisplay_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("toStdout");
        QTest::newRow("help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("version") << QStringList{"--version"} << 0 << true;
        // A refusal exits with CommandLine::exitRefused and writes only to stderr.
        QTest::newRow("unknown") << QStringList{"--frobnicate"} << CommandLine::exitRefused
                                 << false;
    }
    void programPrintsWithoutADisplay() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(bool, toStdout);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        // Forcing the xcb platform while DISPLAY is removed makes any attempt to start the
        // platform fail the run.
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GREENBOOK_EXE), args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
        const QByteArray out = p.readAllStandardOutput(), err = p.readAllStandardError();
        // The stream that should stay silent must be empty. On failure its bytes become the
        // message.
        QVERIFY2((toStdout ? err : out).isEmpty(), (toStdout ? err : out).constData());
        QVERIFY(!(toStdout ? out : err).isEmpty());
        // Neither a data folder nor a config folder appears under the temporary home.
        QVERIFY2(!QDir(home.path()).exists("data") && !QDir(home.path()).exists("config"),
                 "nothing is written");
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
