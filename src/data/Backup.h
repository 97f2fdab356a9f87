#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <thread>

// Daily copies of the shop database, and putting one of them back.
// Copies are made with SQLite's online backup, so they are consistent even
// while the program writes, and each is one self-contained file.
namespace Backup {

// How many daily copies are kept.
constexpr int Kept = 7;

// The folder "backups" beside the database file.
QString folderFor(const QString& databasePath);
// The copy of `day`: <folder>/<database name>-YYYY-MM-DD.db
QString fileFor(const QString& databasePath, const QDate& day);

struct Outcome {
    enum class Status { Made, AlreadyMade, NoDatabase, Failed };
    Status status = Status::Failed;
    QString file;        // the copy of today, made now or earlier
    QStringList removed; // older copies deleted to keep `Kept`
    QString message;     // why it failed
};

// Makes today's copy (today by Clock) unless there is one already, then
// deletes all but the newest `keep` copies. Never throws. A shop server
// (postgresql://) is left to the server's own backups.
Outcome makeDaily(const QString& databasePath, int keep = Kept);

// makeDaily on a thread of its own, so the start is not held up by the copy;
// a failure is told on stderr, success says nothing. Join it before exit.
std::thread makeDailyInBackground(const QString& databasePath);

// Copies the database `from` into the new file `to` (which must not exist),
// written under a temporary name and renamed when complete. Throws DbError.
void copyDatabase(const QString& from, const QString& to);

// Empty when `file` is an intact database of this program (integrity check,
// schema version, tables and columns); otherwise what is wrong with it.
QString problemWith(const QString& file);

// Replaces the database with a checked copy of `file`. The database it
// replaces is kept beside it, renamed with the time; returns that name, or
// empty when there was no database. Refuses (DbError) a file that fails the
// check, and a database another program has open; then nothing changes.
QString restore(const QString& file, const QString& databasePath);

} // namespace Backup
