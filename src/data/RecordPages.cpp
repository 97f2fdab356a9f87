#include "data/RecordPages.h"

#include "data/Database.h"
#include "data/FindIndex.h"

using Kind = ColumnDef::Kind;

RecordPages::RecordPages(Database& db, const TableDef& def, int fewMatches)
    : m_db(db), m_def(def), m_texts(db, def), m_fewMatches(fewMatches) {}

bool RecordPages::sortable(const TableDef& def, int column) {
    if (column == 0)
        return true;
    if (column < 0 || column >= def.columns.size())
        return false;
    const QStringList wanted{def.columns.at(column).name, def.key()};
    for (const IndexDef& index : def.indexes)
        if (index.columns == wanted)
            return true;
    return false;
}

void RecordPages::start(Order order, const QString& filter) {
    if (!sortable(m_def, order.column))
        throw DbError(
            QStringLiteral("The list of %1 cannot be sorted by that column.").arg(m_def.table),
            DbError::Kind::Invalid);
    m_order = order;
    m_low = FindIndex::kindFinding(m_def) != 0 ? FindIndex::prefixOf(filter) : QString();
    m_high = m_low.isEmpty() ? QString() : FindIndex::pastPrefix(m_low);
    m_few = false;
    if (!m_low.isEmpty()) {
        // Counted no further than the limit: the index range is read that far at most.
        const bool lots = m_def.table == TableDef::stock().table;
        QString sql = lots ? QStringLiteral("SELECT 1 FROM findkey f JOIN stock s ON s.pid = f.id")
                           : QStringLiteral("SELECT 1 FROM findkey f");
        sql += QStringLiteral(" WHERE f.kind = ? AND f.lead IN (0, 1) AND f.word >= ?");
        QVariantList values{FindIndex::kindFinding(m_def), m_low};
        if (!m_high.isEmpty()) {
            sql += QStringLiteral(" AND f.word < ?");
            values << m_high;
        }
        sql += QStringLiteral(" LIMIT ?");
        values << m_fewMatches + 1;
        m_few =
            m_db.scalar(QStringLiteral("SELECT count(*) FROM (%1) x").arg(sql), values).toInt() <=
            m_fewMatches;
    }
    // Only a text column may hold NULL: the numbers are declared NOT NULL.
    const bool mayBeNull = order.column != 0 && m_def.columns.at(order.column).kind == Kind::Text;
    m_parts = {Part::Valued};
    if (mayBeNull)
        m_parts = order.descending ? QList<Part>{Part::Null, Part::Valued}
                                   : QList<Part>{Part::Valued, Part::Null};
    m_part = 0;
    m_lastValue.reset();
    m_lastKey.reset();
    m_atEnd = false;
}

// The records the filter names, each once; a lot through its plant.
QString RecordPages::matchSource() const {
    QString sql = QStringLiteral(
        "SELECT DISTINCT id FROM findkey WHERE kind = ? AND lead IN (0, 1) AND word >= ?");
    if (!m_high.isEmpty())
        sql += QStringLiteral(" AND word < ?");
    return sql;
}

QString RecordPages::pageSql(Part part, bool resumed) const {
    QStringList columns;
    for (const ColumnDef& c : m_def.columns)
        columns << QStringLiteral("t.") + c.name;
    const QString key = QStringLiteral("t.") + m_def.key();
    const QString link = m_def.table == TableDef::stock().table ? QStringLiteral("t.pid") : key;
    const QString column = QStringLiteral("t.") + m_def.columns.at(m_order.column).name;
    const bool byKey = m_order.column == 0;
    const QString dir = m_order.descending ? QStringLiteral(" DESC") : QString();
    const QString past = m_order.descending ? QStringLiteral("<") : QStringLiteral(">");

    QString sql = QStringLiteral("SELECT %1 FROM ").arg(columns.join(QStringLiteral(", ")));
    QStringList where;
    if (!m_low.isEmpty() && m_few) {
        // Few matches: read from them (CROSS JOIN keeps SQLite to that order)
        // and sort them.
        sql += QStringLiteral("(%1) m CROSS JOIN %2 t").arg(matchSource(), m_def.table);
        where << QStringLiteral("%1 = m.id").arg(link);
    } else {
        sql += m_def.table + QStringLiteral(" t");
    }
    if (!m_low.isEmpty() && !m_few) {
        QString exists = QStringLiteral("EXISTS (SELECT 1 FROM findkey f WHERE f.kind = ? AND "
                                        "f.id = %1 AND f.lead IN (0, 1) AND f.word >= ?")
                             .arg(link);
        if (!m_high.isEmpty())
            exists += QStringLiteral(" AND f.word < ?");
        where << exists + QLatin1Char(')');
    }
    QString orderBy;
    if (byKey) {
        if (resumed)
            where << QStringLiteral("%1 %2 ?").arg(key, past);
        orderBy = key + dir;
    } else if (part == Part::Null) {
        where << QStringLiteral("%1 IS NULL").arg(column);
        if (resumed)
            where << QStringLiteral("%1 %2 ?").arg(key, past);
        orderBy = key + dir;
    } else {
        where << (resumed ? QStringLiteral("(%1, %2) %3 (?, ?)").arg(column, key, past)
                          : QStringLiteral("%1 IS NOT NULL").arg(column));
        orderBy = QStringLiteral("%1%3, %2%3").arg(column, key, dir);
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY %1 LIMIT ?").arg(orderBy);
}

QVariantList RecordPages::pageValues(Part part, bool resumed, int count) const {
    QVariantList values;
    if (!m_low.isEmpty()) {
        values << FindIndex::kindFinding(m_def) << m_low;
        if (!m_high.isEmpty())
            values << m_high;
    }
    if (resumed) {
        if (m_order.column != 0 && part == Part::Valued)
            values << *m_lastValue;
        values << *m_lastKey;
    }
    values << count;
    return values;
}

QList<RecordPages::Row> RecordPages::next(int count) {
    QList<Row> rows;
    while (!m_atEnd && rows.size() < count) {
        const Part part = m_parts.at(m_part);
        const bool resumed = m_lastKey.has_value();
        const int wanted = count - int(rows.size());
        Database::Statement q =
            m_db.query(pageSql(part, resumed), pageValues(part, resumed, wanted));
        int got = 0;
        while (q.next()) {
            Row row;
            row.reserve(m_def.columns.size());
            for (int i = 0; i < m_def.columns.size(); ++i)
                row << m_texts.textOf(i, q.value(i));
            m_lastValue = q.value(m_order.column);
            m_lastKey = q.value(0).toInt();
            rows << row;
            ++got;
        }
        if (got < wanted) {
            // This part is done: the next starts from its beginning.
            ++m_part;
            m_lastValue.reset();
            m_lastKey.reset();
            m_atEnd = m_part >= m_parts.size();
        }
    }
    return rows;
}
