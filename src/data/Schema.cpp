#include "data/Schema.h"

#include "data/Database.h"
#include "data/Engine.h"

#include <QStringList>

namespace Schema {
namespace {

// Ids and stock quantities are 16-bit whole numbers; money is whole cents.
// typeof() keeps letters out of number columns, which SQLite would otherwise store.
QString int16(const char* column) {
    return QStringLiteral(
               "%1 INTEGER NOT NULL CHECK (typeof(%1) = 'integer' AND %1 BETWEEN -32768 AND 32767)")
        .arg(QLatin1String(column));
}

QStringList version1() {
    return {
        QStringLiteral("CREATE TABLE cust (%1 PRIMARY KEY, cname TEXT, cadd TEXT, ccont TEXT, "
                       "cmail TEXT, regdate TEXT)")
            .arg(int16("cid")),
        QStringLiteral("CREATE TABLE plant (%1 PRIMARY KEY, pcnm TEXT, psnm TEXT, ptype TEXT, "
                       "Page TEXT, pprice INTEGER NOT NULL CHECK (typeof(pprice) = 'integer' AND "
                       "pprice >= 0), pphoto TEXT)")
            .arg(int16("pid")),
        QStringLiteral("CREATE TABLE stock (%1 PRIMARY KEY, %2, stype TEXT, %3, sprice TEXT, "
                       "stockdate TEXT)")
            .arg(int16("sid"), int16("pid"), int16("squantity")),
        QStringLiteral("CREATE TABLE emp (%1 PRIMARY KEY, enm TEXT, epost TEXT, econt TEXT, "
                       "edob TEXT, eadd TEXT, egen TEXT, ebgrp TEXT, edoj TEXT)")
            .arg(int16("eid")),
        QStringLiteral("CREATE TABLE custplant (%1, %2, cpid INTEGER PRIMARY KEY)")
            .arg(int16("cid"), int16("pid")),
        QStringLiteral("CREATE TABLE bill (bid INTEGER PRIMARY KEY CHECK (typeof(bid) = 'integer' "
                       "AND bid >= 1), %1, amount INTEGER NOT NULL CHECK (typeof(amount) = "
                       "'integer'), purdate TEXT, purquantity INTEGER NOT NULL CHECK "
                       "(typeof(purquantity) = 'integer'))")
            .arg(int16("cid")),
        QStringLiteral("CREATE INDEX stock_pid ON stock (pid, sid)"),
        QStringLiteral("CREATE INDEX stock_squantity ON stock (squantity, sid)"),
        QStringLiteral("CREATE INDEX custplant_cid ON custplant (cid, cpid)"),
        QStringLiteral("CREATE INDEX bill_cid ON bill (cid, bid)"),
    };
}

// Bills keep their own lines, so a recalled bill shows what was sold on it.
QStringList version2() {
    return {
        QStringLiteral(
            "CREATE TABLE billitem (bid INTEGER NOT NULL, line INTEGER NOT NULL CHECK (line "
            "BETWEEN "
            "1 AND 7), %1, pname TEXT, unitcost INTEGER NOT NULL CHECK (typeof(unitcost) = "
            "'integer' AND unitcost >= 0), qty INTEGER NOT NULL CHECK (typeof(qty) = 'integer' AND "
            "qty >= 1), amount INTEGER NOT NULL CHECK (typeof(amount) = 'integer'), "
            "PRIMARY KEY (bid, line))")
            .arg(int16("pid")),
    };
}

// The bill counter row: a commit takes it before choosing the bill's
// number, so two tills committing at once number their bills in turn.
QStringList version3() {
    return {
        QStringLiteral("CREATE TABLE billcounter (one INTEGER PRIMARY KEY CHECK (one = 1), lastbid "
                       "INTEGER NOT NULL CHECK (typeof(lastbid) = 'integer'))"),
        QStringLiteral(
            "INSERT INTO billcounter (one, lastbid) SELECT 1, coalesce(max(bid), 0) FROM bill"),
    };
}

// The same tables on the shop server. Ids and quantities are SMALLINT, which
// holds exactly -32768..32767; the server's types keep letters out by themselves.
// PostgreSQL has no user_version: the version is the one row of schemainfo.
QStringList serverVersion1() {
    return {
        QStringLiteral("CREATE TABLE schemainfo (one SMALLINT PRIMARY KEY CHECK (one = 1), "
                       "version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO schemainfo (one, version) VALUES (1, 0)"),
        QStringLiteral(
            "CREATE TABLE cust (cid SMALLINT NOT NULL PRIMARY KEY, cname TEXT, cadd TEXT, "
            "ccont TEXT, cmail TEXT, regdate TEXT)"),
        QStringLiteral(
            "CREATE TABLE plant (pid SMALLINT NOT NULL PRIMARY KEY, pcnm TEXT, psnm TEXT, "
            "ptype TEXT, Page TEXT, pprice BIGINT NOT NULL CHECK (pprice >= 0), "
            "pphoto TEXT)"),
        QStringLiteral(
            "CREATE TABLE stock (sid SMALLINT NOT NULL PRIMARY KEY, pid SMALLINT NOT NULL, "
            "stype TEXT, squantity SMALLINT NOT NULL, sprice TEXT, stockdate TEXT)"),
        QStringLiteral("CREATE TABLE emp (eid SMALLINT NOT NULL PRIMARY KEY, enm TEXT, epost TEXT, "
                       "econt TEXT, edob TEXT, eadd TEXT, egen TEXT, ebgrp TEXT, edoj TEXT)"),
        QStringLiteral("CREATE TABLE custplant (cid SMALLINT NOT NULL, pid SMALLINT NOT NULL, "
                       "cpid BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY)"),
        QStringLiteral(
            "CREATE TABLE bill (bid BIGINT PRIMARY KEY CHECK (bid >= 1), cid SMALLINT NOT "
            "NULL, amount BIGINT NOT NULL, purdate TEXT, purquantity BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX stock_pid ON stock (pid, sid)"),
        QStringLiteral("CREATE INDEX stock_squantity ON stock (squantity, sid)"),
        QStringLiteral("CREATE INDEX custplant_cid ON custplant (cid, cpid)"),
        QStringLiteral("CREATE INDEX bill_cid ON bill (cid, bid)"),
    };
}

QStringList serverVersion2() {
    return {
        QStringLiteral("CREATE TABLE billitem (bid BIGINT NOT NULL, line SMALLINT NOT NULL CHECK "
                       "(line BETWEEN 1 AND 7), pid SMALLINT NOT NULL, pname TEXT, unitcost BIGINT "
                       "NOT NULL CHECK (unitcost >= 0), qty BIGINT NOT NULL CHECK (qty >= 1), "
                       "amount BIGINT NOT NULL, PRIMARY KEY (bid, line))"),
    };
}

QStringList serverVersion3() {
    return {
        QStringLiteral(
            "CREATE TABLE billcounter (one SMALLINT PRIMARY KEY CHECK (one = 1), lastbid "
            "BIGINT NOT NULL)"),
        QStringLiteral(
            "INSERT INTO billcounter (one, lastbid) SELECT 1, coalesce(max(bid), 0) FROM bill"),
    };
}

void migrate(Database& db, int from) {
    const bool server = Engine::isServer(db.path());
    const QList<QStringList> steps =
        server ? QList<QStringList>{serverVersion1(), serverVersion2(), serverVersion3()}
               : QList<QStringList>{version1(), version2(), version3()};
    for (int v = from; v < CurrentVersion; ++v)
        for (const QString& sql : steps[v])
            db.run(sql);
    if (server)
        db.run(QStringLiteral("UPDATE schemainfo SET version = %1").arg(CurrentVersion));
    else
        db.run(QStringLiteral("PRAGMA user_version = %1").arg(CurrentVersion));
}

} // namespace

int version(Database& db) {
    if (!Engine::isServer(db.path()))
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
    if (Engine::isServer(db.path()))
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
