#pragma once

// Shared fixtures: a fresh shop database in a temporary folder, or in a
// schema of its own on a PostgreSQL test server.

#include "data/Database.h"
#include "data/Schema.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

// Which engine the current test row runs on. A test class that runs on both
// adds the rows with `void initTestCase_data() { TestEngine::addRows(); }` and
// starts its init() with GB_SELECT_ENGINE(). The PostgreSQL rows need
// GREENBOOK_TEST_PG=postgresql://user@host:port/db (scripts/test.sh starts a
// throwaway server and sets it); without it they are skipped.
namespace TestEngine {

inline bool& onServer() {
    static bool server = false;
    return server;
}

inline QString serverUri() {
    return qEnvironmentVariable("GREENBOOK_TEST_PG");
}

inline void addRows() {
    QTest::addColumn<bool>("onServer");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

inline const char* skipReason() {
    return "PostgreSQL rows need GREENBOOK_TEST_PG=postgresql://user@host:port/db "
           "(scripts/test.sh starts a throwaway server with scripts/pg-server.sh)";
}

// The URI of the test server with every connection kept inside `schema`.
inline QString uriFor(const QString& schema) {
    const QString base = serverUri();
    const QString options =
        QStringLiteral("options=") +
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("-c search_path=") + schema));
    return base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + options;
}

// A new empty schema on the test server; each fixture gets its own, so test
// processes running side by side never see each other's rows.
inline QString createSchema() {
    static QAtomicInteger<int> counter;
    const QString name =
        QStringLiteral("gbtest_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    Database admin(serverUri());
    admin.run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name));
    admin.run(QStringLiteral("CREATE SCHEMA %1").arg(name));
    return name;
}

inline void dropSchema(const QString& name) {
    try {
        Database admin(serverUri());
        admin.run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name));
    } catch (const DbError& e) {
        qWarning("could not drop the test schema %s: %s", qPrintable(name),
                 qPrintable(e.message()));
    }
}

// Makes every insert into `table` fail with `message`, as a full disk or a
// broken server would, until allowInserts().
inline void refuseInserts(Database& db, const QString& table, const QString& message) {
    if (onServer()) {
        db.run(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION '%2'; END $$")
                   .arg(table, message));
        db.run(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION refuse_%1()")
                   .arg(table));
    } else {
        db.run(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN "
                              "SELECT RAISE(ABORT, '%2'); END")
                   .arg(table, message));
    }
}

inline void allowInserts(Database& db, const QString& table) {
    db.run(onServer() ? QStringLiteral("DROP TRIGGER refuse_%1 ON %1").arg(table)
                      : QStringLiteral("DROP TRIGGER refuse_%1").arg(table));
}

// Marks a database as written at schema version `v`, as an older or newer
// program would have left it.
inline void setVersion(Database& db, int v) {
    if (onServer()) {
        db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS schemainfo (one SMALLINT PRIMARY KEY, "
                              "version INTEGER NOT NULL)"));
        db.run(QStringLiteral("DELETE FROM schemainfo"));
        db.run(QStringLiteral("INSERT INTO schemainfo VALUES (1, %1)").arg(v));
    } else {
        db.run(QStringLiteral("PRAGMA user_version = %1").arg(v));
    }
}

} // namespace TestEngine

// First thing in init() of a class with TestEngine::addRows().
#define GB_SELECT_ENGINE()                                                                         \
    do {                                                                                           \
        QFETCH_GLOBAL(bool, onServer);                                                             \
        TestEngine::onServer() = onServer;                                                         \
        if (onServer && TestEngine::serverUri().isEmpty())                                         \
            QSKIP(TestEngine::skipReason());                                                       \
    } while (false)

// Skips the current row on the server, for a check that only a file can have.
#define GB_SQLITE_ONLY(why)                                                                        \
    do {                                                                                           \
        if (TestEngine::onServer())                                                                \
            QSKIP("SQLite only: " why);                                                            \
    } while (false)

// Skips the current row on SQLite, for a check that only a server can have.
#define GB_SERVER_ONLY(why)                                                                        \
    do {                                                                                           \
        if (!TestEngine::onServer())                                                               \
            QSKIP("PostgreSQL only: " why);                                                        \
    } while (false)

// Where a new database goes, still without tables: a file in a new folder, or
// on the server a schema of its own (dropped again at the end).
struct EmptyShop {
    QTemporaryDir dir;
    QString path;
    QString schema;

    EmptyShop() {
        QStandardPaths::setTestModeEnabled(true);
        if (TestEngine::onServer()) {
            schema = TestEngine::createSchema();
            path = TestEngine::uriFor(schema);
        } else {
            path = dir.filePath(QStringLiteral("greenbook.db"));
        }
    }
    ~EmptyShop() {
        if (!schema.isEmpty())
            TestEngine::dropSchema(schema);
    }
    EmptyShop(const EmptyShop&) = delete;
    EmptyShop& operator=(const EmptyShop&) = delete;

    bool onServer() const { return !schema.isEmpty(); }
};

// A fresh shop database with its tables.
struct TempShop : EmptyShop {
    std::unique_ptr<Database> db;

    TempShop() {
        db = std::make_unique<Database>(path);
        Schema::ensure(*db);
    }
    ~TempShop() { db.reset(); }

    int count(const QString& table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
};
