#pragma once

#include "data/DbError.h"
#include "data/Engine.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// Opens a new connection to the shop database each time it is called, or
// throws DbError as Database's constructor does. Windows and desks are given
// one, so a test can hand them connections with a fault.
using ConnectionFactory = std::function<std::unique_ptr<Database>()>;

// Opens the database at a path. The login is given one, as it learns the path
// only when the clerk logs in; Database::opener() is the plain one.
using DatabaseOpener = std::function<std::unique_ptr<Database>(const QString& path)>;

// One connection to the shop database, owned by one window (or one task) and
// closed with it. Every statement is prepared with bound values.
class Database {
public:
    class Statement;

    // Opens the file and checks that it is a usable database; throws DbError
    // naming the file and the engine's reason otherwise. Does not create tables.
    explicit Database(const QString& path);
    ~Database();
    // Connections to `path`, each opened when asked for.
    static ConnectionFactory connector(const QString& path);
    static DatabaseOpener opener();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }
    // The engine behind path(), decided once when the connection opened.
    Engine::Type engine() const { return m_engine; }
    bool onServer() const { return m_engine == Engine::Type::PostgreSQL; }
    QSqlDatabase handle() const;

    // Runs `sql` with `values` bound in order through the statement this
    // connection keeps prepared for that text (prepared the first time);
    // throws DbError. The statement is reset when the result goes, so rows
    // left unread hold nothing open. The program's own statements go here.
    // On SQLite the statement is kept in the engine's own form, bound and
    // read as Qt SQL's driver does: Qt SQL's bookkeeping around each run
    // (binding by placeholder name, rebuilding the columns, fetching ahead)
    // cost more than a read by key itself.
    Statement query(const QString& sql, std::initializer_list<QVariant> values = {});
    Statement query(const QString& sql, const QVariantList& values);
    // The first row's values, as query() would give them, or nullopt when
    // there is none; nothing is left open.
    std::optional<QVariantList> firstRow(const QString& sql,
                                         std::initializer_list<QVariant> values = {});
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& values);
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString& sql, std::initializer_list<QVariant> values = {});
    QVariant scalar(const QString& sql, const QVariantList& values);

    // Inserts `rows` (each in `columns`' order) with as few statements as
    // fit: one round trip for up to RowsPerInsert rows instead of one each.
    static constexpr int RowsPerInsert = 8;
    void insertRows(const QString& table, const QString& columns, const QList<QVariantList>& rows);

    // Runs a statement without values that the server does not prepare
    // (BEGIN, COMMIT): kept prepared on SQLite, sent as text to the server.
    void execute(const QString& sql);

    // Prepares `sql` afresh and runs it with `values` bound in order; the
    // query is the caller's. Without values the text runs unprepared (BEGIN,
    // CREATE TABLE, PRAGMA). Throws DbError.
    QSqlQuery run(const QString& sql, std::initializer_list<QVariant> values = {});
    QSqlQuery run(const QString& sql, const QVariantList& values);

    // Builds a DbError from a failed query or the connection's last error.
    DbError errorFrom(const QSqlQuery& query, const QString& what) const;
    DbError errorFrom(QSqlError error, const QString& what) const;

    // Throws DbError when the file at path() is no longer the one this
    // connection opened (its folder moved or deleted, the file replaced):
    // a write would land in a file nobody will open again.
    void checkInPlace() const;

    // Takes the write lock and lets it go again, so a read-only, locked or
    // replaced file is reported before the clerk starts work; throws DbError.
    void checkWritable();

    // Runs just before (`done` false) and just after (`done` true) each
    // COMMIT on this connection. Tests set it on the connections they hand
    // out: a DbError it throws stands for one the engine reports at COMMIT,
    // before or after the work was stored.
    using CommitHook = std::function<void(bool done)>;
    void setCommitHook(CommitHook hook) { m_commitHook = std::move(hook); }
    const CommitHook& commitHook() const { return m_commitHook; }

    // The clerk's account this connection works for; written with every
    // movement of stock. Empty when none was given (tools, tests).
    const QString& account() const { return m_account; }
    void setAccount(const QString& account) { m_account = account; }

    // A transaction is open on this connection (a Transaction not yet ended).
    bool inTransaction() const { return m_transactions > 0; }

private:
    struct Kept {
        QSqlQuery query;
        bool inUse = false;
    };
    // A few dozen texts at most; past this a statement is prepared for one use.
    static constexpr std::size_t MaxKept = 96;

    struct EngineKept {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };
    // The engine's statement for `sql`: the kept one when free (`kept` set),
    // else one prepared for this use only. Throws DbError.
    sqlite3_stmt* engineStatement(const QString& sql, EngineKept** kept);
    // Binds `values` in order and takes the first step; throws DbError.
    // Returns whether a row stands ready.
    bool engineRun(sqlite3_stmt* s, const QVariantList& values);
    DbError engineError(int code, const QString& what) const;
    void finalizeEngineStatements();

    friend class Transaction;
    QString m_path;
    Engine::Type m_engine;
    QString m_connectionName;
    // Identity of the file opened, to notice it being moved or replaced.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    CommitHook m_commitHook;
    QString m_account;
    int m_transactions = 0;
    // By text; emptied before the connection closes.
    std::unordered_map<QString, std::unique_ptr<Kept>> m_kept;
    // SQLite's own handle and the statements kept on it; all are finalized
    // before Qt closes the connection.
    sqlite3* m_sqlite = nullptr;
    std::unordered_map<QString, std::unique_ptr<EngineKept>> m_engineKept;
};

// The outcome of Database::query: its rows are read with next() and value().
// When it goes out of scope (or at finish()) the statement is reset: on
// SQLite an unfinished read would otherwise keep its snapshot of the file,
// so this connection saw no later writes and no checkpoint could pass it.
// It must not outlive its Database.
class Database::Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    bool next();
    QVariant value(int column) const;
    int numRowsAffected() const;
    // Lets go of the rows now; next() then finds none.
    void finish();

private:
    friend class Database;
    // On the server: a Qt SQL query.
    Statement(QSqlQuery* query, Kept* kept, std::unique_ptr<QSqlQuery> own);
    // On SQLite: the engine's statement, kept (`kept`) or prepared for this
    // use only; the caller runs it and sets where it stands.
    Statement(sqlite3_stmt* stmt, EngineKept* kept);
    int columnCount() const;

    QSqlQuery* m_query = nullptr;
    Kept* m_kept = nullptr;           // the kept statement lent out, or null
    std::unique_ptr<QSqlQuery> m_own; // a statement prepared for this use only

    enum class Step { FirstRow, OnRow, Done };
    sqlite3_stmt* m_engine = nullptr;
    EngineKept* m_engineKept = nullptr; // null: prepared for this use only, finalized after
    Step m_step = Step::Done;
    int m_changes = 0;
};

// Begins a transaction; rolls back unless commit() was called. Begun while
// another is open on the connection, it joins that one: its commit() leaves
// the ending to the outer one, and a failure inside rolls back the whole.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_open = true;
    bool m_joined = false;
};
