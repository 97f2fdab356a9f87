#pragma once

#include "DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>

// One connection to the shop database, owned by one window (or one task) and
// closed with it. Every statement is prepared with bound values.
class Database {
public:
    // Opens the file and checks that it is a usable database; throws DbError
    // naming the file and the engine's reason otherwise. Does not create tables.
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }
    QSqlDatabase handle() const;

    // Prepares and runs `sql` with `values` bound in order; throws DbError.
    QSqlQuery run(const QString& sql, std::initializer_list<QVariant> values = {});
    QSqlQuery run(const QString& sql, const QVariantList& values);
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString& sql, std::initializer_list<QVariant> values = {});

    // Builds a DbError from a failed query or the connection's last error.
    DbError errorFrom(const QSqlQuery& query, const QString& what) const;

private:
    QString m_path;
    QString m_connectionName;
};

// Begins a transaction; rolls back unless commit() was called.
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
};
