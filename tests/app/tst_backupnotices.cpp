// What the clerk is told about backups: a failed copy after the login, once,
// and a missing database that is not silently made again empty.

#include "AppTestSupport.h"
#include "StrictDialogs.h"
#include "app/BackgroundBackup.h"
#include "app/BackupNotices.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QSignalSpy>

using Kind = ScriptedDialogs::Kind;
using Status = Backup::Outcome::Status;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestBackupNotices : public QObject {
    Q_OBJECT

    std::unique_ptr<LoginFixture> fx;
    StrictDialogs dialogs;
    std::unique_ptr<LoginWindow> login;
    std::unique_ptr<BackupNotices> notices;

    QStringList titles() const {
        QStringList t;
        for (const auto& s : dialogs.shown)
            t << s.title;
        return t;
    }
    const ScriptedDialogs::Shown* backupBox() const {
        for (const auto& s : dialogs.shown)
            if (s.title == QLatin1String("Backup"))
                return &s;
        return nullptr;
    }
    // Both copies fail: a file stands where the backup folder beside the
    // database goes, and the second folder has a folder where the copy goes.
    QString breakBothFolders() {
        writeFile(Backup::folderFor(fx->shop.path), "not a folder");
        const QString second = fx->shop.dir.filePath(QStringLiteral("usb"));
        QDir().mkpath(Backup::fileFor(fx->shop.path, second, QDate::currentDate()) + ".part");
        return second;
    }
    // Runs today's copies to their end; the outcomes arrive through the event loop.
    void backUp(BackgroundBackup& backup, const QString& second) {
        QSignalSpy told(&backup, &BackgroundBackup::outcome);
        backup.start(fx->shop.path, second);
        QVERIFY(backup.finish(std::chrono::minutes(1)));
        QTRY_COMPARE(told.size(), second.isEmpty() ? 1 : 2);
    }
    QAction* entry(const char* name) {
        return login->mainWindow()->findChild<QAction*>(QLatin1String(name));
    }

private slots:
    void init() {
        fx = std::make_unique<LoginFixture>();
        dialogs.clear();
        login = std::make_unique<LoginWindow>(dialogs);
        notices = std::make_unique<BackupNotices>(dialogs);
        notices->follow(*login);
        login->present();
    }
    void cleanup() {
        dialogs.verify();
        notices.reset();
        login.reset();
        fx.reset();
    }

    // Failures that came while the login showed wait for it, then follow the
    // low-stock alert in one box, and are not told again at the next login.
    void failureToldOnceAfterTheLoginAndTheAlert() {
        fx->addLot(3, 2);
        const QString second = breakBothFolders();
        BackgroundBackup backup;
        connect(&backup, &BackgroundBackup::outcome, notices.get(), &BackupNotices::add);
        backUp(backup, second);
        QCOMPARE(dialogs.shown.size(), 0);

        logIn(*login);
        QCOMPARE(titles(), (QStringList{"ALERT!", "Backup"}));
        const auto* box = backupBox();
        QCOMPARE(box->kind, Kind::Warning);
        QVERIFY2(box->text.contains(QDir::toNativeSeparators(Backup::folderFor(fx->shop.path))),
                 qPrintable(box->text));
        QVERIFY2(box->text.contains(QDir::toNativeSeparators(second)), qPrintable(box->text));

        entry("logout")->trigger();
        logIn(*login);
        QCOMPARE(titles(), (QStringList{"ALERT!", "Backup"}));
    }

    void failureWhileLoggedInIsToldAtOnce() {
        logIn(*login);
        QVERIFY(login->mainWindow()->isVisible());
        writeFile(Backup::folderFor(fx->shop.path), "not a folder");
        BackgroundBackup backup;
        connect(&backup, &BackgroundBackup::outcome, notices.get(), &BackupNotices::add);
        backUp(backup, {});
        QCOMPARE(titles(), QStringList{"Backup"});
    }

    void copiesMadeTellNothing() {
        const QString second = fx->shop.dir.filePath(QStringLiteral("usb"));
        QDir().mkpath(second);
        BackgroundBackup backup;
        connect(&backup, &BackgroundBackup::outcome, notices.get(), &BackupNotices::add);
        backUp(backup, second);
        logIn(*login);
        QCOMPARE(titles(), QStringList());
        QCOMPARE(QDir(second).entryList({"greenbook-*.db"}).size(), 1);
    }

    // A login that finds the database gone while traces of it remain makes no
    // empty one: it names what it found and how to put the data back.
    void missingDatabaseIsNotMadeAgain_data() {
        QTest::addColumn<QString>("trace");
        QTest::addColumn<bool>("copy"); // the trace is a whole copy to restore
        QTest::newRow("first start: nothing there") << "" << false;
        QTest::newRow("a replaced copy") << "shop-replaced-2025-07-01-143005.db" << true;
        QTest::newRow("a restore cut off") << "shop.db.restoring" << true;
        QTest::newRow("its write-ahead log") << "shop.db-wal" << false;
        QTest::newRow("its rollback journal") << "shop.db-journal" << false;
        QTest::newRow("daily copies") << "backups/shop-2025-07-01.db" << true;
    }
    void missingDatabaseIsNotMadeAgain() {
        QFETCH(QString, trace);
        QFETCH(bool, copy);
        QTemporaryDir folder;
        const QString db = folder.filePath(QStringLiteral("shop.db"));
        AppSettings::setDatabasePath(db);
        if (!trace.isEmpty()) {
            QDir().mkpath(QFileInfo(folder.filePath(trace)).absolutePath());
            writeFile(folder.filePath(trace), "left behind");
        }
        logIn(*login);
        if (trace.isEmpty()) {
            QCOMPARE(dialogs.shown.size(), 0);
            QVERIFY(login->mainWindow());
            QVERIFY(QFileInfo::exists(db));
            return;
        }
        QVERIFY(!login->mainWindow());
        QVERIFY(!QFileInfo::exists(db));
        QCOMPARE(dialogs.shown.size(), 1);
        const auto& box = dialogs.last();
        QCOMPARE(box.kind, Kind::Error);
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(db)), qPrintable(box.text));
        const QString found = QDir::toNativeSeparators(folder.filePath(trace));
        QVERIFY2(box.text.contains(found), qPrintable(box.text));
        QCOMPARE(box.text.contains("greenbook --restore \"" + found + "\""), copy);
    }
};

QTEST_MAIN(TestBackupNotices)
#include "tst_backupnotices.moc"
