#pragma once

#include "data/TableDef.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class Database;

// A record table to and from CSV. The header row holds the labels the record
// window shows next to its boxes ("Customer ID", "Name", ...), the rows the
// values as the window shows them.
namespace TableCsv {

QStringList header(const TableDef& def);

// Writes every row of the table to `path`, in key order, read a batch at a
// time; the file is replaced whole or not at all. Returns the rows written;
// throws DbError (a file that cannot be written is of kind Invalid).
std::int64_t exportTable(Database& db, const TableDef& def, const QString& path);

// What an import would do with each line of the file.
struct Line {
    enum class Outcome { Added, Changed, Unchanged, Refused };
    int line = 0; // in the file, the header being line 1
    Outcome outcome = Outcome::Refused;
    QString key;
    QString reason;              // why it is refused, or which columns change
    QStringList values{};        // the row's texts, one per column of the table
    QStringList stored{};        // a key on record: the row as it was when checked
    QList<int> changedColumns{}; // a changed line: the columns it changes
};

struct Plan {
    QString error; // the file as a whole cannot be read; nothing else is set then
    QList<Line> lines;
    int count(Line::Outcome outcome) const;
};

// Reads the file's records and checks each as the record window would: every
// box filled in, each value as the window accepts it, a key that appears once.
// A key not on record is added; one on record may change only `changeable`
// columns (those the window's Edit changes), else the line is refused. The
// rows on record are read a batch of keys at a time, never one per line.
Plan plan(Database& db, const TableDef& def, const QByteArray& csv, const QList<int>& changeable);

// Adds and changes the plan's accepted lines in one transaction: all of them
// or, on any failure (DbError thrown), none. A changed line writes only the
// columns it changes. A line whose key was deleted, or taken by another till,
// since the plan was made fails the whole import (kind Conflict).
void apply(Database& db, const TableDef& def, const Plan& plan, const QList<int>& changeable);

} // namespace TableCsv
