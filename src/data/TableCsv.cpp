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
#include <utility>
#include <vector>

namespace TableCsv {
namespace {

// Rows read per query while exporting, so a large table is never held whole.
constexpr int Batch = 4096;

// Keys looked up per statement while checking an import.
constexpr int KeysPerRead = 256;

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

QList<int> Line::changedColumns() const {
    QList<int> out;
    for (int c = 0; c < 32; ++c)
        if (changed & (1U << c))
            out << c;
    return out;
}

int Plan::count(Line::Outcome outcome) const {
    int n = 0;
    for (const Line& l : lines)
        n += l.outcome == outcome;
    return n;
}

QString Plan::key(const Line& l) const {
    if (l.outcome != Line::Outcome::Refused)
        return QString::number(l.key);
    qsizetype at = l.texts;
    return m_texts.next(at);
}

QString Plan::reason(const Line& l) const {
    if (l.outcome == Line::Outcome::Changed) {
        QStringList names;
        for (const int c : l.changedColumns())
            names << m_labels.value(c);
        return names.join(QStringLiteral(", "));
    }
    if (l.outcome != Line::Outcome::Refused)
        return {};
    qsizetype at = l.texts;
    m_texts.next(at); // the key
    return m_texts.next(at);
}

QStringList Plan::values(const Line& l) const {
    QStringList out = Csv::Reader::recordAt(m_file, l.at);
    if (out.size() == m_fileColumns)
        while (out.size() < m_labels.size())
            out << QString();
    return out;
}

QString Plan::stored(const Line& l, int column) const {
    if (l.outcome != Line::Outcome::Changed || !(l.changed & (1U << column)))
        return {};
    qsizetype at = l.texts;
    for (int c = 0; c < column; ++c)
        if (l.changed & (1U << c))
            m_texts.next(at);
    return m_texts.next(at);
}

Plan plan(Database& db, const TableDef& def, const QByteArray& csv, const QList<int>& changeable) {
    Plan out;
    // A malformed file is refused whole before any line is checked.
    qsizetype records = 0;
    {
        Csv::Reader check(csv);
        while (check.next())
            ++records;
        if (!check.error().isEmpty()) {
            out.error = check.error();
            return out;
        }
    }
    Csv::Reader reader(csv);
    QStringList got;
    if (!reader.next(&got)) {
        out.error = QStringLiteral("The file is empty.");
        return out;
    }
    const QStringList expected = header(def);
    for (QString& g : got)
        g = g.trimmed();
    // The picture of a plant has no box; a file may leave its column out.
    const int boxes = def.boxCount;
    if (got != expected && got != expected.mid(0, boxes)) {
        out.error = QStringLiteral("The first line must name the columns: %1.")
                        .arg(expected.join(QStringLiteral(", ")));
        return out;
    }
    Q_ASSERT(def.columns.size() <= 32); // a changed line's columns are bits of a word
    out.m_file = csv;
    out.m_labels = expected;
    out.m_fileColumns = int(got.size());
    out.lines.reserve(records - 1); // a line for each record after the header

    RecordStore store(db, def);
    QStringList marks;
    for (int i = 0; i < KeysPerRead; ++i)
        marks << QStringLiteral("?");
    const QString select =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
            .arg(def.selectList(), def.table, def.key(), marks.join(QStringLiteral(", ")));

    const auto refuse = [&](Line& l, const QString& key, const QString& why) {
        l.outcome = Line::Outcome::Refused;
        l.texts = out.m_texts.add(key);
        out.m_texts.add(why);
    };
    const auto refuseAgain = [&](Line& l, int first) {
        const QString key = QString::number(l.key);
        refuse(l, key,
               QStringLiteral("%1 %2 is on line %3 already.")
                   .arg(label(def.columns[0]), key)
                   .arg(first));
    };
    // A text and one on record hold the same value. Either may be one the
    // rules refuse (a row stored so by the program itself or an older
    // version); such a text is the same only as itself.
    const auto same = [&](int column, const QString& text, const QString& stored) {
        if (text == stored)
            return true;
        if (!store.problemWith(column, text).isEmpty() ||
            !store.problemWith(column, stored).isEmpty())
            return false;
        return store.valueFor(column, text) == store.valueFor(column, stored);
    };

    // The line each key is first on, by key: a key is a 16-bit number. A line
    // the rules refuse takes its key only if it is the row on record as it
    // stands; until it is compared, the key is Waiting.
    constexpr int Waiting = -1;
    std::vector<int> firstLine(std::size_t(1) << 16, 0);
    const auto firstOf = [&](std::int16_t key) -> int& {
        return firstLine[std::size_t(key + 32768)];
    };

    // The keyed lines not yet compared with the rows on record, with their
    // texts and what the rules refuse in them; a batch of them is looked up
    // in one statement, then let go.
    struct Pending {
        qsizetype index;
        QStringList texts;
        QString problem;
    };
    QList<Pending> pending;
    pending.reserve(KeysPerRead);
    const auto compare = [&] {
        if (pending.isEmpty())
            return;
        QList<int> keys;
        keys.reserve(KeysPerRead);
        for (const auto& p : pending)
            keys << out.lines[p.index].key;
        std::sort(keys.begin(), keys.end());
        QVariantList values;
        values.reserve(KeysPerRead);
        for (qsizetype i = 0; i < KeysPerRead; ++i)
            values << keys[std::min(i, keys.size() - 1)]; // a short batch repeats its last key
        QHash<int, QStringList> stored;
        stored.reserve(keys.size());
        Database::Statement q = db.query(select, values);
        while (q.next()) {
            QStringList row;
            row.reserve(def.columns.size());
            for (int i = 0; i < def.columns.size(); ++i)
                row << store.textOf(i, q.value(i));
            stored.insert(q.value(0).toInt(), row);
        }
        for (const auto& [index, texts, problem] : pending) {
            Line& l = out.lines[index];
            const auto row = stored.constFind(l.key);
            if (!problem.isEmpty()) {
                // A line that is the row as stored writes nothing, so the rules
                // have nothing to refuse: the walk-in customer has no e-mail.
                bool asStored = row != stored.cend();
                for (int i = 0; asStored && i < got.size(); ++i)
                    asStored = same(i, texts[i], row->value(i));
                int& first = firstOf(l.key);
                if (!asStored) {
                    refuse(l, texts[0].trimmed(), problem);
                } else if (first > 0) {
                    refuseAgain(l, first);
                } else {
                    first = l.line;
                    l.outcome = Line::Outcome::Unchanged;
                }
                continue;
            }
            // Read while a line before it that the rules refuse was still to
            // be compared: it takes the key only now, in the file's order.
            if (int& first = firstOf(l.key); first == Waiting) {
                first = l.line;
            } else if (first != l.line) {
                refuseAgain(l, first);
                continue;
            }
            if (row == stored.cend())
                continue; // added
            std::uint32_t changed = 0;
            QStringList locked;
            for (int i = 1; i < got.size(); ++i)
                if (!same(i, texts[i], row->value(i))) {
                    if (changeable.contains(i))
                        changed |= 1U << i;
                    else
                        locked << label(def.columns[i]);
                }
            if (!locked.isEmpty()) {
                refuse(l, QString::number(l.key),
                       QStringLiteral("%1 %2 is on record; %3 cannot be changed.")
                           .arg(label(def.columns[0]), QString::number(l.key),
                                locked.join(QStringLiteral(", "))));
                continue;
            }
            if (changed == 0) {
                l.outcome = Line::Outcome::Unchanged;
                continue;
            }
            // What the preview shows as each changed column's old text.
            l.outcome = Line::Outcome::Changed;
            l.changed = changed;
            l.texts = out.m_texts.size();
            for (int i = 1; i < got.size(); ++i)
                if (changed & (1U << i))
                    out.m_texts.add(row->value(i));
        }
        // A key no refused line turned out to take is free again.
        for (const auto& p : pending)
            if (int& first = firstOf(out.lines[p.index].key); first == Waiting)
                first = 0;
        pending.clear();
    };

    QStringList values;
    while (reader.next(&values)) {
        Line l;
        // Where the record starts in the file, which may be more than one line
        // past the last one's start: a quoted field may hold line breaks.
        l.line = reader.line();
        l.at = reader.begin();
        if (values.size() != got.size()) {
            refuse(l, values.value(0).trimmed(),
                   QStringLiteral("It has %1 values; the first line names %2.")
                       .arg(values.size())
                       .arg(got.size()));
            out.lines << l;
            continue;
        }
        while (values.size() < def.columns.size())
            values << QString();
        QString problem;
        for (int i = 0; i < boxes && problem.isEmpty(); ++i)
            if (values[i].isEmpty())
                problem = QStringLiteral("Fill all Fields");
        for (int i = 0; i < def.columns.size() && problem.isEmpty(); ++i)
            problem = store.problemWith(i, values[i]);
        const NumberRules::WholeNumber key = NumberRules::parseWhole16(values[0]);
        if (!key.ok()) { // on record under no key
            refuse(l, values[0].trimmed(), problem);
            out.lines << l;
            continue;
        }
        l.key = std::int16_t(key.value);
        int& first = firstOf(l.key);
        if (problem.isEmpty()) {
            if (first > 0) {
                refuseAgain(l, first);
                out.lines << l;
                continue;
            }
            if (first == 0)
                first = l.line;
            l.outcome = Line::Outcome::Added;
        } else if (first == 0) {
            first = Waiting;
        }
        pending.append({out.lines.size(), values, problem});
        out.lines << l;
        if (pending.size() == KeysPerRead)
            compare();
    }
    compare();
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
                           .arg(label(def.columns[0]), QString::number(l.key), what),
                       DbError::Kind::Conflict);
    };
    Transaction tx(db);
    for (const Line& l : plan.lines) {
        if (l.outcome == Line::Outcome::Added) {
            const QStringList texts = plan.values(l);
            if (journaled) {
                if (!store.insert(texts))
                    throw conflict(l, QStringLiteral("was added"));
                continue;
            }
            QVariantList values;
            QStringList row;
            for (int i = 0; i < def.columns.size(); ++i) {
                values << store.valueFor(i, texts.value(i, QString(QLatin1String(""))));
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
        const QStringList texts = plan.values(l);
        QVariantList values;
        QStringList sets;
        bool keysChange = false;
        for (const int c : l.changedColumns()) {
            if (!changeable.contains(c))
                continue;
            values << store.valueFor(c, texts.value(c));
            sets << QStringLiteral("%1 = ?").arg(def.columns.at(c).name);
            keysChange = keysChange || FindIndex::madeOf(def, c);
        }
        if (sets.isEmpty())
            continue;
        const int key = l.key;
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
