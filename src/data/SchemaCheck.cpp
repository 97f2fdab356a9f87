#include "data/SchemaCheck.h"

#include "data/Engine.h"
#include "data/Schema.h"

#include <QList>
#include <QMap>

#include <sqlite3.h>

namespace SchemaCheck {
namespace {

using Row = QStringList;

// Every row of `sql` with `values` bound in order, NULL as a null QString.
bool readRows(sqlite3* db, const QString& sql, const QStringList& values, QList<Row>* out,
              QString* error) {
    // When preparing fails, no statement exists; the error text is copied and no rows are added.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray v = values[i].toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because v is destroyed at
        // the end of each pass.
        sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    int rc;
    // Stepping ends on the first result that is not a row. rc then holds SQLITE_DONE when all rows
    // were read, or an error code.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // A NULL column gives a null pointer, so NULL becomes a null QString and an empty text
            // stays an empty one.
            row << (text ? QString::fromUtf8(text) : QString());
        }
        *out << row;
    }
    sqlite3_finalize(stmt);
    // Rows read before a failing step remain in *out.
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

bool isWordChar(QChar c) {
    // '$' and '_' count as word characters because they can appear inside SQLite names.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The SQL text as the engine reads it: comments and spacing gone, words in
// one case; string literals stay exactly as written. Two texts that normalise
// alike declare the same thing.
QString normalised(QStringView sql) {
    QString out;
    bool pendingSpace = false;
    // A space is written back only where removing it would change the reading. Two word characters
    // keep their space, so "not null" stays "not null", while "a , b" becomes "a,b".
    const auto put = [&](QChar c) {
        if (pendingSpace && !out.isEmpty()) {
            const QChar last = out.back();
            const bool keep = (isWordChar(last) && isWordChar(c)) ||
                              // two tokens that would read as a comment together
                              (last == u'-' && c == u'-') || (last == u'/' && c == u'*') ||
                              (last == u'*' && c == u'/');
            if (keep)
                out += u' ';
        }
        pendingSpace = false;
        out += c;
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            pendingSpace = true;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
            pendingSpace = true;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            i += 2;
            while (i + 1 < sql.size() && !(sql[i] == u'*' && sql[i + 1] == u'/'))
                ++i;
            ++i;
            pendingSpace = true;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            put(c);
            for (++i; i < sql.size(); ++i) {
                out += c == u'\'' ? sql[i] : sql[i].toLower();
                if (sql[i] == close) {
                    // A doubled quote stands for itself inside the quotes.
                    if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
                        out += sql[++i];
                        continue;
                    }
                    break;
                }
            }
        } else {
            // Text outside quotes is lowercased, so "NOT NULL" and "not null" normalise alike.
            put(c.toLower());
        }
    }
    return out;
}

// Collapses the spacing of a piece of SQL for a message, keeping its words.
QString shownSql(const QString& sql) {
    // Used only for the text shown in messages; comparisons use normalised().
    return sql.simplified();
}

// A CREATE TABLE text taken apart: the column definitions and table
// constraints between its outer parentheses, and what follows them.
struct TableText {
    QStringList parts;
    QString tail;
};

// Parentheses are counted in depth. The first '(' opens the list of parts, commas at depth 1
// separate the parts, and the matching ')' closes the list. A comma inside CHECK (...) or a
// DEFAULT expression therefore stays within its part.
TableText splitTable(const QString& sql) {
    TableText t;
    int depth = 0;
    QString part;
    bool inside = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Quoted text is taken in one piece, so a comma or parenthesis inside a name or literal
        // does not split or close anything. Quoted text before the list is dropped.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < sql.size() && sql[j] != close)
                ++j;
            if (inside)
                part += sql.mid(i, j - i + 1);
            else if (depth == 0 && !t.parts.isEmpty())
                t.tail += sql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == u'(') {
            // The test on parts and inside makes only the first parenthesised group the list.
            // Groups opened after it are counted but add nothing.
            if (++depth == 1 && t.parts.isEmpty() && !inside) {
                inside = true;
                continue;
            }
        } else if (c == u')') {
            // Text after the closing parenthesis, such as a WITHOUT ROWID clause, goes to tail.
            if (--depth == 0 && inside) {
                t.parts << part.trimmed();
                part.clear();
                inside = false;
                continue;
            }
        } else if (c == u',' && depth == 1 && inside) {
            t.parts << part.trimmed();
            part.clear();
            continue;
        }
        if (inside)
            part += c;
        else if (depth == 0 && !t.parts.isEmpty())
            t.tail += c;
    }
    t.tail = t.tail.trimmed();
    return t;
}

// The name a column definition starts with, unquoted and in one case; empty
// for a table constraint.
QString definedColumn(const QString& part) {
    const QString n = normalised(part);
    qsizetype end = 0;
    QString name;
    if (!n.isEmpty() && (n[0] == u'"' || n[0] == u'`' || n[0] == u'[')) {
        const QChar close = n[0] == u'[' ? QChar(u']') : n[0];
        end = n.indexOf(close, 1);
        // An unclosed quote takes the rest of the text as the name.
        name = n.mid(1, end < 0 ? -1 : end - 1);
        return name;
    }
    while (end < n.size() && isWordChar(n[end]))
        ++end;
    name = n.left(end);
    static const QStringList constraintWords{QStringLiteral("constraint"),
                                             QStringLiteral("primary"), QStringLiteral("unique"),
                                             QStringLiteral("check"), QStringLiteral("foreign")};
    // For example, "Amount INTEGER" gives "amount", while "PRIMARY KEY (a, b)" starts with
    // "primary" and gives an empty name, which marks it as a table constraint.
    return constraintWords.contains(name) ? QString() : name;
}

struct Column {
    QString name;
    QStringList facts; // type, not null, default, key position, hidden
    QString definition;
};

struct SchemaObject {
    QString type;
    QString name;
    QString table;
    QString normal; // the CREATE text, normalised
    // Tables: columns in order, their constraints and what follows the parentheses.
    QList<Column> columns;
    // Keyed by normalised text, so constraints that differ only in spacing or case still match.
    // The written form is kept for messages.
    QMap<QString, QString> constraints; // normalised -> as written
    QString tail;
    // Indexes: what the engine reads from them (unique, partial, columns).
    QString indexFacts;
};

struct Snapshot {
    QList<SchemaObject> objects; // in the order they were made
    QString error;

    // Names are matched without case and the first match wins. A null result means that type and
    // name are not in the snapshot.
    const SchemaObject* find(const QString& type, const QString& name) const {
        for (const SchemaObject& o : objects)
            if (o.type == type && o.name.compare(name, Qt::CaseInsensitive) == 0)
                return &o;
        return nullptr;
    }
};

Snapshot snapshotOf(sqlite3* db) {
    Snapshot s;
    QList<Row> master;
    // Only a failure to read sqlite_master stops the snapshot. The error is stored, and
    // differences reports it.
    if (!readRows(db,
                  QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master "
                                 "ORDER BY rowid"),
                  {}, &master, &s.error))
        return s;
    for (const Row& row : std::as_const(master)) {
        SchemaObject o;
        o.type = row[0];
        o.name = row[1];
        o.table = row[2];
        o.normal = normalised(row[3]);
        if (o.type == QLatin1String("table")) {
            QList<Row> columns;
            // A table of an unknown module cannot be read; its text still says what it is.
            QString ignored;
            readRows(db,
                     QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden "
                                    "FROM pragma_table_xinfo(?1)"),
                     {o.name}, &columns, &ignored);
            const TableText text = splitTable(row[3]);
            QMap<QString, QString> definitions;
            for (const QString& part : text.parts) {
                const QString column = definedColumn(part);
                if (column.isEmpty())
                    o.constraints.insert(normalised(part), shownSql(part));
                else
                    definitions.insert(column, shownSql(part));
            }
            for (const Row& c : std::as_const(columns)) {
                Column col;
                col.name = c[0];
                col.facts = c.mid(1);
                // The declared type is uppercased so that "integer" and "INTEGER" count as the
                // same fact.
                col.facts[0] = col.facts[0].toUpper();
                col.definition = definitions.value(c[0].toLower());
                o.columns << col;
            }
            o.tail = normalised(text.tail);
        } else if (o.type == QLatin1String("index")) {
            QList<Row> facts;
            QString error;
            readRows(db,
                     QStringLiteral("SELECT \"unique\", origin, partial FROM "
                                    "pragma_index_list(?1) WHERE name = ?2"),
                     {o.table, o.name}, &facts, &error);
            readRows(db,
                     // A column's name in any case: the engine reads it so.
                     QStringLiteral("SELECT seqno, cid, lower(name), \"desc\", coll, \"key\" "
                                    "FROM pragma_index_xinfo(?1)"),
                     {o.name}, &facts, &error);
            for (const Row& f : std::as_const(facts))
                o.indexFacts += f.join(u'|') + u';';
        }
        s.objects << o;
    }
    return s;
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// "trigger x on table bill", "view v", "index i on table t", "table t"
QString missingText(const SchemaObject& o) {
    if (o.type == QLatin1String("table") || o.type == QLatin1String("view"))
        return QStringLiteral("%1 %2 is missing").arg(o.type, o.name);
    return QStringLiteral("%1 %2 on table %3 is missing").arg(o.type, o.name, o.table);
}

QString extraText(const SchemaObject& o) {
    if (o.type == QLatin1String("index") || o.type == QLatin1String("trigger"))
        return QStringLiteral("an extra %1 %2 on table %3").arg(o.type, quoted(o.name), o.table);
    return QStringLiteral("an extra %1 %2").arg(o.type, quoted(o.name));
}

void compareTables(const SchemaObject& want, const SchemaObject& have, QStringList* out) {
    const auto columnOf = [](const SchemaObject& t, const QString& name) -> const Column* {
        for (const Column& c : t.columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    // Records the message count so that the last check can tell whether this table has already
    // reported something.
    const qsizetype before = out->size();
    QStringList wantOrder, haveOrder;
    for (const Column& c : want.columns) {
        const Column* h = columnOf(have, c.name);
        if (!h) {
            *out << QStringLiteral("column %1 of table %2 is missing").arg(c.name, want.name);
            continue;
        }
        wantOrder << c.name.toLower();
        // What the engine reads of it: type, NOT NULL, default, key, hidden.
        static const QStringList aspects{
            QStringLiteral("its type"), QStringLiteral("NOT NULL"), QStringLiteral("its default"),
            QStringLiteral("its place in the key"), QStringLiteral("whether it is hidden")};
        QStringList differing;
        // The loop stops at the shortest of the three lists, so a short facts row never indexes
        // past its end.
        for (int i = 0; i < aspects.size() && i < c.facts.size() && i < h->facts.size(); ++i)
            if (c.facts[i] != h->facts[i])
                differing << aspects[i];
        // Both texts are normalised before comparing. A column missing from both CREATE texts
        // compares as equal.
        const bool textDiffers = normalised(h->definition) != normalised(c.definition);
        if (differing.isEmpty() && !textDiffers)
            continue;
        QString text = QStringLiteral("column %1 of %2 differs").arg(c.name, want.name);
        if (!differing.isEmpty())
            text += QStringLiteral(" in %1").arg(differing.join(QStringLiteral(", ")));
        if (textDiffers)
            text += QStringLiteral(": the file has %1, this version makes %2")
                        .arg(quoted(h->definition), quoted(c.definition));
        *out << text;
    }
    for (const Column& c : have.columns) {
        if (!columnOf(want, c.name))
            *out << QStringLiteral("an extra column %1 in table %2").arg(quoted(c.name), want.name);
        else
            haveOrder << c.name.toLower();
    }
    // Only columns present in both tables are in the two order lists, so a missing or extra column
    // does not also count as a change of order.
    if (wantOrder != haveOrder)
        *out << QStringLiteral("the columns of table %1 are in another order").arg(want.name);
    // Constraints are matched by their normalised text in both directions: those only in the file
    // are extra, and those only in the scratch schema are missing.
    for (auto it = have.constraints.cbegin(); it != have.constraints.cend(); ++it)
        if (!want.constraints.contains(it.key()))
            *out << QStringLiteral("an extra constraint %1 on table %2")
                        .arg(quoted(it.value()), want.name);
    for (auto it = want.constraints.cbegin(); it != want.constraints.cend(); ++it)
        if (!have.constraints.contains(it.key()))
            *out << QStringLiteral("the constraint %1 of table %2 is missing")
                        .arg(quoted(it.value()), want.name);
    if (have.tail != want.tail)
        *out << QStringLiteral("the options of table %1 differ").arg(want.name);
    // Anything else in the text (the way the table is made) differs too.
    if (out->size() == before && have.normal != want.normal)
        *out << QStringLiteral("table %1 differs").arg(want.name);
}

QStringList compare(const Snapshot& want, const Snapshot& have) {
    QStringList out;
    const QString table = QStringLiteral("table");
    for (const SchemaObject& w : want.objects) {
        const SchemaObject* h = have.find(w.type, w.name);
        // A missing index or trigger is reported only while its table exists in the file, so a
        // missing table produces one line instead of one line for each object on it.
        if (!h) {
            // The indexes and triggers of a missing table go without saying.
            if (w.type == table || have.find(table, w.table))
                out << missingText(w);
        } else if (w.type == QLatin1String("table")) {
            compareTables(w, *h, &out);
        } else if (h->normal != w.normal || h->indexFacts != w.indexFacts ||
                   h->table.compare(w.table, Qt::CaseInsensitive) != 0) {
            if (w.type == QLatin1String("view"))
                out << QStringLiteral("view %1 differs").arg(w.name);
            else
                out << QStringLiteral("%1 %2 on table %3 differs").arg(w.type, w.name, w.table);
        }
    }
    for (const SchemaObject& h : have.objects) {
        // The engine's own index for a key or UNIQUE of an extra table comes with it.
        const bool ownIndexOfExtraTable =
            h.name.startsWith(QLatin1String("sqlite_autoindex_")) && !want.find(table, h.table);
        if (!want.find(h.type, h.name) && !ownIndexOfExtraTable)
            out << extraText(h);
    }
    return out;
}

// A scratch database brought to `version` by the migration steps a new file takes.
class Scratch {
public:
    // Opens a private in-memory database, which the destructor closes. Copying is deleted so that
    // two objects never close the same handle.
    Scratch() { sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Scratch() { sqlite3_close(m_db); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Runs every step a new file takes, from version 0 to version, and stops at the first
    // statement that fails. It returns that statement's message, or an empty string when all of
    // them ran.
    QString build(int version) {
        if (!m_db)
            return QStringLiteral("no memory for a scratch database");
        for (const QString& sql : Schema::steps(0, version, Engine::Type::SQLite)) {
            char* message = nullptr;
            if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) !=
                SQLITE_OK) {
                // sqlite3_exec allocates the message, so it is copied and then freed with
                // sqlite3_free.
                const QString reason = QString::fromUtf8(message ? message : "failed");
                sqlite3_free(message);
                return reason;
            }
        }
        return {};
    }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

QStringList differences(sqlite3* file, int version) {
    // The scratch database lives only for this call and is closed on every return.
    Scratch scratch;
    if (const QString failure = scratch.build(version); !failure.isEmpty())
        return {QStringLiteral("the schema of version %1 could not be made for comparison (%2)")
                    .arg(version)
                    .arg(failure)};
    const Snapshot want = snapshotOf(scratch.handle());
    const Snapshot have = snapshotOf(file);
    // A file that cannot be read is reported before a scratch schema that cannot be read, each as
    // a single line. An empty result means the schemas match.
    if (!have.error.isEmpty())
        return {QStringLiteral("its schema cannot be read (%1)").arg(have.error)};
    if (!want.error.isEmpty())
        return {QStringLiteral("the schema of version %1 cannot be read (%2)")
                    .arg(version)
                    .arg(want.error)};
    return compare(want, have);
}

} // namespace SchemaCheck
