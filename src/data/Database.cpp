/*
 * Wraps one database connection and runs statements on it: either a local SQLite file opened
 * through Qt SQL, or a server connection opened by Engine. On a file whose raw sqlite3 handle is
 * found, statements go straight to the engine and bind and read values as Qt SQL's driver would;
 * otherwise Qt SQL queries run them. Prepared statements are kept per SQL text and lent to one
 * Statement at a time, which resets the statement and returns the loan when it is destroyed.
 * Engine failures become DbError with Engine's advice and kind. A Transaction begins one unless
 * the connection already has one open, in which case it joins that one, and it rolls back unless
 * committed.
 */
#include "data/Database.h"

#include "data/Engine.h"
#include "data/PrivateFiles.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <utility>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Each Database gets its own Qt connection name from a process-wide atomic counter, so connections
// opened on several threads never share a name; the first is "greenbook-1".
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("greenbook-%1").arg(++counter);
}

// Picks the most specific message the error carries: the engine's own text, then the driver's,
// then Qt's combined text, trimmed; the result may still be empty.
QString engineText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = error.text();
    return text.trimmed();
}

// Joins a reason and advice as two sentences, adding the full stop the reason lacks: "locked" with
// "Try again." gives "locked. Try again."; empty advice returns the reason unchanged.
QString withAdvice(QString reason, const QString& advice) {
    if (advice.isEmpty())
        return reason;
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return reason + QLatin1Char(' ') + advice;
}

QString withAdvice(const QString& reason, Engine::Type engine, const QSqlError& error) {
    return withAdvice(reason, Engine::adviceFor(engine, error));
}

// Device and inode on Unix, used to tell whether the path still names the file that was opened;
// {0, 0} when stat fails or on other systems, which checkInPlace treats as no identity taken.
std::pair<quint64, quint64> fileIdentity(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return {quint64(st.st_dev), quint64(st.st_ino)};
#else
    Q_UNUSED(path);
#endif
    return {0, 0};
}

// Binds as Qt SQL's SQLite driver does, so a value compares and is stored
// alike whichever way it reached the engine.
int bindValue(sqlite3_stmt* s, int i, const QVariant& v) {
    // An invalid variant, a null variant and a null QString all bind as SQL NULL; an empty but
    // non-null QString binds as empty text.
    if (!v.isValid() || v.isNull() ||
        (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull()))
        return sqlite3_bind_null(s, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(s, i, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    // Int and Bool fit the 32-bit bind; UInt goes to the 64-bit one because its values may exceed
    // the signed 32-bit range.
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, i, v.toLongLong());
    // Every other type binds as UTF-16 text; a QDateTime is written in ISO 8601 with milliseconds,
    // so stored times compare as text in order.
    default: {
        const QString text = v.typeId() == QMetaType::QDateTime
                                 ? v.toDateTime().toString(Qt::ISODateWithMs)
                                 : v.toString();
        // The length is in bytes, two per UTF-16 unit; SQLITE_TRANSIENT makes SQLite copy the
        // text, which dies when this function returns.
        return sqlite3_bind_text16(s, i, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// A column's value as Qt SQL's SQLite driver reads it.
QVariant columnValue(sqlite3_stmt* s, int i) {
    // Integers come back as qlonglong whatever their size, and NULL as a null QVariant typed
    // QString, as the Qt driver returns them.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                          sqlite3_column_bytes(s, i));
    default:
        // Read as UTF-8, the encoding the shop's files are made with, rather
        // than have SQLite translate the text into a UTF-16 buffer first.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                 sqlite3_column_bytes(s, i));
    }
}

} // namespace

// Server paths are opened by Engine and skip every file step. For a file: a missing folder is
// refused, a missing file is created, the file is restricted, then opened and set up; each failure
// removes the connection name before throwing.
Database::Database(const QString& path)
    : m_path(path), m_engine(Engine::typeOf(path)), m_connectionName(nextConnectionName()) {
    if (onServer()) {
        Engine::openServer(path, m_connectionName);
        return;
    }
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(
            QStringLiteral("Cannot open the database file \"%1\": its folder does not exist.")
                .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    }
    // SQLite makes a new file readable by all; its journal files take the file's mode.
    if (!info.exists())
        PrivateFiles::createEmpty(path);
    PrivateFiles::restrictDatabase(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        // Another till or window may hold the write lock for a moment.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QString reason = withAdvice(engineText(db.lastError()), m_engine, db.lastError());
            // The handle is dropped before removeDatabase, which warns while any QSqlDatabase
            // still refers to the connection.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(QStringLiteral("Cannot open the database file \"%1\": %2")
                              .arg(QDir::toNativeSeparators(info.absoluteFilePath()), reason));
        }
    }
    try {
        // Reading the schema version fails at once on a file that is not a database.
        run(QStringLiteral("PRAGMA user_version"));
        // WAL with full sync: a sale confirmed to the clerk survives a power cut.
        run(QStringLiteral("PRAGMA journal_mode=WAL"));
        run(QStringLiteral("PRAGMA synchronous=FULL"));
        // Taken after the open so that checkInPlace compares later writes against the file that
        // this connection actually has open.
        std::tie(m_device, m_inode) = fileIdentity(path);
        // The raw pointer is taken only when the driver reports exactly the "sqlite3*" type;
        // otherwise m_sqlite stays null and query uses Qt SQL queries.
        const QVariant engineHandle = handle().driver()->handle();
        if (engineHandle.isValid() && qstrcmp(engineHandle.typeName(), "sqlite3*") == 0)
            m_sqlite = *static_cast<sqlite3* const*>(engineHandle.constData());
    } catch (const DbError& e) {
        // Kept queries refer to the connection, so they are dropped before it is closed and its
        // name removed.
        m_kept.clear();
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Cannot use the database file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(info.absoluteFilePath()), e.message()));
    }
}

// Both return factories that open a fresh Database on each call: connector fixes the path now,
// opener takes it per call.
ConnectionFactory Database::connector(const QString& path) {
    return [path] { return std::make_unique<Database>(path); };
}

DatabaseOpener Database::opener() {
    return [](const QString& path) { return std::make_unique<Database>(path); };
}

// Kept Qt queries and prepared engine statements belong to the connection and are released before
// it is closed and its name removed.
Database::~Database() {
    m_kept.clear();
    finalizeEngineStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Database::run(const QString& sql, std::initializer_list<QVariant> values) {
    return run(sql, QVariantList(values));
}

// Builds a new QSqlQuery on every call, unlike query, which reuses kept statements. The query
// returned is forward-only, so its rows can be read once.
QSqlQuery Database::run(const QString& sql, const QVariantList& values) {
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    // Without values the text runs as it is: PostgreSQL prepares only
    // queries and changes of rows, not BEGIN or CREATE TABLE.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw errorFrom(query, QStringLiteral("run"));
        return query;
    }
    if (!query.prepare(sql))
        throw errorFrom(query, QStringLiteral("prepare"));
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw errorFrom(query, QStringLiteral("run"));
    return query;
}

// Inserts in batches of RowsPerInsert rows, one multi-row VALUES list per batch. Were
// RowsPerInsert 100, 250 rows would make three statements of 100, 100 and 50 rows. Each row must
// have as many values as the first row of its batch; an empty list inserts nothing.
void Database::insertRows(const QString& table, const QString& columns,
                          const QList<QVariantList>& rows) {
    for (qsizetype first = 0; first < rows.size(); first += RowsPerInsert) {
        const qsizetype count = std::min<qsizetype>(RowsPerInsert, rows.size() - first);
        const qsizetype width = rows[first].size();
        QString row = QStringLiteral("(?");
        for (qsizetype c = 1; c < width; ++c)
            row += QStringLiteral(", ?");
        row += u')';
        // One placeholder group per row: width 3 and count 2 join to "(?, ?, ?), (?, ?, ?)".
        QStringList all(count, row);
        QVariantList values;
        values.reserve(count * width);
        for (qsizetype r = first; r < first + count; ++r) {
            Q_ASSERT(rows[r].size() == width);
            values += rows[r];
        }
        query(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns, all.join(u", ")),
              values);
    }
}

Database::Statement Database::query(const QString& sql, std::initializer_list<QVariant> values) {
    return query(sql, QVariantList(values));
}

// Returns a Statement over the result, with the statement for this text reused whenever it is kept
// and not lent out.
Database::Statement Database::query(const QString& sql, const QVariantList& values) {
    if (m_sqlite) {
        EngineKept* kept = nullptr;
        sqlite3_stmt* s = engineStatement(sql, &kept);
        // Lent out (or owned) from here: the statement resets it however this ends.
        Statement statement(s, kept);
        // The first step runs here, so a failing statement throws from query itself; FirstRow lets
        // next() report that row without stepping again.
        statement.m_step = engineRun(s, values) ? Statement::Step::FirstRow : Statement::Step::Done;
        // Read straight after the step, before any other statement on the connection changes the
        // count.
        statement.m_changes = sqlite3_changes(m_sqlite);
        return statement;
    }
    Kept* kept = nullptr;
    std::unique_ptr<QSqlQuery> own;
    QSqlQuery* q = nullptr;
    const auto found = m_kept.find(sql);
    // A kept query lent to a live Statement would lose that reader's rows if it were rebound.
    if (found != m_kept.end() && !found->second->inUse) {
        kept = found->second.get();
        q = &kept->query;
    } else {
        // A text seen for the first time is prepared and kept; one whose
        // statement is still being read (a nested use) gets one of its own.
        own = std::make_unique<QSqlQuery>(handle());
        own->setForwardOnly(true);
        if (!own->prepare(sql))
            throw errorFrom(*own, QStringLiteral("prepare"));
        // Only a text's first sight is kept, and only while fewer than MaxKept are kept; other
        // texts are prepared each time and freed with their Statement.
        if (found == m_kept.end() && m_kept.size() < MaxKept) {
            auto k = std::make_unique<Kept>(Kept{std::move(*own), false});
            own.reset();
            kept = k.get();
            m_kept.emplace(sql, std::move(k));
        }
        q = kept ? &kept->query : own.get();
    }
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values[i]);
    if (!q->exec()) {
        const DbError error = errorFrom(*q, QStringLiteral("run"));
        // Finishing resets the query's state before the error leaves, so a kept query can be lent
        // cleanly next time.
        q->finish();
        throw error;
    }
    return Statement(q, kept, std::move(own));
}

// On the server the text runs unprepared through run; on a file it goes through query, so BEGIN,
// COMMIT and ROLLBACK become kept statements too.
void Database::execute(const QString& sql) {
    if (onServer())
        run(sql);
    else
        query(sql);
}

QVariant Database::scalar(const QString& sql, std::initializer_list<QVariant> values) {
    return scalar(sql, QVariantList(values));
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) {
    Statement s = query(sql, values);
    // The first column of the first row, or an invalid QVariant when there is no row; the
    // statement is reset as s goes out of scope.
    return s.next() ? s.value(0) : QVariant();
}

std::optional<QVariantList> Database::firstRow(const QString& sql,
                                               std::initializer_list<QVariant> values) {
    return firstRow(sql, QVariantList(values));
}

std::optional<QVariantList> Database::firstRow(const QString& sql, const QVariantList& values) {
    Statement s = query(sql, values);
    if (!s.next())
        return std::nullopt;
    // The row has one value per result column, read in column order.
    const int columns = s.columnCount();
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << s.value(i);
    return row;
}

// *kept is set only when the statement returned belongs to m_engineKept; otherwise the Statement
// owns it and finalizes it.
sqlite3_stmt* Database::engineStatement(const QString& sql, EngineKept** kept) {
    *kept = nullptr;
    const auto found = m_engineKept.find(sql);
    if (found != m_engineKept.end() && !found->second->inUse) {
        *kept = found->second.get();
        return (*kept)->stmt;
    }
    // A text seen for the first time is prepared and kept; one whose
    // statement is still being read (a nested use) gets one of its own.
    const bool keep = found == m_engineKept.end() && m_engineKept.size() < MaxKept;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the kept statement will be reused many times.
    const int rc = sqlite3_prepare_v3(m_sqlite, text.constData(), int(text.size()),
                                      keep ? SQLITE_PREPARE_PERSISTENT : 0, &s, nullptr);
    if (rc != SQLITE_OK || !s) {
        // sqlite3_finalize accepts a null statement, so this covers both a failed prepare and an
        // empty one.
        sqlite3_finalize(s);
        // An empty text prepares to no statement at all.
        throw rc == SQLITE_OK ? errorFrom(QSqlError(QString(), QStringLiteral("no statement"),
                                                    QSqlError::StatementError),
                                          QStringLiteral("prepare"))
                              : engineError(rc, QStringLiteral("prepare"));
    }
    if (keep) {
        auto k = std::make_unique<EngineKept>(EngineKept{s, false});
        *kept = k.get();
        m_engineKept.emplace(sql, std::move(k));
    }
    return s;
}

// Binds the values at positions from 1 and takes one step: true when a row is ready, false when
// the statement ran to its end. A value count that differs from the statement's parameters is
// refused, since SQLite would leave unbound parameters NULL and keep the values of a kept
// statement's earlier binds.
bool Database::engineRun(sqlite3_stmt* s, const QVariantList& values) {
    if (sqlite3_bind_parameter_count(s) != values.size())
        throw errorFrom(QSqlError(QString(), QStringLiteral("wrong number of parameters"),
                                  QSqlError::StatementError),
                        QStringLiteral("run"));
    for (int i = 0; i < values.size(); ++i)
        if (const int rc = bindValue(s, i + 1, values[i]); rc != SQLITE_OK)
            throw engineError(rc, QStringLiteral("run"));
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw engineError(rc, QStringLiteral("run"));
}

// Kept engine statements are finalized here and nowhere else; those not kept are finalized by
// their Statement.
void Database::finalizeEngineStatements() {
    for (const auto& [sql, kept] : m_engineKept)
        sqlite3_finalize(kept->stmt);
    m_engineKept.clear();
}

// The connection's message describes the latest failure in detail; without a connection SQLite's
// generic text for the code is used. The numeric code travels as the error's native code.
DbError Database::engineError(int code, const QString& what) const {
    const QString reason = m_sqlite ? QString::fromUtf8(sqlite3_errmsg(m_sqlite))
                                    : QString::fromUtf8(sqlite3_errstr(code));
    return errorFrom(QSqlError(QString(), reason, QSqlError::StatementError, QString::number(code)),
                     what);
}

// Marking the kept query in use keeps query from lending it to a second reader until this
// Statement is destroyed.
Database::Statement::Statement(QSqlQuery* query, Kept* kept, std::unique_ptr<QSqlQuery> own)
    : m_query(query), m_kept(kept), m_own(std::move(own)) {
    if (m_kept)
        m_kept->inUse = true;
}

Database::Statement::Statement(sqlite3_stmt* stmt, EngineKept* kept)
    : m_engine(stmt), m_engineKept(kept) {
    if (m_engineKept)
        m_engineKept->inUse = true;
}

// The moved-from Statement keeps no query or engine statement, so its destructor neither resets
// nor returns the loan.
Database::Statement::Statement(Statement&& other) noexcept
    : m_query(other.m_query), m_kept(other.m_kept), m_own(std::move(other.m_own)),
      m_engine(other.m_engine), m_engineKept(other.m_engineKept), m_step(other.m_step),
      m_changes(other.m_changes) {
    other.m_query = nullptr;
    other.m_kept = nullptr;
    other.m_engine = nullptr;
    other.m_engineKept = nullptr;
}

// Resets first, then returns a kept statement's loan; an engine statement not kept is finalized
// here, while an unkept Qt query is freed with m_own.
Database::Statement::~Statement() {
    finish();
    if (m_kept)
        m_kept->inUse = false;
    if (m_engineKept)
        m_engineKept->inUse = false;
    else if (m_engine)
        sqlite3_finalize(m_engine);
}

bool Database::Statement::next() {
    if (m_query)
        return m_query->next();
    // FirstRow was stepped already by query; OnRow steps once more; after the last row the
    // statement is reset at once, before the Statement dies.
    switch (m_step) {
    case Step::FirstRow:
        m_step = Step::OnRow;
        return true;
    case Step::OnRow:
        // A failure past the first row ends the rows, as it does in Qt SQL.
        if (m_engine && sqlite3_step(m_engine) == SQLITE_ROW)
            return true;
        finish();
        return false;
    case Step::Done:
        break;
    }
    return false;
}

QVariant Database::Statement::value(int column) const {
    if (m_query)
        return m_query->value(column);
    // Outside a row, or for a column out of range, the value is an invalid QVariant, as Qt SQL
    // gives.
    if (m_step != Step::OnRow || column < 0 || column >= sqlite3_column_count(m_engine))
        return {};
    return columnValue(m_engine, column);
}

int Database::Statement::columnCount() const {
    if (m_query)
        return m_query->record().count();
    return m_engine ? sqlite3_column_count(m_engine) : 0;
}

int Database::Statement::numRowsAffected() const {
    // On the engine path this is the count read straight after the first step in query.
    return m_query ? m_query->numRowsAffected() : m_changes;
}

// Safe to call repeatedly; Done makes any later next() return false without stepping.
void Database::Statement::finish() {
    if (m_query)
        m_query->finish();
    if (m_engine)
        sqlite3_reset(m_engine);
    m_step = Step::Done;
}

DbError Database::errorFrom(const QSqlQuery& query, const QString& what) const {
    return errorFrom(query.lastError(), what);
}

// Uses the statement's error text, else the connection's last error, else a sentence naming the
// action, such as "the database could not prepare the statement". The message names the file as
// Engine::shownName gives it, and the kind comes from whichever error was used.
DbError Database::errorFrom(QSqlError error, const QString& what) const {
    QString reason = engineText(error);
    if (reason.isEmpty()) {
        error = handle().lastError();
        reason = engineText(error);
    }
    if (reason.isEmpty())
        reason = QStringLiteral("the database could not %1 the statement").arg(what);
    else
        reason = withAdvice(reason, m_engine, error);
    return DbError(QStringLiteral("Database error on \"%1\": %2")
                       .arg(QDir::toNativeSeparators(Engine::shownName(m_path)), reason),
                   Engine::kindOf(m_engine, error));
}

// When device and inode match those taken at open, nothing more is checked. Otherwise it throws
// for the first of: folder gone, file gone, a different file at the path. With no identity taken
// (m_inode 0) and file and folder present, it passes.
void Database::checkInPlace() const {
    if (onServer())
        return; // no file of ours to move or replace
    // One look at the file in the usual case; the rest only says what is wrong.
    const auto [device, inode] = fileIdentity(m_path);
    if (m_inode != 0 && device == m_device && inode == m_inode)
        return;
    const QFileInfo info(m_path);
    const QString file = QDir::toNativeSeparators(info.absoluteFilePath());
    const QString nothing = QStringLiteral(" Nothing was written.");
    if (!info.absoluteDir().exists())
        throw DbError(
            QStringLiteral("Cannot write to the database file \"%1\": its folder no longer "
                           "exists (moved or deleted while the program was running).")
                .arg(file) +
            nothing + QStringLiteral(" Put the folder back, then try again."));
    if (!info.exists())
        throw DbError(QStringLiteral("Cannot write to the database file \"%1\": the file was moved "
                                     "or deleted while the program was running.")
                          .arg(file) +
                      nothing + QStringLiteral(" Put the file back, then try again."));
    if (m_inode != 0 && (device != m_device || inode != m_inode))
        throw DbError(QStringLiteral("Cannot write to the database file \"%1\": it was replaced by "
                                     "another file while the program was running.")
                          .arg(file) +
                      nothing + QStringLiteral(" Try again to use the file that is there now."));
}

// Throws when the file refuses writes, found by trying one. The probe is never committed, so its
// destructor rolls it back.
void Database::checkWritable() {
    if (onServer())
        return; // the server checks the rights of every write itself
    Transaction probe(*this);
    // The lock alone is granted on a read-only file in WAL mode; only writing
    // a page is refused. The version is written back unchanged and rolled back.
    run(QStringLiteral("PRAGMA user_version = %1")
            .arg(scalar(QStringLiteral("PRAGMA user_version")).toInt()));
}

// Inside an open transaction it joins: it neither begins, commits nor rolls back, leaving that to
// the outer one. Otherwise checkInPlace runs first, so a moved or replaced file is reported before
// anything is begun.
Transaction::Transaction(Database& db) : m_db(db), m_joined(db.inTransaction()) {
    if (m_joined)
        return;
    m_db.checkInPlace();
    // IMMEDIATE takes the write lock up front, so two tills cannot both read
    // stock and then both write it.
    m_db.execute(Engine::beginStatement(m_db));
    // Counted only after BEGIN succeeded; a failed BEGIN throws here, so no destructor runs to
    // count down.
    ++m_db.m_transactions;
}

Transaction::~Transaction() {
    if (m_joined || !m_open)
        return;
    // The count drops before ROLLBACK, so the connection stops reporting a transaction even when
    // the rollback fails.
    --m_db.m_transactions;
    try {
        m_db.execute(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // Nothing was begun that a rollback could undo (a lost connection).
    }
}

// A set hook is called with false before COMMIT and with true after it succeeds. Only success
// closes the Transaction: after a throw m_open stays true, so the destructor still counts down and
// rolls back.
void Transaction::commit() {
    if (m_joined)
        return;
    const auto& hook = m_db.commitHook();
    try {
        if (hook)
            hook(false);
        m_db.execute(QStringLiteral("COMMIT"));
        if (hook)
            hook(true);
    } catch (const DbError& e) {
        // A COMMIT refused outright (a conflict) is rolled back and can be
        // done again; any other failure here leaves the outcome open.
        if (e.kind() == DbError::Kind::Conflict)
            throw;
        throw e.failedAtCommit();
    }
    m_open = false;
    --m_db.m_transactions;
}
