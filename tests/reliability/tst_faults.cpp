// Each fault of the database file, met at the login, in a record window's Add
// and in the purchase commit: a clear message naming it, nothing half-stored,
// the window still usable, and the next attempt after the fault succeeds.

#include "ReliabilityKit.h"
#include "StrictDialogs.h"
#include "app/LoginAccount.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "billing/InvoiceWindow.h"
#include "data/AppSettings.h"
#include "records/CustomerWindow.h"
#include "ui/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

using Kind = ScriptedDialogs::Kind;

namespace {

// A plant whose name needs pages of its own: storing it on a bill line
// cannot fit into the pages the file already has.
const QString LongName = QString(12000, u'R');

// What the clerk's message must name, by fault.
QString keyword(const QString& fault) {
    if (fault == "folder missing")
        return QStringLiteral("folder");
    if (fault == "read-only")
        return QStringLiteral("read-only");
    if (fault == "not a database")
        return QStringLiteral("not a database");
    if (fault == "locked")
        return QStringLiteral("locked");
    return QStringLiteral("disk is full");
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString folder; // holds the shop file; "folder missing" moves it
    QString path;
    StrictDialogs dialogs;
    rel::FaultInjector injector;
    std::unique_ptr<rel::LockHolder> lock;

    QString away() const { return folder + QStringLiteral("-away"); }
    QString goodCopy() const { return dir->filePath(QStringLiteral("good.db")); }

    // Puts the fault in place. `opening`: the fault is there before the
    // window opens its connection, as at a start.
    void inject(const QString& fault, bool opening) {
        if (fault == "folder missing") {
            QVERIFY(QDir().rename(folder, away()));
        } else if (fault == "read-only") {
            // Root writes to any file whatever its mode, so the engine is told
            // instead: every write on the connection fails as on a read-only file.
            injector.inject({QStringLiteral("PRAGMA query_only = 1")});
        } else if (fault == "not a database") {
            QVERIFY(QFile::rename(path, goodCopy()));
            rel::writeFile(path,
                           QByteArray("Stock list, handwritten, typed up later. ").repeated(300));
        } else if (fault == "locked") {
            lock = std::make_unique<rel::LockHolder>(path);
            QVERIFY(lock->holding());
            // The shipped wait is 5 s; the fault is the same after 0.3 s.
            injector.inject({QStringLiteral("PRAGMA busy_timeout = 300")});
        } else if (fault == "disk full") {
            // Room for not one more page than the file has.
            Q_UNUSED(opening);
            Database probe(path);
            const int pages = probe.scalar("PRAGMA page_count").toInt();
            injector.inject({QStringLiteral("PRAGMA max_page_count = %1").arg(std::max(pages, 1))});
        }
    }

    void heal(const QString& fault) {
        if (fault == "folder missing") {
            QVERIFY(QDir().rename(away(), folder));
        } else if (fault == "read-only") {
            injector.heal({QStringLiteral("PRAGMA query_only = 0")});
        } else if (fault == "not a database") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(goodCopy(), path));
        } else if (fault == "locked") {
            lock->release();
            injector.heal({QStringLiteral("PRAGMA busy_timeout = 5000")});
        } else if (fault == "disk full") {
            injector.heal({QStringLiteral("PRAGMA max_page_count = 1073741823")});
        }
    }

    void expectError(const QString& fault, const QString& extra = {}) {
        QVERIFY2(!dialogs.shown.isEmpty(), "no message at all");
        const auto& box = dialogs.last();
        const QString text = box.text;
        qInfo("%s", qPrintable(QString(text).replace("\r\n", " / ").replace("\n\n", " / ")));
        QVERIFY2(box.kind == Kind::Error, qPrintable(text));
        QVERIFY2(text.contains(keyword(fault), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("greenbook.db")), qPrintable(text));
        if (!extra.isEmpty())
            QVERIFY2(text.contains(extra), qPrintable(text));
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
        QCoreApplication::setApplicationName(QStringLiteral("greenbook-faults"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir->filePath("settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->filePath("settings"));
        folder = dir->filePath(QStringLiteral("shop"));
        QVERIFY(QDir().mkpath(folder));
        path = QDir(folder).filePath(QStringLiteral("greenbook.db"));
        rel::seedShop(path);
        {
            Database db(path);
            db.run("INSERT INTO plant VALUES (3, ?, '', '', '', 100, '')", {LongName});
            db.run("INSERT INTO stock VALUES (3, 3, 'Pot', 20, '', '01-06-2025')");
        }
        AppSettings::setDatabasePath(path);
        LoginAccount().setPassword(QStringLiteral("24680"), PasswordHash::Least);
        dialogs.clear();
    }
    void cleanup() {
        dialogs.verify();
        lock.reset();
        injector.heal();
        dir.reset();
    }

    void atLogin_data() {
        QTest::addColumn<QString>("fault");
        for (const char* f :
             {"folder missing", "read-only", "not a database", "locked", "disk full"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void atLogin() {
        QFETCH(QString, fault);
        if (fault == "disk full") {
            // Nothing is written at a login but the tables of a first start.
            QVERIFY(QFile::remove(path));
        }
        const bool fresh = !QFileInfo::exists(path);
        inject(fault, true);
        LoginWindow login(dialogs, injector.opener());
        login.present();
        const auto logIn = [&] {
            login.findChild<QLineEdit*>("Text1")->setText("clerk");
            login.findChild<QLineEdit*>("Text2")->setText("24680");
            login.Command1_Click();
            // The password is checked on a thread of its own.
            QVERIFY(QTest::qWaitFor([&] { return !login.isCheckingLogin(); }, 60000));
        };
        logIn();
        expectError(fault);
        QVERIFY(!login.mainWindow());
        QVERIFY(login.isVisible());
        QVERIFY(login.findChild<QLineEdit*>("Text1")->isEnabled());
        QVERIFY(login.findChild<QPushButton*>("Command1")->isEnabled());
        heal(fault);
        if (fresh) {
            // The failed first start left no half-made tables behind.
            Database db(path);
            QCOMPARE(db.scalar("SELECT count(*) FROM sqlite_master").toInt(), 0);
            QCOMPARE(db.scalar("PRAGMA user_version").toInt(), 0);
        }

        dialogs.clear();
        logIn();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(" / ")));
        QVERIFY(login.mainWindow());
        QVERIFY(login.mainWindow()->isVisible());
        QVERIFY(!login.isVisible());
        login.mainWindow()->close();
    }

    void inAdd_data() { atLogin_data(); }
    void inAdd() {
        QFETCH(QString, fault);
        const auto before = rel::tableChecksums(path);
        // A file that is not a database is met when the window opens; the
        // other faults arise while it is open.
        const bool atOpen = fault == "not a database";
        if (atOpen)
            inject(fault, true);
        CustomerWindow w(dialogs, injector.connections(path));
        w.ensureLoaded();
        if (atOpen) {
            expectError(fault);
        } else {
            QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(" / ")));
            inject(fault, false);
        }
        auto* add = w.findChild<QPushButton*>("cmdadd");
        const QStringList texts{"7", "Lata " + QString(9000, u'M'), "5 Hill Road", "9000000007",
                                "lata@example.org"};
        // `asked`: the window gets as far as asking whether to add.
        const auto addCustomer = [&](bool asked) {
            add->click();
            QCOMPARE(add->text(), QStringLiteral("Save"));
            for (int i = 0; i < texts.size(); ++i)
                w.box(i)->setText(texts[i]);
            if (asked)
                dialogs.yes();
            add->click();
        };
        dialogs.clear();
        // A file that is not a database fails before the question.
        addCustomer(!atOpen);
        expectError(fault);
        QCOMPARE(add->text(), QStringLiteral("Add"));
        heal(fault);
        QCOMPARE(rel::tableChecksums(path), before);

        dialogs.clear();
        addCustomer(true);
        QCOMPARE(dialogs.texts(),
                 QStringList({"Are you sure to Add this record?", "New Record Added!"}));
        Database db(path);
        QCOMPARE(db.scalar("SELECT cname FROM cust WHERE cid = 7").toString(), texts[1]);
        QCOMPARE(rel::changedTables(before, rel::tableChecksums(db)), QStringList{"cust"});
        // Browsing works again.
        dialogs.clear();
        w.findChild<QPushButton*>("cmdlast")->click();
        QCOMPARE(w.box(0)->text(), QStringLiteral("7"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void inCommit_data() { atLogin_data(); }
    void inCommit() {
        QFETCH(QString, fault);
        InvoiceWindow w(dialogs, injector.connections(path), [] { return QString(); });
        w.ensureLoaded();
        const auto click = [&](const char* name) { w.findChild<QPushButton*>(name)->click(); };
        dialogs.type("1");
        click("AddCust_BTN");
        dialogs.type("1").type("2");
        click("AddPlant_BTN");
        dialogs.type("3").type("1");
        click("AddPlant_BTN");
        QVERIFY2(dialogs.unanswered == 0 && w.bill().lines().size() == 2,
                 qPrintable(dialogs.texts().join(" / ")));
        const auto before = rel::tableChecksums(path);

        inject(fault, false);
        dialogs.clear();
        dialogs.yes();
        click("Purchase_BTN");
        // The window's connection was opened before the file was swapped:
        // the swap is what it meets first, the foreign file at the next try.
        if (fault == "not a database") {
            QVERIFY2(dialogs.last().text.contains("replaced by another file"),
                     qPrintable(dialogs.last().text));
            dialogs.clear();
            dialogs.yes();
            click("Purchase_BTN");
        }
        expectError(fault, QStringLiteral("Nothing was stored."));
        QCOMPARE(w.bill().state(), Bill::State::Composing);
        QVERIFY(!w.findChild<QPushButton*>("Purchase_BTN")->isHidden());
        heal(fault);
        QCOMPARE(rel::tableChecksums(path), before);

        dialogs.clear();
        dialogs.yes();
        click("Purchase_BTN");
        QCOMPARE(dialogs.texts(),
                 QStringList({"Really Wanna Made Purchase?", "Purchase Successfull!"}));
        QCOMPARE(w.bill().state(), Bill::State::Committed);
        Database db(path);
        QCOMPARE(db.scalar("SELECT purquantity FROM bill").toInt(), 3);
        QCOMPARE(db.scalar("SELECT count(*) FROM billitem").toInt(), 2);
        QCOMPARE(db.scalar("SELECT count(*) FROM custplant").toInt(), 2);
        QCOMPARE(db.scalar("SELECT squantity FROM stock WHERE sid = 1").toInt(), 38);
        QCOMPARE(db.scalar("SELECT squantity FROM stock WHERE sid = 3").toInt(), 19);
        QCOMPARE(db.scalar("SELECT pname FROM billitem WHERE line = 2").toString(), LongName);
    }

    // Without root's privilege a real read-only file is refused the same way.
    void realReadOnlyFile() {
        if (rel::runningAsRoot())
            QSKIP("root writes to read-only files; the engine's query_only mode stands in above");
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        LoginWindow login(dialogs, injector.opener());
        login.findChild<QLineEdit*>("Text1")->setText("clerk");
        login.findChild<QLineEdit*>("Text2")->setText("24680");
        login.Command1_Click();
        // The password is checked on a thread of its own.
        QVERIFY(QTest::qWaitFor([&] { return !login.isCheckingLogin(); }, 60000));
        expectError("read-only");
        QVERIFY(!login.mainWindow());
        // The engine made its journal files read-only like the file; the clerk
        // is told to allow writing to them too.
        for (const char* suffix : {"", "-wal", "-shm"})
            if (QFileInfo::exists(path + suffix))
                QVERIFY(QFile::setPermissions(path + suffix, QFile::ReadOwner | QFile::WriteOwner));
        dialogs.clear();
        login.findChild<QLineEdit*>("Text1")->setText("clerk");
        login.findChild<QLineEdit*>("Text2")->setText("24680");
        login.Command1_Click();
        // The password is checked on a thread of its own.
        QVERIFY(QTest::qWaitFor([&] { return !login.isCheckingLogin(); }, 60000));
        QVERIFY(login.mainWindow());
        login.mainWindow()->close();
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
