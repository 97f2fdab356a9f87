/*
 * Tests the demo shop. DemoShop::prepare builds a database and plant pictures in a folder, and
 * DemoMode::start makes a login window use that folder. A FixedClock is installed before each test
 * and removed in cleanup, before the test's temporary folder and settings are destroyed. One demo
 * shop, built in initTestCase, serves the tests that only read it. Other tests build their own
 * demo in a fresh folder. The checks cover what a first start fills in, that a later start touches
 * no file, recovery from a leftover .part file and a deleted picture, agreement between bills,
 * stock, returns and purchase links, a distinct picture for each plant, and that the demo leaves
 * the real shop's database and settings as they were.
 */
#include "AppTestSupport.h"
#include "StrictDialogs.h"
#include "app/DemoMode.h"
#include "core/Clock.h"
#include "data/BillStore.h"
#include "data/RecordStore.h"
#include "data/ShopSettings.h"
#include "data/StockStore.h"
#include "demo/DemoShop.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <memory>

namespace {

// SHA-256 of the whole file, or an empty array when the file cannot be opened, so two unreadable
// files compare equal.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every file under `folder` with its size and time of last change.
QMap<QString, QString> snapshot(const QString& folder) {
    // Keyed by path, so comparing two snapshots catches any file that was added, removed, resized
    // or rewritten.
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files.insert(
            info.filePath(),
            QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// Row count of a table. The table name is appended to the SQL text rather than bound, so only
// fixed names are passed in.
int count(Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt();
}

} // namespace

class TestDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<TempSettings> settings;
    // Owned through unique_ptr so that cleanup can delete the folder and the settings after the
    // clock has been reset.
    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
    // A fixed time seen by every prepare and start these tests make, so dates and drawings come
    // out the same on each run.
    FixedClock clock{QDateTime(QDate(2025, 7, 5), QTime(10, 30))};
    // One demo shop made at the start, for the tests that only read it.
    QTemporaryDir sharedDir;
    // The path returned by DemoShop::prepare for the shared demo.
    QString shared;

private slots:
    // The clock is set only around the shared prepare, because init installs it again for each
    // test.
    void initTestCase() {
        Clock::setCurrent(&clock);
        shared = DemoShop::prepare(sharedDir.filePath(QStringLiteral("demo")));
        Clock::setCurrent(nullptr);
    }
    void init() {
        settings = std::make_unique<TempSettings>();
        dir = std::make_unique<QTemporaryDir>();
        folder = dir->filePath(QStringLiteral("demo"));
        Clock::setCurrent(&clock);
    }
    void cleanup() {
        Clock::setCurrent(nullptr);
        dir.reset();
        settings.reset();
    }

    void firstStartFillsTheShop() {
        // prepare returns the same path that databaseFile gives for the folder.
        QCOMPARE(shared, DemoShop::databaseFile(sharedDir.filePath(QStringLiteral("demo"))));
        // A finished start leaves no .part file beside the database.
        QVERIFY(!QFileInfo::exists(shared + QStringLiteral(".part")));
        Database db(shared);
        // The counts follow DemoShop's own lists, with lower bounds on the plants and employees.
        QCOMPARE(count(db, "plant"), int(DemoShop::plants().size()));
        QVERIFY(count(db, "plant") >= 18);
        QCOMPARE(count(db, "cust"), 13); // a dozen and the walk-in customer
        QCOMPARE(ShopSettings::walkInCustomer(db),
                 std::optional<std::int16_t>(DemoShop::WalkInCustomer));
        QVERIFY(
            db.scalar("SELECT 1 FROM cust WHERE cid = ?", {DemoShop::WalkInCustomer}).isValid());
        QVERIFY(count(db, "emp") >= 3);
        QCOMPARE(count(db, "stock"), int(DemoShop::lots().size()));
        QCOMPARE(count(db, "bill"), int(DemoShop::sales().size()));
        const auto areca = RecordStore(db, TableDef::plant()).find(1);
        QVERIFY(areca);
        // Fields 1 to 5 of plant 1, which skips the id in field 0.
        QCOMPARE(areca->mid(1, 5),
                 (QStringList{"Areca Palm", "Dypsis lutescens", "Indoor", "3 years", "799"}));
        // Bills are dated before the day the demo was made.
        QCOMPARE(BillStore(db).find(1)->purdate, QStringLiteral("22-06-2025"));
    }

    // After the clock moves on three days, a second prepare must not rewrite or touch any file.
    // The snapshot includes change times, and the database's hash must match too.
    void secondStartChangesNothing() {
        DemoShop::prepare(folder);
        const auto before = snapshot(folder);
        const QByteArray hash = fileHash(DemoShop::databaseFile(folder));
        clock.set(clock.now().addDays(3));
        DemoShop::prepare(folder);
        QCOMPARE(snapshot(folder), before);
        QCOMPARE(fileHash(DemoShop::databaseFile(folder)), hash);
    }

    void leftoversOfAnInterruptedStartAreReplaced() {
        // A .part file of junk, as an interrupted start could leave behind.
        QDir().mkpath(folder);
        const QString part = DemoShop::databaseFile(folder) + QStringLiteral(".part");
        QFile junk(part);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a database");
        junk.close();
        // prepare replaces the junk, and the resulting database holds every demo bill.
        const QString file = DemoShop::prepare(folder);
        QVERIFY(!QFileInfo::exists(part));
        Database db(file);
        QCOMPARE(count(db, "bill"), int(DemoShop::sales().size()));
    }

    void aMissingPictureIsDrawnAgain() {
        DemoShop::prepare(folder);
        // The picture of the fifth plant in DemoShop's list.
        const QString photo = DemoShop::photoFile(folder, DemoShop::plants().at(4));
        const QByteArray hash = fileHash(photo);
        QVERIFY(QFile::remove(photo));
        DemoShop::prepare(folder);
        QVERIFY(QFileInfo::exists(photo));
        // Drawn the same way every time.
        QCOMPARE(fileHash(photo), hash);
    }

    void billsStockAndLinksAgree() {
        Database db(shared);
        BillStore bills(db);
        // sold and boughtBy are built up from the stored bills, then compared against stock and
        // the purchase links.
        QMap<int, qint64> sold;         // plant -> quantity on all bills
        QMap<int, QList<int>> boughtBy; // customer -> plants, in bill and line order
        QMap<int, qint64> priceOf;
        for (const auto& p : DemoShop::plants())
            priceOf[p.id] = Money::parse(p.price)->cents();
        // Bills are numbered from 1 to sales().size(), with none missing.
        for (qint64 number = 1; number <= DemoShop::sales().size(); ++number) {
            const auto bill = bills.find(number);
            QVERIFY2(bill, qPrintable(QString::number(number)));
            QVERIFY(!bill->lines.isEmpty());
            Money amount;
            qint64 quantity = 0;
            for (const auto& line : bill->lines) {
                QCOMPARE(line.unitCost.cents(), priceOf.value(line.plantId));
                amount = *amount.plus(*line.amount());
                quantity += line.quantity;
                sold[line.plantId] += line.quantity;
                boughtBy[bill->customerId] << line.plantId;
            }
            // Each bill's totals equal the sum of its lines.
            QCOMPARE(bill->amount, amount);
            QCOMPARE(bill->quantity, quantity);
            // Every bill names a customer who is on record.
            QVERIFY(RecordStore(db, TableDef::cust()).exists(bill->customerId));
        }
        // The next bill number follows the last demo bill.
        QCOMPARE(bills.nextNumber(), qint64(DemoShop::sales().size()) + 1);
        // Each line was stored with its price times its quantity.
        QCOMPARE(db.scalar(QStringLiteral(
                               "SELECT count(*) FROM billitem WHERE amount <> unitcost * qty"))
                     .toInt(),
                 0);

        // Every line left one purchase link, in order.
        QMap<int, QList<int>> links;
        // Ordered by cpid, the links must list each customer's plants in the same bill and line
        // order that boughtBy recorded.
        QSqlQuery q = db.run(QStringLiteral("SELECT cid, pid FROM custplant ORDER BY cpid"));
        while (q.next())
            links[q.value(0).toInt()] << q.value(1).toInt();
        QCOMPARE(links, boughtBy);

        // One plant came back dead and was written off: the shelf is as sold.
        const QList<BillReturn> returned = bills.returnsOf(DemoShop::DemoReturnedBill);
        QCOMPARE(returned.size(), 1);
        // The returned plant was not restocked, so the shelf stays at delivered less sold.
        QVERIFY(!returned.front().restocked);
        QCOMPARE(returned.front().quantity(), 1);
        QCOMPARE(count(db, "billreturn"), 1);

        // What is on the shelf is what was delivered less what was sold.
        QMap<int, qint64> delivered;
        for (const auto& lot : DemoShop::lots())
            delivered[lot.plantId] += lot.quantity;
        for (const auto& p : DemoShop::plants()) {
            // If stockOf has no figure for a plant, the check fails and names that plant.
            const auto left = bills.stockOf(p.id);
            QVERIFY2(left, qPrintable(p.common));
            QCOMPARE(*left, delivered.value(p.id) - sold.value(p.id));
        }
        // No lot went below zero.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT count(*) FROM stock WHERE squantity < 0")).toInt(), 0);
    }

    void someLotsAreNearlySoldOut() {
        Database db(shared);
        // Lots with between 0 and 5 left. The demo must have between two and six such lots, and
        // they must produce a low-stock alert.
        const QList<int> low = StockStore(db).lotsWithQuantityBetween(0, 5);
        QVERIFY2(low.size() >= 2 && low.size() <= 6, qPrintable(QString::number(low.size())));
        QVERIFY(!MainWindow::lowStockAlertText(low).isEmpty());
    }

    void everyPlantHasAPictureOfItsOwn() {
        Database db(shared);
        QSet<QByteArray> seen;
        QSqlQuery q = db.run(QStringLiteral("SELECT pid, pphoto FROM plant ORDER BY pid"));
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString path = q.value(1).toString();
            // Each stored picture path is absolute and lies inside the shared demo's folder.
            QVERIFY2(QFileInfo(path).isAbsolute(), qPrintable(path));
            QVERIFY2(path.startsWith(QDir(sharedDir.path()).absolutePath()), qPrintable(path));
            const QImage image(path);
            QVERIFY2(!image.isNull(), qPrintable(path));
            // Pictures are square, DemoShop::PhotoSide on each side.
            QCOMPARE(image.size(), QSize(DemoShop::PhotoSide, DemoShop::PhotoSide));
            // A drawing, not a blank: many colours across the picture.
            QSet<QRgb> colours;
            // Samples every eighth pixel in both directions. More than 200 distinct colours rules
            // out a flat or blank image.
            for (int y = 0; y < image.height(); y += 8)
                for (int x = 0; x < image.width(); x += 8)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() > 200, qPrintable(path));
            // The set of hashes must end up as large as the row count, so no two plants share the
            // same picture bytes.
            seen.insert(fileHash(path));
        }
        QCOMPARE(rows, int(DemoShop::plants().size()));
        QCOMPARE(seen.size(), rows);
    }

    void demoLeavesTheShopsDatabaseAlone() {
        LoginFixture fx; // settings naming a real shop, with the default login
        // A lot 1 with 2 left in the real shop. An alert for it would begin with "1 ".
        fx.addLot(1, 2);
        // Closes the fixture's handle before the real file is hashed.
        fx.shop.db.reset();
        const QString real = fx.shop.path;
        const QByteArray realBefore = fileHash(real);

        StrictDialogs dialogs;
        LoginWindow login(dialogs);
        // The demo is started on this test's own folder, and the window titles get the demo suffix
        // while the object names stay the same.
        QVERIFY(DemoMode::start(login, dialogs, folder));
        QCOMPARE(login.windowTitle(), QStringLiteral("Login \u2014 Demo"));
        QCOMPARE(login.objectName(), QStringLiteral("loginfrm"));
        login.present();
        logIn(login);
        MainWindow* main = login.mainWindow();
        QVERIFY(main);
        QCOMPARE(main->windowTitle(), QStringLiteral("Main \u2014 Demo"));
        QCOMPARE(main->objectName(), QStringLiteral("mainfrm"));

        // The alert is the demo's, not the real shop's lot 1.
        QVERIFY(!dialogs.shown.isEmpty());
        // The first dialog is the low-stock alert, and its text does not start with the real
        // shop's lot 1.
        QCOMPARE(dialogs.shown.first().title, QStringLiteral("ALERT!"));
        QVERIFY(!dialogs.shown.first().text.startsWith(QLatin1String("1 ")));
        // Opening the plants window shows the demo's first plant.
        main->findChild<QAction*>(QStringLiteral("plants"))->trigger();
        auto* plants = main->windows().window(QStringLiteral("plantfrm"));
        QCOMPARE(plants->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(),
                 QStringLiteral("Areca Palm"));

        // The stored database path still names the real shop, and that file's bytes are unchanged.
        QCOMPARE(AppSettings::databasePath(), real);
        QCOMPARE(fileHash(real), realBefore);
        main->close();
    }

    void demoHasAFolderOfItsOwn() {
        // With no database configured the shop's file lies in the data folder;
        // the demo's lies in a folder below it, under another name.
        const QString shopFile = AppSettings::databasePath();
        // With no database path configured, the demo folder sits directly inside the data folder
        // and its database has a different name from the shop's.
        const QString demoFolder = DemoShop::defaultFolder();
        QCOMPARE(QFileInfo(demoFolder).dir().absolutePath(),
                 QDir(AppSettings::dataFolder()).absolutePath());
        QVERIFY(DemoShop::databaseFile(demoFolder) != QFileInfo(shopFile).absoluteFilePath());
        QVERIFY(QFileInfo(DemoShop::databaseFile(demoFolder)).fileName() !=
                QFileInfo(shopFile).fileName());

        StrictDialogs dialogs;
        LoginWindow login(dialogs);
        QVERIFY(DemoMode::start(login, dialogs, folder));
        // Starting the demo neither creates the shop's file nor stores a database path in the
        // settings.
        QVERIFY(!QFileInfo::exists(shopFile));
        QVERIFY(QSettings().value(QStringLiteral("database/path")).toString().isEmpty());
    }

    void aDemoThatCannotBeMadeIsReported() {
        // A file where the folder should be.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        StrictDialogs dialogs;
        LoginWindow login(dialogs);
        // prepare cannot make a folder where a file stands, so start returns false, shows exactly
        // one error naming the folder, and leaves the title without the demo suffix.
        QVERIFY(!DemoMode::start(login, dialogs, folder));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Error);
        QVERIFY2(dialogs.last().text.contains(QDir::toNativeSeparators(folder)),
                 qPrintable(dialogs.last().text));
        QCOMPARE(login.windowTitle(), QStringLiteral("Login"));
    }
};

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
