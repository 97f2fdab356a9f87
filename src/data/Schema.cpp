#include "Schema.h"

#include "Database.h"

#include <QStringList>

namespace Schema {
namespace {

// Ids and stock quantities are 16-bit whole numbers; money is whole cents.
// typeof() keeps letters out of number columns, which SQLite would otherwise store.
QString int16(const char* column) {
    return QStringLiteral("%1 INTEGER NOT NULL CHECK (typeof(%1) = 'integer' AND %1 BETWEEN -32768 AND 32767)")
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
            "CREATE TABLE billitem (bid INTEGER NOT NULL, line INTEGER NOT NULL CHECK (line BETWEEN "
            "1 AND 7), %1, pname TEXT, unitcost INTEGER NOT NULL CHECK (typeof(unitcost) = "
            "'integer' AND unitcost >= 0), qty INTEGER NOT NULL CHECK (typeof(qty) = 'integer' AND "
            "qty >= 1), amount INTEGER NOT NULL CHECK (typeof(amount) = 'integer'), "
            "PRIMARY KEY (bid, line))")
            .arg(int16("pid")),
    };
}

void migrate(Database& db, int from) {
    if (from < 1)
        for (const QString& sql : version1())
            db.run(sql);
    if (from < 2)
        for (const QString& sql : version2())
            db.run(sql);
    db.run(QStringLiteral("PRAGMA user_version = %1").arg(CurrentVersion));
}

} // namespace

int version(Database& db) { return db.scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

void ensure(Database& db) {
    if (version(db) == CurrentVersion)
        return;
    Transaction tx(db);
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
