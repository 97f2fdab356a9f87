#pragma once

#include <QList>
#include <QString>

// What a record table holds: its columns in writing order, the label of the
// box that shows each, and how the store checks a typed value.
struct ColumnDef {
    enum class Kind { Int16, Money, Text };
    QString name;
    QString label; // as the clerk reads it next to the box, without " :"
    Kind kind = Kind::Text;
};

struct TableDef {
    QString table;
    QList<ColumnDef> columns; // columns[0] is the key
    int boxCount = 0;         // columns shown in boxes; the rest (the plant photo) have none

    const QString& key() const { return columns.front().name; }
    QString selectList() const;
    int indexOf(const QString& column) const;

    static const TableDef& cust();
    static const TableDef& plant();
    static const TableDef& stock();
    static const TableDef& emp();
};
