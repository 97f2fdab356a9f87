#include "data/Engine.h"

#include "data/Database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include <arpa/inet.h>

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

// ---- What a shop server's address may hold ---------------------------------
// Each check answers with why a value can't be used ("is not ..."), or empty.

// A value in a message: quoted, with control characters made visible.
QString quotedValue(const QString& value) {
    QString out;
    for (const QChar c : value)
        out += c.category() == QChar::Other_Control ? QChar(QChar::ReplacementCharacter) : c;
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool hasControl(const QString& value) {
    return std::any_of(value.begin(), value.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool isIPv4(const QString& text) {
    in_addr a{};
    return inet_pton(AF_INET, text.toLatin1().constData(), &a) == 1 &&
           text.toLatin1() == text.toUtf8();
}

// An IPv6 address, with a zone ("fe80::1%eth0") where a link-local one needs it.
bool isIPv6(const QString& text) {
    const QString address = text.section(QLatin1Char('%'), 0, 0);
    const QString zone = text.section(QLatin1Char('%'), 1);
    static const QRegularExpression zoneForm(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
    in6_addr a{};
    return text.toLatin1() == text.toUtf8() &&
           inet_pton(AF_INET6, address.toLatin1().constData(), &a) == 1 &&
           (!text.contains(QLatin1Char('%')) || zoneForm.match(zone).hasMatch());
}

// What libpq is given for `host`: the text itself, or an international name's
// ASCII form. Empty (with `why` set) when it is none of what libpq accepts.
QString checkedHost(const QString& host, QString* why) {
    const QString notHost = QStringLiteral(
        "is not a host name, an IPv4 or IPv6 address (without brackets), or a socket folder");
    if (host.startsWith(QLatin1Char('/'))) {
        // libpq reads a comma as the start of a second host.
        if (hasControl(host) || host.contains(QLatin1Char(',')))
            *why = notHost;
        return why->isEmpty() ? host : QString();
    }
    if (isIPv4(host) || isIPv6(host))
        return host;
    const QString ace = QString::fromLatin1(QUrl::toAce(host));
    static const QRegularExpression name(QStringLiteral(
        R"(^[A-Za-z0-9_]([A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?(\.[A-Za-z0-9_]([A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?)*\.?$)"));
    // A last label of digits only would be read as a short form of an address.
    static const QRegularExpression numericEnd(QStringLiteral(R"((^|\.)[0-9]+\.?$)"));
    if (ace.isEmpty() || ace.size() > 253 || !name.match(ace).hasMatch() ||
        numericEnd.match(ace).hasMatch()) {
        *why = notHost;
        return {};
    }
    return ace;
}

// A port as text: empty (libpq's default) or 1 to 65535; -1 when not a port.
int checkedPort(const QString& text, QString* why) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (text.isEmpty())
        return -1;
    const int port = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (port < 1 || port > 65535)
        *why = QStringLiteral("is not a port number from 1 to 65535");
    return port;
}

// A database or user name; the server cuts names at 63 bytes.
QString nameProblem(const QString& value, bool mayBeEmpty) {
    if (value.isEmpty())
        return mayBeEmpty ? QString() : QStringLiteral("is empty");
    if (hasControl(value))
        return QStringLiteral("holds a control character");
    if (value.toUtf8().size() > 63)
        return QStringLiteral("is longer than the 63 bytes a server name may have");
    return {};
}

// The libpq settings a till may add. The address's own parts have settings of
// their own; a password never goes in the settings file.
const QStringList& passedOptions() {
    static const QStringList known{
        QStringLiteral("application_name"),
        QStringLiteral("channel_binding"),
        QStringLiteral("connect_timeout"),
        QStringLiteral("gssencmode"),
        QStringLiteral("keepalives"),
        QStringLiteral("keepalives_count"),
        QStringLiteral("keepalives_idle"),
        QStringLiteral("keepalives_interval"),
        QStringLiteral("krbsrvname"),
        QStringLiteral("options"),
        QStringLiteral("passfile"),
        QStringLiteral("requirepeer"),
        QStringLiteral("ssl_max_protocol_version"),
        QStringLiteral("ssl_min_protocol_version"),
        QStringLiteral("sslcert"),
        QStringLiteral("sslcompression"),
        QStringLiteral("sslcrl"),
        QStringLiteral("sslcrldir"),
        QStringLiteral("sslkey"),
        QStringLiteral("sslmode"),
        QStringLiteral("sslrootcert"),
        QStringLiteral("sslsni"),
        QStringLiteral("target_session_attrs"),
        QStringLiteral("tcp_user_timeout"),
    };
    return known;
}

// One libpq setting; `why` says what is wrong with it.
void checkOption(const QString& key, const QString& value,
                 const QList<std::pair<QString, QString>>& earlier, QString* why) {
    if (key == QLatin1String("host") || key == QLatin1String("hostaddr") ||
        key == QLatin1String("port") || key == QLatin1String("dbname") ||
        key == QLatin1String("user"))
        *why = QStringLiteral("sets \"%1\", which has a setting of its own").arg(key);
    else if (key.contains(QLatin1String("password")))
        *why = QStringLiteral("holds a password; keep it in the file ~/.pgpass of each till");
    else if (!passedOptions().contains(key))
        *why = QStringLiteral("names %1, which is not one of the connection settings this "
                              "program passes on (%2)")
                   .arg(quotedValue(key), passedOptions().join(QStringLiteral(", ")));
    else if (std::any_of(earlier.begin(), earlier.end(),
                         [&](const auto& kv) { return kv.first == key; }))
        *why = QStringLiteral("sets \"%1\" twice").arg(key);
    // Qt SQL passes the settings to libpq joined with ';', which it then
    // turns into blanks: a ';' inside a value would not arrive as typed.
    else if (hasControl(value) || value.contains(QLatin1Char(';')))
        *why = QStringLiteral("gives \"%1\" a value with a control character or a ';'").arg(key);
}

// "key=value&key=value", the values percent-encoded where they hold '&' or '%'.
QList<std::pair<QString, QString>> parsedOptions(const QString& text, QString* why) {
    QList<std::pair<QString, QString>> out;
    for (const QString& item : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            *why = QStringLiteral("holds %1, which is not of the form key=value")
                       .arg(quotedValue(item));
            return {};
        }
        const QString key = QUrl::fromPercentEncoding(item.left(equals).toUtf8());
        const QString value = QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
        checkOption(key, value, out, why);
        if (!why->isEmpty())
            return {};
        out.append({key, value});
    }
    return out;
}

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

DbError badSetting(const char* setting, const QString& value, const QString& why) {
    return DbError(QStringLiteral("The setting %1 (%2) %3.")
                       .arg(QLatin1String(setting), quotedValue(value), why));
}

// ---- What the clerk can do about each engine's complaints -------------------

// SQLite's most common complaints name the fault in the engine's own words.
// Extended result codes carry the primary code in their low byte.
QString sqliteAdvice(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return {};
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("Another program or window is holding the file locked; "
                              "try again once it is done.");
    case 8: // SQLITE_READONLY
        return QStringLiteral("The file is read-only: allow writing to it (and to its -wal and "
                              "-shm files beside it), then try again.");
    case 13: // SQLITE_FULL
        return QStringLiteral("The disk is full: free some space, then try again.");
    case 10: // SQLITE_IOERR
        return QStringLiteral("The disk reported an error while reading or writing the file.");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("The file is damaged or is not a Greenbook database; "
                              "restore it from a backup (greenbook --restore FILE).");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("The file cannot be opened: check that it and its folder exist "
                              "and may be written.");
    default:
        return {};
    }
}

bool isConflict(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    // serialization_failure, deadlock_detected, lock_not_available
    return state == QLatin1String("40001") || state == QLatin1String("40P01") ||
           state == QLatin1String("55P03");
}

QString serverAdvice(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    if (isConflict(error))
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

} // namespace

Type typeOf(const QString& databasePath) {
    return databasePath.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
                   databasePath.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)
               ? Type::PostgreSQL
               : Type::SQLite;
}

bool isServer(const QString& databasePath) {
    return typeOf(databasePath) == Type::PostgreSQL;
}

QString serverUri(const ServerSettings& settings) {
    QString why;
    const QString host = settings.host.isEmpty() ? QString() : checkedHost(settings.host, &why);
    if (!why.isEmpty())
        throw badSetting("database/host", settings.host, why);
    const int port = checkedPort(settings.port, &why);
    if (!why.isEmpty())
        throw badSetting("database/port", settings.port, why);
    if (const QString problem = nameProblem(settings.name, false); !problem.isEmpty())
        throw badSetting("database/name", settings.name, problem);
    if (const QString problem = nameProblem(settings.user, true); !problem.isEmpty())
        throw badSetting("database/user", settings.user, problem);
    const auto options = parsedOptions(settings.options, &why);
    if (!why.isEmpty())
        throw badSetting("database/options", settings.options, why);

    QString text = QStringLiteral("postgresql://");
    if (!settings.user.isEmpty())
        text += encoded(settings.user) + QLatin1Char('@');
    QStringList query;
    if (host.startsWith(QLatin1Char('/')))
        query << QStringLiteral("host=") +
                     encoded(host); // a socket folder has no place in the authority
    else if (host.contains(QLatin1Char(':')))
        text += QLatin1Char('[') + QString(host).replace(QLatin1Char('%'), QLatin1String("%25")) +
                QLatin1Char(']');
    else
        text += host;
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + encoded(settings.name);
    for (const auto& [key, value] : options)
        query << key + QLatin1Char('=') + encoded(value);
    if (!query.isEmpty())
        text += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return text;
}

ServerAddress serverAddress(const QString& uri) {
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !isServer(uri) || url.hasFragment())
        throw badAddress(uri,
                         QStringLiteral("it is not of the form postgresql://user@host:port/name."));
    if (!url.password().isEmpty())
        throw badAddress(uri, QStringLiteral("it holds a password. Keep the password in the "
                                             "file ~/.pgpass of each till instead."));
    ServerAddress a;
    QString why;
    const QString authorityHost = url.host(QUrl::FullyDecoded);
    if (!authorityHost.isEmpty())
        a.host = checkedHost(authorityHost, &why);
    if (!why.isEmpty())
        throw badAddress(uri,
                         QStringLiteral("its host %1 %2.").arg(quotedValue(authorityHost), why));
    a.port = url.port(-1);
    if (a.port == 0)
        throw badAddress(uri, QStringLiteral("its port is not a port number from 1 to 65535."));
    a.user = url.userName(QUrl::FullyDecoded);
    if (const QString problem = nameProblem(a.user, true); !problem.isEmpty())
        throw badAddress(uri, QStringLiteral("its user name %1.").arg(problem));

    // One path segment, decoded only after the split so an encoded '/' stays part of the name.
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1Char('/')) || path.indexOf(QLatin1Char('/'), 1) != -1)
        throw badAddress(
            uri, QStringLiteral("it names no database (postgresql://user@host:port/name)."));
    a.name = QUrl::fromPercentEncoding(path.mid(1).toUtf8());
    if (const QString problem = nameProblem(a.name, false); !problem.isEmpty())
        throw badAddress(uri, QStringLiteral("its database name %1 (postgresql://user@host:port/"
                                             "name).")
                                  .arg(problem));

    QString query = url.query(QUrl::FullyEncoded);
    // A socket folder comes as the query's first item, where serverUri puts it.
    if (a.host.isEmpty() && query.startsWith(QLatin1String("host="))) {
        const QString item = query.section(QLatin1Char('&'), 0, 0);
        const QString folder = QUrl::fromPercentEncoding(item.mid(5).toUtf8());
        if (!folder.startsWith(QLatin1Char('/')))
            throw badAddress(uri, QStringLiteral("a host in the query must be a socket folder."));
        a.host = checkedHost(folder, &why);
        if (!why.isEmpty())
            throw badAddress(uri, QStringLiteral("its host %1 %2.").arg(quotedValue(folder), why));
        query = query.section(QLatin1Char('&'), 1);
    }
    a.options = parsedOptions(query, &why);
    if (!why.isEmpty())
        throw badAddress(uri, QStringLiteral("its settings: one %1.").arg(why));
    return a;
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
    const ServerAddress address = serverAddress(uri);
    // Qt SQL hands these to libpq as they are, separated by ';'; the host,
    // database and user it quotes itself.
    QStringList options{QStringLiteral("connect_timeout=10"),
                        QStringLiteral("application_name=greenbook")};
    for (const auto& [key, value] : address.options)
        options << key + QLatin1Char('=') + quoted(value);

    if (!QSqlDatabase::isDriverAvailable(Driver))
        throw DbError(
            QStringLiteral("Cannot connect to the shop server: the PostgreSQL driver of Qt "
                           "SQL is not installed (Debian package libqt6sql6-psql)."));
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, connectionName);
        if (!address.host.isEmpty())
            db.setHostName(address.host);
        if (address.port != -1)
            db.setPort(address.port);
        db.setDatabaseName(address.name);
        if (!address.user.isEmpty())
            db.setUserName(address.user);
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
            // Compiling a statement to machine code costs more than it saves on
            // the tills' short ones (0.4 s of the reorder list's 1.3 s on a full
            // shop); servers older than 11 have no such setting.
            // A shop's tables and indexes sit in the server's cache or on
            // solid-state disk: at the default random-read cost, meant for
            // spinning disks, a quarter's or a year's report reads bill and
            // billitem whole (the year's best sellers at a million bills:
            // 1.6 s against 1.05 s through the indexes).
            QSqlQuery q(db);
            for (const char* setting :
                 {"SET lock_timeout = '10s'", "SET client_min_messages = warning",
                  "SELECT set_config(name, 'off', false) FROM pg_settings WHERE name = 'jit'",
                  "SET random_page_cost = 1.1"})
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
    return db.onServer() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

QString lockedSelect(const Database& db, const QString& select) {
    return db.onServer() ? select + QStringLiteral(" FOR UPDATE") : select;
}

DbError::Kind kindOf(Type engine, const QSqlError& error) {
    return engine == Type::PostgreSQL && isConflict(error) ? DbError::Kind::Conflict
                                                           : DbError::Kind::Engine;
}

QString adviceFor(Type engine, const QSqlError& error) {
    return engine == Type::PostgreSQL ? serverAdvice(error) : sqliteAdvice(error);
}

} // namespace Engine
