// Which engine a setting or a database text names, and the server's own
// behaviour under two connections: a schema made once by two tills starting
// together, a row lock that makes a commit wait rather than double-sell.

#include "TestSupport.h"
#include "data/AppSettings.h"
#include "data/BillStore.h"
#include "data/Engine.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

namespace {

// Spells each character below 0x20 as a two-digit hex escape, so a value such as "db\nx" gives the
// row name "db\x0ax" and test names stay on one printable line. An empty value is named "(empty)"
// so its row name is not left blank.
QString visible(const QString& value) {
    QString out;
    for (const QChar c : value)
        out += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'))
                                  : QString(c);
    return value.isEmpty() ? QStringLiteral("(empty)") : out;
}

// Puts the fixtures of one test on the server, and back on SQLite after it.
struct OnServer {
    // As a stack object, its destructor resets the flag even when a QVERIFY or QCOMPARE returns
    // early from the test, so later tests build their fixtures on SQLite again.
    OnServer() { TestEngine::onServer() = true; }
    ~OnServer() { TestEngine::onServer() = false; }
};

} // namespace

// Every test reads the application's settings through QSettings, redirected into m_config. That is
// a temporary folder removed with the object, so no row touches the machine's own settings.
class TestEngineChoice : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    // The organization and application names must be set before any default QSettings is made,
    // since they pick the settings file. setPath then moves the native user-scope files into the
    // temporary folder.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
        QCoreApplication::setApplicationName(QStringLiteral("greenbook-engine-test"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }
    // QtTest calls init before every test function and before each data row, so each row starts
    // with no settings and sees only what it sets itself.
    void init() { QSettings().clear(); }

    // The expected URIs show the rules: an empty port or user is left out, and an empty host gives
    // the local-socket form with three slashes. A host starting with '/' goes percent-encoded into
    // a host= query, reserved characters in the user are percent-encoded, an IPv6 address is
    // bracketed, and options follow as the query.
    void serverUriFromItsParts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("uri");
        QTest::newRow("all parts") << "shop-server"
                                   << "5432"
                                   << "till1"
                                   << ""
                                   << "postgresql://till1@shop-server:5432/greenbook";
        QTest::newRow("default port and user") << "10.0.0.5"
                                               << ""
                                               << ""
                                               << ""
                                               << "postgresql://10.0.0.5/greenbook";
        QTest::newRow("local socket") << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "postgresql:///greenbook";
        QTest::newRow("socket folder") << "/run/postgresql"
                                       << ""
                                       << ""
                                       << ""
                                       << "postgresql:///greenbook?host=%2Frun%2Fpostgresql";
        QTest::newRow("odd user name") << "db"
                                       << "6000"
                                       << "till@front desk"
                                       << ""
                                       << "postgresql://till%40front%20desk@db:6000/greenbook";
        QTest::newRow("ipv6") << "::1"
                              << "5432"
                              << "u"
                              << ""
                              << "postgresql://u@[::1]:5432/greenbook";
        QTest::newRow("certificate") << "db"
                                     << ""
                                     << "till1"
                                     << "sslmode=verify-full"
                                     << "postgresql://till1@db/greenbook?sslmode=verify-full";
    }
    void serverUriFromItsParts() {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, user);
        QFETCH(QString, options);
        QFETCH(QString, uri);
        // The braced list fills host, port, database name, user and options in that order, with
        // the name fixed to "greenbook". isServer must also recognise every URI that serverUri
        // builds.
        QCOMPARE(Engine::serverUri({host, port, "greenbook", user, options}), uri);
        QVERIFY(Engine::isServer(uri));
    }

    // Each setting of the shop server's address, given hostile values: each is
    // either refused with a message naming the setting, or reaches libpq as
    // exactly the value meant while every other part stays as it was. (A host
    // holding ']', '/', '?' or '#' once switched the database and turned TLS off.)
    void hostileServerSettings_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reaches"); // as libpq gets it; options as key=value|...
        // A refused row carries an empty reaches column, since nothing may reach libpq.
        const auto refused = [](const char* setting, const QString& value) {
            QTest::addRow("%s refuses %s", setting, qPrintable(visible(value)))
                << QString::fromLatin1(setting) << value << false << QString();
        };
        const auto accepted = [](const char* setting, const QString& value,
                                 const QString& reaches) {
            QTest::addRow("%s takes %s", setting, qPrintable(visible(value)))
                << QString::fromLatin1(setting) << value << true << reaches;
        };
        for (const char* host : {"db]x",     "db/other", "db?sslmode=disable",
                                 "db#x",     "db:5432",  "[::1]",
                                 "db,evil",  "db evil",  "db\nx",
                                 "-db",      "1.2.3",    "999.1.1.1",
                                 "12345",    "user@db",  "db%2Fx",
                                 "/tmp/a,b", "db'x",     "db\\x",
                                 ".",        "a..b",     "db;host=evil",
                                 "@abstract"})
            refused("host", QString::fromUtf8(host));
        // Host names, IP addresses with a scope, and socket folders, even one holding a quote,
        // pass through unchanged.
        for (const char* host : {"shop-server", "shop-server.local.", "db_1", "10.0.0.5", "::1",
                                 "fe80::1%eth0", "/run/postgresql", "/tmp/it's here"})
            accepted("host", QString::fromUtf8(host), QString::fromUtf8(host));
        // A non-ASCII host name reaches libpq in its ASCII-compatible encoded form.
        accepted("host", QStringLiteral("bücher.example"), QStringLiteral("xn--bcher-kva.example"));

        // Refused: ports outside 1..65535, any character after the digits, a number too large for
        // an integer, and non-ASCII digits.
        for (const char* port : {"0", "65536", "-1", "5432/evil", "5432?sslmode=disable", "5432#x",
                                 "abc", "5 432", "99999999999", "１２３"})
            refused("port", QString::fromUtf8(port));
        // An empty port is accepted and reaches serverAddress as -1, the value it gives when the
        // URI names no port.
        accepted("port", QString(), QStringLiteral("-1"));
        accepted("port", QStringLiteral("1"), QStringLiteral("1"));
        accepted("port", QStringLiteral("65535"), QStringLiteral("65535"));

        // An empty name, one holding a control character and one of 64 characters are refused.
        // Every other name here, URI-reserved characters included, must reach libpq as typed.
        refused("name", QString());
        refused("name", QStringLiteral("a\nb"));
        refused("name", QString(64, u'x'));
        for (const char* name :
             {"shop/other", "shop?sslmode=disable", "shop#x", "it's", "a\\b", "x y",
              "dbname=evil host=evil", "postgresql://evil/x", "täglich", "%2F", "a&b=c"})
            accepted("name", QString::fromUtf8(name), QString::fromUtf8(name));

        // A tab or 64 characters are refused for the user as for the name. An empty user is
        // accepted and reaches libpq empty.
        refused("user", QStringLiteral("a\tb"));
        refused("user", QString(64, u'u'));
        for (const char* user : {"", "till@front desk", "a:b", "evil@host/x?y#z", "x'y", "%41"})
            accepted("user", QString::fromUtf8(user), QString::fromUtf8(user));

        // Among the refused options: keys that would set the host, address, port, database, user
        // or service, passwords, an unknown key, a key without '=' or without a name, a key given
        // twice, and a newline, typed or percent-encoded.
        for (const char* options :
             {"sslmode=disable&host=evil", "sslmode=require&sslmode=disable", "password=x",
              "sslpassword=x", "foo=bar", "sslmode", "=x", "application_name=a;host=evil",
              "dbname=x", "user=x", "port=1", "service=shop", "hostaddr=1.2.3.4",
              "application_name=a%0Ab", "sslmode=disable\nhost=evil"})
            refused("options", QString::fromUtf8(options));
        // Accepted options are percent-decoded key=value pairs split at '&'. "%20" and "%3D"
        // become a space and '=', "50%25&" becomes "50%" with the empty pair after '&' dropped,
        // and '#' stays part of the value. The expected text joins the pairs with '|'.
        accepted("options", QString(), QString());
        accepted("options", QStringLiteral("application_name=it's a \\ test"),
                 QStringLiteral("application_name=it's a \\ test"));
        accepted("options", QStringLiteral("options=-c%20search_path%3Dx"),
                 QStringLiteral("options=-c search_path=x"));
        accepted("options", QStringLiteral("sslmode=verify-full#x"),
                 QStringLiteral("sslmode=verify-full#x"));
        accepted("options", QStringLiteral("sslmode=require&connect_timeout=5"),
                 QStringLiteral("sslmode=require|connect_timeout=5"));
        accepted("options", QStringLiteral("application_name=50%25&"),
                 QStringLiteral("application_name=50%"));
    }
    // Starts from a complete, valid server configuration and overwrites just this row's setting.
    // Any difference in the parsed address outside that setting would show the value leaking into
    // another part.
    void hostileServerSettings() {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QFETCH(QString, reaches);
        QSettings settings;
        settings.setValue("database/engine", "postgresql");
        settings.setValue("database/host", "shop-server");
        settings.setValue("database/port", 5433);
        settings.setValue("database/name", "greenbook");
        settings.setValue("database/user", "till1");
        settings.setValue("database/options", "sslmode=verify-full");
        settings.setValue("database/" + setting, value);

        QString uri;
        QString refusal;
        try {
            // databasePath either builds the URI from the settings or throws DbError. A refusal
            // must quote the setting's key followed by " (" and the native path of the settings
            // file.
            uri = AppSettings::databasePath();
        } catch (const DbError& e) {
            refusal = e.message();
        }
        if (!accepted) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(uri));
            QVERIFY2(refusal.contains("The setting database/" + setting + " ("),
                     qPrintable(refusal));
            QVERIFY2(refusal.contains(QDir::toNativeSeparators(settings.fileName())),
                     qPrintable(refusal));
            return;
        }
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        Engine::ServerAddress a;
        try {
            // The accepted URI is parsed back with serverAddress, the check whole addresses also
            // go through, and must not throw.
            a = Engine::serverAddress(uri);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QStringList options;
        // Options flatten to "key=value" joined with '|', the form the data rows give in reaches.
        for (const auto& [k, v] : a.options)
            options << k + "=" + v;
        const QMap<QString, QString> got{{"host", a.host},
                                         {"port", QString::number(a.port)},
                                         {"name", a.name},
                                         {"user", a.user},
                                         {"options", options.join('|')}};
        QMap<QString, QString> meant{{"host", "shop-server"},
                                     {"port", "5433"},
                                     {"name", "greenbook"},
                                     {"user", "till1"},
                                     {"options", "sslmode=verify-full"}};
        // Only the setting under test may differ from the baseline, and it must equal the row's
        // reaches value. For example, the empty-port row expects "-1" there, with the other four
        // parts unchanged.
        meant[setting] = reaches;
        QCOMPARE(got, meant);
    }

    // Addresses that come whole (a test server, database/path) are checked
    // the same way before anything reaches libpq.
    void wholeAddressesAreCheckedToo_data() {
        // Each URI breaks one rule the settings also keep: one database segment, no fragment, no
        // password, a port above zero, and only known query keys. A host key is allowed in the
        // query only for a socket folder without a comma.
        QTest::addColumn<QString>("uri");
        QTest::newRow("fragment") << "postgresql://db/shop#x";
        QTest::newRow("second path segment") << "postgresql://db/shop/other";
        QTest::newRow("no database") << "postgresql://db/";
        QTest::newRow("password") << "postgresql://u:secret@db/shop";
        QTest::newRow("port zero") << "postgresql://db:0/shop";
        QTest::newRow("host in the query") << "postgresql://db/shop?host=evil";
        QTest::newRow("query host not a folder") << "postgresql:///shop?host=evil";
        QTest::newRow("unknown setting") << "postgresql://db/shop?foo=1";
        QTest::newRow("host with a comma") << "postgresql:///shop?host=%2Ftmp%2Ca";
    }
    void wholeAddressesAreCheckedToo() {
        QFETCH(QString, uri);
        QVERIFY_THROWS_EXCEPTION(DbError, Engine::serverAddress(uri));
    }

    // database/path wins over the default file, and database/engine set to postgresql wins over
    // both. Setting the engine back to sqlite returns to database/path even though the server
    // settings stay stored.
    void settingsChooseTheEngine() {
        QSettings settings;
        // Nothing set: the embedded file in the data folder.
        QVERIFY(AppSettings::databasePath().endsWith("/greenbook.db"));
        QVERIFY(!Engine::isServer(AppSettings::databasePath()));
        settings.setValue("database/path", "/srv/shop/greenbook.db");
        QCOMPARE(AppSettings::databasePath(), QStringLiteral("/srv/shop/greenbook.db"));
        // Naming a server wins over the file.
        settings.setValue("database/engine", "postgresql");
        settings.setValue("database/host", "shop-server");
        settings.setValue("database/port", 5433);
        settings.setValue("database/user", "till2");
        // With database/name unset the URI names greenbook, and no query appears while
        // database/options is unset.
        QCOMPARE(AppSettings::databasePath(),
                 QStringLiteral("postgresql://till2@shop-server:5433/greenbook"));
        settings.setValue("database/name", "amberleaf");
        settings.setValue("database/options", "sslmode=require");
        QCOMPARE(AppSettings::databasePath(),
                 QStringLiteral("postgresql://till2@shop-server:5433/amberleaf?sslmode=require"));
        settings.setValue("database/engine", "sqlite");
        QCOMPARE(AppSettings::databasePath(), QStringLiteral("/srv/shop/greenbook.db"));
    }

    // A file shows only its file name, a server shows its database on host:port, and a URI without
    // a host shows the database "on this computer".
    void shownNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("file") << "/home/clerk/greenbook.db"
                              << "greenbook.db";
        QTest::newRow("server") << "postgresql://till1@shop-server:5432/greenbook"
                                << "greenbook on shop-server:5432";
        QTest::newRow("local server") << "postgresql:///shop"
                                      << "shop on this computer";
    }
    void shownNames() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(Engine::shownName(path), shown);
    }

    // Names that mean something in a URI or to libpq reach the server as
    // they were typed: a database and a user of such names are made on the
    // test server, and the till's connection lands in exactly those.
    void hostileNamesReachTheServerExactly_data() {
        // The socket-folder row is added only when GREENBOOK_PG_DIR names an existing folder. With
        // no test server, the address row has an empty host and the test skips.
        QTest::addColumn<QString>("host");
        const QUrl server(TestEngine::serverUri());
        QTest::newRow("address") << server.host();
        const QString folder = qEnvironmentVariable("GREENBOOK_PG_DIR");
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            QTest::newRow("socket folder") << folder;
    }
    void hostileNamesReachTheServerExactly() {
        QFETCH(QString, host);
        if (TestEngine::serverUri().isEmpty())
            QSKIP(TestEngine::skipReason());
        // The process id keeps this run's database and role apart from another run's on the same
        // server.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        // Both names hold quotes, a backslash, spaces, libpq keywords and URI-reserved characters,
        // so any step that parsed them instead of carrying them would land in another database or
        // role.
        const QString name = "gb'" + pid + " \\ dbname=x host=y /?#&@:%2F";
        const QString user = "till 'one' \\ " + pid + " @:/?#";
        const QString appName = "it's a \\ test &#?";
        // ident makes a quoted SQL identifier, doubling any embedded double quote, so the names
        // above go into CREATE and DROP exactly.
        const auto ident = [](QString id) { return '"' + id.replace('"', "\"\"") + '"'; };
        {
            // The admin connection lives in its own scope, so it is closed before the till
            // connects. Dropping first clears anything left by an earlier run that stopped before
            // its cleanup.
            Database admin(TestEngine::serverUri());
            admin.run("DROP DATABASE IF EXISTS " + ident(name));
            admin.run("DROP ROLE IF EXISTS " + ident(user));
            admin.run("CREATE DATABASE " + ident(name));
            admin.run("CREATE ROLE " + ident(user) + " LOGIN");
        }
        QSettings settings;
        settings.setValue("database/engine", "postgresql");
        settings.setValue("database/host", host);
        settings.setValue("database/port", QUrl(TestEngine::serverUri()).port());
        settings.setValue("database/name", name);
        settings.setValue("database/user", user);
        // Options are read in URI query form, so the application name is percent-encoded here and
        // must arrive decoded.
        settings.setValue("database/options",
                          "application_name=" + QUrl::toPercentEncoding(appName));
        // The till's connection closes at the end of the try block, before the admin scope below
        // drops its database; the server refuses to drop a database that still has open
        // connections.
        QString failure;
        try {
            Database till(AppSettings::databasePath());
            QSqlQuery q = till.run("SELECT current_database(), current_user, "
                                   "current_setting('application_name'), inet_server_addr()");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), name);
            QCOMPARE(q.value(1).toString(), user);
            QCOMPARE(q.value(2).toString(), appName);
            // inet_server_addr is null over a Unix socket, so the address must be null exactly for
            // the socket-folder row, whose host starts with '/'.
            QCOMPARE(q.value(3).isNull(), host.startsWith('/'));
        } catch (const DbError& e) {
            failure = e.message();
        }
        {
            Database admin(TestEngine::serverUri());
            admin.run("DROP DATABASE " + ident(name));
            admin.run("DROP ROLE " + ident(user));
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // What every till's connection is set up with, as the server reports it.
    void aTillsSessionIsSetUp() {
        // Without a test server the test is skipped, with the reason TestEngine gives.
        if (TestEngine::serverUri().isEmpty())
            QSKIP(TestEngine::skipReason());
        Database till(TestEngine::serverUri());
        // These are the session settings every till connection is checked for. The 10s
        // lock_timeout bounds how long a commit waits for another till's lock.
        QSqlQuery q = till.run("SELECT current_setting('lock_timeout'), "
                               "current_setting('client_min_messages'), current_setting('jit'), "
                               "current_setting('random_page_cost')");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("10s"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("warning"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("off"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("1.1"));
    }

    void twoTillsStartingOnAnEmptyServerMakeTheTablesOnce() {
        if (TestEngine::serverUri().isEmpty())
            QSKIP(TestEngine::skipReason());
        // row is declared before shop, so it is destroyed after it and the server flag stays set
        // while the shop is torn down.
        OnServer row;
        EmptyShop shop;
        // The second till finds the tables made and the version current.
        Database first(shop.path);
        Database second(shop.path);
        // Both connections exist before either ensures the schema. The second call must find the
        // tables and the current version, and add no second row to schemainfo.
        Schema::ensure(first);
        Schema::ensure(second);
        QCOMPARE(Schema::version(second), Schema::CurrentVersion);
        QCOMPARE(first.scalar("SELECT count(*) FROM schemainfo").toInt(), 1);
    }

    void aCommitWaitsForAnotherTillsLockedLots() {
        if (TestEngine::serverUri().isEmpty())
            QSKIP(TestEngine::skipReason());
        OnServer row;
        TempShop shop;
        // Plant 4 gets a single lot of 3.
        shop.db->run("INSERT INTO plant (pid, pcnm, pprice) VALUES (4, 'Hibiscus', 1250)");
        shop.db->run("INSERT INTO stock (sid, pid, squantity) VALUES (1, 4, 3)");

        // Another till holds plant 4's lot (its commit under way) ...
        Database other(shop.path);
        // The transaction stays open until held.commit below. Until then the lot row locked
        // through lockedSelect and the uncommitted sale of 2 (3 down to 1) stay held by this
        // connection alone.
        Transaction held(other);
        other.run(Engine::lockedSelect(other, "SELECT sid, squantity FROM stock WHERE pid = ?"),
                  {4});
        other.run("UPDATE stock SET squantity = squantity - 2 WHERE sid = 1");

        // ... so this till's commit, in a thread of its own, waits for it.
        std::optional<qint64> stored;
        QString refused;
        // The commit blocks on the lock, so it runs in a thread of its own. stored and refused are
        // captured by reference and read only after the thread has finished.
        QThread* till = QThread::create([&] {
            try {
                Database db(shop.path);
                // The bill asks for 2 of plant 4 at 1250 cents each.
                stored = BillStore(db).commit(
                    {1, 3, "05-07-2025", {{4, "Hibiscus", Money::fromCents(1250), 2}}});
            } catch (const DbError& e) {
                refused = e.message();
            }
        });
        till->start();
        // wait returns false when the thread is still running after 500 ms, showing the commit is
        // held by the lock rather than done.
        QVERIFY(!till->wait(500)); // still waiting for the lock
        held.commit();             // the other till sold 2 of the 3
        // Once held.commit releases the lock, the thread must finish within 10 s, the same span as
        // the session's lock_timeout.
        QVERIFY(till->wait(10000));
        delete till;

        // Seeing the other sale, the waiting commit refuses rather than selling 4 of 3.
        QVERIFY(!stored);
        // After the lock, the waiting commit reads the committed stock: 3 - 2 leaves 1, fewer than
        // the 2 asked. It therefore throws, naming both numbers.
        QVERIFY2(refused.startsWith("Requested stock is not available: Hibiscus (plant 4) has 1 "
                                    "left, the bill asks for 2."),
                 qPrintable(refused));
        // The refused commit left nothing behind: the lot keeps the 1 the other till left, with no
        // bill and no purchase links.
        QCOMPARE(shop.db->scalar("SELECT squantity FROM stock WHERE sid = 1").toInt(), 1);
        QCOMPARE(shop.count("bill"), 0);
        QCOMPARE(shop.count("custplant"), 0);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc include that follows supplies
// the Q_OBJECT code for the class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestEngineChoice)
#include "tst_engine.moc"
