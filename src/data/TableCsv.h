#pragma once

#include "core/PackedTexts.h"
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

// What an import would do with each line of the file. A line holds no texts
// of its own: the plan keeps the file, and the few texts a line needs besides.
struct Line {
    enum class Outcome : std::uint8_t { Added, Changed, Unchanged, Refused };
    int line = 0; // where its record starts in the file, the file's first line being 1
    Outcome outcome = Outcome::Refused;
    std::int16_t key = 0;      // the key of a line that is not refused
    std::uint32_t changed = 0; // a changed line: a bit for each column it changes
    qsizetype at = 0;          // where its record begins in the file
    qsizetype texts = -1;      // where its texts begin among the plan's, if it has any
    QList<int> changedColumns() const;
};

class Plan {
public:
    QString error; // the file as a whole cannot be read; nothing else is set then
    QList<Line> lines;
    int count(Line::Outcome outcome) const;

    // The line's key as the file has it (a number as the table keeps it, once
    // it is one).
    QString key(const Line& l) const;
    // Why a refused line is refused, or which columns a changed line changes.
    QString reason(const Line& l) const;
    // The line's texts, read again from the file: one per column of the
    // table, unless the line has another number of values than the header.
    QStringList values(const Line& l) const;
    // A changed line: a column's text on record when it was checked, if the
    // line changes that column.
    QString stored(const Line& l, int column) const;

private:
    friend Plan plan(Database& db, const TableDef& def, const QByteArray& csv,
                     const QList<int>& changeable);
    QByteArray m_file;     // shared with the caller's copy
    PackedTexts m_texts;   // a refused line's key and reason, a changed line's stored texts
    QStringList m_labels;  // the table's columns
    int m_fileColumns = 0; // the values the header names
};

// Reads the file's records and checks each as the record window would: every
// box filled in, each value as the window accepts it, a key that appears once.
// A line that holds the row on record as it is writes nothing and is
// unchanged, even where the row holds what the window would refuse (an
// empty box).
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
