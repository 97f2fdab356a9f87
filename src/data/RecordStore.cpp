#include "data/RecordStore.h"

#include "core/Money.h"
#include "core/NumberRules.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <limits>

using Kind = ColumnDef::Kind;

RecordStore::RecordStore(Database& db, const TableDef& def) : m_db(db), m_def(def) {}

std::optional<RecordStore::Row> RecordStore::one(const QString& tail,
                                                 std::initializer_list<QVariant> values) {
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT %1 FROM %2 %3").arg(m_def.selectList(), m_def.table, tail), values);
    if (!q.next())
        return std::nullopt;
    Row row;
    row.reserve(m_def.columns.size());
    for (int i = 0; i < m_def.columns.size(); ++i)
        row << textOf(i, q.value(i));
    return row;
}

QString RecordStore::textOf(int column, const QVariant& v) const {
    if (v.isNull())
        return QString();
    if (m_def.columns.at(column).kind == Kind::Money)
        return Money::fromCents(v.toLongLong()).toText();
    return v.toString();
}

std::optional<RecordStore::Row> RecordStore::first() {
    return one(QStringLiteral("ORDER BY %1 LIMIT 1").arg(m_def.key()), {});
}

std::optional<RecordStore::Row> RecordStore::last() {
    return one(QStringLiteral("ORDER BY %1 DESC LIMIT 1").arg(m_def.key()), {});
}

std::optional<RecordStore::Row> RecordStore::after(std::int16_t key) {
    return one(QStringLiteral("WHERE %1 > ? ORDER BY %1 LIMIT 1").arg(m_def.key()), {int(key)});
}

std::optional<RecordStore::Row> RecordStore::before(std::int16_t key) {
    return one(QStringLiteral("WHERE %1 < ? ORDER BY %1 DESC LIMIT 1").arg(m_def.key()),
               {int(key)});
}

std::optional<RecordStore::Row> RecordStore::find(double key) {
    if (!std::isfinite(key) || key != std::floor(key) || key < -32768 || key > 32767)
        return std::nullopt;
    return one(QStringLiteral("WHERE %1 = ?").arg(m_def.key()), {int(key)});
}

bool RecordStore::exists(std::int16_t key) {
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_def.table, m_def.key()),
                {int(key)})
        .isValid();
}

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

bool RecordStore::insert(const Row& texts) {
    QVariantList values;
    QStringList marks;
    for (int i = 0; i < m_def.columns.size(); ++i) {
        values << valueFor(i, i < texts.size() ? texts[i] : QString(QLatin1String("")));
        marks << QStringLiteral("?");
    }
    m_db.checkInPlace();
    // A key taken meanwhile by another till is the same as one taken before,
    // not a failure of the engine.
    QSqlQuery q = m_db.run(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO "
                       "NOTHING")
            .arg(m_def.table, m_def.selectList(), marks.join(QStringLiteral(", ")), m_def.key()),
        values);
    return q.numRowsAffected() > 0;
}

bool RecordStore::update(std::int16_t key, const QList<int>& columns, const Row& texts) {
    QVariantList values;
    QStringList sets;
    for (int c : columns) {
        values << valueFor(c, texts.value(c));
        sets << QStringLiteral("%1 = ?").arg(m_def.columns.at(c).name);
    }
    values << int(key);
    m_db.checkInPlace();
    QSqlQuery q = m_db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(m_def.table, sets.join(QStringLiteral(", ")), m_def.key()),
                           values);
    return q.numRowsAffected() > 0;
}

bool RecordStore::remove(std::int16_t key) {
    m_db.checkInPlace();
    QSqlQuery q = m_db.run(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_def.table, m_def.key()), {int(key)});
    return q.numRowsAffected() > 0;
}

std::optional<RecordStore::Row> RecordStore::locked(std::int16_t key) {
    const QString tail = QStringLiteral("WHERE %1 = ?").arg(m_def.key());
    return one(m_db.onServer() ? tail + QStringLiteral(" FOR UPDATE") : tail, {int(key)});
}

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
    if (*now != shown)
        return {Guarded::Outcome::Changed, now};
    m_db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                 .arg(m_def.table, sets.join(QStringLiteral(", ")), m_def.key()),
             values);
    now = find(key);
    tx.commit();
    return {Guarded::Outcome::Done, now};
}

RecordStore::Guarded RecordStore::removeIfUnchanged(std::int16_t key, const Row& shown) {
    Transaction tx(m_db);
    const auto now = locked(key);
    if (!now)
        return {Guarded::Outcome::Missing, std::nullopt};
    if (*now != shown)
        return {Guarded::Outcome::Changed, now};
    m_db.run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_def.table, m_def.key()),
             {int(key)});
    tx.commit();
    return {Guarded::Outcome::Done, std::nullopt};
}
