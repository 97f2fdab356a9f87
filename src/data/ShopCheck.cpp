/*
 * Looks over the shop's database without writing to it and returns every disagreement as a
 * sentence. differences reads the schema version first and stops at once if the file is newer than
 * this program. Otherwise it runs the engine and schema checks on a local file, then the stock
 * journal and bill checks. billDifferences adds the void checks and then the return checks only
 * when the file's version has those tables. Results are appended in that order, so the output
 * lists engine problems first and return problems last.
 */
#include "data/ShopCheck.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SchemaCheck.h"
#include "data/StockStore.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace ShopCheck {
namespace {

// The SQLite driver hands out its connection as a QVariant holding a sqlite3*. The type-name check
// gives null for any other driver, so the schema is then simply not compared rather than a wrong
// pointer being read.
sqlite3* sqliteOf(Database& db) {
    const QVariant v = db.handle().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

QStringList engineDifferences(Database& db, int version) {
    QStringList out;
    // A sound file yields the single row "ok". Otherwise each row describes one problem, and each
    // becomes one difference.
    Database::Statement q = db.query(QStringLiteral("PRAGMA integrity_check"));
    while (q.next())
        if (const QString line = q.value(0).toString(); line != QLatin1String("ok"))
            out << QStringLiteral("The file is damaged: %1").arg(line);
    q.finish();
    if (sqlite3* handle = sqliteOf(db))
        for (const QString& d : SchemaCheck::differences(handle, version))
            out << QStringLiteral("The schema differs from this program's: %1").arg(d);
    return out;
}

// A return put back to the lots exactly what it took in (or nothing when it
// wrote the plants off), never more of a line than the bill sold, and never
// of a void bill.
QStringList returnDifferences(Database& db) {
    QStringList out;
    // For each return, i sums its lines' quantities, and j sums and counts the journal rows naming
    // it. The WHERE keeps only returns breaking a rule. Example: a restocked return of 3 plants
    // with journal rows +2 and +1 gives back 3 and is not listed; with only +2 it is listed as
    // took back 3, put back 2.
    Database::Statement q = db.query(QStringLiteral(
        "SELECT r.rid, r.bid, r.restocked, coalesce(i.qty, 0), coalesce(j.back, 0), "
        "coalesce(j.n, 0) FROM billreturn r LEFT JOIN (SELECT rid, sum(qty) AS qty FROM "
        "billreturnitem GROUP BY rid) i ON i.rid = r.rid LEFT JOIN (SELECT rid, sum(delta) AS "
        "back, count(*) AS n FROM stockjournal WHERE rid IS NOT NULL GROUP BY rid) j ON "
        "j.rid = r.rid WHERE (r.restocked = 1 AND coalesce(j.back, 0) <> coalesce(i.qty, 0)) OR "
        "(r.restocked = 0 AND coalesce(j.n, 0) <> 0) OR coalesce(i.qty, 0) = 0 "
        "ORDER BY r.rid"));
    while (q.next()) {
        const qlonglong rid = q.value(0).toLongLong(), bid = q.value(1).toLongLong();
        const qlonglong qty = q.value(3).toLongLong(), back = q.value(4).toLongLong();
        // An empty return is reported only as empty, even if its journal rows also disagree,
        // because this branch is tested first.
        if (qty == 0)
            out << QStringLiteral("Return %1 of bill %2 has no lines.").arg(rid).arg(bid);
        else if (q.value(2).toInt() == 1)
            out << QStringLiteral("Return %1 of bill %2 took back %3 plants but put %4 back on "
                                  "the lots.")
                       .arg(rid)
                       .arg(bid)
                       .arg(qty)
                       .arg(back);
        else
            out << QStringLiteral("Return %1 of bill %2 wrote its plants off but changed the "
                                  "lots by %3.")
                       .arg(rid)
                       .arg(bid)
                       .arg(back);
    }
    q.finish();
    Database::Statement over = db.query(QStringLiteral(
        "SELECT r.bid, i.line, sum(i.qty), coalesce(min(b.qty), 0) FROM billreturn r JOIN "
        "billreturnitem i ON i.rid = r.rid LEFT JOIN billitem b ON b.bid = r.bid AND b.line = "
        "i.line GROUP BY r.bid, i.line HAVING sum(i.qty) > coalesce(min(b.qty), 0) "
        "ORDER BY r.bid, i.line"));
    while (over.next())
        out << QStringLiteral("Bill %1 sold %4 on line %2 but its returns took back %3.")
                   .arg(over.value(0).toLongLong())
                   .arg(over.value(1).toInt())
                   .arg(over.value(2).toLongLong())
                   .arg(over.value(3).toLongLong());
    over.finish();
    Database::Statement ofVoid = db.query(
        QStringLiteral("SELECT r.rid, r.bid FROM billreturn r JOIN billvoid v ON v.bid = r.bid "
                       "ORDER BY r.rid"));
    while (ofVoid.next())
        out << QStringLiteral("Return %1 is of bill %2, which is void.")
                   .arg(ofVoid.value(0).toLongLong())
                   .arg(ofVoid.value(1).toLongLong());
    return out;
}

QStringList billDifferences(Database& db) {
    QStringList out;
    // The inner join skips bills with no lines. Amounts are compared in cents and quantities in
    // plants.
    Database::Statement q = db.query(QStringLiteral(
        "SELECT b.bid, b.amount, b.purquantity, i.amount, i.qty FROM bill b JOIN (SELECT bid, "
        "sum(amount) AS amount, sum(qty) AS qty FROM billitem GROUP BY bid) i ON i.bid = b.bid "
        "WHERE i.amount <> b.amount OR i.qty <> b.purquantity ORDER BY b.bid"));
    while (q.next())
        out << QStringLiteral("Bill %1 holds %2 cents for %3 plants but its lines add up to %4 "
                              "cents for %5.")
                   .arg(q.value(0).toLongLong())
                   .arg(q.value(1).toLongLong())
                   .arg(q.value(2).toLongLong())
                   .arg(q.value(3).toLongLong())
                   .arg(q.value(4).toLongLong());
    q.finish();
    // Bills stored since the journal began record the lots their sale took.
    Database::Statement sold = db.query(QStringLiteral(
        "SELECT b.bid, b.purquantity, -j.taken FROM bill b JOIN (SELECT bid, sum(delta) AS taken "
        "FROM stockjournal WHERE kind = 'sale' GROUP BY bid) j ON j.bid = b.bid WHERE -j.taken "
        "<> b.purquantity ORDER BY b.bid"));
    while (sold.next())
        out << QStringLiteral("Bill %1 sold %2 plants but its sale took %3 from the lots.")
                   .arg(sold.value(0).toLongLong())
                   .arg(sold.value(1).toLongLong())
                   .arg(sold.value(2).toLongLong());
    sold.finish();
    // The void and return tables exist only from their schema versions; returning here keeps
    // queries off tables an older file lacks.
    if (Schema::version(db) < TableDef::billvoid().since)
        return out;
    // A void gives back to each lot what the sale took from it.
    Database::Statement voided = db.query(QStringLiteral(
        "SELECT v.bid, coalesce(sum(CASE WHEN j.kind = 'sale' THEN -j.delta ELSE 0 END), 0), "
        "coalesce(sum(CASE WHEN j.kind = 'void' THEN j.delta ELSE 0 END), 0) FROM billvoid v LEFT "
        "JOIN stockjournal j ON j.bid = v.bid GROUP BY v.bid HAVING coalesce(sum(j.delta), 0) <> "
        "0 OR count(j.bid) = 0 ORDER BY v.bid"));
    while (voided.next())
        out << QStringLiteral("Bill %1 is void but its sale took %2 plants and its void gave back "
                              "%3.")
                   .arg(voided.value(0).toLongLong())
                   .arg(voided.value(1).toLongLong())
                   .arg(voided.value(2).toLongLong());
    voided.finish();
    if (Schema::version(db) < TableDef::billreturn().since)
        return out;
    out << returnDifferences(db);
    return out;
}

} // namespace

QStringList differences(Database& db) {
    const int version = Schema::version(db);
    // A newer schema may hold tables and rules this code does not know, so nothing else is
    // checked.
    if (version > Schema::CurrentVersion)
        return {QStringLiteral("The database was written by a newer version of this program "
                               "(schema %1, this program knows %2); it was not checked.")
                    .arg(version)
                    .arg(Schema::CurrentVersion)};
    QStringList out;
    // The integrity and schema checks run only on a local file, not on a server database.
    if (!db.onServer())
        out << engineDifferences(db, version);
    // The lot and bill checks all compare against the journal, so before it exists only this note
    // is given.
    if (version < TableDef::stockjournal().since) {
        out << QStringLiteral("The database is at schema %1 and keeps no stock journal yet; the "
                              "till brings it up to schema %2 at the next login.")
                   .arg(version)
                   .arg(Schema::CurrentVersion);
        return out;
    }
    out << StockStore(db).journalDifferences() << billDifferences(db);
    return out;
}

} // namespace ShopCheck
