#include "data/TableCsv.h"

#include "core/Csv.h"
#include "core/NumberRules.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/RecordStore.h"

#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>

namespace TableCsv {
namespace {

// Rows read per query while exporting, so a large table is never held whole.
constexpr int Batch = 4096;

QString label(const ColumnDef& c) {
    return c.label.isEmpty() ? c.name : c.label;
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
    QHash<QString, int> seen; // key as stored -> line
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
        const auto key = std::int16_t(NumberRules::parseWhole16(l.values[0]).value);
        l.key = QString::number(key);
        if (seen.contains(l.key)) {
            refuse(QStringLiteral("%1 %2 is on line %3 already.")
                       .arg(label(def.columns[0]), l.key)
                       .arg(seen[l.key]));
            continue;
        }
        seen.insert(l.key, l.line);
        const auto stored = store.find(key);
        if (!stored) {
            l.outcome = Line::Outcome::Added;
            out.lines << l;
            continue;
        }
        QStringList changed;
        QStringList locked;
        for (int i = 1; i < got.size(); ++i)
            if (store.valueFor(i, l.values[i]) != store.valueFor(i, stored->value(i)))
                (changeable.contains(i) ? changed : locked) << label(def.columns[i]);
        if (!locked.isEmpty()) {
            refuse(QStringLiteral("%1 %2 is on record; %3 cannot be changed.")
                       .arg(label(def.columns[0]), l.key, locked.join(QStringLiteral(", "))));
            continue;
        }
        l.outcome = changed.isEmpty() ? Line::Outcome::Unchanged : Line::Outcome::Changed;
        l.reason = changed.join(QStringLiteral(", "));
        out.lines << l;
    }
    return out;
}

void apply(Database& db, const TableDef& def, const Plan& plan, const QList<int>& changeable) {
    RecordStore store(db, def);
    Transaction tx(db);
    for (const Line& l : plan.lines) {
        if (l.outcome == Line::Outcome::Added)
            store.insert(l.values);
        else if (l.outcome == Line::Outcome::Changed &&
                 !store.update(std::int16_t(l.key.toInt()), changeable, l.values))
            throw DbError(QStringLiteral("%1 %2 was deleted meanwhile; nothing was imported.")
                              .arg(label(def.columns[0]), l.key),
                          DbError::Kind::Conflict);
    }
    tx.commit();
}

} // namespace TableCsv
