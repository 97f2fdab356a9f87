/*
 * Reads and writes one table by key, with rows held as display text. Texts holds each table's
 * statements, made once per table description and shared. Every read goes through one(), which
 * converts the first row with textOf. Every write first checks and converts the typed texts with
 * valueFor, and opens its own transaction unless the caller has one. Inside it the write also
 * keeps the FindIndex keys and, for lots, the StockJournal rows. The guarded variants lock the row
 * and write only when it still matches what was shown.
 */
#include "data/RecordStore.h"

#include "core/Money.h"
#include "core/NumberRules.h"
#include "data/Database.h"
#include "data/FindIndex.h"
#include "data/StockJournal.h"

#include <cmath>
#include <limits>

using Kind = ColumnDef::Kind;

// The same text each time, so the connection finds its kept statement.
struct RecordStore::Texts {
    // first and last read the ends in key order, after and before read the neighbours of a key,
    // and the rest read, test, add or delete one row by key.
    QString first, last, after, before, find, exists, insert, remove;

    explicit Texts(const TableDef& def) {
        const QString& k = def.key();
        const QString select =
            QStringLiteral("SELECT %1 FROM %2 ").arg(def.selectList(), def.table);
        first = select + QStringLiteral("ORDER BY %1 LIMIT 1").arg(k);
        last = select + QStringLiteral("ORDER BY %1 DESC LIMIT 1").arg(k);
        after = select + QStringLiteral("WHERE %1 > ? ORDER BY %1 LIMIT 1").arg(k);
        before = select + QStringLiteral("WHERE %1 < ? ORDER BY %1 DESC LIMIT 1").arg(k);
        find = select + QStringLiteral("WHERE %1 = ?").arg(k);
        exists = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(def.table, k);
        QStringList marks;
        for (int i = 0; i < def.columns.size(); ++i)
            marks << QStringLiteral("?");
        // A duplicate key makes the insert affect no row instead of raising an error, which is how
        // insert() reports it.
        insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO NOTHING")
                     .arg(def.table, def.selectList(), marks.join(QStringLiteral(", ")), k);
        remove = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(def.table, k);
    }
};

namespace {

// Matched by the description's address, so a copy of a window's TableDef is not matched and gets
// statements made just for it. The static array is built once, on the first call.
std::shared_ptr<const RecordStore::Texts> textsFor(const TableDef& def) {
    using Texts = RecordStore::Texts;
    // The windows' tables are made once; any other description (a test's) each time.
    static const std::pair<const TableDef*, std::shared_ptr<const Texts>> made[] = {
        {&TableDef::cust(), std::make_shared<const Texts>(TableDef::cust())},
        {&TableDef::plant(), std::make_shared<const Texts>(TableDef::plant())},
        {&TableDef::stock(), std::make_shared<const Texts>(TableDef::stock())},
        {&TableDef::emp(), std::make_shared<const Texts>(TableDef::emp())},
    };
    for (const auto& [table, texts] : made)
        if (table == &def)
            return texts;
    return std::make_shared<const Texts>(def);
}

} // namespace

RecordStore::RecordStore(Database& db, const TableDef& def)
    : m_db(db), m_def(def), m_texts(textsFor(def)) {}

// Only the first row is read. Every column of the description is converted to its display text.
std::optional<RecordStore::Row> RecordStore::one(const QString& sql,
                                                 std::initializer_list<QVariant> values) {
    const std::optional<QVariantList> read = m_db.firstRow(sql, values);
    if (!read)
        return std::nullopt;
    Row row;
    row.reserve(m_def.columns.size());
    for (int i = 0; i < m_def.columns.size(); ++i)
        row << textOf(i, read->value(i));
    return row;
}

// NULL becomes a null QString. Money is stored as cents and shown through Money's text, for
// example 1250 cents as Money::toText gives it.
QString RecordStore::textOf(int column, const QVariant& v) const {
    if (v.isNull())
        return QString();
    if (m_def.columns.at(column).kind == Kind::Money)
        return Money::fromCents(v.toLongLong()).toText();
    return v.toString();
}

std::optional<RecordStore::Row> RecordStore::first() {
    return one(m_texts->first, {});
}

std::optional<RecordStore::Row> RecordStore::last() {
    return one(m_texts->last, {});
}

std::optional<RecordStore::Row> RecordStore::after(std::int16_t key) {
    return one(m_texts->after, {int(key)});
}

std::optional<RecordStore::Row> RecordStore::before(std::int16_t key) {
    return one(m_texts->before, {int(key)});
}

// NaN, infinities, fractions and values outside -32768..32767 find nothing without a query. For
// example 12.5 and 40000 give nullopt, while 12.0 reads row 12.
std::optional<RecordStore::Row> RecordStore::find(double key) {
    if (!std::isfinite(key) || key != std::floor(key) || key < -32768 || key > 32767)
        return std::nullopt;
    return one(m_texts->find, {int(key)});
}

// scalar gives an invalid QVariant when no row comes back.
bool RecordStore::exists(std::int16_t key) {
    return m_db.scalar(m_texts->exists, {int(key)}).isValid();
}

// The length is checked before the kind, so an over-long number gets the length message.
QString RecordStore::problemWith(int column, const QString& text) const {
    const ColumnDef& c = m_def.columns.at(column);
    // Counted as the clerk sees them: a character outside the basic plane is one.
    const qsizetype length = text.size() - std::count_if(text.begin(), text.end(), [](QChar ch) {
                                 return ch.isLowSurrogate();
                             });
    if (length > c.maxChars)
        return QStringLiteral("%1 can hold at most %2 characters: shorten it.")
            .arg(c.label)
            .arg(c.maxChars);
    switch (c.kind) {
    case Kind::Int16:
        if (!NumberRules::parseWhole16(text).ok())
            return QStringLiteral("%1 must be a whole number from -32768 to 32767.").arg(c.label);
        return {};
    // The specific errors are tested before the empty optional, so too many decimals or too large
    // an amount gets its own message rather than the general one.
    case Kind::Money: {
        Money::ParseError error;
        const auto m = Money::parse(text, &error);
        if (error == Money::ParseError::TooManyDecimals)
            return QStringLiteral("%1 can have at most %2 decimals.")
                .arg(c.label)
                .arg(Money::Decimals);
        if (error == Money::ParseError::TooLarge)
            return QStringLiteral("%1 is too large.").arg(c.label);
        if (!m)
            return QStringLiteral("%1 must be an amount such as 12.50.").arg(c.label);
        if (m->isNegative())
            return QStringLiteral("%1 must not be negative.").arg(c.label);
        return {};
    }
    // Any value in the full 64-bit range is accepted here; there is no 16-bit limit.
    case Kind::Whole:
    case Kind::Serial:
        if (!NumberRules::parseWhole(text, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max())
                 .ok())
            return QStringLiteral("%1 must be a whole number.").arg(c.label);
        return {};
    case Kind::Text:
        // A PostgreSQL text cannot hold the NUL character; refused on both
        // engines, so a shop moving to a server keeps every row it had.
        if (text.contains(QChar(0)))
            return QStringLiteral("%1 must not contain the NUL character.").arg(c.label);
        return {};
    }
    return {};
}

// The check comes first, so each parse below succeeds; that is why Money::parse's optional is
// dereferenced without a test.
QVariant RecordStore::valueFor(int column, const QString& text) const {
    const QString problem = problemWith(column, text);
    if (!problem.isEmpty())
        throw DbError(problem, DbError::Kind::Invalid);
    switch (m_def.columns.at(column).kind) {
    case Kind::Int16:
        return QVariant::fromValue(int(NumberRules::parseWhole16(text).value));
    case Kind::Whole:
    case Kind::Serial:
        return QVariant::fromValue(
            qlonglong(NumberRules::parseWhole(text, std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max())
                          .value));
    case Kind::Money:
        return QVariant::fromValue(qlonglong(Money::parse(text)->cents()));
    case Kind::Text:
        // A null QString would be stored as NULL; an empty box is an empty text.
        return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
    }
    return {};
}

// Recognised by the table name, so a test's description of the stock table is journaled as well.
bool RecordStore::journaled() const {
    return m_def.table == TableDef::stock().table;
}

// There are four cases. Same plant and quantity writes nothing. Same plant writes one Corrected
// row of the difference, for example 5 to 8 gives +3. A lot moved from plant A to B with 5 gives
// -5 on A and +5 on B, both Corrected. Only before gives -quantity Deleted, and only after gives
// +quantity Added. Quantities are compared as their texts.
void RecordStore::journal(const std::optional<Row>& before, const std::optional<Row>& after) {
    const int sid = m_def.indexOf(QStringLiteral("sid"));
    const int pid = m_def.indexOf(QStringLiteral("pid"));
    const int quantity = m_def.indexOf(QStringLiteral("squantity"));
    using StockJournal::Kind;
    if (before && after) {
        if ((*before)[pid] == (*after)[pid] && (*before)[quantity] == (*after)[quantity])
            return;
        if ((*before)[pid] == (*after)[pid]) {
            StockJournal::write(m_db, (*after)[sid].toInt(), (*after)[pid].toInt(),
                                (*after)[quantity].toLongLong() - (*before)[quantity].toLongLong(),
                                Kind::Corrected);
            return;
        }
    }
    if (before)
        StockJournal::write(m_db, (*before)[sid].toInt(), (*before)[pid].toInt(),
                            -(*before)[quantity].toLongLong(),
                            after ? Kind::Corrected : Kind::Deleted);
    if (after)
        StockJournal::write(m_db, (*after)[sid].toInt(), (*after)[pid].toInt(),
                            (*after)[quantity].toLongLong(),
                            before ? Kind::Corrected : Kind::Added);
}

bool RecordStore::insert(const Row& texts) {
    QVariantList values;
    Row row;
    for (int i = 0; i < m_def.columns.size(); ++i) {
        // Each missing trailing column gets "" and then goes through the same check as any typed
        // text.
        row << (i < texts.size() ? texts[i] : QString(QLatin1String("")));
        values << valueFor(i, row.back());
    }
    m_db.checkInPlace();
    // The row, its find keys and a lot's journal row are stored together or
    // not at all.
    auto tx = ownTransaction();
    // A key taken meanwhile by another till is the same as one taken before,
    // not a failure of the engine.
    if (m_db.query(m_texts->insert, values).numRowsAffected() <= 0)
        return false;
    // The find keys get the key as bound, not as typed.
    row[0] = values[0].toString();
    FindIndex::keep(m_db, m_def, row);
    // The journal's after row is read back from the table, so it holds the stored values.
    if (journaled())
        journal(std::nullopt, find(values.front().toInt()));
    if (tx)
        tx->commit();
    return true;
}

bool RecordStore::update(std::int16_t key, const QList<int>& columns, const Row& texts) {
    QVariantList values;
    QStringList sets;
    // The values follow the SET order and the key comes last for the WHERE; a value that fails its
    // check throws before anything is written.
    for (int c : columns) {
        values << valueFor(c, texts.value(c));
        sets << QStringLiteral("%1 = ?").arg(m_def.columns.at(c).name);
    }
    values << int(key);
    m_db.checkInPlace();
    auto tx = ownTransaction();
    std::optional<Row> before;
    // The old row is read, and on the server locked, before the update, so the journal can compare
    // it with the new one.
    if (journaled())
        before = locked(key);
    if (m_db.query(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(m_def.table, sets.join(QStringLiteral(", ")), m_def.key()),
                   values)
            .numRowsAffected() <= 0)
        return false;
    // The row's key after the update: the new key when column 0 was written, otherwise the same
    // one.
    const int now = columns.contains(0) ? valueFor(0, texts.value(0)).toInt() : key;
    keysFollow(key, now);
    if (journaled())
        journal(before, find(now));
    if (tx)
        tx->commit();
    return true;
}

bool RecordStore::remove(std::int16_t key) {
    m_db.checkInPlace();
    auto tx = ownTransaction();
    std::optional<Row> before;
    // The quantity about to vanish is read first, since the journal needs it after the delete.
    if (journaled())
        before = locked(key);
    if (m_db.query(m_texts->remove, {int(key)}).numRowsAffected() <= 0)
        return false;
    FindIndex::forget(m_db, m_def, key);
    if (journaled())
        journal(before, std::nullopt);
    if (tx)
        tx->commit();
    return true;
}

// With no own transaction the caller commits everything, and the tx checks in the writers are
// skipped.
std::unique_ptr<Transaction> RecordStore::ownTransaction() {
    if (m_db.inTransaction())
        return nullptr;
    return std::make_unique<Transaction>(m_db);
}

// When the key has changed, the old key's find keys are dropped. The keys are then written from
// the row as stored; if no row is found under `now`, none are written.
void RecordStore::keysFollow(std::int16_t before, int now) {
    if (now != before)
        FindIndex::forget(m_db, m_def, before);
    if (const auto row = find(now))
        FindIndex::keep(m_db, m_def, *row);
}

std::optional<RecordStore::Row> RecordStore::locked(std::int16_t key) {
    // FOR UPDATE is added only on the server; SQLite takes the plain find.
    return one(m_db.onServer() ? m_texts->find + QStringLiteral(" FOR UPDATE") : m_texts->find,
               {int(key)});
}

// The values are checked before the transaction opens, so a refused text throws without locking
// anything. The whole locked row is compared, as text, with the row the window showed.
RecordStore::Guarded RecordStore::updateIfUnchanged(std::int16_t key, const QList<int>& columns,
                                                    const Row& texts, const Row& shown) {
    QVariantList values;
    QStringList sets;
    for (int c : columns) {
        values << valueFor(c, texts.value(c));
        sets << QStringLiteral("%1 = ?").arg(m_def.columns.at(c).name);
    }
    values << int(key);
    Transaction tx(m_db);
    auto now = locked(key);
    if (!now)
        return {Guarded::Outcome::Missing, std::nullopt};
    // Changed hands back the current row so the window can show what the other till wrote.
    if (*now != shown)
        return {Guarded::Outcome::Changed, now};
    m_db.query(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(m_def.table, sets.join(QStringLiteral(", ")), m_def.key()),
               values);
    keysFollow(key, columns.contains(0) ? valueFor(0, texts.value(0)).toInt() : key);
    // The locked row from before the update is what the journal compares against.
    const auto before = now;
    now = find(key);
    if (journaled())
        journal(before, now);
    tx.commit();
    return {Guarded::Outcome::Done, now};
}

// Removes under the same lock-and-compare as updateIfUnchanged; on Done nothing remains, so
// current is empty.
RecordStore::Guarded RecordStore::removeIfUnchanged(std::int16_t key, const Row& shown) {
    Transaction tx(m_db);
    const auto now = locked(key);
    if (!now)
        return {Guarded::Outcome::Missing, std::nullopt};
    if (*now != shown)
        return {Guarded::Outcome::Changed, now};
    m_db.query(m_texts->remove, {int(key)});
    FindIndex::forget(m_db, m_def, key);
    if (journaled())
        journal(now, std::nullopt);
    tx.commit();
    return {Guarded::Outcome::Done, std::nullopt};
}
