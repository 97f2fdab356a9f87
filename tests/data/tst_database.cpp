/*
 * Runs each test once per engine row that TestEngine adds, selected by init before every slot, and
 * checks the tables a new shop gets, migrations from older versions and the refusal of newer ones,
 * the bounds the tables keep on amounts, prices and short numbers, and that open, connect and
 * query failures carry the engine's own message. It also checks the statements the Database keeps:
 * after a call none may hold a read open, one in the middle of a read is not handed out again, and
 * one that failed runs again. TempShop opens a shop already at the current schema, while EmptyShop
 * gives a path that has none.
 */
#include "TestSupport.h"
#include "core/Money.h"
#include "data/BillStore.h"
#include "data/Database.h"
#include "data/RecordStore.h"
#include "data/Schema.h"
#include "data/StockStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <sqlite3.h>

class TestDatabase : public QObject {
    Q_OBJECT

    static QStringList columns(Database& db, const QString& table) {
        // LIMIT 0 returns no rows, but the record still names every column in table order, which
        // is what the schema tests compare.
        QSqlQuery q = db.run(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
        QStringList names;
        for (int i = 0; i < q.record().count(); ++i)
            names << q.record().fieldName(i);
        return names;
    }

    // PostgreSQL folds the unquoted Page to page; the program never quotes it.
    static QStringList folded(QStringList names, bool server) {
        if (server)
            for (QString& n : names)
                n = n.toLower();
        return names;
    }

    // The program's reads go through statements the connection keeps. None
    // may keep its read open once the call returns: on SQLite that would hold
    // the connection on an old snapshot (a window showing stale rows) and keep
    // every checkpoint of the WAL short of the end.
    enum class Read { First, Last, After, Find, Exists, Stock, LowStock, Bill, LastPlant, Rows };

    // Statements of the connection still on a row: each holds a read open.
    static int busyStatements(Database& db) {
        // The driver handle is a QVariant whose type name says which native handle it wraps; only
        // SQLite's is walked, and any other engine counts as having none busy.
        const QVariant v = db.handle().driver()->handle();
        if (qstrcmp(v.typeName(), "sqlite3*") != 0)
            return 0; // the server's reads are whole once run
        // constData points at the stored sqlite3 pointer, so one dereference gives the connection.
        sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
        int busy = 0;
        // Passing null starts the walk over every prepared statement of the connection;
        // sqlite3_stmt_busy is true for one that has been stepped but not yet reset or run to its
        // end.
        for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s;
             s = sqlite3_next_stmt(handle, s))
            busy += sqlite3_stmt_busy(s) ? 1 : 0;
        return busy;
    }

private slots:
    // Each row is an engine, and every slot below runs once per row.
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void newFileGetsTheTablesInWritingOrder() {
        TempShop shop;
        QCOMPARE(Schema::version(*shop.db), Schema::CurrentVersion);
        // The lists are ordered, so a column moved or inserted in the middle fails as surely as
        // one missing.
        QCOMPARE(columns(*shop.db, "cust"),
                 QStringList({"cid", "cname", "cadd", "ccont", "cmail", "regdate"}));
        QCOMPARE(
            columns(*shop.db, "plant"),
            folded({"pid", "pcnm", "psnm", "ptype", "Page", "pprice", "pphoto"}, shop.onServer()));
        QCOMPARE(columns(*shop.db, "stock"),
                 QStringList({"sid", "pid", "stype", "squantity", "sprice", "stockdate"}));
        QCOMPARE(columns(*shop.db, "emp"), QStringList({"eid", "enm", "epost", "econt", "edob",
                                                        "eadd", "egen", "ebgrp", "edoj"}));
        QCOMPARE(columns(*shop.db, "custplant"), QStringList({"cid", "pid", "cpid"}));
        QCOMPARE(columns(*shop.db, "bill"),
                 QStringList({"bid", "cid", "amount", "purdate", "purquantity"}));
        QCOMPARE(columns(*shop.db, "billitem"),
                 QStringList({"bid", "line", "pid", "pname", "unitcost", "qty", "amount"}));
        QCOMPARE(columns(*shop.db, "billcounter"), QStringList({"one", "lastbid"}));
        if (!shop.onServer())
            QCOMPARE(shop.db->scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    }

    void reopeningKeepsRowsAndSchema() {
        TempShop shop;
        shop.db->run("INSERT INTO cust (cid, cname) VALUES (?, ?)", {7, "Asha"});
        // Resetting shop.db closes the first connection, so the second one sees only what reached
        // the file.
        shop.db.reset();
        Database again(shop.path);
        // ensure on a file already at the current version must leave its rows alone.
        Schema::ensure(again);
        QCOMPARE(again.scalar("SELECT cname FROM cust WHERE cid = ?", {7}).toString(),
                 QStringLiteral("Asha"));
    }

    void migrationFromTheFirstVersionAddsBillLines() {
        EmptyShop old;
        {
            Database db(old.path);
            // steps(0, 1, engine) gives, in this engine's dialect, the statements that build
            // version 1 from nothing.
            for (const QString& sql : Schema::steps(0, 1, db.engine()))
                db.run(sql);
            // The insert is positional and lists the five bill columns that version 1 has.
            db.run("INSERT INTO bill VALUES (7, 3, 500, '01-01-2025', 2)");
            TestEngine::setVersion(db, 1);
        }
        // The block above closed its connection, so ensure here migrates from version 1 on a fresh
        // one.
        Database db(old.path);
        Schema::ensure(db);
        QCOMPARE(Schema::version(db), Schema::CurrentVersion);
        QCOMPARE(db.scalar("SELECT count(*) FROM billitem").toInt(), 0);
        QCOMPARE(db.scalar("SELECT amount FROM bill WHERE bid = 7").toInt(), 500);
        // The counter starts at the highest bill already stored.
        QCOMPARE(db.scalar("SELECT lastbid FROM billcounter").toInt(), 7);
    }

    // The database itself keeps every amount within the largest one the
    // program computes with, and a line's amount equal to price times quantity.
    void amountsAreBoundedByTheDatabase_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("stored");
        // Money::MaxCents is the ceiling that the rows below test on either side.
        const qlonglong Max = Money::MaxCents;
        const QString bill = "INSERT INTO bill (bid, cid, amount, purdate, purquantity) "
                             "VALUES (1, 3, ?, '05-07-2025', 1)";
        const QString line = "INSERT INTO billitem (bid, line, pid, pname, unitcost, qty, amount) "
                             "VALUES (1, 1, 4, 'Hibiscus', ?, ?, ?)";
        const QString plant = "INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) "
                              "VALUES (4, 'Hibiscus', '', '', '', ?, '')";
        // What a price past int64 once wrapped around to.
        const qlonglong wrapped = qlonglong(quint64(Max) * 1000000u);
        QTest::newRow("bill at the limit") << bill << QVariantList{Max} << true;
        QTest::newRow("bill a cent past") << bill << QVariantList{Max + 1} << false;
        QTest::newRow("bill below zero") << bill << QVariantList{-1LL} << false;
        QTest::newRow("bill at the wrapped amount") << bill << QVariantList{wrapped} << false;
        // A line stores unitcost, qty and amount; with qty 1 the amount equals the price, so only
        // the limit is in question.
        QTest::newRow("line at the limit") << line << QVariantList{Max, 1, Max} << true;
        // 100000 is past the 16-bit range, so qty is not held to it; 5 × 100000 = 500000 keeps the
        // product rule.
        QTest::newRow("line of 32768 and more") << line << QVariantList{5, 100000, 500000} << true;
        // Here 2 × Max is past the limit while the stored amount stays at Max, so the row breaks
        // the product rule even though each value alone is within bounds.
        QTest::newRow("line a cent past") << line << QVariantList{Max, 2, Max} << false;
        // 1250 × 3 = 3750, not 3700.
        QTest::newRow("line not price times quantity")
            << line << QVariantList{1250, 3, 3700} << false;
        // The amount equals Max × 1000000 after wrapping, so a product check done in wrapping
        // 64-bit arithmetic would let it through; the row must still be refused.
        QTest::newRow("line at the wrapped amount")
            << line << QVariantList{Max, 1000000, wrapped} << false;
        QTest::newRow("price at the limit") << plant << QVariantList{Max} << true;
        QTest::newRow("price a cent past") << plant << QVariantList{Max + 1} << false;
        // The UPDATE rows target the plant with pid 1 and the bill with bid 9 inserted in the test
        // body, so the bounds hold on a change as well as on an insert.
        QTest::newRow("changed to past the limit")
            << "UPDATE plant SET pprice = ? WHERE pid = 1" << QVariantList{Max + 1} << false;
        QTest::newRow("bill changed to past the limit")
            << "UPDATE bill SET amount = ? WHERE bid = 9" << QVariantList{Max + 1} << false;
    }
    void amountsAreBoundedByTheDatabase() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(bool, stored);
        TempShop shop;
        // These rows give the UPDATE cases something to change; the plant price of 300 and the
        // bill amount of 100 are both within bounds.
        shop.db->run("INSERT INTO plant VALUES (1, 'Tulsi', '', '', '', 300, '')");
        shop.db->run("INSERT INTO bill VALUES (9, 3, 100, '05-07-2025', 1)");
        bool ran = true;
        // run throws DbError when the engine refuses the statement, and ran records whether it got
        // through.
        try {
            shop.db->run(sql, values);
        } catch (const DbError&) {
            ran = false;
        }
        QCOMPARE(ran, stored);
        // Whatever was refused, nothing past the limit is left in bill or plant.
        QVERIFY(shop.db->scalar("SELECT max(amount) FROM bill").toLongLong() <= Money::MaxCents);
        QCOMPARE(shop.db
                     ->scalar("SELECT count(*) FROM plant WHERE pprice > ?",
                              {qlonglong(Money::MaxCents)})
                     .toInt(),
                 0);
    }

    // Rows stored before the bounds (a negative amount an overflow once made)
    // do not stop the shop from opening; new rows are bounded.
    void boundsLeaveOlderRowsAlone() {
        EmptyShop old;
        {
            Database db(old.path);
            // Building up to version 3 and marking the file as such makes the next ensure migrate
            // from there.
            for (const QString& sql : Schema::steps(0, 3, db.engine()))
                db.run(sql);
            TestEngine::setVersion(db, 3);
            // The row is inserted while the tables are still at version 3, which accept it.
            db.run("INSERT INTO bill VALUES (7, 3, -7766279631452241920, '01-01-2025', 1000000)");
        }
        Database db(old.path);
        Schema::ensure(db);
        QCOMPARE(Schema::version(db), Schema::CurrentVersion);
        // Migration keeps the row unchanged instead of failing on it or altering it.
        QCOMPARE(db.scalar("SELECT amount FROM bill WHERE bid = 7").toLongLong(),
                 -7766279631452241920LL);
        // The migrated table refuses a new negative amount, so the bound applies to rows written
        // from now on.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 db.run("INSERT INTO bill VALUES (8, 3, -1, '01-01-2025', 1)"));
    }

    // The steps of a later version come from the same description: a new
    // table with its index, and a column added to a table that holds rows.
    void aLaterVersionAddsTablesAndColumnsFromTheirDescription() {
        using Kind = ColumnDef::Kind;
        // weight carries since 2 and initial "0": the checks below show that it is absent at
        // version 1 and added at version 2 with 0 for rows already held.
        TableDef lot{"lot",
                     {{.name = "lid", .kind = Kind::Int16, .key = true},
                      {.name = "note"},
                      {.name = "weight", .kind = Kind::Whole, .since = 2, .initial = "0"}}};
        // lotmove is the table new at version 2, with an index on lid and mid; mid is a Serial
        // key, so inserts that leave it out are numbered by the engine.
        TableDef move{"lotmove",
                      {{.name = "mid", .kind = Kind::Serial, .key = true},
                       {.name = "lid", .kind = Kind::Int16},
                       {.name = "change", .kind = Kind::Int16, .check = "change <> 0"}},
                      0,
                      {{"lotmove_lid", {"lid", "mid"}}},
                      2};
        const QList<const TableDef*> tables{&lot, &move};
        EmptyShop shop;
        Database db(shop.path);
        // changesTo(1, ...) gives the statements that bring an empty file to version 1 for the
        // listed tables.
        for (const QString& sql : Schema::changesTo(1, tables, db.engine()))
            db.run(sql);
        QCOMPARE(columns(db, "lot"), QStringList({"lid", "note"}));
        // A row stored before version 2 shows whether the added column is filled in for rows
        // already held.
        db.run("INSERT INTO lot (lid, note) VALUES (1, 'bench')");
        for (const QString& sql : Schema::changesTo(2, tables, db.engine()))
            db.run(sql);
        QCOMPARE(columns(db, "lot"), QStringList({"lid", "note", "weight"}));
        QCOMPARE(db.scalar("SELECT weight FROM lot WHERE lid = 1").toInt(), 0);
        QCOMPARE(columns(db, "lotmove"), QStringList({"mid", "lid", "change"}));
        db.run("INSERT INTO lotmove (lid, change) VALUES (1, -2), (1, 5)");
        // The two inserted rows were numbered 1 and 2 by the Serial key.
        QCOMPARE(db.scalar("SELECT max(mid) FROM lotmove").toInt(), 2);
        // The new columns keep out what the first ones keep out.
        QVERIFY_THROWS_EXCEPTION(DbError, db.run("UPDATE lot SET weight = ?", {"heavy"}));
        QVERIFY_THROWS_EXCEPTION(
            DbError, db.run("INSERT INTO lotmove (lid, change) VALUES (1, ?)", {40000}));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 db.run("INSERT INTO lotmove (lid, change) VALUES (1, 0)"));
        QVERIFY_THROWS_EXCEPTION(DbError, db.run("INSERT INTO lotmove (lid) VALUES (1)"));
    }

    // A file of an older version holds the tables and columns it had then.
    void tablesOfAnOlderVersion() {
        QStringList names;
        // tablesAt(1) lists the table definitions as they stood at version 1.
        for (const TableDef& def : Schema::tablesAt(1))
            names << def.table;
        QVERIFY(!names.contains("billitem"));
        QVERIFY(!names.contains("billcounter"));
        // At the current version every table is present.
        QCOMPARE(Schema::tablesAt(Schema::CurrentVersion).size(), Schema::tables().size());
    }

    void newerFileIsRefused() {
        EmptyShop newer;
        {
            Database db(newer.path);
            // A version above CurrentVersion, written directly, stands for a file from a newer
            // program.
            TestEngine::setVersion(db, 99);
        }
        Database db(newer.path);
        try {
            Schema::ensure(db);
            QFAIL("a newer schema must be refused");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains("newer version"));
        }
    }

    void hostileTextChangesNothing_data() {
        QTest::addColumn<QString>("text");
        // Each row would alter the statement if it were pasted into SQL text.
        QTest::newRow("statement") << "1; DROP TABLE cust";
        QTest::newRow("tautology") << "1 OR 1=1";
        QTest::newRow("quote") << "'";
        QTest::newRow("comment") << "' --";
    }
    void hostileTextChangesNothing() {
        QFETCH(QString, text);
        TempShop shop;
        shop.db->run("INSERT INTO cust (cid, cname) VALUES (1, 'A'), (2, 'B')");
        RecordStore store(*shop.db, TableDef::cust());
        // As a search answer it reads as a number, never as SQL.
        QVERIFY(!store.find(7).has_value());
        // As a name it is stored exactly as typed.
        store.insert({"3", text, "", "", "", ""});
        QCOMPARE(shop.db->scalar("SELECT cname FROM cust WHERE cid = 3").toString(), text);
        // As a key it is refused before any statement runs.
        QVERIFY_THROWS_EXCEPTION(DbError, store.insert({text, "x", "", "", "", ""}));
        // Only the row with cid 3 was added, so the refused key ran nothing and nothing was
        // dropped.
        QCOMPARE(shop.count("cust"), 3);
        // Exactly one stored name equals the text: the one inserted as cid 3.
        QCOMPARE(shop.db->scalar("SELECT count(*) FROM cust WHERE cname = ?", {text}).toInt(), 1);
    }

    void failuresArriveWithTheEngineMessage_data() {
        QTest::addColumn<QString>("content"); // empty: folder missing
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing folder") << QString() << "folder does not exist";
        // The text is written 20 times, so the file is longer than an SQLite header and is
        // rejected for its content rather than for its size.
        QTest::newRow("not a database") << QString("this is not a database, just text padding "
                                                   "it beyond one header of sqlite bytes ....")
                                        << "file is not a database";
    }
    void failuresArriveWithTheEngineMessage() {
        GB_SQLITE_ONLY("a file's own faults");
        QFETCH(QString, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The folder is never created; only the row with a null content keeps this path.
        QString path = dir.filePath("nowhere/greenbook.db");
        if (!content.isNull()) {
            path = dir.filePath("junk.db");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8().repeated(20));
        }
        try {
            Database db(path);
            QFAIL("opening must fail");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            // Besides the engine's text, the message names the file that failed.
            QVERIFY2(e.message().contains(QFileInfo(path).fileName()), qPrintable(e.message()));
        }
    }

    void serverFailuresArriveWithTheServerMessage_data() {
        QTest::addColumn<QString>("uri"); // %1: the test server's host:port
        QTest::addColumn<QStringList>("expected");
        // Port 1 has no listener, so the connection is refused outright.
        QTest::newRow("no server listening")
            << "postgresql://postgres@127.0.0.1:1/greenbook"
            << QStringList{"Cannot connect to the shop server", "refused", "~/.pgpass"};
        QTest::newRow("no such database")
            << "postgresql://postgres@%1/no_such_shop"
            << QStringList{"Cannot connect to the shop server", "no_such_shop", "does not exist"};
        // The password here is the word that the check further down looks for, so the message must
        // not echo it back.
        QTest::newRow("password in the address") << "postgresql://postgres:secret@%1/greenbook"
                                                 << QStringList{"holds a password", "~/.pgpass"};
        QTest::newRow("no database named")
            << "postgresql://postgres@%1" << QStringList{"names no database"};
    }
    void serverFailuresArriveWithTheServerMessage() {
        GB_SERVER_ONLY("addresses of a shop server");
        QFETCH(QString, uri);
        QFETCH(QStringList, expected);
        const QUrl server(TestEngine::serverUri());
        // Rows with %1 get the test server's real host and port, so only the database name or the
        // password differs.
        if (uri.contains("%1"))
            uri = uri.arg(server.host() + ':' + QString::number(server.port()));
        try {
            Database db(uri);
            QFAIL("connecting must fail");
        } catch (const DbError& e) {
            for (const QString& part : expected)
                QVERIFY2(e.message().contains(part), qPrintable(e.message()));
            QVERIFY2(!e.message().contains("secret"), qPrintable(e.message()));
        }
    }

    void constraintFailureCarriesEngineText() {
        TempShop shop;
        // Inserting cid 1 a second time breaks the key, and the engine's own UNIQUE wording is
        // passed through, matched without regard to case.
        shop.db->run("INSERT INTO cust (cid) VALUES (1)");
        try {
            shop.db->run("INSERT INTO cust (cid) VALUES (?)", {1});
            QFAIL("duplicate key must fail");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("UNIQUE", Qt::CaseInsensitive), qPrintable(e.message()));
        }
        // Letters or out-of-range values never reach a number column.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 shop.db->run("INSERT INTO cust (cid) VALUES (?)", {"abc"}));
        // 40000 lies past 32767, the largest 16-bit value.
        QVERIFY_THROWS_EXCEPTION(DbError, shop.db->run("INSERT INTO stock (sid, pid, squantity) "
                                                       "VALUES (1, 1, ?)",
                                                       {40000}));
        // Neither refused insert left a row behind.
        QCOMPARE(shop.count("cust"), 1);
    }

    void transactionRollsBackUnlessCommitted() {
        TempShop shop;
        {
            // Leaving the scope without commit rolls the insert back.
            Transaction tx(*shop.db);
            shop.db->run("INSERT INTO cust (cid) VALUES (1)");
        }
        QCOMPARE(shop.count("cust"), 0);
        {
            Transaction tx(*shop.db);
            shop.db->run("INSERT INTO cust (cid) VALUES (1)");
            tx.commit();
        }
        QCOMPARE(shop.count("cust"), 1);
    }

    void lowStockLotsInKeyOrder() {
        TempShop shop;
        // The keys are inserted out of order, with lots outside 0 to 5 (quantities 6 and -1) among
        // them.
        shop.db->run("INSERT INTO stock (sid, pid, squantity) VALUES (12, 1, 5), (3, 1, 0), "
                     "(7, 2, 3), (4, 2, 6), (9, 3, -1)");
        // Both bounds are inclusive, so quantities 0 and 5 are in, and the lots come back sorted
        // by sid.
        QCOMPARE(StockStore(*shop.db).lotsWithQuantityBetween(0, 5), QList<int>({3, 7, 12}));
    }

    void aReadLeavesNoSnapshotBehind_data() {
        QTest::addColumn<Read>("read");
        QTest::newRow("first row") << Read::First;
        QTest::newRow("last row") << Read::Last;
        QTest::newRow("next row") << Read::After;
        QTest::newRow("row by key") << Read::Find;
        QTest::newRow("key exists") << Read::Exists;
        QTest::newRow("stock of a plant") << Read::Stock;
        QTest::newRow("low stock lots") << Read::LowStock;
        QTest::newRow("bill with lines") << Read::Bill;
        QTest::newRow("last plant bought") << Read::LastPlant;
        QTest::newRow("rows left unread") << Read::Rows;
    }

    void aReadLeavesNoSnapshotBehind() {
        QFETCH(Read, read);
        TempShop shop;
        Database& till = *shop.db;
        // These rows give every kind of read at least one row to find, with customer 1, plant 5
        // and bill 1 linked.
        till.run("INSERT INTO cust (cid, cname) VALUES (1, 'Asha'), (2, 'Ben'), (3, 'Chen')");
        till.run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) "
                 "VALUES (5, 'Fern', '', '', '', 50, '')");
        till.run("INSERT INTO stock (sid, pid, squantity) VALUES (1, 5, 2), (2, 5, 3)");
        till.run("INSERT INTO custplant (cid, pid) VALUES (1, 5), (1, 5)");
        till.run("INSERT INTO bill (bid, cid, amount, purdate, purquantity) "
                 "VALUES (1, 1, 100, '01-01-2026', 2)");
        till.run("INSERT INTO billitem (bid, line, pid, pname, unitcost, qty, amount) "
                 "VALUES (1, 1, 5, 'Fern', 50, 1, 50), (1, 2, 5, 'Fern', 50, 1, 50)");

        RecordStore customers(till, TableDef::cust());
        // readOnce calls the store method the row names, and calling it a second time reuses the
        // statements the connection kept from the first call.
        const auto readOnce = [&] {
            switch (read) {
            case Read::First:
                // Index 1 of a cust record is cname.
                return customers.first().value().value(1);
            case Read::Last:
                return customers.last().value().value(1);
            case Read::After:
                return customers.after(1).value().value(1);
            case Read::Find:
                return customers.find(2).value().value(1);
            case Read::Exists:
                return QString::number(customers.exists(2));
            case Read::Stock:
                return QString::number(BillStore(till).stockOf(5).value());
            case Read::LowStock:
                return QString::number(StockStore(till).lotsWithQuantityBetween(0, 5).size());
            case Read::Bill:
                return QString::number(BillStore(till).find(1).value().lines.size());
            case Read::LastPlant:
                return QString::number(BillStore(till).lastPlantBoughtBy(1).value());
            case Read::Rows: {
                // rows is destroyed when this case returns with rows still unread, so its
                // destructor has to end the read.
                Database::Statement rows = till.query("SELECT cname FROM cust ORDER BY cid");
                rows.next();
                return rows.value(0).toString();
            }
            }
            return QString();
        };
        const QString before = readOnce();
        // before must be non-empty, so each case did find its row.
        QVERIFY(!before.isEmpty());
        // Once the call has returned, no statement of the connection may still be on a row.
        QCOMPARE(busyStatements(till), 0);

        // Another till writes, and on SQLite folds the whole log into the file.
        Database other(shop.path);
        other.run("UPDATE cust SET cname = 'Ann' WHERE cid = 1");
        other.run("UPDATE cust SET cname = 'Bo' WHERE cid = 2");
        other.run("INSERT INTO cust (cid, cname) VALUES (9, 'Dev')");
        if (!shop.onServer()) {
            // A passive checkpoint returns one row: a busy flag, the number of frames in the log
            // and the number checkpointed; equal counts mean no open reader held it short of the
            // end.
            QSqlQuery checkpoint = other.run("PRAGMA wal_checkpoint(PASSIVE)");
            QVERIFY(checkpoint.next());
            QCOMPARE(checkpoint.value(0).toInt(), 0); // not stopped by a busy reader
            QCOMPARE(checkpoint.value(2).toInt(), checkpoint.value(1).toInt());
        }

        // The next read of the same statement sees the other till's rows.
        const QString after = readOnce();
        // Reads of cust see the other till's changes: First and Rows see cid 1 renamed Ann, Last
        // sees the new cid 9, After(1) and Find(2) see cid 2 renamed Bo, and the reads of other
        // tables return what they did before.
        switch (read) {
        case Read::First:
        case Read::Rows:
            QCOMPARE(after, QStringLiteral("Ann"));
            break;
        case Read::Last:
            QCOMPARE(after, QStringLiteral("Dev"));
            break;
        case Read::After:
        case Read::Find:
            QCOMPARE(after, QStringLiteral("Bo"));
            break;
        default:
            QCOMPARE(after, before);
        }
        // Four customers: the three inserted first plus cid 9.
        QCOMPARE(till.scalar("SELECT count(*) FROM cust").toInt(), 4);
    }

    // A single row is read through the engine's own statement on SQLite; it
    // must bind and read every kind of value exactly as Qt SQL does.
    void aFirstRowReadsAsAQueryDoes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        // The smallest int64 is written as a subtraction because its positive counterpart does not
        // fit, and 1 << 40 is past 32 bits.
        QTest::newRow("whole numbers")
            << "SELECT ?, ?, -9223372036854775807 - 1, 0" << QVariantList{42, qlonglong(1) << 40};
        QTest::newRow("fractions") << "SELECT ?, 2.5, 1e300" << QVariantList{-0.125};
        QTest::newRow("texts") << "SELECT ?, '', 'Zoë 🌿 名前', ? || ?"
                               << QVariantList{QStringLiteral("Aarav's \"fern\""),
                                               QStringLiteral("ab"), QStringLiteral("ç")};
        // max over no rows gives NULL, and the bound null QString checks how a null text is bound.
        QTest::newRow("nothing") << "SELECT NULL, ? IS NULL, max(cid) FROM cust WHERE cid > 99"
                                 << QVariantList{QString()};
        // A byte array with NUL and 0xff bytes is bound as a blob, and length of the third value
        // counts its bytes.
        QTest::newRow("truth and bytes")
            << "SELECT ?, ?, length(?)"
            << QVariantList{true, QByteArray("\x00\x01\xff", 3), QByteArray("abc")};
        // -32768 is the smallest 16-bit value, the key of the row inserted in the test body.
        QTest::newRow("a stored row")
            << "SELECT cid, cname, cadd FROM cust WHERE cid = ?" << QVariantList{-32768};
        // No cid 7 exists, so firstRow must return an empty optional.
        QTest::newRow("no row") << "SELECT cname FROM cust WHERE cid = ?" << QVariantList{7};
    }
    void aFirstRowReadsAsAQueryDoes() {
        GB_SQLITE_ONLY("the server's rows come through Qt SQL either way");
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        TempShop shop;
        // The row holds the -32768 key, a non-ASCII name and a null cadd for the stored-row case.
        shop.db->query("INSERT INTO cust (cid, cname, cadd) VALUES (?, ?, ?)",
                       {-32768, QStringLiteral("Ünal"), QString()});
        // What Qt SQL's own SQLite driver reads from the same connection.
        QVariantList expected;
        {
            // Qt SQL's own query on the same handle gives the reference values.
            QSqlQuery q(shop.db->handle());
            QVERIFY(q.prepare(sql));
            for (const QVariant& v : values)
                q.addBindValue(v);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            if (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    expected << q.value(i);
        }
        // The second round reuses the statement kept from the first, so a binding or a cursor left
        // over from the first would show up there.
        for (int round = 0; round < 2; ++round) { // prepared, then kept
            const std::optional<QVariantList> row = shop.db->firstRow(sql, values);
            QCOMPARE(row.has_value(), !expected.isEmpty());
            if (!row)
                continue;
            QCOMPARE(row->size(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                // Type, nullness and value are compared separately, because QVariant equality
                // alone can match across numeric types.
                QCOMPARE(row->at(i).metaType(), expected.at(i).metaType());
                QCOMPARE(row->at(i).isNull(), expected.at(i).isNull());
                QCOMPARE(row->at(i), expected.at(i));
            }
        }
    }

    // A shop file made elsewhere in UTF-16 reads the same texts.
    void aFileInUtf16ReadsAlike() {
        GB_SQLITE_ONLY("the encoding is a property of an SQLite file");
        EmptyShop shop;
        {
            sqlite3* raw = nullptr;
            // The table is made through SQLite directly, since a file's encoding can be set only
            // before its first table exists.
            QCOMPARE(sqlite3_open(QFile::encodeName(shop.path).constData(), &raw), SQLITE_OK);
            const char* make = "PRAGMA encoding = 'UTF-16le';"
                               "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT);";
            QCOMPARE(sqlite3_exec(raw, make, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        }
        Database db(shop.path);
        const QString text = QStringLiteral("Zoë 🌿 名前 Ünal");
        db.query("INSERT INTO t (k, v) VALUES (1, ?)", {text});
        QCOMPARE(db.scalar("PRAGMA encoding").toString(), QStringLiteral("UTF-16le"));
        // The match in WHERE v = ? and the value read back both go through the UTF-16 file.
        QCOMPARE(db.firstRow("SELECT v, length(v) FROM t WHERE v = ?", {text})->front(),
                 QVariant(text));
    }

    void aFirstRowFailsWithTheEngineMessage() {
        TempShop shop;
        const auto fails = [&](const QString& sql, const QVariantList& values, const char* says) {
            try {
                shop.db->firstRow(sql, values);
                QFAIL("the read must fail");
            } catch (const DbError& e) {
                QVERIFY2(e.message().contains(QLatin1String(says)), qPrintable(e.message()));
            }
        };
        fails("SELECT x FROM nowhere", {}, "nowhere");
        if (!shop.onServer()) { // Qt SQL lets the server see extra values
            fails("SELECT cname FROM cust WHERE cid = ?", {}, "wrong number of parameters");
            fails("SELECT cname FROM cust WHERE cid = ?", {1, 2}, "wrong number of parameters");
        }
        // The connection goes on reading, and closes cleanly with its statements kept.
        QTest::failOnWarning(QRegularExpression("."));
        shop.db->query("INSERT INTO cust (cid, cname) VALUES (1, 'Asha')");
        QCOMPARE(shop.db->firstRow("SELECT cname FROM cust WHERE cid = ?", {1})->front(),
                 QVariant(QStringLiteral("Asha")));
        // Closing the connection while it still keeps its statements must stay silent.
        shop.db.reset();
    }

    void aStatementInUseIsNotLentTwice() {
        TempShop shop;
        if (shop.onServer())
            QSKIP("A server connection hands over one statement's rows at a time: the program "
                  "reads each statement to its end before the next");
        shop.db->run("INSERT INTO cust (cid, cname) VALUES (1, 'Asha'), (2, 'Ben')");
        const QString byKey = QStringLiteral("SELECT cname FROM cust WHERE cid >= ? ORDER BY cid");
        // outer stays in the middle of its read through the loop, so the scalar with the same text
        // has to get a statement other than the one outer is reading.
        Database::Statement outer = shop.db->query(byKey, {1});
        QStringList seen;
        while (outer.next()) {
            seen << outer.value(0).toString();
            // The same text while the outer rows are still read.
            seen << shop.db->scalar(byKey, {2}).toString();
        }
        // Each outer row is followed by the inner scalar's first match for cid >= 2, which is Ben
        // both times.
        QCOMPARE(seen, QStringList({"Asha", "Ben", "Ben", "Ben"}));
        // finish ends outer's read; next then gives no row, and the same text runs again from its
        // start.
        outer.finish();
        QVERIFY(!outer.next());
        QCOMPARE(shop.db->scalar(byKey, {1}).toString(), QStringLiteral("Asha"));
    }

    void aFailedStatementCanRunAgain() {
        TempShop shop;
        const QString insert = QStringLiteral("INSERT INTO cust (cid, cname) VALUES (?, ?)");
        shop.db->query(insert, {1, "Asha"});
        // The duplicate key fails on the kept insert; the next call has to reset it and bind
        // afresh.
        QVERIFY_THROWS_EXCEPTION(DbError, shop.db->query(insert, {1, "Again"}));
        shop.db->query(insert, {2, "Ben"});
        QCOMPARE(shop.count("cust"), 2);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
