#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One column of a shop table: how both engines store it and which schema
// version added it; for the record tables also the label of its box, which
// the store names when it refuses a typed value.
struct ColumnDef {
    enum class Kind {
        Int16,  // whole number -32768..32767: ids, stock quantities
        Money,  // whole cents
        Text,   // any text but the NUL character
        Whole,  // 64-bit whole number: bill numbers, counts, amounts
        Serial, // a key the engine numbers by itself
    };
    QString name;
    QString label{}; // as the clerk reads it next to the box, without " :"
    Kind kind = Kind::Text;
    bool key = false;  // part of the primary key
    QString check{};   // a further condition, in SQL both engines read
    int since = 1;     // the version that added it to a table made earlier
    QString initial{}; // SQL literal given to the rows already stored when it was added
    // Some columns of the first versions were declared without the usual
    // guards; they keep their declarations, so files made by any version
    // agree. New columns leave both alone.
    bool nullable = false;   // numbers are NOT NULL unless set
    bool typeChecked = true; // on SQLite, typeof() keeps letters out of numbers
    // The most characters a typed value may have, numbers included; a longer
    // one is refused by name, never cut (the boxes take any length).
    int maxChars = 10000;
    // Compared byte by byte on both engines (COLLATE "C" on the server), so a
    // range over the index finds exactly the texts that start with a prefix.
    bool bytewise = false;
    // A check widened by a later version (a new kind of row): `check` holds
    // from `checkSince` on, `checkBefore` until then. Rows stored before meet
    // both, so the old rows stay as they are.
    int checkSince = 0;
    QString checkBefore{};
};

struct IndexDef {
    QString name;
    QStringList columns;
    int since = 1; // made with its table when that came later
};

// A condition every row written from version `since` on must meet, over
// `columns`; rows stored before stay as they were. A CHECK added to a table
// of an earlier version: on the server a constraint that is not validated
// against the old rows, on SQLite (which cannot add a CHECK to a table
// without rebuilding it) a trigger before each insert and each update of the
// columns.
struct BoundDef {
    QString name;
    QStringList columns;
    QString condition; // in SQL both engines read, over the bare column names
    int since = 1;
};

// A table of the shop: its columns in writing order and its indexes. This is
// the one description the schema's table text on both engines, the stores and
// the restore check are made from.
struct TableDef {
    QString table;
    QList<ColumnDef> columns; // for the record tables, columns[0] is the key
    int boxCount = 0;         // columns shown in boxes; the rest (the plant photo) have none
    QList<IndexDef> indexes{};
    int since = 1; // the schema version that added the table
    QList<BoundDef> bounds{};

    const QString& key() const { return columns.front().name; }
    QString selectList() const;
    int indexOf(const QString& column) const;
    // The table as a file of schema `version` has it: the columns it had then.
    TableDef asOf(int version) const;

    // The record tables, each with a window of boxes.
    static const TableDef& cust();
    static const TableDef& plant();
    static const TableDef& stock();
    static const TableDef& emp();
    // The tables of the sale.
    static const TableDef& custplant();
    static const TableDef& bill();
    static const TableDef& billitem();
    static const TableDef& billcounter();
    static const TableDef& billtoken();
    // The day of each bill as a date the reports can look up by range.
    static const TableDef& billday();
    // The words of the record tables' names, to find a record by name.
    static const TableDef& findkey();
    // Settings the whole shop shares, one row each.
    static const TableDef& shopsetting();
    // Every change of a lot's quantity, one row each.
    static const TableDef& stockjournal();
    // The level of stock at which the owner reorders a plant, where it is not the usual one.
    static const TableDef& reorderlevel();
    // Bills voided: when, why and by which account.
    static const TableDef& billvoid();
    // Returns of part of a bill, their lines and the counter that numbers them.
    static const TableDef& billreturn();
    static const TableDef& billreturnitem();
    static const TableDef& returncounter();
};
