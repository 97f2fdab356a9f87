#pragma once

#include "data/DbError.h"

#include <QList>
#include <QString>
#include <utility>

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

enum class Type { SQLite, PostgreSQL };

// Which engine a database text names; a Database resolves it once when it opens.
Type typeOf(const QString& databasePath);
bool isServer(const QString& databasePath);

// The shop server as the settings name it, each value as it was typed.
struct ServerSettings {
    QString host;    // database/host: a host name, an IPv4 or IPv6 address, a
                     // socket folder, or empty for libpq's local socket
    QString port;    // database/port: 1 to 65535, or empty for the default
    QString name;    // database/name
    QString user;    // database/user: empty for the login name
    QString options; // database/options: libpq key=value settings joined with '&'
};

// The URI of a shop server. Every value is checked, and each part is
// percent-encoded, so no value can change another's meaning. Throws DbError
// naming the setting when a value cannot be used.
QString serverUri(const ServerSettings& settings);

// The connection a URI names, as its parts go to libpq (the host of an
// international name in its ASCII form). The parts are checked as serverUri
// checks them; throws DbError when the URI or a part cannot be used.
struct ServerAddress {
    QString host; // empty: the local socket
    int port = -1;
    QString name;
    QString user;
    QList<std::pair<QString, QString>> options;
};
ServerAddress serverAddress(const QString& uri);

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

// What a failure means for the caller: Conflict when another till won a
// race for the same rows on the server (deadlock, serialization failure, lock
// wait given up), so the work may simply be done again; Engine otherwise.
DbError::Kind kindOf(Type engine, const QSqlError& error);

// What the clerk can do about the engine's complaint, or empty. Each engine's
// advice is kept here, side by side.
QString adviceFor(Type engine, const QSqlError& error);

} // namespace Engine
