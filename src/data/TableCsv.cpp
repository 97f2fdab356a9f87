#include "data/TableCsv.h"

#include "core/Csv.h"
#include "core/NumberRules.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/FindIndex.h"
#include "data/RecordStore.h"

#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <algorithm>

namespace TableCsv {
namespace {

// Rows read per query while exporting, so a large table is never held whole.
constexpr int Batch = 4096;

// Keys looked up per statement while checking an import.
constexpr int KeysPerRead = 256;

QString label(const ColumnDef& c) {
    return c.label.isEmpty() ? c.name : c.label;
}

// The rows on record of `keys`, as RecordStore shows them, read in key order
// a batch at a time: one statement per batch, the same text for each.
QHash<int, QStringList> storedRows(Database& db, const RecordStore& store, QList<int> keys) {
    const TableDef& def = store.def();
    std::sort(keys.begin(), keys.end());
    QStringList marks;
    for (int i = 0; i < KeysPerRead; ++i)
        marks << QStringLiteral("?");
    const QString select =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
            .arg(def.selectList(), def.table, def.key(), marks.join(QStringLiteral(", ")));
    QHash<int, QStringList> out;
    out.reserve(keys.size());
    for (qsizetype at = 0; at < keys.size(); at += KeysPerRead) {
        QVariantList values;
        values.reserve(KeysPerRead);
        for (qsizetype i = at; i < at + KeysPerRead; ++i)
            values << keys[std::min(i, keys.size() - 1)]; // the last batch repeats its last key
        Database::Statement q = db.query(select, values);
        while (q.next()) {
            QStringList row;
            row.reserve(def.columns.size());
            for (int i = 0; i < def.columns.size(); ++i)
                row << store.textOf(i, q.value(i));
            out.insert(q.value(0).toInt(), row);
        }
    }
    return out;
}

} // namespace

QStringList header(const TableDef& def) {
    QStringList out;
    for (const ColumnDef& c : def.columns)
        out << label(c);
    return out;
}

std::int64_t exportTable(Database& db, const TableDef& def, const QString& path) {
    QSaveFile file(path);
    const auto failed = [&] {
        return DbError(QStringLiteral("The file \"%1\" could not be written: %2")
                           .arg(path, file.errorString()),
                       DbError::Kind::Invalid);
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed();
    if (file.write(Csv::record(header(def)).toUtf8()) < 0)
        throw failed();
    RecordStore store(db, def);
    std::int64_t written = 0;
    std::optional<int> lastKey;
    for (;;) {
        // By keyset, as the record windows browse: each batch is an index range.
        QSqlQuery q =
            lastKey ? db.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 > ? ORDER BY %3 LIMIT %4")
                                 .arg(def.selectList(), def.table, def.key())
                                 .arg(Batch),
                             {*lastKey})
                    : db.run(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT %4")
                                 .arg(def.selectList(), def.table, def.key())
                                 .arg(Batch));
        int rows = 0;
        QString chunk;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < def.columns.size(); ++i)
                values << store.textOf(i, q.value(i));
            chunk += Csv::record(values);
            lastKey = q.value(0).toInt();
            ++rows;
        }
        if (file.write(chunk.toUtf8()) < 0)
            throw failed();
        written += rows;
        if (rows < Batch)
            break;
    }
    if (!file.commit())
        throw failed();
    return written;
}

int Plan::count(Line::Outcome outcome) const {
    int n = 0;
    for (const Line& l : lines)
        n += l.outcome == outcome;
    return n;
}

Plan plan(Database& db, const TableDef& def, const QByteArray& csv, const QList<int>& changeable) {
    Plan out;
    const QList<QStringList> records = Csv::parse(csv, &out.error);
    if (!out.error.isEmpty())
        return out;
    if (records.isEmpty()) {
        out.error = QStringLiteral("The file is empty.");
        return out;
    }
    const QStringList expected = header(def);
    QStringList got = records.front();
    for (QString& g : got)
        g = g.trimmed();
    // The picture of a plant has no box; a file may leave its column out.
    const int boxes = def.boxCount;
    if (got != expected && got != expected.mid(0, boxes)) {
        out.error = QStringLiteral("The first line must name the columns: %1.")
                        .arg(expected.join(QStringLiteral(", ")));
        return out;
    }
    RecordStore store(db, def);
    QHash<int, int> seen;   // key -> line
    QList<qsizetype> keyed; // the lines whose key is to be looked up
    out.lines.reserve(records.size() - 1);
    for (int r = 1; r < records.size(); ++r) {
        Line l;
        l.line = r + 1;
        l.values = records[r];
        l.key = l.values.value(0).trimmed();
        const auto refuse = [&](const QString& why) {
            l.outcome = Line::Outcome::Refused;
            l.reason = why;
            out.lines << l;
        };
        if (l.values.size() != got.size()) {
            refuse(QStringLiteral("It has %1 values; the first line names %2.")
                       .arg(l.values.size())
                       .arg(got.size()));
            continue;
        }
        while (l.values.size() < def.columns.size())
            l.values << QString();
        bool empty = false;
        for (int i = 0; i < boxes; ++i)
            empty = empty || l.values[i].isEmpty();
        if (empty) {
            refuse(QStringLiteral("Fill all Fields"));
            continue;
        }
        QString problem;
        for (int i = 0; i < def.columns.size() && problem.isEmpty(); ++i)
            problem = store.problemWith(i, l.values[i]);
        if (!problem.isEmpty()) {
            refuse(problem);
            continue;
        }
        const auto key = int(NumberRules::parseWhole16(l.values[0]).value);
        l.key = QString::number(key);
        if (const auto first = seen.constFind(key); first != seen.cend()) {
            refuse(QStringLiteral("%1 %2 is on line %3 already.")
                       .arg(label(def.columns[0]), l.key)
                       .arg(*first));
            continue;
        }
        seen.insert(key, l.line);
        l.outcome = Line::Outcome::Added;
        keyed << out.lines.size();
        out.lines << l;
    }

    const QHash<int, QStringList> stored = storedRows(db, store, seen.keys());
    for (const qsizetype index : keyed) {
        Line& l = out.lines[index];
        const auto row = stored.constFind(l.key.toInt());
        if (row == stored.cend())
            continue; // added
        l.stored = *row;
        QStringList changed;
        QStringList locked;
        for (int i = 1; i < got.size(); ++i)
            if (store.valueFor(i, l.values[i]) != store.valueFor(i, row->value(i))) {
                if (changeable.contains(i)) {
                    changed << label(def.columns[i]);
                    l.changedColumns << i;
                } else {
                    locked << label(def.columns[i]);
                }
            }
        if (!locked.isEmpty()) {
            l.outcome = Line::Outcome::Refused;
            l.reason = QStringLiteral("%1 %2 is on record; %3 cannot be changed.")
                           .arg(label(def.columns[0]), l.key, locked.join(QStringLiteral(", ")));
            l.changedColumns.clear();
            continue;
        }
        l.outcome = changed.isEmpty() ? Line::Outcome::Unchanged : Line::Outcome::Changed;
        l.reason = changed.join(QStringLiteral(", "));
    }
    return out;
}

void apply(Database& db, const TableDef& def, const Plan& plan, const QList<int>& changeable) {
    RecordStore store(db, def);
    // A lot added writes its journal row; RecordStore does that.
    const bool journaled = def.table == TableDef::stock().table;
    QStringList marks;
    for (int i = 0; i < def.columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO NOTHING")
            .arg(def.table, def.selectList(), marks.join(QStringLiteral(", ")), def.key());
    const auto conflict = [&](const Line& l, const QString& what) {
        return DbError(QStringLiteral("%1 %2 %3 meanwhile; nothing was imported.")
                           .arg(label(def.columns[0]), l.key, what),
                       DbError::Kind::Conflict);
    };
    Transaction tx(db);
    for (const Line& l : plan.lines) {
        if (l.outcome == Line::Outcome::Added) {
            if (journaled) {
                if (!store.insert(l.values))
                    throw conflict(l, QStringLiteral("was added"));
                continue;
            }
            QVariantList values;
            QStringList row;
            for (int i = 0; i < def.columns.size(); ++i) {
                values << store.valueFor(i, l.values.value(i, QString(QLatin1String(""))));
                row << store.textOf(i, values.back());
            }
            // Each statement text is the same for every line: kept prepared.
            if (db.query(insert, values).numRowsAffected() <= 0)
                throw conflict(l, QStringLiteral("was added"));
            FindIndex::keep(db, def, row);
            continue;
        }
        if (l.outcome != Line::Outcome::Changed)
            continue;
        QVariantList values;
        QStringList sets;
        bool keysChange = false;
        for (const int c : l.changedColumns) {
            if (!changeable.contains(c))
                continue;
            values << store.valueFor(c, l.values.value(c));
            sets << QStringLiteral("%1 = ?").arg(def.columns.at(c).name);
            keysChange = keysChange || FindIndex::madeOf(def, c);
        }
        if (sets.isEmpty())
            continue;
        const int key = l.key.toInt();
        values << key;
        if (db.query(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(def.table, sets.join(QStringLiteral(", ")), def.key()),
                     values)
                .numRowsAffected() <= 0)
            throw conflict(l, QStringLiteral("was deleted"));
        // Only a change of a name or number the find keys are made of moves them.
        if (keysChange)
            if (const auto now = store.find(key))
                FindIndex::keep(db, def, *now);
    }
    tx.commit();
}

} // namespace TableCsv
