#pragma once

#include "data/TableDef.h"

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

class Database;

// Reads and writes one record table by key. Browsing is by keyset in key
// order, so no call ever reads more than one row of the table.
// A Row holds the display text of every column of the TableDef, in order.
class RecordStore {
public:
    using Row = QStringList;

    RecordStore(Database& db, const TableDef& def);

    const TableDef& def() const { return m_def; }

    std::optional<Row> first();
    std::optional<Row> last();
    std::optional<Row> after(std::int16_t key);
    std::optional<Row> before(std::int16_t key);
    // Any number: one that is not a whole 16-bit id finds nothing.
    std::optional<Row> find(double key);
    bool exists(std::int16_t key);

    // Checks every value first (DbError of kind Invalid naming the field), then
    // stores one row. `texts` may omit trailing columns without a box; they get "".
    void insert(const Row& texts);
    // Writes the given columns of the row `key`; false when there is no such row.
    bool update(std::int16_t key, const QList<int>& columns, const Row& texts);
    // False when there was no such row.
    bool remove(std::int16_t key);

    // The bound value a typed text becomes for column i; throws DbError(Invalid).
    QVariant valueFor(int column, const QString& text) const;
    // The message for a typed text column i refuses, or empty when it is acceptable.
    QString problemWith(int column, const QString& text) const;

private:
    std::optional<Row> one(const QString& tail, std::initializer_list<QVariant> values);

    Database& m_db;
    const TableDef& m_def;
};
