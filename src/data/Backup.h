#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// Daily copies of the shop database, and putting one of them back.
// Copies are made with SQLite's online backup, so they are consistent even
// while the program writes, and each is one self-contained file.
namespace Backup {

// How many daily copies are kept in each folder.
constexpr int Kept = 7;

// The folder "backups" beside the database file.
QString folderFor(const QString& databasePath);
// The first copy made on `day` in `folder` (by default folderFor):
// <folder>/<database name>-YYYY-MM-DD.db. A second copy made on a day that
// has one already (the clock was set back) gets -2, -3... before ".db".
QString fileFor(const QString& databasePath, const QDate& day);
QString fileFor(const QString& databasePath, const QString& folder, const QDate& day);

// Called with a step's name between the steps of a copy or a restore. Only
// the crash tests pass one, to end the process there.
using StepHook = std::function<void(const char* step)>;

struct Outcome {
    enum class Status {
        Made,        // a new copy of the current data
        AlreadyMade, // the copy made earlier today stands
        NoDatabase,  // nothing to copy (no file yet, or a shop server)
        Unreachable, // the second folder is not there (disk not plugged in)
        Busy,        // another start is making the copy right now
        Failed,
    };
    Status status = Status::Failed;
    QString folder;        // where the copy was to go
    QString file;          // the copy of today, made now or earlier
    QStringList removed;   // older copies deleted to keep `Kept`
    QStringList leftovers; // pieces of a copy or restore that was cut off, deleted
    QString message;       // why it failed
};

// Where a folder of copies is: beside the database (made when missing), or
// a second folder (a USB disk, a network share) used only when it exists.
enum class Place { BesideDatabase, SecondFolder };

// Makes today's copy (today by Clock) in `folder` unless the newest copy
// there was made earlier today, then deletes all but the `keep` copies made
// last. Copies are ordered by when they were made, recorded in a list in the
// folder, not by the dates in their names, so a clock set back or forward
// never costs the copy of the current data; the copy just made is never
// deleted. Pieces of a copy cut off by a crash are deleted first. Never
// throws. A shop server (postgresql://) is left to the server's own backups.
Outcome makeDaily(const QString& databasePath, int keep = Kept);
// The same in any folder. The copies are named after `databasePath`; they
// are copies of `source` when given (today's copy made elsewhere already).
Outcome makeDailyIn(const QString& databasePath, const QString& folder, Place place,
                    const QString& source = {}, int keep = Kept, const StepHook& hook = {});

// Copies the database `from` into the new file `to` (which must not exist),
// written under a temporary name and renamed when complete; the copy is
// readable by its owner only. Throws DbError.
void copyDatabase(const QString& from, const QString& to, const StepHook& hook = {});

// Empty when `file` is an intact database that this version of the program
// would have made: its integrity check passes and its schema is exactly the
// one this version makes at the file's schema version (every table, column,
// constraint, index, trigger and view). Otherwise what is wrong with it,
// naming each difference.
QString problemWith(const QString& file);

struct Restored {
    QString keptAs; // the database it replaced, or empty when there was none
    int fromVersion =
        0; // the schema version of the file restored, before it was brought up to date
};

// Replaces the database with a checked copy of `file`. A file of an older
// schema version is brought up to this version's schema before it goes in.
// The database it replaces is kept beside it, named with the time. The new
// file takes the database's name in one rename, so at every moment the name
// holds the old or the new database, whole. Refuses (DbError) a file that
// fails the check, and a database another program has open; then nothing
// changes.
Restored restore(const QString& file, const QString& databasePath, const StepHook& hook = {});

// What is left of a database that is missing from `databasePath`: copies it
// replaced, pieces of a restore, its journal files, backups beside it. Empty
// when the database is there or nothing says it ever was.
struct Traces {
    QStringList files;
    QString newestCopy; // the most recent whole copy among them, to restore
};
Traces tracesOfMissing(const QString& databasePath);

} // namespace Backup
