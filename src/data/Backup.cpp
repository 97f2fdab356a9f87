#include "data/Backup.h"

#include "core/Clock.h"
#include "data/DbError.h"
#include "data/Engine.h"
#include "data/Schema.h"
#include "data/TableDef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
        QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}\\.db$")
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

} // namespace

QString folderFor(const QString& databasePath) {
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString fileFor(const QString& databasePath, const QDate& day) {
    return QDir(folderFor(databasePath))
        .filePath(QStringLiteral("%1-%2.db")
                      .arg(QFileInfo(databasePath).completeBaseName(),
                           day.toString(QStringLiteral("yyyy-MM-dd"))));
}

void copyDatabase(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        throw DbError(
            QStringLiteral("Cannot copy the database: \"%1\" exists already.").arg(shown(to)));
    const QString part = to + QStringLiteral(".part");
    removeWithJournals(part);
    try {
        copyInto(from, part);
    } catch (...) {
        removeWithJournals(part);
        throw;
    }
    if (!QFile::rename(part, to)) {
        removeWithJournals(part);
        throw DbError(QStringLiteral("Cannot store the copy as \"%1\".").arg(shown(to)));
    }
    syncFolder(QFileInfo(to).absolutePath());
}

Outcome makeDaily(const QString& databasePath, int keep) {
    Outcome out;
    // A shop server keeps its own backups (pg_dump on the server).
    if (Engine::isServer(databasePath) || !QFileInfo(databasePath).isFile()) {
        out.status = Outcome::Status::NoDatabase;
        return out;
    }
    const QString folder = folderFor(databasePath);
    if (!QDir().mkpath(folder)) {
        out.message = QStringLiteral("Cannot make the backup folder \"%1\".").arg(shown(folder));
        return out;
    }
    out.file = fileFor(databasePath, Clock::current().now().date());
    if (QFileInfo::exists(out.file)) {
        out.status = Outcome::Status::AlreadyMade;
    } else {
        try {
            copyDatabase(databasePath, out.file);
            out.status = Outcome::Status::Made;
        } catch (const DbError& e) {
            out.message = e.message();
            return out; // the older copies stay while no new one was made
        }
    }

    // The date in the name sorts the copies; only files named like ours go.
    const QRegularExpression ours = dailyName(databasePath);
    QStringList copies;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (ours.match(name).hasMatch())
            copies << name;
    std::sort(copies.begin(), copies.end(), std::greater<>());
    for (qsizetype i = std::max(keep, 1); i < copies.size(); ++i) {
        const QString path = QDir(folder).filePath(copies[i]);
        if (QFile::remove(path))
            out.removed << path;
    }
    return out;
}

std::thread makeDailyInBackground(const QString& databasePath) {
    return std::thread([databasePath] {
        const Outcome outcome = makeDaily(databasePath);
        if (outcome.status == Outcome::Status::Failed)
            std::fprintf(stderr, "greenbook: today's backup of the database was not made: %s\n",
                         qUtf8Printable(outcome.message));
    });
}

QString problemWith(const QString& file) {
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

    QStringList version;
    if (!db.column(QStringLiteral("PRAGMA user_version"), &version) || version.isEmpty())
        return QStringLiteral("the file is not a readable database: %1.").arg(db.error());
    const int v = version.front().toInt();
    if (v < 1)
        return QStringLiteral("the file is not a Greenbook database (it has no schema version).");
    // Every table and column of the file's version; a file lacking one is not ours.
    for (const TableDef& def : Schema::tablesAt(std::min(v, Schema::CurrentVersion)))
        if (!db.column(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(def.selectList(), def.table),
                       nullptr))
            return QStringLiteral("the file is not a Greenbook database (table %1: %2).")
                .arg(def.table, db.error());
    if (v > Schema::CurrentVersion)
        return QStringLiteral("the file was written by a newer version of this program (schema %1, "
                              "this program knows %2).")
            .arg(v)
            .arg(Schema::CurrentVersion);
    return {};
}

QString restore(const QString& file, const QString& databasePath) {
    if (Engine::isServer(databasePath))
        throw DbError(QStringLiteral("The database is the shop server %1: restore it on the server "
                                     "(pg_restore), not with --restore.")
                          .arg(Engine::shownName(databasePath)));
    if (const QString problem = problemWith(file); !problem.isEmpty())
        throw DbError(QStringLiteral("\"%1\" was not restored: %2").arg(shown(file), problem),
                      DbError::Kind::Invalid);
    if (QFileInfo(file).absoluteFilePath() == QFileInfo(databasePath).absoluteFilePath())
        throw DbError(
            QStringLiteral("\"%1\" is the database itself; nothing to restore.").arg(shown(file)),
            DbError::Kind::Invalid);
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("Cannot make the folder \"%1\".").arg(shown(folder)));

    const bool hadDatabase = QFileInfo::exists(databasePath);
    if (hadDatabase) {
        // Leaving WAL mode needs the only connection: it fails while the
        // program has the file open, and writes the journal into the file.
        Connection current(databasePath, SQLITE_OPEN_READWRITE);
        if (current.isOpen()) {
            sqlite3_busy_timeout(current.handle(), 0);
            QStringList mode;
            const bool ran = current.column(QStringLiteral("PRAGMA journal_mode=DELETE"), &mode);
            const int code = current.errorCode() & 0xff;
            if ((ran && mode != QStringList{QStringLiteral("delete")}) ||
                (!ran && (code == SQLITE_BUSY || code == SQLITE_LOCKED)))
                throw DbError(QStringLiteral("The database \"%1\" is in use: close Greenbook, then "
                                             "restore again.")
                                  .arg(shown(databasePath)));
        }
    }

    const QString incoming = databasePath + QStringLiteral(".restoring");
    removeWithJournals(incoming);
    copyInto(file, incoming);
    if (const QString problem = problemWith(incoming); !problem.isEmpty()) {
        removeWithJournals(incoming);
        throw DbError(
            QStringLiteral("The copy of \"%1\" failed its check: %2").arg(shown(file), problem));
    }

    QString keptAs;
    if (hadDatabase) {
        const QFileInfo db(databasePath);
        keptAs = db.absoluteDir().filePath(
            QStringLiteral("%1-replaced-%2.%3")
                .arg(db.completeBaseName(),
                     Clock::current().now().toString(QStringLiteral("yyyy-MM-dd-HHmmss")),
                     db.suffix().isEmpty() ? QStringLiteral("db") : db.suffix()));
        // Journal files go with their database: left behind, they would be
        // read into the restored one.
        QStringList moved;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const QString from = databasePath + QLatin1String(suffix);
            if (!QFileInfo::exists(from))
                continue;
            if (!QFile::rename(from, keptAs + QLatin1String(suffix))) {
                for (const QString& s : moved)
                    QFile::rename(keptAs + s, databasePath + s);
                removeWithJournals(incoming);
                throw DbError(
                    QStringLiteral("Cannot move the database \"%1\" aside.").arg(shown(from)));
            }
            moved << QLatin1String(suffix);
        }
    }
    if (!QFile::rename(incoming, databasePath)) {
        if (hadDatabase)
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                QFile::rename(keptAs + QLatin1String(suffix), databasePath + QLatin1String(suffix));
        removeWithJournals(incoming);
        throw DbError(QStringLiteral("Cannot put the restored database in place as \"%1\".")
                          .arg(shown(databasePath)));
    }
    syncFolder(folder);
    return keptAs;
}

} // namespace Backup
