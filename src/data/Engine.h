#pragma once

#include "data/DbError.h"

#include <QString>

class Database;
class QSqlError;

// The two engines behind a database text. A path names the embedded SQLite
// file of a single till; a URI "postgresql://user@host:port/name" names the
// shop server that several tills share. A URI never carries a password:
// libpq finds it in ~/.pgpass, or the server trusts the till by peer or
// certificate authentication.
//
// The few statements whose text differs between the engines live here (and
// in Schema); every other statement of the program runs unchanged on both.
namespace Engine {

bool isServer(const QString& databasePath);

// The URI of a shop server; an empty host means libpq's local socket, an
// empty user the login name, a port of 0 the default port. Extra libpq
// settings (sslmode, options, ...) go in `query` as key=value&key=value.
QString serverUri(const QString& host, int port, const QString& name, const QString& user,
                  const QString& query = {});

// The database as the clerk knows it: the file name, or the database and
// server of a URI ("greenbook on shop-server:5432").
QString shownName(const QString& databasePath);

// Opens the Qt SQL connection `connectionName` to the server the URI names
// and sets it up for the tills; throws DbError (the connection removed again)
// when the URI is malformed or the server refuses.
void openServer(const QString& uri, const QString& connectionName);

// Starts a transaction that takes the write lock up front (SQLite), or a
// plain one whose rows are locked as they are read for update (PostgreSQL).
QString beginStatement(const Database& db);

// `select` with the rows it reads locked until the transaction ends, so no
// other till changes them in between. SQLite needs nothing: its transaction
// already holds the write lock of the whole file.
QString lockedSelect(const Database& db, const QString& select);

// What a failure of the server means for the caller: Conflict when another
// till won a race for the same rows (deadlock, serialization failure, lock
// wait given up), so the work may simply be done again; Engine otherwise.
DbError::Kind kindOf(const QSqlError& error);

// What the clerk can do about a failure of the server, or empty.
QString adviceFor(const QSqlError& error);

} // namespace Engine
