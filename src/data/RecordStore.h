#pragma once

#include "data/TableDef.h"

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

class Database;
class Transaction;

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
    // False when a row with its key is there, even one another till added a
    // moment ago; then nothing was stored.
    bool insert(const Row& texts);
    // Writes the given columns of the row `key`; false when there is no such row.
    bool update(std::int16_t key, const QList<int>& columns, const Row& texts);
    // False when there was no such row.
    bool remove(std::int16_t key);

    // A change made only while the row still holds what the window showed,
    // so a till never writes back over another till's change it has not seen.
    struct Guarded {
        enum class Outcome { Done, Changed, Missing };
        Outcome outcome = Outcome::Missing;
        std::optional<Row> current; // the row as it is now, after the change when Done
    };
    // Writes the given columns of the row `key` if it still holds `shown`
    // (every column, as read); checks the values first as update() does.
    Guarded updateIfUnchanged(std::int16_t key, const QList<int>& columns, const Row& texts,
                              const Row& shown);
    // Removes the row `key` if it still holds `shown`.
    Guarded removeIfUnchanged(std::int16_t key, const Row& shown);

    // The bound value a typed text becomes for column i; throws DbError(Invalid).
    QVariant valueFor(int column, const QString& text) const;
    // The text a stored value of column i is shown as.
    QString textOf(int column, const QVariant& value) const;
    // The message for a typed text column i refuses, or empty when it is acceptable.
    QString problemWith(int column, const QString& text) const;

    // The statement texts of one table, made once per table.
    struct Texts;

private:
    // Lots keep a journal of their quantity: a row added, deleted or changed
    // writes its journal rows in the same transaction.
    bool journaled() const;
    void journal(const std::optional<Row>& before, const std::optional<Row>& after);

    std::optional<Row> one(const QString& sql, std::initializer_list<QVariant> values);
    // The row `key`, locked until the transaction ends on the server (SQLite's
    // transaction holds the whole file already).
    std::optional<Row> locked(std::int16_t key);
    // A transaction of its own, unless the caller has one open already.
    std::unique_ptr<Transaction> ownTransaction();
    // The find keys of the row once `before`, now under key `now`.
    void keysFollow(std::int16_t before, int now);

    Database& m_db;
    const TableDef& m_def;
    std::shared_ptr<const Texts> m_texts;
};
