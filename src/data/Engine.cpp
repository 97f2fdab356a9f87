#include "data/Engine.h"

#include "data/Database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace Engine {
namespace {

const QString Driver = QStringLiteral("QPSQL");

// A libpq connection value in single quotes, as its connection strings want.
QString quoted(QString value) {
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The URI as shown in a message: a password typed into it is never repeated.
QString shown(const QString& uri) {
    const QUrl url(uri);
    return url.isValid() ? url.toString(QUrl::RemovePassword) : QStringLiteral("(not an address)");
}

DbError badAddress(const QString& uri, const QString& why) {
    return DbError(
        QStringLiteral("The shop server address \"%1\" cannot be used: %2").arg(shown(uri), why));
}

// libpq's message in lines, made into sentences on one line.
QString sentences(const QString& text) {
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!QStringLiteral(".?!:").contains(line.back()))
            line += QLatin1Char('.');
        out << line;
    }
    return out.join(QLatin1Char(' '));
}

QString databaseName(const QUrl& url) {
    QString name = url.path(QUrl::FullyDecoded);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}

} // namespace

bool isServer(const QString& databasePath) {
    return databasePath.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           databasePath.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString serverUri(const QString& host, int port, const QString& name, const QString& user,
                  const QString& query) {
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char('@');
    text += host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']')
                                            : QString::fromLatin1(QUrl::toAce(host));
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name));
    if (!query.isEmpty())
        text += QLatin1Char('?') + query;
    return text;
}

QString shownName(const QString& databasePath) {
    if (!isServer(databasePath))
        return QFileInfo(databasePath).fileName();
    const QUrl url(databasePath);
    QString server = url.host().isEmpty() ? QStringLiteral("this computer") : url.host();
    if (url.port() != -1)
        server += QLatin1Char(':') + QString::number(url.port());
    return QStringLiteral("%1 on %2").arg(databaseName(url), server);
}

void openServer(const QString& uri, const QString& connectionName) {
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid())
        throw badAddress(uri,
                         QStringLiteral("it is not of the form postgresql://user@host:port/name."));
    if (!url.password().isEmpty())
        throw badAddress(uri, QStringLiteral("it holds a password. Keep the password in the "
                                             "file ~/.pgpass of each till instead."));
    const QString name = databaseName(url);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        throw badAddress(
            uri, QStringLiteral("it names no database (postgresql://user@host:port/name)."));

    // Qt SQL hands these to libpq as they are, separated by ';'.
    QStringList options{QStringLiteral("connect_timeout=10"),
                        QStringLiteral("application_name=greenbook")};
    static const QRegularExpression keyword(QStringLiteral("^[a-z_]+$"));
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!keyword.match(key).hasMatch() || key == QLatin1String("password") ||
            value.contains(QLatin1Char(';')))
            throw badAddress(uri, QStringLiteral("the setting \"%1\" is not accepted.").arg(key));
        options << key + QLatin1Char('=') + quoted(value);
    }

    if (!QSqlDatabase::isDriverAvailable(Driver))
        throw DbError(
            QStringLiteral("Cannot connect to the shop server: the PostgreSQL driver of Qt "
                           "SQL is not installed (Debian package libqt6sql6-psql)."));
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, connectionName);
        if (!url.host().isEmpty())
            db.setHostName(url.host());
        if (url.port() != -1)
            db.setPort(url.port());
        db.setDatabaseName(name);
        if (!url.userName().isEmpty())
            db.setUserName(url.userName());
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open()) {
            QString reason = db.lastError().databaseText().trimmed();
            if (reason.isEmpty())
                reason = db.lastError().text().trimmed();
            failure = QStringLiteral("Cannot connect to the shop server \"%1\": %2 Check that the "
                                     "server is running and reachable from this till, that the "
                                     "database and user in the settings exist, and that "
                                     "~/.pgpass holds the password if the server asks for one.")
                          .arg(shown(uri), sentences(reason));
        } else {
            // A till that waits this long for another one's rows is told so,
            // rather than hanging with its window frozen.
            // Notices (a dropped object that was not there) are no news to the clerk.
            QSqlQuery q(db);
            for (const char* setting :
                 {"SET lock_timeout = '10s'", "SET client_min_messages = warning"})
                if (failure.isEmpty() && !q.exec(QLatin1String(setting)))
                    failure = QStringLiteral("Cannot use the shop server \"%1\": %2")
                                  .arg(shown(uri), q.lastError().databaseText().trimmed());
        }
        if (!failure.isEmpty())
            db.close();
    }
    if (!failure.isEmpty()) {
        QSqlDatabase::removeDatabase(connectionName);
        throw DbError(failure);
    }
}

QString beginStatement(const Database& db) {
    return isServer(db.path()) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

QString lockedSelect(const Database& db, const QString& select) {
    return isServer(db.path()) ? select + QStringLiteral(" FOR UPDATE") : select;
}

DbError::Kind kindOf(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    // serialization_failure, deadlock_detected, lock_not_available
    if (state == QLatin1String("40001") || state == QLatin1String("40P01") ||
        state == QLatin1String("55P03"))
        return DbError::Kind::Conflict;
    return DbError::Kind::Engine;
}

QString adviceFor(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    if (kindOf(error) == DbError::Kind::Conflict)
        return QStringLiteral("Another till was changing the same rows at the same moment; "
                              "try again.");
    if (state == QLatin1String("53100"))
        return QStringLiteral("The server's disk is full: ask whoever keeps the server to free "
                              "some space, then try again.");
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) ||
        (state.isEmpty() && error.type() == QSqlError::ConnectionError))
        return QStringLiteral("The connection to the shop server was lost: check that the server "
                              "is running and the network is up, then try again.");
    if (state == QLatin1String("42501"))
        return QStringLiteral("The server's user for this till lacks the rights on the shop's "
                              "tables.");
    return {};
}

} // namespace Engine
