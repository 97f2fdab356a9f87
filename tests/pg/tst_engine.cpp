// Which engine a setting or a database text names, and the server's own
// behaviour under two connections: a schema made once by two tills starting
// together, a row lock that makes a commit wait rather than double-sell.

#include "TestSupport.h"
#include "data/AppSettings.h"
#include "data/BillStore.h"
#include "data/Engine.h"

#include <QSettings>
#include <QSqlQuery>
#include <QThread>

namespace {

// Puts the fixtures of one test on the server, and back on SQLite after it.
struct OnServer {
    OnServer() { TestEngine::onServer() = true; }
    ~OnServer() { TestEngine::onServer() = false; }
};

} // namespace

class TestEngineChoice : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
        QCoreApplication::setApplicationName(QStringLiteral("greenbook-engine-test"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }
    void init() { QSettings().clear(); }

    void serverUriFromItsParts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("uri");
        QTest::newRow("all parts") << "shop-server" << 5432 << "till1"
                                   << ""
                                   << "postgresql://till1@shop-server:5432/greenbook";
        QTest::newRow("default port and user") << "10.0.0.5" << 0 << ""
                                               << ""
                                               << "postgresql://10.0.0.5/greenbook";
        QTest::newRow("local socket") << "" << 0 << ""
                                      << ""
                                      << "postgresql:///greenbook";
        QTest::newRow("odd user name") << "db" << 6000 << "till@front desk"
                                       << ""
                                       << "postgresql://till%40front%20desk@db:6000/greenbook";
        QTest::newRow("ipv6") << "::1" << 5432 << "u"
                              << ""
                              << "postgresql://u@[::1]:5432/greenbook";
        QTest::newRow("certificate") << "db" << 0 << "till1"
                                     << "sslmode=verify-full"
                                     << "postgresql://till1@db/greenbook?sslmode=verify-full";
    }
    void serverUriFromItsParts() {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, query);
        QFETCH(QString, uri);
        QCOMPARE(Engine::serverUri(host, port, "greenbook", user, query), uri);
        QVERIFY(Engine::isServer(uri));
    }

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
        QCOMPARE(AppSettings::databasePath(),
                 QStringLiteral("postgresql://till2@shop-server:5433/greenbook"));
        settings.setValue("database/name", "amberleaf");
        settings.setValue("database/options", "sslmode=require");
        QCOMPARE(AppSettings::databasePath(),
                 QStringLiteral("postgresql://till2@shop-server:5433/amberleaf?sslmode=require"));
        settings.setValue("database/engine", "sqlite");
        QCOMPARE(AppSettings::databasePath(), QStringLiteral("/srv/shop/greenbook.db"));
    }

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

    void twoTillsStartingOnAnEmptyServerMakeTheTablesOnce() {
        if (TestEngine::serverUri().isEmpty())
            QSKIP(TestEngine::skipReason());
        OnServer row;
        EmptyShop shop;
        // The second till finds the tables made and the version current.
        Database first(shop.path);
        Database second(shop.path);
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
        shop.db->run("INSERT INTO plant (pid, pcnm, pprice) VALUES (4, 'Hibiscus', 1250)");
        shop.db->run("INSERT INTO stock (sid, pid, squantity) VALUES (1, 4, 3)");

        // Another till holds plant 4's lot (its commit under way) ...
        Database other(shop.path);
        Transaction held(other);
        other.run(Engine::lockedSelect(other, "SELECT sid, squantity FROM stock WHERE pid = ?"),
                  {4});
        other.run("UPDATE stock SET squantity = squantity - 2 WHERE sid = 1");

        // ... so this till's commit, in a thread of its own, waits for it.
        std::optional<qint64> stored;
        QString refused;
        QThread* till = QThread::create([&] {
            try {
                Database db(shop.path);
                stored = BillStore(db).commit(
                    {1,
                     3,
                     "05-07-2025",
                     {{4, "Hibiscus", Money::fromCents(1250), 2, Money::fromCents(2500)}}});
            } catch (const DbError& e) {
                refused = e.message();
            }
        });
        till->start();
        QVERIFY(!till->wait(500)); // still waiting for the lock
        held.commit();             // the other till sold 2 of the 3
        QVERIFY(till->wait(10000));
        delete till;

        // Seeing the other sale, the waiting commit refuses rather than selling 4 of 3.
        QVERIFY(!stored);
        QVERIFY2(refused.startsWith("Requested stock is not available: Hibiscus (plant 4) has 1 "
                                    "left, the bill asks for 2."),
                 qPrintable(refused));
        QCOMPARE(shop.db->scalar("SELECT squantity FROM stock WHERE sid = 1").toInt(), 1);
        QCOMPARE(shop.count("bill"), 0);
        QCOMPARE(shop.count("custplant"), 0);
    }
};

QTEST_GUILESS_MAIN(TestEngineChoice)
#include "tst_engine.moc"
