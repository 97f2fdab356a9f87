#include "data/Schema.h"

#include "data/Database.h"
#include "data/FindIndex.h"

#include <algorithm>

namespace Schema {
namespace {

using Kind = ColumnDef::Kind;

bool isNumber(Kind kind) {
    return kind != Kind::Text;
}

// Ids and stock quantities are 16-bit whole numbers (SMALLINT on the server);
// money is whole cents. SQLite stores letters in a number column unless
// typeof() keeps them out; the server's types refuse them by themselves.
QString columnText(const ColumnDef& c, bool soleKey, Engine::Type engine) {
    const bool sqlite = engine == Engine::Type::SQLite;
    QString text = c.name + QLatin1Char(' ');
    QStringList conditions;
    switch (c.kind) {
    case Kind::Int16:
        text += sqlite ? QStringLiteral("INTEGER") : QStringLiteral("SMALLINT");
        if (sqlite && c.typeChecked)
            conditions << QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN -32768 AND 32767")
                              .arg(c.name);
        break;
    case Kind::Money:
    case Kind::Whole:
        text += sqlite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
        if (sqlite && c.typeChecked)
            conditions << QStringLiteral("typeof(%1) = 'integer'").arg(c.name);
        break;
    case Kind::Text:
        text += QStringLiteral("TEXT");
        if (c.bytewise && !sqlite)
            text += QStringLiteral(" COLLATE \"C\"");
        break;
    case Kind::Serial:
        return text + (sqlite ? QStringLiteral("INTEGER PRIMARY KEY")
                              : QStringLiteral("BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"));
    }
    if (isNumber(c.kind) && !c.nullable)
        text += QStringLiteral(" NOT NULL");
    if (!c.initial.isEmpty())
        text += QStringLiteral(" DEFAULT ") + c.initial;
    if (soleKey && c.nullable)
        text += QStringLiteral(" PRIMARY KEY");
    if (!c.check.isEmpty())
        conditions << c.check;
    if (!conditions.isEmpty())
        text += QStringLiteral(" CHECK (%1)").arg(conditions.join(QStringLiteral(" AND ")));
    if (soleKey && !c.nullable)
        text += QStringLiteral(" PRIMARY KEY");
    return text;
}

QString createTable(const TableDef& def, Engine::Type engine) {
    QStringList keys;
    for (const ColumnDef& c : def.columns)
        if (c.key)
            keys << c.name;
    QStringList parts;
    for (const ColumnDef& c : def.columns)
        parts << columnText(c, c.key && keys.size() == 1, engine);
    if (keys.size() > 1)
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(def.table, parts.join(QStringLiteral(", ")));
}

// A bound added to a table that holds rows already: neither engine checks
// the old rows, so a shop whose history breaks it still opens (and a large
// table is not rebuilt); every row written from now on meets it.
QStringList boundText(const TableDef& def, const BoundDef& bound, Engine::Type engine) {
    if (engine == Engine::Type::PostgreSQL)
        return {QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3) NOT VALID")
                    .arg(def.table, bound.name, bound.condition)};
    // The row's new values under their own names, so the condition reads as in a CHECK.
    QStringList values;
    for (const QString& c : bound.columns)
        values << QStringLiteral("new.%1 AS %1").arg(c);
    const QString body =
        QStringLiteral("BEGIN SELECT RAISE(ABORT, 'CHECK constraint failed: %1') FROM (SELECT %2) "
                       "WHERE NOT (%3); END")
            .arg(bound.name, values.join(QStringLiteral(", ")), bound.condition);
    return {QStringLiteral("CREATE TRIGGER %1_on_insert BEFORE INSERT ON %2 %3")
                .arg(bound.name, def.table, body),
            QStringLiteral("CREATE TRIGGER %1_on_update BEFORE UPDATE OF %2 ON %3 %4")
                .arg(bound.name, bound.columns.join(QStringLiteral(", ")), def.table, body)};
}

bool checkWidenedAt(const TableDef& def, int to) {
    return std::any_of(def.columns.cbegin(), def.columns.cend(),
                       [to](const ColumnDef& c) { return c.checkSince == to; });
}

QString createIndex(const TableDef& def, const IndexDef& index) {
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(index.name, def.table, index.columns.join(QStringLiteral(", ")));
}

// SQLite cannot change a column's CHECK in place: the table is made anew
// under its own name with the rows copied over, so its text reads as a new
// file's does. Its indexes and bounds of earlier versions are made again;
// the version's own come after, as for any table.
QStringList rebuiltTable(const TableDef& def, int to) {
    const TableDef before = def.asOf(to - 1);
    const QString old = def.table + QStringLiteral("_before%1").arg(to);
    QStringList out{
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(def.table, old),
        createTable(def.asOf(to), Engine::Type::SQLite),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
            .arg(def.table, before.selectList(), old),
        QStringLiteral("DROP TABLE %1").arg(old),
    };
    for (const IndexDef& index : before.indexes)
        out << createIndex(def, index);
    for (const BoundDef& bound : before.bounds)
        out << boundText(def, bound, Engine::Type::SQLite);
    return out;
}

// Rows a version fills in once its tables are there, in SQL both engines read.
QStringList rowsFilledIn(int version, Engine::Type engine) {
    switch (version) {
    case 3: // the counter starts at the highest bill already stored
        return {QStringLiteral(
            "INSERT INTO billcounter (one, lastbid) SELECT 1, coalesce(max(bid), 0) FROM bill")};
    case 6: // the day of every bill already stored with a date in the usual form
        return {QStringLiteral(
            "INSERT INTO billday (bid, day) SELECT bid, substr(purdate, 7, 4) || '-' || "
            "substr(purdate, 4, 2) || '-' || substr(purdate, 1, 2) FROM bill "
            "WHERE purdate LIKE '__-__-____'")};
    case 8: { // each lot starts its journal with what it holds
        const QString now = engine == Engine::Type::PostgreSQL
                                ? QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')")
                                : QStringLiteral("datetime('now', 'localtime')");
        return {QStringLiteral("INSERT INTO stockjournal (movedat, sid, pid, delta, kind, bid, "
                               "reason, account) SELECT %1, sid, pid, squantity, 'opening', NULL, "
                               "'', '' FROM stock ORDER BY sid")
                    .arg(now)};
    }
    case 12: // returns are numbered from 1
        return {QStringLiteral("INSERT INTO returncounter (one, lastrid) VALUES (1, 0)")};
    default:
        return {};
    }
}

// PostgreSQL has no user_version: the version is the one row of schemainfo.
void setVersion(Database& db, int v) {
    if (db.onServer())
        db.run(QStringLiteral("UPDATE schemainfo SET version = %1").arg(v));
    else
        db.run(QStringLiteral("PRAGMA user_version = %1").arg(v));
}

void migrate(Database& db, int from) {
    if (db.onServer() && from == 0) {
        db.run(QStringLiteral("CREATE TABLE schemainfo (one SMALLINT PRIMARY KEY CHECK (one = 1), "
                              "version INTEGER NOT NULL)"));
        db.run(QStringLiteral("INSERT INTO schemainfo (one, version) VALUES (1, 0)"));
    }
    for (const QString& sql : steps(from, CurrentVersion, db.engine()))
        db.run(sql);
    // The find keys are folded by the program, not by SQL: made for the
    // records already stored once their table is there.
    if (from < TableDef::findkey().since)
        FindIndex::fillAll(db);
    setVersion(db, CurrentVersion);
}

} // namespace

const QList<const TableDef*>& tables() {
    static const QList<const TableDef*> all{
        &TableDef::cust(),         &TableDef::plant(),          &TableDef::stock(),
        &TableDef::emp(),          &TableDef::custplant(),      &TableDef::bill(),
        &TableDef::billitem(),     &TableDef::billcounter(),    &TableDef::billtoken(),
        &TableDef::billday(),      &TableDef::findkey(),        &TableDef::shopsetting(),
        &TableDef::stockjournal(), &TableDef::reorderlevel(),   &TableDef::billvoid(),
        &TableDef::billreturn(),   &TableDef::billreturnitem(), &TableDef::returncounter(),
    };
    return all;
}

QList<TableDef> tablesAt(int version) {
    QList<TableDef> out;
    for (const TableDef* def : tables())
        if (def->since <= version)
            out << def->asOf(version);
    return out;
}

QStringList changesTo(int to, const QList<const TableDef*>& tables, Engine::Type engine) {
    QStringList out;
    for (const TableDef* def : tables) {
        if (def->since == to) {
            out << createTable(def->asOf(to), engine);
            continue;
        }
        if (def->since > to)
            continue;
        if (engine == Engine::Type::SQLite && checkWidenedAt(*def, to)) {
            out << rebuiltTable(*def, to);
            continue;
        }
        for (const ColumnDef& c : def->columns)
            if (c.since == to)
                out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                           .arg(def->table, columnText(c, false, engine));
        // The server names a column's own check <table>_<column>_check.
        for (const ColumnDef& c : def->columns)
            if (c.checkSince == to && engine == Engine::Type::PostgreSQL)
                out << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %1_%2_check, ADD CONSTRAINT "
                                      "%1_%2_check CHECK (%3)")
                           .arg(def->table, c.name, c.check);
    }
    for (const TableDef* def : tables)
        for (const IndexDef& index : def->indexes)
            if (std::max(index.since, def->since) == to)
                out << createIndex(*def, index);
    for (const TableDef* def : tables)
        for (const BoundDef& bound : def->bounds)
            if (std::max(bound.since, def->since) == to)
                out << boundText(*def, bound, engine);
    return out;
}

QStringList steps(int from, int to, Engine::Type engine) {
    QStringList out;
    for (int v = from + 1; v <= to; ++v)
        out << changesTo(v, tables(), engine) << rowsFilledIn(v, engine);
    return out;
}

int version(Database& db) {
    if (!db.onServer())
        return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (db.scalar(QStringLiteral("SELECT to_regclass('schemainfo') IS NULL")).toBool())
        return 0;
    return db.scalar(QStringLiteral("SELECT version FROM schemainfo")).toInt();
}

void ensure(Database& db) {
    if (version(db) == CurrentVersion)
        return;
    Transaction tx(db);
    // On the server two tills starting at once take turns here; SQLite's
    // transaction already holds the write lock.
    if (db.onServer())
        db.run(QStringLiteral("SELECT pg_advisory_xact_lock(4711)"));
    // Read again under the write lock: another till may have just migrated.
    const int from = version(db);
    if (from > CurrentVersion)
        throw DbError(QStringLiteral("The database file \"%1\" was written by a newer version of "
                                     "this program (schema %2, this program knows %3).")
                          .arg(db.path())
                          .arg(from)
                          .arg(CurrentVersion));
    if (from < CurrentVersion)
        migrate(db, from);
    tx.commit();
}

} // namespace Schema
