#include "Database.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {

QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("greenbook-%1").arg(++counter);
}

QString engineText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = error.text();
    return text.trimmed();
}

} // namespace

Database::Database(const QString& path)
    : m_path(path), m_connectionName(nextConnectionName()) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Cannot open the database file \"%1\": its folder does not exist.")
                          .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        // Another till or window may hold the write lock for a moment.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QString reason = engineText(db.lastError());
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
    } catch (const DbError& e) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Cannot use the database file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(info.absoluteFilePath()), e.message()));
    }
}

Database::~Database() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

QSqlQuery Database::run(const QString& sql, std::initializer_list<QVariant> values) {
    return run(sql, QVariantList(values));
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values) {
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw errorFrom(query, QStringLiteral("prepare"));
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw errorFrom(query, QStringLiteral("run"));
    return query;
}

QVariant Database::scalar(const QString& sql, std::initializer_list<QVariant> values) {
    QSqlQuery query = run(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

DbError Database::errorFrom(const QSqlQuery& query, const QString& what) const {
    QString reason = engineText(query.lastError());
    if (reason.isEmpty())
        reason = engineText(handle().lastError());
    if (reason.isEmpty())
        reason = QStringLiteral("the database could not %1 the statement").arg(what);
    return DbError(QStringLiteral("Database error on \"%1\": %2")
                       .arg(QDir::toNativeSeparators(QFileInfo(m_path).fileName()), reason));
}

Transaction::Transaction(Database& db) : m_db(db) {
    // IMMEDIATE takes the write lock up front, so two tills cannot both read
    // stock and then both write it.
    const bool sqlite = m_db.handle().driverName() == QLatin1String("QSQLITE");
    m_db.run(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

Transaction::~Transaction() {
    if (m_open) {
        QSqlQuery q(m_db.handle());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit() {
    m_db.run(QStringLiteral("COMMIT"));
    m_open = false;
}
