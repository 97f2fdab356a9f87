#pragma once

#include "data/RecordStore.h"
#include "data/TableDef.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// Lists one record table a page at a time, in the order of one column, for
// the list windows. Each page starts just past the last row of the page
// before (by the column, then the key) and is read along an index on both,
// so a page costs the same anywhere in a table of any size and nothing is
// listed twice, whatever other tills add or delete meanwhile.
//
// A filter keeps the records whose names match the typed text as the id
// prompts' suggestions do (FindIndex). When it matches few records they are
// sorted by the column among themselves; when it matches many they come in
// the order of the matching names (names that start so first), a page at a
// time along the find index, whatever the column.
class RecordPages {
public:
    using Row = RecordStore::Row;

    // Matches up to this many find keys count as few.
    static constexpr int FewMatches = 1000;

    struct Order {
        int column = 0; // a column of the TableDef
        bool descending = false;
    };

    RecordPages(Database& db, const TableDef& def, int fewMatches = FewMatches);

    // The key, and each column with an index on (column, key).
    static bool sortable(const TableDef& def, int column);

    // Starts over in `order`, keeping the records `filter` names (every
    // record when it holds no letter or digit). Throws DbError; a column that
    // cannot be sorted by is refused as Invalid.
    void start(Order order, const QString& filter = {});
    // The next rows, at most `count`; none at the end. Throws DbError.
    QList<Row> next(int count);
    bool atEnd() const { return m_atEnd; }
    const Order& order() const { return m_order; }
    bool filtered() const { return !m_low.isEmpty(); }
    // Listed in the order of the matching names, not by the column: a filter
    // that matches many records.
    bool byMatch() const { return !m_low.isEmpty() && !m_few; }

private:
    // Rows whose column holds a value come in its order; a text column's
    // rows without one (NULL) by key, after them (before them descending).
    // A filter that matches many reads the main names' keys, then the others'.
    enum class Part { Valued, Null, MainNames, OtherNames };

    QString pageSql(Part part, bool resumed) const;
    QVariantList pageValues(Part part, bool resumed, int count) const;
    QString matchSource() const;
    QString matchPageSql(bool resumed) const;
    QVariantList matchPageValues(Part part, bool resumed, int count) const;

    Database& m_db;
    const TableDef& m_def;
    RecordStore m_texts;
    int m_fewMatches;
    Order m_order;
    QString m_low;  // the folded filter; empty: none
    QString m_high; // past every key that starts with m_low; empty: none
    bool m_few = false;
    QList<Part> m_parts;
    int m_part = 0;
    // The sort value and key of the last row given; none before the first
    // page of a part.
    std::optional<QVariant> m_lastValue;
    std::optional<int> m_lastKey;
    // In match order: the last key read (its text and record, and the lot).
    QString m_lastWord;
    int m_lastFound = 0;
    // Records given already: one matching by several words comes once.
    QSet<int> m_given;
    bool m_atEnd = true;
};
