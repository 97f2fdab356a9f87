#include "data/Backup.h"

#include "core/Clock.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Engine.h"
#include "data/PrivateFiles.h"
#include "data/Schema.h"
#include "data/SchemaCheck.h"
#include "data/TableDef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Backup {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// One raw SQLite connection, closed on every way out.
class Connection {
public:
    Connection(const QString& path, int flags) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                           : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    QString error() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_error; }
    int errorCode() const { return m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN; }

    // Every row's first column as text; false when the statement failed.
    bool column(const QString& sql, QStringList* out) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (out)
                *out << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// Makes a rename or a new file in `folder` survive a power cut.
void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Removes a database file together with the journal files SQLite keeps beside it.
void removeWithJournals(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

QRegularExpression dailyName(const QString& databasePath) {
    return QRegularExpression(
        QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}(-\\d+)?\\.db$")
            .arg(QRegularExpression::escape(QFileInfo(databasePath).completeBaseName())));
}

// A copy stays one file: a copy of a database kept in WAL mode would
// otherwise ask for journal files beside it when opened.
void copyInto(const QString& from, const QString& to) {
    Connection source(from, SQLITE_OPEN_READWRITE);
    if (!source.isOpen())
        throw DbError(
            QStringLiteral("Cannot read the database \"%1\": %2").arg(shown(from), source.error()));
    Connection target(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!target.isOpen())
        throw DbError(
            QStringLiteral("Cannot write the copy \"%1\": %2").arg(shown(to), target.error()));

    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        throw DbError(
            QStringLiteral("Cannot copy the database \"%1\": %2").arg(shown(from), target.error()));
    // All pages in one step: one read transaction, so the copy is one moment's state.
    int rc;
    int waits = 0;
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (++waits > 100)
            break;
        QThread::msleep(50);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("Cannot copy the database \"%1\": %2")
                          .arg(shown(from), QString::fromUtf8(sqlite3_errstr(rc))));
    QStringList mode;
    if (!target.column(QStringLiteral("PRAGMA journal_mode=DELETE"), &mode))
        throw DbError(
            QStringLiteral("Cannot finish the copy \"%1\": %2").arg(shown(to), target.error()));
}

// The list of copies in a folder, in the order they were made. The clock may
// be set back or forward between two copies; this order never is.
struct Made {
    QString name;
    qint64 sequence = 0; // 0: not in the list (made by an older version)
    QDateTime madeAt;    // by the clock at the time, or the file's time when not listed
};

QString listFile(const QString& databasePath, const QString& folder) {
    return QDir(folder).filePath(QFileInfo(databasePath).completeBaseName() +
                                 QStringLiteral("-copies.txt"));
}

// One line a copy: <sequence> <made at, UTC> <file name>.
QMap<QString, std::pair<qint64, QDateTime>> readList(const QString& file) {
    QMap<QString, std::pair<qint64, QDateTime>> list;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return list;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const qsizetype a = line.indexOf(QLatin1Char(' '));
        const qsizetype b = line.indexOf(QLatin1Char(' '), a + 1);
        if (a <= 0 || b <= a)
            continue;
        bool ok = false;
        const qint64 sequence = line.left(a).toLongLong(&ok);
        const QDateTime at = QDateTime::fromString(line.mid(a + 1, b - a - 1), Qt::ISODateWithMs);
        if (ok && sequence > 0 && at.isValid())
            list.insert(line.mid(b + 1), {sequence, at});
    }
    return list;
}

bool syncAndClose(QFile& f) {
    bool ok = f.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(f.handle()) == 0;
#endif
    f.close();
    return ok;
}

// Written whole under another name and renamed, so a crash leaves the old list or the new.
bool writeList(const QString& file, const QList<Made>& copies) {
    const QString part = file + QStringLiteral(".part");
    QFile::remove(part);
    if (!PrivateFiles::createEmpty(part))
        return false;
    QFile f(part);
    bool ok = f.open(QIODevice::WriteOnly);
    for (const Made& m : copies)
        if (m.sequence > 0)
            ok = ok && f.write(QStringLiteral("%1 %2 %3\n")
                                   .arg(m.sequence)
                                   .arg(m.madeAt.toUTC().toString(Qt::ISODateWithMs), m.name)
                                   .toUtf8()) > 0;
    ok = syncAndClose(f) && ok;
    if (ok) {
        QFile::remove(file);
        ok = QFile::rename(part, file);
    }
    if (!ok)
        QFile::remove(part);
    syncFolder(QFileInfo(file).absolutePath());
    return ok;
}

// The copies of `databasePath` in `folder`, first made first.
QList<Made> copiesIn(const QString& databasePath, const QString& folder) {
    const auto list = readList(listFile(databasePath, folder));
    const QRegularExpression ours = dailyName(databasePath);
    QList<Made> copies;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        if (!ours.match(info.fileName()).hasMatch())
            continue;
        Made m;
        m.name = info.fileName();
        const auto listed = list.constFind(m.name);
        if (listed != list.cend()) {
            m.sequence = listed->first;
            m.madeAt = listed->second;
        } else {
            m.madeAt = info.lastModified();
        }
        copies << m;
    }
    // Copies an older version made come before the listed ones, by their files' times.
    std::stable_sort(copies.begin(), copies.end(), [](const Made& x, const Made& y) {
        if (x.sequence != y.sequence)
            return x.sequence < y.sequence;
        return x.madeAt < y.madeAt;
    });
    return copies;
}

// The pieces a copy or a restore cut off by a crash leaves: a copy being
// written, and the new list of copies not yet in place.
QStringList leftoversIn(const QString& databasePath, const QString& folder) {
    const QString base = QRegularExpression::escape(QFileInfo(databasePath).completeBaseName());
    const QRegularExpression pieces(
        QStringLiteral("^(%1-\\d{4}-\\d{2}-\\d{2}(-\\d+)?\\.db\\.part(-journal|-wal|-shm)?"
                       "|%1-copies\\.txt\\.part)$")
            .arg(base));
    QStringList found;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (pieces.match(name).hasMatch())
            found << QDir(folder).filePath(name);
    return found;
}

QStringList restoreLeftovers(const QString& databasePath) {
    QStringList found;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString piece = databasePath + QStringLiteral(".restoring") + QLatin1String(suffix);
        if (QFileInfo::exists(piece))
            found << piece;
    }
    return found;
}

// Copies and restores of one database take turns: a piece found while the
// lock is held belongs to one that was cut off.
class CopyLock {
public:
    explicit CopyLock(const QString& databasePath)
        : m_lock(databasePath + QStringLiteral(".lock")) {
        m_lock.setStaleLockTime(
            0); // stale only when its process is gone, however long a copy takes
    }
    bool tryLock() { return m_lock.tryLock(0); }

private:
    QLockFile m_lock;
};

// Named with the time; a second restore within the same second gets -2, -3...
QString replacedName(const QString& databasePath) {
    const QFileInfo db(databasePath);
    const QString stem = db.absoluteDir().filePath(
        QStringLiteral("%1-replaced-%2")
            .arg(db.completeBaseName(),
                 Clock::current().now().toString(QStringLiteral("yyyy-MM-dd-HHmmss"))));
    const QString suffix = u'.' + (db.suffix().isEmpty() ? QStringLiteral("db") : db.suffix());
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal")) ||
                    QFileInfo::exists(name + QStringLiteral("-journal"));
         ++n)
        name = stem + QStringLiteral("-%1").arg(n) + suffix;
    return name;
}

// A second name for the file `from`: a hard link where the file system has
// them, else a copy written whole before it takes the name.
bool keepAs(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return PrivateFiles::restrict(to);
#endif
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    QFile in(from);
    QFile out(part);
    bool ok = PrivateFiles::createEmpty(part) && in.open(QIODevice::ReadOnly) &&
              out.open(QIODevice::WriteOnly);
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    ok = syncAndClose(out) && ok;
    ok = ok && QFile::rename(part, to);
    if (!ok)
        QFile::remove(part);
    return ok;
}

void step(const StepHook& hook, const char* name) {
    if (hook)
        hook(name);
}

} // namespace

QString folderFor(const QString& databasePath) {
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString fileFor(const QString& databasePath, const QDate& day) {
    return fileFor(databasePath, folderFor(databasePath), day);
}

QString fileFor(const QString& databasePath, const QString& folder, const QDate& day) {
    return QDir(folder).filePath(QStringLiteral("%1-%2.db")
                                     .arg(QFileInfo(databasePath).completeBaseName(),
                                          day.toString(QStringLiteral("yyyy-MM-dd"))));
}

void copyDatabase(const QString& from, const QString& to, const StepHook& hook) {
    if (QFileInfo::exists(to))
        throw DbError(
            QStringLiteral("Cannot copy the database: \"%1\" exists already.").arg(shown(to)));
    const QString part = to + QStringLiteral(".part");
    removeWithJournals(part);
    // Private from its first byte: SQLite would make it readable by all.
    if (!PrivateFiles::createEmpty(part))
        throw DbError(QStringLiteral("Cannot write the copy \"%1\": %2")
                          .arg(shown(part), QString::fromLocal8Bit(std::strerror(errno))));
    try {
        copyInto(from, part);
    } catch (...) {
        removeWithJournals(part);
        throw;
    }
    step(hook, "copy written");
    if (!QFile::rename(part, to)) {
        removeWithJournals(part);
        throw DbError(QStringLiteral("Cannot store the copy as \"%1\".").arg(shown(to)));
    }
    syncFolder(QFileInfo(to).absolutePath());
}

Outcome makeDaily(const QString& databasePath, int keep) {
    return makeDailyIn(databasePath, folderFor(databasePath), Place::BesideDatabase, {}, keep);
}

Outcome makeDailyIn(const QString& databasePath, const QString& folder, Place place,
                    const QString& source, int keep, const StepHook& hook) {
    Outcome out;
    out.folder = folder;
    // A shop server keeps its own backups (pg_dump on the server).
    if (Engine::isServer(databasePath) || !QFileInfo(databasePath).isFile()) {
        out.status = Outcome::Status::NoDatabase;
        return out;
    }
    if (place == Place::SecondFolder) {
        // Never made: a missing mount point would become a folder on the till's own disk.
        if (!QFileInfo(folder).isDir()) {
            out.status = Outcome::Status::Unreachable;
            out.message = QStringLiteral("The folder \"%1\" is not there.").arg(shown(folder));
            return out;
        }
    } else {
        // A database an older version left readable by all is closed to others now.
        PrivateFiles::restrictDatabase(databasePath);
        if (!PrivateFiles::makeFolder(folder)) {
            out.message =
                QStringLiteral("Cannot make the backup folder \"%1\".").arg(shown(folder));
            return out;
        }
    }
    CopyLock lock(databasePath);
    if (!lock.tryLock()) {
        out.status = Outcome::Status::Busy;
        return out;
    }

    // With the lock held, a piece found is one a crash left behind.
    QStringList pieces = leftoversIn(databasePath, folder);
    if (place == Place::BesideDatabase)
        pieces << restoreLeftovers(databasePath);
    for (const QString& piece : std::as_const(pieces))
        if (QFile::remove(piece))
            out.leftovers << piece;

    QList<Made> copies = copiesIn(databasePath, folder);
    const QDateTime now = Clock::current().now();
    // The copy made last stands for today only if the clock agrees it was
    // made earlier today; a copy merely named today may hold older data.
    if (!copies.isEmpty()) {
        const Made& last = copies.constLast();
        const QDateTime at = last.madeAt.toLocalTime();
        if (at.date() == now.date() && at <= now) {
            out.status = Outcome::Status::AlreadyMade;
            out.file = QDir(folder).filePath(last.name);
            return out;
        }
    }

    // Today's name may be taken by a copy made when the clock was ahead.
    out.file = fileFor(databasePath, folder, now.date());
    for (int n = 2; QFileInfo::exists(out.file); ++n)
        out.file =
            fileFor(databasePath, folder, now.date()).chopped(3) + QStringLiteral("-%1.db").arg(n);
    try {
        copyDatabase(source.isEmpty() ? databasePath : source, out.file, hook);
    } catch (const DbError& e) {
        out.status = Outcome::Status::Failed;
        out.message = e.message();
        return out; // the older copies stay while no new one was made
    }
    out.status = Outcome::Status::Made;
    step(hook, "copy made");

    Made made;
    made.name = QFileInfo(out.file).fileName();
    made.madeAt = now;
    made.sequence = 1;
    for (const Made& m : std::as_const(copies))
        made.sequence = std::max(made.sequence, m.sequence + 1);
    copies << made;
    const qsizetype drop = std::max<qsizetype>(0, copies.size() - std::max(keep, 1));
    const QList<Made> older = copies.mid(0, drop);
    copies = copies.mid(drop);
    // The list is written before any copy goes: a copy it no longer names is
    // only ever older than those it does.
    if (!writeList(listFile(databasePath, folder), copies)) {
        out.status = Outcome::Status::Failed;
        out.message = QStringLiteral("The copy \"%1\" was made, but the list of copies \"%2\" "
                                     "could not be written; no older copy was deleted.")
                          .arg(shown(out.file), shown(listFile(databasePath, folder)));
        return out;
    }
    step(hook, "list written");
    for (const Made& m : older) {
        const QString path = QDir(folder).filePath(m.name);
        if (QFile::remove(path))
            out.removed << path;
    }
    if (!out.removed.isEmpty())
        syncFolder(folder);
    return out;
}

namespace {

// The check behind problemWith; `version` receives the file's schema version.
QString problemIn(const QString& file, int* version) {
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("the file \"%1\" does not exist.").arg(shown(file));
    if (!info.isFile())
        return QStringLiteral("\"%1\" is not a file.").arg(shown(file));

    // Read-write when allowed, so closing tidies away the journal files it opened.
    Connection db(file, SQLITE_OPEN_READWRITE);
    if (!db.isOpen())
        return QStringLiteral("the file cannot be opened: %1.").arg(db.error());
    QStringList check;
    if (!db.column(QStringLiteral("PRAGMA integrity_check"), &check))
        return QStringLiteral("the file is damaged or is not a database (%1).").arg(db.error());
    if (check != QStringList{QStringLiteral("ok")})
        return QStringLiteral("the file is damaged (integrity check: %1).")
            .arg(check.mid(0, 3).join(QStringLiteral("; ")));

    QStringList versionText;
    if (!db.column(QStringLiteral("PRAGMA user_version"), &versionText) || versionText.isEmpty())
        return QStringLiteral("the file is not a readable database: %1.").arg(db.error());
    const int v = versionText.front().toInt();
    *version = v;
    if (v < 1)
        return QStringLiteral("the file is not a Greenbook database (it has no schema version).");
    if (v > Schema::CurrentVersion) {
        // A newer version's file still has this version's tables; one without them is not ours.
        for (const TableDef& def : Schema::tablesAt(Schema::CurrentVersion))
            if (!db.column(
                    QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(def.selectList(), def.table),
                    nullptr))
                return QStringLiteral("the file is not a Greenbook database (table %1: %2).")
                    .arg(def.table, db.error());
        return QStringLiteral("the file was written by a newer version of this program (schema "
                              "%1, this program knows %2).")
            .arg(v)
            .arg(Schema::CurrentVersion);
    }
    // Exactly what this version makes at the file's schema version: a planted
    // trigger or a changed constraint would act on every sale after the restore.
    const QStringList differences = SchemaCheck::differences(db.handle(), v);
    if (differences.isEmpty())
        return {};
    constexpr int Named = 6;
    QString listed = differences.mid(0, Named).join(QStringLiteral("; "));
    if (differences.size() > Named)
        listed += QStringLiteral("; and %1 more differences").arg(differences.size() - Named);
    return QStringLiteral("its schema is not the one this version of Greenbook makes at schema "
                          "version %1: %2.")
        .arg(v)
        .arg(listed);
}

// One file by any of its names: a link to the database, or a path through
// "..", is the database too.
bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

QString problemWith(const QString& file) {
    int version = 0;
    return problemIn(file, &version);
}

Restored restore(const QString& file, const QString& databasePath, const StepHook& hook) {
    if (Engine::isServer(databasePath))
        throw DbError(QStringLiteral("The database is the shop server %1: restore it on the server "
                                     "(pg_restore), not with --restore.")
                          .arg(Engine::shownName(databasePath)));
    if (const QString problem = problemWith(file); !problem.isEmpty())
        throw DbError(QStringLiteral("\"%1\" was not restored: %2").arg(shown(file), problem),
                      DbError::Kind::Invalid);
    if (sameFile(file, databasePath))
        throw DbError(
            QStringLiteral("\"%1\" is the database itself; nothing to restore.").arg(shown(file)),
            DbError::Kind::Invalid);
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!QFileInfo(folder).isDir() && !PrivateFiles::makeFolder(folder))
        throw DbError(QStringLiteral("Cannot make the folder \"%1\".").arg(shown(folder)));
    CopyLock lock(databasePath);
    if (!lock.tryLock())
        throw DbError(QStringLiteral("A backup of the database \"%1\" is being made right now: "
                                     "try again in a minute.")
                          .arg(shown(databasePath)));

    // The new file is written whole and checked under another name first.
    const QString incoming = databasePath + QStringLiteral(".restoring");
    removeWithJournals(incoming);
    if (!PrivateFiles::createEmpty(incoming))
        throw DbError(QStringLiteral("Cannot write \"%1\": %2")
                          .arg(shown(incoming), QString::fromLocal8Bit(std::strerror(errno))));
    try {
        copyInto(file, incoming);
    } catch (...) {
        removeWithJournals(incoming);
        throw;
    }
    Restored restored;
    if (const QString problem = problemIn(incoming, &restored.fromVersion); !problem.isEmpty()) {
        removeWithJournals(incoming);
        throw DbError(
            QStringLiteral("The copy of \"%1\" failed its check: %2").arg(shown(file), problem));
    }
    // An older file, exactly as that version made it, is brought up to date
    // before it takes the database's place, and checked again.
    if (restored.fromVersion < Schema::CurrentVersion) {
        try {
            Database copy(incoming);
            Schema::ensure(copy);
        } catch (const DbError& e) {
            removeWithJournals(incoming);
            throw DbError(QStringLiteral("\"%1\" could not be brought up to this version's "
                                         "schema; nothing was changed: %2")
                              .arg(shown(file), e.message()));
        }
        int now = 0;
        if (const QString problem = problemIn(incoming, &now); !problem.isEmpty()) {
            removeWithJournals(incoming);
            throw DbError(QStringLiteral("The copy of \"%1\" failed its check once brought up to "
                                         "this version: %2")
                              .arg(shown(file), problem));
        }
    }
    step(hook, "new file written");

    // The database is folded into one file (its write-ahead log written into
    // it) and held locked until the new file has its name: no program can
    // write to it in between, and no log of it can be read into the new file.
    std::unique_ptr<Connection> current;
    const bool hadDatabase = QFileInfo::exists(databasePath);
    if (hadDatabase) {
        current = std::make_unique<Connection>(databasePath, SQLITE_OPEN_READWRITE);
        const auto inUse = [&] {
            removeWithJournals(incoming);
            return DbError(QStringLiteral("The database \"%1\" is in use: close Greenbook, then "
                                          "restore again.")
                               .arg(shown(databasePath)));
        };
        const auto busy = [](int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; };
        bool ran = false;
        int code = SQLITE_CANTOPEN;
        if (current->isOpen()) {
            sqlite3_busy_timeout(current->handle(), 0);
            QStringList mode;
            ran = current->column(QStringLiteral("PRAGMA journal_mode=DELETE"), &mode);
            code = current->errorCode() & 0xff;
            // Leaving WAL mode needs the only connection: another program
            // keeps the database in WAL mode.
            if ((ran && mode != QStringList{QStringLiteral("delete")}) || (!ran && busy(code)))
                throw inUse();
            if (ran) {
                ran = current->column(QStringLiteral("BEGIN EXCLUSIVE"), nullptr);
                code = current->errorCode() & 0xff;
                if (!ran && busy(code))
                    throw inUse();
            }
        }
        // A damaged file is replaced as it is; any other fault stops here.
        if (!ran && code != SQLITE_CORRUPT && code != SQLITE_NOTADB) {
            const QString reason = current->error();
            removeWithJournals(incoming);
            throw DbError(
                QStringLiteral("The database \"%1\" cannot be made ready to be replaced: %2")
                    .arg(shown(databasePath), reason));
        }
        step(hook, "database locked");
    }

    // The database keeps a second name first, so it is never without one.
    QString keptAs;
    if (hadDatabase) {
        keptAs = replacedName(databasePath);
        for (const char* suffix : {"", "-wal", "-journal"}) {
            const QString from = databasePath + QLatin1String(suffix);
            if (QFileInfo::exists(from) && !keepAs(from, keptAs + QLatin1String(suffix))) {
                removeWithJournals(keptAs);
                removeWithJournals(incoming);
                throw DbError(QStringLiteral("Cannot keep a copy of the database as \"%1\"; "
                                             "nothing was changed.")
                                  .arg(shown(keptAs + QLatin1String(suffix))));
            }
        }
        syncFolder(folder);
        step(hook, "old database kept");
        // Only a damaged database still has journal files here; read into the
        // new file, they would damage it too. The kept copy has them.
        for (const char* suffix : {"-wal", "-journal", "-shm"})
            QFile::remove(databasePath + QLatin1String(suffix));
        step(hook, "journals removed");
    }
    if (::rename(QFile::encodeName(incoming).constData(),
                 QFile::encodeName(databasePath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        removeWithJournals(incoming);
        throw DbError(QStringLiteral("Cannot put the restored database in place as \"%1\": %2. "
                                     "The database was not changed.")
                          .arg(shown(databasePath), reason));
    }
    syncFolder(folder);
    step(hook, "new file in place");
    restored.keptAs = keptAs;
    return restored;
}

Traces tracesOfMissing(const QString& databasePath) {
    Traces traces;
    if (Engine::isServer(databasePath) || QFileInfo::exists(databasePath))
        return traces;
    const QFileInfo db(databasePath);
    QFileInfoList found;
    const QString base = QRegularExpression::escape(db.completeBaseName());
    const QRegularExpression replaced(QStringLiteral("^%1-replaced-.*").arg(base));
    const QRegularExpression beside(QStringLiteral("^%1(-wal|-shm|-journal|\\.restoring.*)$")
                                        .arg(QRegularExpression::escape(db.fileName())));
    for (const QFileInfo& info : db.absoluteDir().entryInfoList(QDir::Files, QDir::Name))
        if (replaced.match(info.fileName()).hasMatch() || beside.match(info.fileName()).hasMatch())
            found << info;
    const QRegularExpression copy(QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}.*\\.db").arg(base));
    for (const QFileInfo& info :
         QDir(folderFor(databasePath)).entryInfoList(QDir::Files, QDir::Name))
        if (copy.match(info.fileName()).hasMatch())
            found << info;

    QDateTime newest;
    const QRegularExpression whole(
        QStringLiteral("(\\.db|\\.restoring|\\.%1)$").arg(QRegularExpression::escape(db.suffix())));
    for (const QFileInfo& info : std::as_const(found)) {
        traces.files << info.absoluteFilePath();
        if (whole.match(info.fileName()).hasMatch() && info.lastModified() > newest) {
            newest = info.lastModified();
            traces.newestCopy = info.absoluteFilePath();
        }
    }
    return traces;
}

} // namespace Backup
