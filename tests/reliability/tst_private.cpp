// The shop's files are its owner's alone, whatever the umask: the database
// and its journal files, the copies, the replaced database, the settings.

#include "ReliabilityKit.h"
#include "app/LoginAccount.h"
#include "app/RestoreCommand.h"
#include "data/AppSettings.h"
#include "data/Backup.h"
#include "data/PrivateFiles.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTextStream>

#include <sys/stat.h>

namespace {

// Masks st_mode with 07777 to keep the permission bits and the setuid, setgid and sticky bits
// while dropping the file type, so a regular file stored as 0100600 yields 0600; a failed stat
// gives -1, which matches no expected mode and shows as -1 in the failure message.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// Each row of privateWhateverTheUmask lists the paths it expects, each with the mode it must have,
// and compares them all at the end.
class TestPrivateFiles : public QObject {
    Q_OBJECT

    QTemporaryDir home;

    // Built from the XDG_DATA_HOME, organization and application names set in initTestCase; the
    // restore row looks for the replaced database here.
    QString dataFolder() const { return home.filePath("data/Amberleaf/greenbook-private-test"); }
    QString settingsFile() const {
        return home.filePath("config/Amberleaf/greenbook-private-test.conf");
    }

private slots:
    // The environment must be set before any settings or standard path is looked up; the QCOMPARE
    // proves the settings file lands inside the temporary home, so no row touches the real user's
    // files.
    void initTestCase() {
        // Everything the program finds by the standard places lands in the test's folder.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
        QCoreApplication::setApplicationName(QStringLiteral("greenbook-private-test"));
        QCOMPARE(QSettings().fileName(), settingsFile());
    }
    // Clearing the folders before each row means every folder and file is made by the row being
    // checked; a 0700 folder left by an earlier row would otherwise pass unearned.
    void init() {
        QDir(home.filePath("data")).removeRecursively();
        QDir(home.filePath("config")).removeRecursively();
        QDir(home.filePath("run")).removeRecursively();
    }

    void privateWhateverTheUmask_data() {
        QTest::addColumn<QString>("scenario");
        for (const char* s : {"database", "daily copy", "second folder", "restore", "settings",
                              "an older version's files", "the program itself"})
            QTest::newRow(s) << s;
    }
    // Umask 0 lets nothing inherited narrow the modes, so every 0600 or 0700 must come from the
    // code under test; the scope guard puts the old umask back even when a QCOMPARE returns early.
    void privateWhateverTheUmask() {
        QFETCH(QString, scenario);
        const mode_t saved = ::umask(0);
        const auto putBack = qScopeGuard([saved] { ::umask(saved); });
        const QString db = QDir(AppSettings::dataFolder()).filePath("greenbook.db");
        // Most rows add to these two data folders; the settings and program rows replace the whole
        // list.
        QList<std::pair<QString, int>> expected{{home.filePath("data/Amberleaf"), 0700},
                                                {dataFolder(), 0700}};
        const auto dbAndLog = [&] {
            expected << std::pair{db, 0600} << std::pair{db + "-wal", 0600}
                     << std::pair{db + "-shm", 0600};
        };

        // Held open until the checks at the end, so the journal files that dbAndLog expects are
        // looked at while the connection still exists.
        std::unique_ptr<Database> open;
        if (scenario == "database") {
            open = std::make_unique<Database>(db);
            Schema::ensure(*open);
            open->run("INSERT INTO cust VALUES (1, 'A', '', '', '', '01-06-2025')");
            dbAndLog();
        } else if (scenario == "daily copy" || scenario == "second folder" ||
                   scenario == "restore") {
            rel::seedShop(db);
            const auto made = Backup::makeDaily(db);
            QCOMPARE(int(made.status), int(Backup::Outcome::Status::Made));
            // A daily copy brings its folder, the copy itself and the greenbook-copies.txt list in
            // that folder.
            expected << std::pair{Backup::folderFor(db), 0700} << std::pair{made.file, 0600}
                     << std::pair{Backup::folderFor(db) + "/greenbook-copies.txt", 0600};
            if (scenario == "second folder") {
                const QString usb = home.filePath("run/usb");
                QVERIFY(QDir().mkpath(usb));
                // The second folder is under run, which init clears, so its copy and list are made
                // fresh each time.
                const auto there =
                    Backup::makeDailyIn(db, usb, Backup::Place::SecondFolder, made.file);
                QCOMPARE(int(there.status), int(Backup::Outcome::Status::Made));
                expected << std::pair{there.file, 0600}
                         << std::pair{usb + "/greenbook-copies.txt", 0600};
            }
            if (scenario == "restore") {
                QString out, err;
                QTextStream o(&out), e(&err);
                // A restore that returns 0 must leave exactly one "*-replaced-*" file in the data
                // folder; both it and the restored database must be private.
                QCOMPARE(restoreCommand(made.file, db, o, e), 0);
                const QStringList kept = QDir(dataFolder()).entryList({"*-replaced-*"});
                QCOMPARE(kept.size(), 1);
                expected << std::pair{QDir(dataFolder()).filePath(kept.front()), 0600}
                         << std::pair{db, 0600};
            }
        } else if (scenario == "settings") {
            // As the program's start does; Qt writes the file itself.
            PrivateFiles::restrictNewFiles();
            // Qt creates the settings file itself, so the narrowing has to be in place before
            // setPassword writes; an empty string from setPassword means it succeeded.
            AppSettings::protectFile();
            QCOMPARE(
                LoginAccount().setPassword(QStringLiteral("a new password"), PasswordHash::Least),
                QString());
            expected = {{home.filePath("config/Amberleaf"), 0700}, {settingsFile(), 0600}};
        } else if (scenario == "an older version's files") {
            // Left readable by all; the next start closes them.
            rel::seedShop(db);
            {
                Database writer(db);
                writer.run("PRAGMA wal_autocheckpoint = 0");
                writer.run("INSERT INTO cust VALUES (9, 'A', '', '', '', '01-06-2025')");
                QSettings().setValue("account/user", "clerk");
            }
            // Files opened to 0644 and folders to 0755 stand for what an older version left
            // behind; the steps below, taken as a start takes them, must close all of them again.
            for (const QString& f : {db, settingsFile()})
                QVERIFY(::chmod(QFile::encodeName(f).constData(), 0644) == 0);
            for (const QString& d : {dataFolder(), home.filePath("config/Amberleaf")})
                QVERIFY(::chmod(QFile::encodeName(d).constData(), 0755) == 0);
            // What a start does.
            AppSettings::protectFile();
            QCOMPARE(AppSettings::databasePath(), db);
            QCOMPARE(int(Backup::makeDaily(db).status), int(Backup::Outcome::Status::Made));
            open = std::make_unique<Database>(db);
            open->run("INSERT INTO cust VALUES (10, 'B', '', '', '', '01-06-2025')");
            dbAndLog();
            expected << std::pair{home.filePath("config/Amberleaf"), 0700}
                     << std::pair{settingsFile(), 0600};
        } else if (scenario == "the program itself") {
            // The real program in a home of its own, started with umask 000.
            const QString run = home.filePath("run");
            const QString data = run + "/data/Amberleaf/greenbook";
            QVERIFY(QDir().mkpath(data));
            rel::seedShop(data + "/greenbook.db");
            QVERIFY(::chmod(QFile::encodeName(data + "/greenbook.db").constData(), 0666) == 0);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("HOME", run);
            env.insert("XDG_DATA_HOME", run + "/data");
            env.insert("XDG_CONFIG_HOME", run + "/config");
            env.insert("QT_QPA_PLATFORM", "offscreen");
            for (const QStringList& args : {QStringList{"--set-password"}, QStringList{}}) {
                QProcess p;
                if (args.isEmpty()) // a start that ends once the login is shown
                    env.insert("GREENBOOK_QUIT_WHEN_SHOWN", "1");
                p.setProcessEnvironment(env);
                p.start(QStringLiteral(GREENBOOK_EXE), args);
                p.write("plant pots\nplant pots\n");
                p.closeWriteChannel();
                QVERIFY(p.waitForFinished(60000));
                QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
            }
            // value(0) gives an empty string when no copy was made, so the QVERIFY fails instead
            // of indexing an empty list.
            const QString copy = QDir(data + "/backups").entryList({"greenbook-*.db"}).value(0);
            QVERIFY(!copy.isEmpty());
            expected = {{run + "/config/Amberleaf", 0700},
                        {run + "/config/Amberleaf/greenbook.conf", 0600},
                        {data, 0700},
                        {data + "/greenbook.db", 0600},
                        {data + "/backups", 0700},
                        {data + "/backups/" + copy, 0600}};
        }
        // Gathers every mismatch before one QVERIFY2, so a failure names all wrong paths in octal,
        // e.g. "…/greenbook.db has mode 644, not 600".
        QStringList wrong;
        for (const auto& [path, mode] : expected)
            if (modeOf(path) != mode)
                wrong << QStringLiteral("%1 has mode %2, not %3")
                             .arg(path, QString::number(modeOf(path), 8), QString::number(mode, 8));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }
};

// No GUI application here; the program row runs the windowed program as a separate process.
QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_private.moc"
