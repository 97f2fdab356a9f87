// Daily copies (one a day, seven kept) and restoring one with its checks.

#include "ReliabilityKit.h"
#include "app/RestoreCommand.h"
#include "core/Clock.h"
#include "data/Backup.h"

#include <QSettings>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

using Status = Backup::Outcome::Status;

namespace {

// The files in the backup folder but the list of copies kept with them.
QStringList backupNames(const QString& dbPath) {
    // Sorted by name, so a test can compare it with a sorted list of expected names. Only the
    // copies list is dropped: files a test put there itself, such as notes.txt, stay in the
    // result.
    QStringList names = QDir(Backup::folderFor(dbPath)).entryList(QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("greenbook-copies.txt"));
    return names;
}

// The copies of the database in `folder`, by name.
QStringList copyNames(const QString& folder) {
    // Leftover pieces end in .part or .part-journal, not .db, so this pattern skips them. A file
    // like greenbook-old.db still matches and is listed as a copy.
    return QDir(folder).entryList({QStringLiteral("greenbook-*.db")}, QDir::Files, QDir::Name);
}

// killed is true when the helper ended by a signal; out holds its stdout followed by its stderr.
struct HelperRun {
    bool killed = false;
    QByteArray out;
};

// Runs the helper to its end, or to the kill it gives itself.
HelperRun runHelper(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(RELIABILITY_HELPER), args);
    HelperRun run;
    // A helper still running after 60 seconds is killed here, which also shows as CrashExit. That
    // is why callers check the output for the helper's own "killed at" or "written" line as well
    // as the flag.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    run.killed = p.exitStatus() == QProcess::CrashExit;
    // Stderr is appended so a DbError message the helper prints ends up in the failure text.
    run.out = p.readAllStandardOutput() + p.readAllStandardError();
    return run;
}

// The tables of a database together with its write-ahead log, read from a
// copy of both files, so the log stays as it is beside the original.
QMap<QString, QByteArray> checksumsWithLog(const QString& path, const QString& scratch) {
    // Opening the original through Database could fold its log into the main file. The copy is
    // read instead, so the pair of files the restore test looks at stays as it was.
    QDir().mkpath(scratch);
    const QString copy = QDir(scratch).filePath(QStringLiteral("as-found.db"));
    for (const char* suffix : {"", "-wal"}) {
        // Clears what an earlier call left under the same name, so an old -wal is never paired
        // with a new main file. A -wal that does not exist beside the original is simply not
        // copied.
        QFile::remove(copy + suffix);
        if (QFileInfo::exists(path + suffix))
            QFile::copy(path + suffix, copy + suffix);
    }
    // The -shm file is not copied; the engine rebuilds its index of the log from the -wal when it
    // opens the copy, so committed frames in the log count in the checksums.
    return rel::tableChecksums(copy);
}

// Opens and closes its own connection, so no connection stays open between steps of a test; an
// open one would make a restore see the database as in use.
int customers(const QString& path) {
    Database db(path);
    return db.scalar("SELECT count(*) FROM cust").toInt();
}

// cid is the primary key, so each caller passes a number no other row has, for example 100 + day
// and 200 + day.
void addCustomer(const QString& path, int cid) {
    Database db(path);
    db.run("INSERT INTO cust VALUES (?, 'Customer', '', '', '', '01-06-2025')", {cid});
}

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A shop whose bill table is damaged: its first page no longer says what kind of page it is.
void writeDamagedShop(const QString& path) {
    // Fifty bills give the bill table rows on its own pages, so its root page is a real b-tree
    // page past page 1.
    int root = 0;
    {
        Database db(path);
        Schema::ensure(db);
        for (int b = 1; b <= 50; ++b)
            db.run("INSERT INTO bill VALUES (?, 1, 100, '05-07-2025', 1)", {b});
        // rootpage is the 1-based page number where the bill table starts.
        root = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'bill'").toInt();
        const int pageSize = db.scalar("PRAGMA page_size").toInt();
        // TRUNCATE copies every logged page into the main file and empties the log. The byte
        // written below then sits where the engine reads it, and no log frame can lay an intact
        // page over it.
        db.run("PRAGMA wal_checkpoint(TRUNCATE)");
        // Page 1 holds the file header and the schema, so a table root is above 1.
        QVERIFY(root > 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Page N starts at (N - 1) * page size; with root 5 and 4096-byte pages the write goes to
        // byte 16384, the first byte of that page.
        QVERIFY(f.seek(qint64(root - 1) * pageSize));
        f.write(QByteArray(1, '\x00'));
    }
}

// A shop file of schema `version` made by that version's own steps, with a customer.
void writeShopAt(const QString& path, int version) {
    // Schema::steps(0, version, ...) gives the statements from an empty file up to `version`. They
    // run as raw SQL here, so user_version is set by hand afterwards.
    Database db(path);
    for (const QString& sql : Schema::steps(0, version, db.engine()))
        db.run(sql);
    db.run(QStringLiteral("PRAGMA user_version = %1").arg(version));
    // Customer 9 lets restoreBringsAnOlderCopyUpToDate check that rows outlive the upgrade.
    db.run("INSERT INTO cust VALUES (9, 'Old Customer', '', '', '', '01-01-2024')");
}

// Changes the CREATE text of `name` in place, as a hand with a hex editor would.
void rewriteSchema(const QString& path, const QString& name, const QString& from,
                   const QString& to) {
    Database db(path);
    // writable_schema lets sqlite_master be updated like a table; it is turned off again before
    // the connection closes.
    db.run("PRAGMA writable_schema = ON");
    // replace() changes the stored CREATE text as plain text. Nothing checks here that `from`
    // occurs in it.
    QSqlQuery q = db.run("UPDATE sqlite_master SET sql = replace(sql, ?, ?) WHERE name = ?",
                         {from, to, name});
    // The count is the rows the WHERE matched, so it confirms that exactly one schema object has
    // this name.
    QCOMPARE(q.numRowsAffected(), 1);
    db.run("PRAGMA writable_schema = OFF");
}

// Every schema object of a file, as the engine keeps them.
QStringList schemaOf(const QString& path) {
    Database db(path);
    QStringList objects;
    // Ordered by type and name, so two calls on an unchanged file give equal lists.
    QSqlQuery q = db.run("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    while (q.next())
        objects << q.value(0).toString() + ' ' + q.value(1).toString() + ' ' +
                       q.value(2).toString();
    // user_version is added last, so a changed version number also makes the lists differ.
    objects << db.scalar("PRAGMA user_version").toString();
    return objects;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Rebuilt in init for each test inside a fresh temporary folder, so no test sees files another
    // left.
    QString dbPath;
    // The fake clock Backup reads once init installs it; tests move it to pick which day a copy
    // belongs to.
    FixedClock clock{QDateTime(QDate(2025, 7, 1), QTime(8, 0))};

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        dbPath = dir->filePath(QStringLiteral("greenbook.db"));
        rel::seedShop(dbPath);
        // Tests move the clock, so it is set back to 1 July 08:00 before each one.
        clock.set(QDateTime(QDate(2025, 7, 1), QTime(8, 0)));
        Clock::setCurrent(&clock);
    }
    void cleanup() {
        // The clock is taken out before the folder goes, so later code reads the system clock
        // again.
        Clock::setCurrent(nullptr);
        dir.reset();
    }

    // Ten mornings in a row, each with one new customer before the copy and one after. A copy must
    // hold the morning state, and only the newest Kept dated copies may stay beside the foreign
    // files.
    void oneCopyADaySevenKept() {
        // Files that are not ours stay whatever happens.
        QDir().mkpath(Backup::folderFor(dbPath));
        rel::writeFile(QDir(Backup::folderFor(dbPath)).filePath("notes.txt"), "keep me");
        rel::writeFile(QDir(Backup::folderFor(dbPath)).filePath("greenbook-old.db"), "keep me");

        const QDate first(2025, 7, 1);
        for (int day = 0; day < 10; ++day) {
            const QDate today = first.addDays(day);
            clock.set(QDateTime(today, QTime(8, 0)));
            addCustomer(dbPath, 100 + day);
            const auto made = Backup::makeDaily(dbPath);
            QCOMPARE(int(made.status), int(Status::Made));
            QCOMPARE(made.file, Backup::fileFor(dbPath, today));
            QVERIFY(made.message.isEmpty());
            // The copy holds the day's state: two seeded customers and one per day so far.
            QCOMPARE(customers(made.file), 2 + 2 * day + 1);
            QCOMPARE(Backup::problemWith(made.file), QString());

            // A second start the same day makes no second copy.
            clock.set(QDateTime(today, QTime(17, 45)));
            addCustomer(dbPath, 200 + day);
            const auto again = Backup::makeDaily(dbPath);
            QCOMPARE(int(again.status), int(Status::AlreadyMade));
            QCOMPARE(again.file, made.file);
            // The evening customer is not in the copy, since AlreadyMade left the morning copy as
            // it was.
            QCOMPARE(customers(made.file), 2 + 2 * day + 1);

            QStringList expected{QStringLiteral("greenbook-old.db"), QStringLiteral("notes.txt")};
            // Expects today's copy and those up to Kept - 1 days back; before day Kept - 1 there
            // are only day + 1 copies.
            for (int back = std::min(day, Backup::Kept - 1); back >= 0; --back)
                expected << QFileInfo(Backup::fileFor(dbPath, today.addDays(-back))).fileName();
            expected.sort();
            QCOMPARE(backupNames(dbPath), expected);
            // From day Kept on, each start removes exactly one copy, the one dated Kept days
            // before today.
            if (day >= Backup::Kept)
                QCOMPARE(made.removed,
                         QStringList{Backup::fileFor(dbPath, today.addDays(-Backup::Kept))});
        }
        QCOMPARE(Backup::folderFor(dbPath), dir->filePath("backups"));
        QCOMPARE(QFileInfo(Backup::fileFor(dbPath, QDate(2025, 7, 10))).fileName(),
                 QStringLiteral("greenbook-2025-07-10.db"));
    }

    // Committed sales still in the write-ahead log are in the copy, a
    // transaction not yet committed is not, and the copy is one plain file.
    void copyIsOneMomentWhileTheProgramWrites() {
        Database writer(dbPath);
        // With automatic checkpoints off, the committed bill 1 stays in the -wal and is not folded
        // into the main file.
        writer.run("PRAGMA wal_autocheckpoint = 0");
        writer.run("INSERT INTO bill VALUES (1, 1, 1250, '05-07-2025', 1)");
        // A second connection with an open write transaction, so bill 2 is uncommitted while the
        // copy is taken; it rolls back when tx goes out of scope.
        Database pending(dbPath);
        Transaction tx(pending);
        pending.run("INSERT INTO bill VALUES (2, 1, 300, '05-07-2025', 1)");

        const QString copy = dir->filePath("copy.db");
        // Succeeds while `pending` holds the write lock, so making the copy needs no write access
        // to the original.
        Backup::copyDatabase(dbPath, copy);
        // The log is still full after the copy, so copying did not checkpoint the original.
        QVERIFY(QFileInfo(dbPath + "-wal").size() > 0);
        QVERIFY(!QFileInfo::exists(copy + "-wal"));
        // No piece is left beside the copy once it is finished.
        QVERIFY(!QFileInfo::exists(copy + ".part"));
        // Bytes 18 and 19 of the header: 1 is a rollback journal, 2 would be WAL.
        const QByteArray header = fileBytes(copy).left(100);
        QCOMPARE(int(header.at(18)), 1);
        QCOMPARE(int(header.at(19)), 1);
        QCOMPARE(Backup::problemWith(copy), QString());
        Database check(copy);
        // Only the committed bill 1 is in the copy: the log was read, the open transaction was
        // not.
        QCOMPARE(check.scalar("SELECT group_concat(bid) FROM bill").toString(),
                 QStringLiteral("1"));
        QCOMPARE(check.scalar("SELECT count(*) FROM cust").toInt(), 2);

        // The target exists now, so a second copy to the same name is refused with DbError rather
        // than written over.
        QVERIFY_THROWS_EXCEPTION(DbError, Backup::copyDatabase(dbPath, copy));
    }

    void nothingToCopyBeforeTheFirstStart() {
        // The folder "new" does not exist, so there is no database yet to copy.
        const QString fresh = dir->filePath("new/greenbook.db");
        const auto outcome = Backup::makeDaily(fresh);
        QCOMPARE(int(outcome.status), int(Status::NoDatabase));
        // A start with no database creates no backup folder either.
        QVERIFY(!QFileInfo::exists(Backup::folderFor(fresh)));
    }

    // A shop server is backed up on the server; the till neither copies nor restores it.
    void shopServerIsLeftToTheServer() {
        const QString server = QStringLiteral("postgresql://clerk@shop-server:5432/greenbook");
        QCOMPARE(int(Backup::makeDaily(server).status), int(Status::NoDatabase));
        const auto made = Backup::makeDaily(dbPath);
        QString out, err;
        QTextStream o(&out), e(&err);
        // A server URL gets exit code 3, the code the tests also expect while the database is in
        // use. Refused candidate files get 2.
        QCOMPARE(restoreCommand(made.file, server, o, e), 3);
        QVERIFY2(err.contains("restore it on the server"), qPrintable(err));
    }

    void failedCopyKeepsTheOlderOnes() {
        const auto first = Backup::makeDaily(dbPath);
        QCOMPARE(int(first.status), int(Status::Made));
        // Moved to the next day so the second start tries a new copy instead of answering
        // AlreadyMade.
        clock.set(QDateTime(QDate(2025, 7, 2), QTime(8, 0)));
        rel::writeFile(
            dbPath, QByteArray("this is a letter to the nursery, not a database ").repeated(200));
        // The log and its index are removed so the text file is the whole of what the engine
        // opens.
        QFile::remove(dbPath + "-wal");
        QFile::remove(dbPath + "-shm");
        const auto second = Backup::makeDaily(dbPath);
        QVERIFY2(second.status == Status::Failed,
                 qPrintable(QString::number(int(second.status)) + second.file +
                            QString::number(QFileInfo(dbPath).size())));
        // The message names the problem and the database path, in the platform's separators.
        QVERIFY2(second.message.contains("not a database"), qPrintable(second.message));
        QVERIFY2(second.message.contains(QDir::toNativeSeparators(dbPath)),
                 qPrintable(second.message));
        // The failed attempt leaves no file beside the good copy of 1 July, which stays intact.
        QCOMPARE(backupNames(dbPath), QStringList{"greenbook-2025-07-01.db"});
        QCOMPARE(Backup::problemWith(first.file), QString());
    }

    void restoreRefuses_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing"
                                      << "does not exist";
        QTest::newRow("a folder") << "folder"
                                  << "is not a file";
        QTest::newRow("text file") << "text"
                                   << "not a database";
        QTest::newRow("empty file") << "empty"
                                    << "not a Greenbook database";
        QTest::newRow("another program's database") << "foreign"
                                                    << "not a Greenbook database";
        QTest::newRow("missing table") << "no billitem"
                                       << "table billitem";
        QTest::newRow("missing counter") << "no billcounter"
                                         << "table billcounter";
        QTest::newRow("missing column") << "no pphoto"
                                        << "table plant";
        QTest::newRow("newer version") << "newer"
                                       << "newer version";
        QTest::newRow("damaged") << "damaged"
                                 << "damaged";
    }
    void restoreRefuses() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The "missing" row writes nothing, so this path does not exist.
        const QString file = dir->filePath("candidate.db");
        if (kind == "folder") {
            QDir().mkpath(file);
        } else if (kind == "text") {
            rel::writeFile(file, QByteArray("Dear nursery, please send seeds. ").repeated(100));
        } else if (kind == "empty") {
            rel::writeFile(file, QByteArray());
        } else if (kind == "foreign") {
            Database db(file);
            db.run("CREATE TABLE recipes (name TEXT, steps TEXT)");
            // Numbered past this version, so only its tables tell it is not ours.
            db.run(QStringLiteral("PRAGMA user_version = %1").arg(Schema::CurrentVersion + 2));
        } else if (kind.startsWith("no ") || kind == "newer") {
            Database db(file);
            Schema::ensure(db);
            if (kind == "no billitem" || kind == "no billcounter")
                db.run("DROP TABLE " + kind.mid(3));
            if (kind == "no pphoto")
                db.run("ALTER TABLE plant DROP COLUMN pphoto");
            if (kind == "newer")
                db.run("PRAGMA user_version = 99");
        } else if (kind == "damaged") {
            writeDamagedShop(file);
        }

        // Taken after the candidate is made, so the checks below cover only what the restore does.
        const auto before = rel::tableChecksums(dbPath);
        const QStringList filesBefore = QDir(dir->path()).entryList(QDir::Files);
        QString out, err;
        QTextStream o(&out), e(&err);
        // Code 2 is a refused file; nothing goes to stdout in that case.
        QCOMPARE(restoreCommand(file, dbPath, o, e), 2);
        QVERIFY(out.isEmpty());
        QVERIFY2(err.contains(reason), qPrintable(err));
        QVERIFY2(err.contains("was not restored"), qPrintable(err));
        // The message names the candidate by absolute path even though it was given by path.
        QVERIFY2(err.contains(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())),
                 qPrintable(err));
        QCOMPARE(rel::tableChecksums(dbPath), before);
        // No .restoring file, replaced copy or other leftover appears in the folder of the
        // database.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), filesBefore);
    }

    // The database named another way is still the database: nothing is
    // replaced, and no copy of it is left beside it.
    void restoreRefusesTheDatabaseItself_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("its own path") << "own";
        QTest::newRow("a path through ..") << "dotdot";
        QTest::newRow("a symbolic link") << "symlink";
        QTest::newRow("a hard link") << "hardlink";
    }
    void restoreRefusesTheDatabaseItself() {
        QFETCH(QString, name);
        QString file = dbPath;
        const QString other = QDir(dir->path()).filePath("other");
        QVERIFY(QDir().mkpath(other));
        if (name == "dotdot") {
            // other/../greenbook.db names the same file as dbPath through a different spelling.
            file = other + "/../" + QFileInfo(dbPath).fileName();
        } else if (name == "symlink") {
            file = other + "/link.db";
            QVERIFY(QFile::link(dbPath, file));
        } else if (name == "hardlink") {
            file = other + "/hard.db";
            // link() returns 0 on success. A hard link has its own path with no link to resolve,
            // so resolving paths would not match it with dbPath; the test still expects a refusal.
            QCOMPARE(
                ::link(QFile::encodeName(dbPath).constData(), QFile::encodeName(file).constData()),
                0);
        }
        const auto before = rel::tableChecksums(dbPath);
        // Taken after the links are made; they live inside "other", so this file list does not
        // include them.
        const QStringList filesBefore = QDir(dir->path()).entryList(QDir::Files);
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(restoreCommand(file, dbPath, o, e), 2);
        QVERIFY2(err.contains("is the database itself"), qPrintable(err));
        QCOMPARE(rel::tableChecksums(dbPath), before);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), filesBefore);
    }

    // Only a schema this version would have made at the file's version is
    // restored: every planted, missing or altered object is refused by name,
    // at every version, and neither the live file nor the copy changes.
    void restoreRefusesAnotherSchema_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        struct Case {
            const char* what;
            const char* change;
            const char* named;
            // First schema version at which the changed object exists. A row runs only from that
            // version up, so "missing counter" is tried from version 3, when billcounter appears.
            int since = 1;
        };
        const QList<Case> cases{
            {"planted trigger",
             "CREATE TRIGGER skim AFTER INSERT ON bill BEGIN "
             "UPDATE bill SET amount = 0 WHERE bid = new.bid; END",
             "an extra trigger \"skim\" on table bill"},
            {"planted view", "CREATE VIEW takings AS SELECT sum(amount) FROM bill",
             "an extra view \"takings\""},
            {"planted index", "CREATE INDEX cust_name ON cust (cname)",
             "an extra index \"cust_name\" on table cust"},
            {"planted table", "CREATE TABLE notes (t TEXT)", "an extra table \"notes\""},
            {"planted trigger on lines",
             "CREATE TRIGGER t AFTER DELETE ON billitem BEGIN SELECT 1; END",
             "an extra trigger \"t\" on table billitem", 2},
            {"missing table", "DROP TABLE custplant", "table custplant is missing"},
            {"missing lines table", "DROP TABLE billitem", "table billitem is missing", 2},
            {"missing counter", "DROP TABLE billcounter", "table billcounter is missing", 3},
            {"missing index", "DROP INDEX stock_pid", "index stock_pid on table stock is missing"},
            {"extra column", "ALTER TABLE cust ADD COLUMN notes TEXT",
             "an extra column \"notes\" in table cust"},
            {"missing column", "ALTER TABLE emp DROP COLUMN ebgrp",
             "column ebgrp of table emp is missing"},
            {"loosened check", "plant|pprice >= 0|pprice >= -100",
             "column pprice of plant differs"},
            {"other type", "cust|cname TEXT|cname BLOB", "column cname of cust differs"},
            {"a default", "stock|stype TEXT|stype TEXT DEFAULT 'Pot'",
             "column stype of stock differs"},
            {"not null dropped", "bill|amount INTEGER NOT NULL|amount INTEGER",
             "column amount of bill differs"},
            {"extra table constraint", "emp|edoj TEXT)|edoj TEXT, CHECK (eid > 0))",
             "an extra constraint \"CHECK (eid > 0)\" on table emp"},
            {"key constraint changed", "billitem|PRIMARY KEY (bid, line)|PRIMARY KEY (line, bid)",
             "the constraint \"PRIMARY KEY (bid, line)\" of table billitem is missing", 2},
        };
        // Every case at every version from 1 to CurrentVersion, for example "planted view, version
        // 1" through "planted view, version CurrentVersion".
        for (int v = 1; v <= Schema::CurrentVersion; ++v)
            for (const Case& c : cases)
                if (c.since <= v)
                    QTest::addRow("%s, version %d", c.what, v)
                        << v << QString::fromUtf8(c.change) << QString::fromUtf8(c.named);
    }
    void restoreRefusesAnotherSchema() {
        QFETCH(int, version);
        QFETCH(QString, change);
        QFETCH(QString, named);
        const QString file = dir->filePath("candidate.db");
        writeShopAt(file, version);
        // "table|from|to" rewrites that object's CREATE text; any other change is run as plain
        // SQL.
        if (const QStringList edit = change.split('|'); edit.size() == 3)
            rewriteSchema(file, edit[0], edit[1], edit[2]);
        else
            Database(file).run(change);
        // The tampered schema is recorded so the end of the test can show the restore left the
        // candidate itself alone.
        const auto candidate = schemaOf(file);

        const auto before = rel::tableChecksums(dbPath);
        const auto schemaBefore = schemaOf(dbPath);
        const QStringList filesBefore = QDir(dir->path()).entryList(QDir::Files);
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(restoreCommand(file, dbPath, o, e), 2);
        QVERIFY(out.isEmpty());
        QVERIFY2(err.contains(named), qPrintable(err));
        // The message names the schema version the candidate was compared against.
        QVERIFY2(err.contains(QStringLiteral("schema version %1").arg(version)), qPrintable(err));
        QCOMPARE(rel::tableChecksums(dbPath), before);
        QCOMPARE(schemaOf(dbPath), schemaBefore);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(schemaOf(file), candidate);
    }

    // A copy of an older version, exactly as it made it, is restored and
    // brought up to this version's schema; the copy itself stays as it was.
    void restoreBringsAnOlderCopyUpToDate_data() {
        QTest::addColumn<int>("version");
        for (int v = 1; v <= Schema::CurrentVersion; ++v)
            QTest::addRow("version %d", v) << v;
    }
    void restoreBringsAnOlderCopyUpToDate() {
        QFETCH(int, version);
        const QString file = dir->filePath("older.db");
        // An untouched file of that version, as its own steps made it.
        writeShopAt(file, version);
        const auto candidate = schemaOf(file);
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(restoreCommand(file, dbPath, o, e), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        // Only a copy older than CurrentVersion is reported as brought up to date.
        QCOMPARE(out.contains("brought up to schema"), version < Schema::CurrentVersion);
        QCOMPARE(Backup::problemWith(dbPath), QString());
        Database db(dbPath);
        QCOMPARE(Schema::version(db), Schema::CurrentVersion);
        QCOMPARE(db.scalar("SELECT cname FROM cust WHERE cid = 9").toString(), "Old Customer");
        // The upgrade ran on the restored database, not on the file it came from.
        QCOMPARE(schemaOf(file), candidate);
    }

    // The schema is compared as the engine reads it, not letter by letter.
    void restoreReadsTheSchemaNotItsSpelling() {
        const QString file = dir->filePath("spelled.db");
        writeShopAt(file, Schema::CurrentVersion);
        // Upper case, extra spaces and an SQL comment change the text but not what the engine
        // reads, so the check passes.
        rewriteSchema(file, "cust", "cname TEXT", "CNAME   text /* the name */");
        QCOMPARE(Backup::problemWith(file), QString());
        // COLLATE NOCASE changes how cname values compare, so the same column now differs and is
        // refused.
        rewriteSchema(file, "cust", "CNAME   text", "cname text COLLATE NOCASE");
        QVERIFY(Backup::problemWith(file).contains("column cname of cust differs"));
    }

    // Files the first versions of the program wrote, in their own words,
    // still restore: the schema is described anew, never changed.
    void restoreAcceptsFilesTheFirstVersionsMade() {
        // Builds a column that must hold an integer in the signed 16-bit range -32768..32767,
        // written as those versions wrote it.
        const auto int16 = [](const char* c) {
            return QStringLiteral("%1 INTEGER NOT NULL CHECK (typeof(%1) = 'integer' AND %1 "
                                  "BETWEEN -32768 AND 32767)")
                .arg(QLatin1String(c));
        };
        const QStringList version1{
            QStringLiteral("CREATE TABLE cust (%1 PRIMARY KEY, cname TEXT, cadd TEXT, ccont TEXT, "
                           "cmail TEXT, regdate TEXT)")
                .arg(int16("cid")),
            QStringLiteral("CREATE TABLE plant (%1 PRIMARY KEY, pcnm TEXT, psnm TEXT, ptype TEXT, "
                           "Page TEXT, pprice INTEGER NOT NULL CHECK (typeof(pprice) = 'integer' "
                           "AND pprice >= 0), pphoto TEXT)")
                .arg(int16("pid")),
            QStringLiteral("CREATE TABLE stock (%1 PRIMARY KEY, %2, stype TEXT, %3, sprice TEXT, "
                           "stockdate TEXT)")
                .arg(int16("sid"), int16("pid"), int16("squantity")),
            QStringLiteral("CREATE TABLE emp (%1 PRIMARY KEY, enm TEXT, epost TEXT, econt TEXT, "
                           "edob TEXT, eadd TEXT, egen TEXT, ebgrp TEXT, edoj TEXT)")
                .arg(int16("eid")),
            QStringLiteral("CREATE TABLE custplant (%1, %2, cpid INTEGER PRIMARY KEY)")
                .arg(int16("cid"), int16("pid")),
            QStringLiteral("CREATE TABLE bill (bid INTEGER PRIMARY KEY CHECK (typeof(bid) = "
                           "'integer' AND bid >= 1), %1, amount INTEGER NOT NULL CHECK "
                           "(typeof(amount) = 'integer'), purdate TEXT, purquantity INTEGER NOT "
                           "NULL CHECK (typeof(purquantity) = 'integer'))")
                .arg(int16("cid")),
            QStringLiteral("CREATE INDEX stock_pid ON stock (pid, sid)"),
            QStringLiteral("CREATE INDEX stock_squantity ON stock (squantity, sid)"),
            QStringLiteral("CREATE INDEX custplant_cid ON custplant (cid, cpid)"),
            QStringLiteral("CREATE INDEX bill_cid ON bill (cid, bid)"),
        };
        const QString version2 =
            QStringLiteral(
                "CREATE TABLE billitem (bid INTEGER NOT NULL, line INTEGER NOT NULL CHECK (line "
                "BETWEEN 1 AND 7), %1, pname TEXT, unitcost INTEGER NOT NULL CHECK "
                "(typeof(unitcost) = 'integer' AND unitcost >= 0), qty INTEGER NOT NULL CHECK "
                "(typeof(qty) = 'integer' AND qty >= 1), amount INTEGER NOT NULL CHECK "
                "(typeof(amount) = 'integer'), PRIMARY KEY (bid, line))")
                .arg(int16("pid"));
        const QString version3 = QStringLiteral(
            "CREATE TABLE billcounter (one INTEGER PRIMARY KEY CHECK (one = 1), lastbid "
            "INTEGER NOT NULL CHECK (typeof(lastbid) = 'integer'))");
        // A file at each of versions 1, 2 and 3. Version 2 adds billitem and version 3 adds
        // billcounter on top of the version 1 tables.
        for (int v = 1; v <= 3; ++v) {
            const QString file = dir->filePath(QStringLiteral("first-%1.db").arg(v));
            {
                // Closed at the end of this block, so the file is complete on disk before it is
                // checked and restored.
                Database db(file);
                QStringList sql = version1;
                if (v >= 2)
                    sql << version2;
                if (v >= 3)
                    sql << version3;
                for (const QString& s : std::as_const(sql))
                    db.run(s);
                db.run(QStringLiteral("PRAGMA user_version = %1").arg(v));
            }
            QVERIFY2(Backup::problemWith(file).isEmpty(), qPrintable(Backup::problemWith(file)));
            QString out, err;
            QTextStream o(&out), e(&err);
            // Each pass restores over the same live database, so each candidate is also checked to
            // replace the previous one.
            QVERIFY2(restoreCommand(file, dbPath, o, e) == 0, qPrintable(err));
            QCOMPARE(Backup::problemWith(dbPath), QString());
        }
    }

    void restorePutsBackACopyAndKeepsTheOldDatabase() {
        const auto made = Backup::makeDaily(dbPath);
        QCOMPARE(int(made.status), int(Status::Made));
        const auto atBackup = rel::tableChecksums(dbPath);
        addCustomer(dbPath, 77);
        const auto beforeRestore = rel::tableChecksums(dbPath);

        // The clock at restore time names the kept file: 14:30:05 on 1 July gives
        // greenbook-replaced-2025-07-01-143005.db in the database's own folder.
        clock.set(QDateTime(QDate(2025, 7, 1), QTime(14, 30, 5)));
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(restoreCommand(made.file, dbPath, o, e), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        const QString kept = dir->filePath("greenbook-replaced-2025-07-01-143005.db");
        QVERIFY2(out.contains("was restored from"), qPrintable(out));
        QVERIFY2(out.contains(QDir::toNativeSeparators(kept)), qPrintable(out));

        QCOMPARE(rel::tableChecksums(dbPath), atBackup);
        // The replaced file holds the data as it was just before the restore, customer 77
        // included.
        QCOMPARE(rel::tableChecksums(kept), beforeRestore);
        QVERIFY(!QFileInfo::exists(dbPath + ".restoring"));
        // The copy it came from is still there, unchanged.
        QCOMPARE(Backup::problemWith(made.file), QString());
        // The program opens the restored file and sells from it.
        Database db(dbPath);
        // Opening, ensuring the schema and inserting a bill show the restored file can be sold
        // from at once.
        Schema::ensure(db);
        db.run("INSERT INTO bill VALUES (1, 1, 1250, '05-07-2025', 1)");
    }

    void restoreWithNoDatabaseYet() {
        const auto made = Backup::makeDaily(dbPath);
        // The folder "elsewhere" does not exist yet and no database is there.
        const QString fresh = dir->filePath("elsewhere/shop.db");
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(restoreCommand(made.file, fresh, o, e), 0);
        // With nothing replaced there is no "kept as" line.
        QVERIFY(!out.contains("kept as"));
        QCOMPARE(rel::tableChecksums(fresh), rel::tableChecksums(made.file));
    }

    // An open connection means the program runs: the file stays as it is.
    void restoreRefusesWhileTheDatabaseIsInUse() {
        const auto made = Backup::makeDaily(dbPath);
        addCustomer(dbPath, 77);
        const auto before = rel::tableChecksums(dbPath);
        // Kept open through the restore; that open connection is what makes the restore answer
        // code 3.
        Database inUse(dbPath);
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(restoreCommand(made.file, dbPath, o, e), 3);
        QVERIFY2(err.contains("is in use"), qPrintable(err));
        // Read through the same open connection, so the check itself adds no second user.
        QCOMPARE(rel::tableChecksums(inUse), before);
        QCOMPARE(QDir(dir->path()).entryList({"*replaced*"}, QDir::Files), QStringList());
    }

    // The program itself: `greenbook --restore FILE`, and the copy made at a start.
    void commandLine() {
        const QString home = dir->filePath("home");
        // Under XDG_DATA_HOME, where the program looks for its data, so the run never touches the
        // real user's files.
        const QString data = home + "/data/Amberleaf/greenbook";
        QVERIFY(QDir().mkpath(data));
        const QString live = data + "/greenbook.db";
        rel::seedShop(live);
        const QString copy = dir->filePath("copy of the shop.db");
        // Taken before customer 77 is added, so the live file has 3 customers and the copy 2.
        Backup::copyDatabase(live, copy);
        addCustomer(live, 77);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        // Lets the program show its windows without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Returns the exit code, or -1 when the program did not end within 30 seconds or did not
        // exit normally.
        const auto run = [&](const QStringList& args, QByteArray* out, QByteArray* err) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(GREENBOOK_EXE), args);
            if (!p.waitForFinished(30000))
                return -1;
            *out = p.readAllStandardOutput();
            *err = p.readAllStandardError();
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QByteArray out, err;
        // --restore with no FILE is a usage error, code 1.
        QCOMPARE(run({"--restore"}, &out, &err), 1);
        // Names the option that lacks its FILE.
        QVERIFY2(err.contains("--restore"), err.constData());

        // A path that does not exist is refused with code 2 and the live database stays at 3
        // customers.
        QCOMPARE(run({"--restore", dir->filePath("tst_backup.cpp")}, &out, &err), 2);
        QVERIFY2(err.contains("does not exist"), err.constData());
        QCOMPARE(customers(live), 3);

        QCOMPARE(run({"--restore", copy}, &out, &err), 0);
        QVERIFY2(err.isEmpty(), err.constData());
        QVERIFY2(out.contains("was restored from"), out.constData());
        QCOMPARE(customers(live), 2);
        QCOMPARE(QDir(data).entryList({"greenbook-replaced-*.db"}, QDir::Files).size(), 1);

        // A start makes the day's copy beside the database, while the login shows.
        const QDate before = QDate::currentDate();
        // Makes the program quit once its first window shows, so this run ends by itself.
        env.insert("GREENBOOK_QUIT_WHEN_SHOWN", "1");
        QCOMPARE(run({}, &out, &err), 0);
        const QStringList made = copyNames(data + "/backups");
        QVERIFY2(
            made == QStringList{QFileInfo(Backup::fileFor(live, before)).fileName()} ||
                made ==
                    QStringList{QFileInfo(Backup::fileFor(live, QDate::currentDate())).fileName()},
            qPrintable(made.join(", ")));
        QCOMPARE(Backup::problemWith(data + "/backups/" + made.front()), QString());
    }

    // Journal files of the replaced database go with it, never into the restored one.
    void restoreOverADamagedDatabase() {
        const auto made = Backup::makeDaily(dbPath);
        rel::writeFile(dbPath, QByteArray("garbage ").repeated(1000));
        rel::writeFile(dbPath + "-wal", QByteArray("stale log ").repeated(100));
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(restoreCommand(made.file, dbPath, o, e), 0);
        QVERIFY(!QFileInfo::exists(dbPath + "-wal"));
        QCOMPARE(Backup::problemWith(dbPath), QString());
        QCOMPARE(rel::tableChecksums(dbPath), rel::tableChecksums(made.file));
        const QStringList kept = QDir(dir->path()).entryList({"greenbook-replaced-*"}, QDir::Files);
        QVERIFY(kept.contains(QStringLiteral("greenbook-replaced-2025-07-01-080000.db")));
    }

    // Starts on the given clock moments, the data changed before each. A
    // start copies unless the copy made last was made earlier the same day
    // by the clock; the copies kept are the last ones made, whatever their names.
    void clockMoves_data() {
        // One entry per start, "yyyy-MM-dd HH:mm", each fed to the fake clock in turn.
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QString>("made"); // M: a new copy, A: the copy of earlier today stands
        QStringList days;
        for (int d = 1; d <= 10; ++d)
            days << QStringLiteral("2025-07-%1 08:00").arg(d, 2, 10, QLatin1Char('0'));
        QTest::newRow("a day at a time") << days << "MMMMMMMMMM";
        QTest::newRow("twice on one day")
            << QStringList{"2025-07-01 08:00", "2025-07-01 17:45"} << "MA";
        // After 1..8 July, 4 July 09:00 copies again because the last copy was made on 8 July, not
        // earlier that day; 17:00 the same day finds it and gives A.
        QTest::newRow("set back to a day that has a copy")
            << days.mid(0, 8) + QStringList{"2025-07-04 09:00", "2025-07-04 17:00"} << "MMMMMMMMMA";
        // Both 2020 starts copy: the last copy is from 8 July 2025, and then from 1 January 2020,
        // never from earlier the same day.
        QTest::newRow("set back before every copy")
            << days.mid(0, 8) + QStringList{"2020-01-01 08:00", "2020-01-02 08:00"} << "MMMMMMMMMM";
        // 09:00 comes after a copy stamped 17:00, which is not earlier that day, so a second copy
        // is made.
        QTest::newRow("set back within the day")
            << QStringList{"2025-07-01 17:00", "2025-07-01 09:00"} << "MM";
        // 3 days, one start in 2030, then 4..10 July: all 11 starts copy, the 2030 one included.
        QTest::newRow("ahead, then put right")
            << days.mid(0, 3) + QStringList{"2030-01-01 08:00"} + days.mid(3) << "MMMMMMMMMMM";
    }
    void clockMoves() {
        QFETCH(QStringList, starts);
        QFETCH(QString, made);
        QStringList madeInOrder;
        for (int i = 0; i < starts.size(); ++i) {
            clock.set(QDateTime::fromString(starts[i], "yyyy-MM-dd HH:mm"));
            // A new customer at each start, so each copy has different data and the checksum check
            // below means something.
            addCustomer(dbPath, 100 + i);
            // Taken before makeDaily, so it is the state the new copy must hold.
            const auto now = rel::tableChecksums(dbPath);
            const auto outcome = Backup::makeDaily(dbPath);
            const QString at = QStringLiteral("start %1 (%2)").arg(i + 1).arg(starts[i]);
            if (made[i] == u'M') {
                QVERIFY2(outcome.status == Status::Made, qPrintable(at));
                // A second copy on a day that already has one must get a file name of its own, not
                // overwrite the first.
                QVERIFY2(!madeInOrder.contains(outcome.file), qPrintable(at));
                madeInOrder << outcome.file;
                // A copy of the data as it is now.
                QVERIFY2(rel::tableChecksums(outcome.file) == now, qPrintable(at));
            } else {
                QVERIFY2(outcome.status == Status::AlreadyMade, qPrintable(at));
                QCOMPARE(outcome.file, madeInOrder.constLast());
            }
            // The copies kept are the last ones made, the newest always among them.
            QStringList expected;
            // The last Kept copies by the order they were made, not by the dates in their names;
            // after the 2020 starts those files are kept over the July ones.
            for (const QString& f :
                 madeInOrder.mid(std::max<qsizetype>(0, madeInOrder.size() - Backup::Kept)))
                expected << QFileInfo(f).fileName();
            expected.sort();
            QVERIFY2(backupNames(dbPath) == expected,
                     qPrintable(at + ": " + backupNames(dbPath).join(", ") + " instead of " +
                                expected.join(", ")));
        }
    }

    // A backup killed at any step leaves at most a piece the next start deletes;
    // that start still leaves a whole copy of the data of the day.
    void killedBackupIsTidiedAtTheNextStart_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("copy being written") << "copy written";
        QTest::newRow("copy named, list not written") << "copy made";
        QTest::newRow("list written, old copies not deleted") << "list written";
    }
    void killedBackupIsTidiedAtTheNextStart() {
        QFETCH(QString, step);
        // The helper reads the system clock, so the test does too; both then agree on which day's
        // copy is at stake.
        Clock::setCurrent(nullptr); // the helper has only the system clock
        const QString folder = Backup::folderFor(dbPath);
        const auto killed = runHelper({"backup-and-die", dbPath, folder, step});
        QVERIFY2(killed.killed && killed.out.contains("killed at " + step.toUtf8()),
                 killed.out.constData());
        // Hidden is included so a journal piece named with a leading dot would also be found.
        const QStringList pieces =
            QDir(folder).entryList({"*.part", "*.part-journal"}, QDir::Files | QDir::Hidden);
        if (step == "copy written")
            QVERIFY2(!pieces.isEmpty(), "the kill left no piece to tidy");

        const auto next = Backup::makeDaily(dbPath);
        // AlreadyMade is accepted when the kill came after the copy had its final name.
        QVERIFY2(next.status == Status::Made || next.status == Status::AlreadyMade,
                 qPrintable(next.message));
        // The next start reports one leftover for each piece the kill left, and removes them.
        QCOMPARE(next.leftovers.size(), pieces.size());
        QCOMPARE(QDir(folder).entryList({"*.part*"}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!copyNames(folder).isEmpty());
        for (const QString& name : copyNames(folder))
            QCOMPARE(Backup::problemWith(QDir(folder).filePath(name)), QString());
        QCOMPARE(rel::tableChecksums(next.file), rel::tableChecksums(dbPath));
    }

    void secondFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("plugged in") << "there" << int(Status::Made);
        QTest::newRow("not plugged in") << "missing" << int(Status::Unreachable);
        QTest::newRow("cannot be written") << "blocked" << int(Status::Failed);
    }
    void secondFolder() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        const QString second = dir->filePath("usb/shop copies");
        if (kind != "missing")
            QVERIFY(QDir().mkpath(second));
        // A folder sits at the path where the piece would be written, so no file can be created
        // there and the copy fails.
        if (kind == "blocked") // a folder where the copy must be written: no file can go there
            QVERIFY(QDir().mkpath(Backup::fileFor(dbPath, second, QDate(2025, 7, 1)) + ".part"));

        const auto beside = Backup::makeDaily(dbPath);
        QCOMPARE(int(beside.status), int(Status::Made));
        // Given the copy just made beside the database; the copy in the second folder must match
        // it table for table.
        const auto there =
            Backup::makeDailyIn(dbPath, second, Backup::Place::SecondFolder, beside.file);
        QCOMPARE(int(there.status), status);
        QCOMPARE(there.folder, second);
        if (kind == "there") {
            QCOMPARE(there.file, Backup::fileFor(dbPath, second, QDate(2025, 7, 1)));
            QCOMPARE(rel::tableChecksums(there.file), rel::tableChecksums(beside.file));
            const auto again =
                Backup::makeDailyIn(dbPath, second, Backup::Place::SecondFolder, beside.file);
            QCOMPARE(int(again.status), int(Status::AlreadyMade));
        } else if (kind == "missing") {
            // Never made: it would be a folder on the till's own disk, not the USB disk.
            QVERIFY(!QFileInfo::exists(second));
        } else {
            QVERIFY2(there.message.contains(QDir::toNativeSeparators(second)),
                     qPrintable(there.message));
            QCOMPARE(copyNames(second), QStringList());
        }
        // What happens there never touches the copies beside the database.
        QCOMPARE(backupNames(dbPath), QStringList{"greenbook-2025-07-01.db"});
    }

    // At every step of a restore the database's name holds a whole database,
    // the old one or the new; a log of committed sales beside the old one is
    // kept with it and never read into the new one.
    void restoreKilledAtEveryStep_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("salesInLog");
        QTest::addColumn<bool>("newInPlace");
        // true only where the kill comes after the new file has taken the database's name, so that
        // name holds the new data; before it, it holds the old.
        const QList<std::pair<const char*, bool>> steps{{"new file written", false},
                                                        {"database locked", false},
                                                        {"old database kept", false},
                                                        {"journals removed", false},
                                                        {"new file in place", true}};
        for (const auto& [step, newInPlace] : steps) {
            QTest::addRow("%s", step) << step << false << newInPlace;
            QTest::addRow("%s, sales in the log", step) << step << true << newInPlace;
        }
    }
    void restoreKilledAtEveryStep() {
        QFETCH(QString, step);
        QFETCH(bool, salesInLog);
        QFETCH(bool, newInPlace);
        const auto made = Backup::makeDaily(dbPath);
        addCustomer(dbPath, 77);
        if (salesInLog) {
            // Leaves a committed bill in the -wal beside the live database, as a till killed
            // mid-day would.
            const auto writer = runHelper({"write-and-die", dbPath});
            QVERIFY2(writer.killed && writer.out.contains("written"), writer.out.constData());
            QVERIFY(QFileInfo(dbPath + "-wal").size() > 0);
        }
        // Read from copies of the file and its log, so the old data includes the logged sale and
        // the log beside dbPath stays untouched.
        const auto oldData = checksumsWithLog(dbPath, dir->filePath("scratch"));
        const auto newData = rel::tableChecksums(made.file);
        // They differ at least by customer 77, added after the daily copy.
        QVERIFY(oldData != newData);

        const auto restorer = runHelper({"restore-and-die", made.file, dbPath, step});
        QVERIFY2(restorer.killed && restorer.out.contains("killed at " + step.toUtf8()),
                 restorer.out.constData());
        QCOMPARE(Backup::problemWith(dbPath), QString());
        // Whatever step the kill hit, the database name holds a whole database, old or new, and
        // nothing in between.
        QCOMPARE(rel::tableChecksums(dbPath), newInPlace ? newData : oldData);
        const QStringList kept = QDir(dir->path()).entryList({"greenbook-replaced-*.db"});
        QVERIFY(kept.size() <= 1);
        if (!kept.isEmpty())
            QCOMPARE(rel::tableChecksums(dir->filePath(kept.front())), oldData);

        // Restoring again finishes the job and tidies what the kill left.
        QString out, err;
        QTextStream o(&out), e(&err);
        // A second restore over what the kill left succeeds and leaves no .restoring pieces
        // behind.
        QCOMPARE(restoreCommand(made.file, dbPath, o, e), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(rel::tableChecksums(dbPath), newData);
        QCOMPARE(QDir(dir->path()).entryList({"*.restoring*"}, QDir::Files), QStringList());
    }

    // A start (a program that is not this test) gets stuck on the second
    // folder, as on a network share gone away: it still ends, with the copy
    // beside the database made.
    void hungSecondFolderDoesNotHoldTheExit() {
        const QString home = dir->filePath("home");
        const QString data = home + "/data/Amberleaf/greenbook";
        QVERIFY(QDir().mkpath(data));
        rel::seedShop(data + "/greenbook.db");
        const QString share = dir->filePath("share");
        QVERIFY(QDir().mkpath(share));
        // Opening the list of copies there waits for a writer that never comes.
        QCOMPARE(::mkfifo(QFile::encodeName(share + "/greenbook-copies.txt").constData(), 0600), 0);
        {
            // QSettings writes the file when it goes out of scope, before the program is started.
            QSettings settings(home + "/config/Amberleaf/greenbook.conf", QSettings::IniFormat);
            settings.setValue("backup/secondFolder", share);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("GREENBOOK_QUIT_WHEN_SHOWN", "1");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GREENBOOK_EXE), QStringList());
        // Up to two minutes for the program to end by itself; if it has not, it is killed so the
        // test can report it.
        const bool ended = p.waitForFinished(120000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(ended, "the program did not end while the second folder hung");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // The program says on stderr that the second backup folder was not done.
        QVERIFY2(p.readAllStandardError().contains("second backup folder"), "no word on stderr");
        // The copy beside the database was still made, and nothing reached the share.
        QCOMPARE(copyNames(data + "/backups").size(), 1);
        QCOMPARE(copyNames(share), QStringList());
    }
};

// Runs the tests with a QCoreApplication and no GUI; the moc include is there because TestBackup,
// a Q_OBJECT class, is declared in this .cpp.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
