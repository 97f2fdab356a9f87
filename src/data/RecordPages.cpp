/*
 * Lists a table a page at a time, with or without a filter. start() checks the order, turns the
 * filter into a word range [m_low, m_high) and counts the matches up to a limit to choose between
 * few and many. It then sets the list of parts to read. next() walks those parts in turn, building
 * each page's statement with pageSql/pageValues or matchPageSql/matchPageValues. It resumes
 * strictly past the last row it read, through m_lastValue and m_lastKey. Stored values come back
 * as display text through RecordStore::textOf. start() must come first: before it m_atEnd is set
 * and next() returns nothing.
 */
#include "data/RecordPages.h"

#include "data/Database.h"
#include "data/FindIndex.h"

using Kind = ColumnDef::Kind;

RecordPages::RecordPages(Database& db, const TableDef& def, int fewMatches)
    : m_db(db), m_def(def), m_texts(db, def), m_fewMatches(fewMatches) {}

// Column 0 is the key and is always sortable. Any other column needs an index whose columns are
// exactly the column's name and then the key, in that order; for a column pcnm with key pid that
// is {"pcnm", "pid"}.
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
    // The refusal comes before any member is touched, so a failed start() leaves the earlier
    // listing as it was.
    if (!sortable(m_def, order.column))
        throw DbError(
            QStringLiteral("The list of %1 cannot be sorted by that column.").arg(m_def.table),
            DbError::Kind::Invalid);
    m_order = order;
    // There is no filter when the table has no find kind (kindFinding gives 0) or when the filter
    // yields an empty prefix.
    m_low = FindIndex::kindFinding(m_def) != 0 ? FindIndex::prefixOf(filter) : QString();
    // When pastPrefix yields an empty text, the range is left open above and the statements drop
    // the upper bound.
    m_high = m_low.isEmpty() ? QString() : FindIndex::pastPrefix(m_low);
    m_few = false;
    if (!m_low.isEmpty()) {
        // Counted no further than the limit: the index range is read that far at most.
        const bool lots = m_def.table == TableDef::stock().table;
        // Along the words' index (SQLite would otherwise read every key of the kind).
        const QString keys = m_db.onServer() ? QStringLiteral("findkey f")
                                             : QStringLiteral("findkey f INDEXED BY findkey_word");
        // For lots each find key is joined to the plant's lots, so one plant with three lots
        // counts three.
        QString sql =
            lots ? QStringLiteral("SELECT 1 FROM %1 JOIN stock s ON s.pid = f.id").arg(keys)
                 : QStringLiteral("SELECT 1 FROM %1").arg(keys);
        sql += QStringLiteral(" WHERE f.kind = ? AND f.lead IN (0, 1) AND f.word >= ?");
        QVariantList values{FindIndex::kindFinding(m_def), m_low};
        if (!m_high.isEmpty()) {
            sql += QStringLiteral(" AND f.word < ?");
            values << m_high;
        }
        sql += QStringLiteral(" LIMIT ?");
        // One past the limit is enough to tell few from many. With a limit of 1000, a count of
        // 1001 means many and 1000 means few.
        values << m_fewMatches + 1;
        m_few =
            m_db.scalar(QStringLiteral("SELECT count(*) FROM (%1) x").arg(sql), values).toInt() <=
            m_fewMatches;
    }
    // Only a text column may hold NULL: the numbers are declared NOT NULL.
    const bool mayBeNull = order.column != 0 && m_def.columns.at(order.column).kind == Kind::Text;
    // byMatch() reads m_few, so the count above must come before this choice of parts.
    m_parts = {Part::Valued};
    if (byMatch())
        m_parts = {Part::MainNames, Part::OtherNames};
    else if (mayBeNull)
        m_parts = order.descending ? QList<Part>{Part::Null, Part::Valued}
                                   : QList<Part>{Part::Valued, Part::Null};
    // Every part starts unresumed, and the records already given are forgotten, so a new start
    // lists from the top.
    m_part = 0;
    m_lastValue.reset();
    m_lastKey.reset();
    m_given.clear();
    m_atEnd = false;
}

// The records the filter names, each once; a lot through its plant.
QString RecordPages::matchSource() const {
    // SQLite would read every key of the kind in id order for the DISTINCT.
    QString sql =
        QStringLiteral("SELECT DISTINCT id FROM findkey%1 WHERE kind = ? AND lead IN "
                       "(0, 1) AND word >= ?")
            .arg(m_db.onServer() ? QString() : QStringLiteral(" INDEXED BY findkey_word"));
    // The bounds are the same as in start()'s count, and pageValues binds kind, low and high in
    // this order.
    if (!m_high.isEmpty())
        sql += QStringLiteral(" AND word < ?");
    return sql;
}

// Only the Valued and Null parts come here. With a filter that means the few-matches case, where
// the matching ids are read first and the table is joined to them.
QString RecordPages::pageSql(Part part, bool resumed) const {
    QStringList columns;
    for (const ColumnDef& c : m_def.columns)
        columns << QStringLiteral("t.") + c.name;
    const QString key = QStringLiteral("t.") + m_def.key();
    // A lot's find keys name its plant, so lots are joined through pid rather than through their
    // own key.
    const QString link = m_def.table == TableDef::stock().table ? QStringLiteral("t.pid") : key;
    const QString column = QStringLiteral("t.") + m_def.columns.at(m_order.column).name;
    const bool byKey = m_order.column == 0;
    const QString dir = m_order.descending ? QStringLiteral(" DESC") : QString();
    const QString past = m_order.descending ? QStringLiteral("<") : QStringLiteral(">");

    QString sql = QStringLiteral("SELECT %1 FROM ").arg(columns.join(QStringLiteral(", ")));
    QStringList where;
    if (!m_low.isEmpty()) {
        // Few matches: read from them (CROSS JOIN keeps SQLite to that order)
        // and sort them.
        sql += QStringLiteral("(%1) m CROSS JOIN %2 t").arg(matchSource(), m_def.table);
        where << QStringLiteral("%1 = m.id").arg(link);
    } else {
        sql += m_def.table + QStringLiteral(" t");
    }
    QString orderBy;
    // Ordered by the key alone, so resuming needs only the last key.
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
    // The LIMIT placeholder is the last one, matching count as the last value bound.
    return sql + QStringLiteral(" ORDER BY %1 LIMIT ?").arg(orderBy);
}

// Along the find index from the last key read: the records of each key in
// turn (a plant's lots by lot id).
QString RecordPages::matchPageSql(bool resumed) const {
    // For lots one find key covers several rows, so the lot key is needed to resume inside one
    // plant.
    const bool lots = m_def.table == TableDef::stock().table;
    QStringList columns;
    for (const ColumnDef& c : m_def.columns)
        columns << QStringLiteral("t.") + c.name;
    QString sql = QStringLiteral("SELECT %1, f.word, f.id FROM findkey f CROSS JOIN %2 t WHERE "
                                 "f.kind = ? AND f.lead = ? AND f.word >= ?")
                      .arg(columns.join(QStringLiteral(", ")), m_def.table);
    if (!m_high.isEmpty())
        sql += QStringLiteral(" AND f.word < ?");
    // For lots the first comparison keeps the same word and plant, and the second passes only the
    // lots already read there. Other tables resume strictly past the last word and record.
    if (resumed)
        sql += lots ? QStringLiteral(" AND (f.word, f.id) >= (?, ?) AND (f.word, f.id, t.sid) > "
                                     "(?, ?, ?)")
                    : QStringLiteral(" AND (f.word, f.id) > (?, ?)");
    sql += QStringLiteral(" AND t.%1 = f.id").arg(lots ? QStringLiteral("pid") : m_def.key());
    sql += lots ? QStringLiteral(" ORDER BY f.word, f.id, t.sid LIMIT ?")
                : QStringLiteral(" ORDER BY f.word, f.id LIMIT ?");
    return sql;
}

// Values are bound in placeholder order. Lead 0 reads the main names' keys and lead 1 the other
// names'.
QVariantList RecordPages::matchPageValues(Part part, bool resumed, int count) const {
    QVariantList values{FindIndex::kindFinding(m_def), part == Part::MainNames ? 0 : 1, m_low};
    if (!m_high.isEmpty())
        values << m_high;
    if (resumed) {
        values << m_lastWord << m_lastFound;
        // For lots the last word and record are bound twice, once for each comparison, then the
        // last lot's key read from column 0.
        if (m_def.table == TableDef::stock().table)
            values << m_lastWord << m_lastFound << *m_lastKey;
    }
    values << count;
    return values;
}

// The match subquery comes before the WHERE in pageSql, so its kind, low and high are bound first.
QVariantList RecordPages::pageValues(Part part, bool resumed, int count) const {
    QVariantList values;
    if (!m_low.isEmpty()) {
        values << FindIndex::kindFinding(m_def) << m_low;
        if (!m_high.isEmpty())
            values << m_high;
    }
    if (resumed) {
        // Only a Valued part ordered by a non-key column compares (column, key). The Null part and
        // key order bind the key alone.
        if (m_order.column != 0 && part == Part::Valued)
            values << *m_lastValue;
        values << *m_lastKey;
    }
    values << count;
    return values;
}

// Each round asks for only the rows still missing. A part that returns fewer rows than asked is
// finished, and reading goes on in the next part until count rows are collected or every part is
// done. A count of 0 reads nothing.
QList<RecordPages::Row> RecordPages::next(int count) {
    QList<Row> rows;
    while (!m_atEnd && rows.size() < count) {
        const Part part = m_parts.at(m_part);
        const bool resumed = m_lastKey.has_value();
        const int wanted = count - int(rows.size());
        const bool matching = part == Part::MainNames || part == Part::OtherNames;
        Database::Statement q =
            matching ? m_db.query(matchPageSql(resumed), matchPageValues(part, resumed, wanted))
                     : m_db.query(pageSql(part, resumed), pageValues(part, resumed, wanted));
        const int columns = int(m_def.columns.size());
        int got = 0;
        while (q.next()) {
            ++got;
            // The resume position moves even past a row skipped below as a duplicate, so the next
            // query does not read it again.
            m_lastValue = q.value(m_order.column);
            m_lastKey = q.value(0).toInt();
            if (matching) {
                m_lastWord = q.value(columns).toString();
                m_lastFound = q.value(columns + 1).toInt();
                // A record found through several words is given once over the whole listing;
                // m_given is cleared only by start().
                if (m_given.contains(*m_lastKey))
                    continue;
                m_given.insert(*m_lastKey);
            }
            Row row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row << m_texts.textOf(i, q.value(i));
            rows << row;
        }
        // got counts every row read, skipped duplicates included. A page made up only of
        // duplicates therefore does not end the part, and the loop queries again from the new
        // position.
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
