// Fills a shop database with N rows in each record table and M bills with
// their lines and purchase links, in one transaction with prepared statements.
//   greenbook-gendata FILE [--records N] [--bills M]
// FILE may be a postgresql:// URL; --records 0 makes only the tables, which
// scripts/pg-plans.sh then fills with set-based SQL (row by row is too slow there).
#include "core/Money.h"
#include "data/Database.h"
#include "data/Engine.h"
#include "data/FindIndex.h"
#include "data/Schema.h"
#include "data/TableDef.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Record ids fill the 16-bit range from its bottom when N is 65 536, else 1..N.
int idAt(int i, int n) {
    // With N of 65 536, i from 0 to 65 535 maps to -32 768 to 32 767; with N of 1000 it maps to 1
    // to 1000. Every id that a bill or stock row picks goes through here too, so each names an
    // existing record.
    return n >= 65536 ? i - 32768 : i + 1;
}

// Runs a prepared statement with the values bound since its last run. A failure becomes the
// database's error, which ends the whole fill through main's catch.
void exec(QSqlQuery& q, Database& db) {
    if (!q.exec())
        throw db.errorFrom(q, QStringLiteral("run"));
}

// Names as a shop's are: many first letters, common names repeated, so a
// prefix of one to three letters matches as many records as it would there.
const QStringList FirstNames = {
    "Aarav",   "Aditi",  "Akash",  "Ananya", "Arjun",   "Bhavna", "Chetan", "Deepa",
    "Divya",   "Farhan", "Gauri",  "Harish", "Isha",    "Jaya",   "Karan",  "Kavya",
    "Lakshmi", "Manoj",  "Meera",  "Mohan",  "Nandini", "Neha",   "Nikhil", "Pooja",
    "Prakash", "Priya",  "Rahul",  "Rani",   "Ravi",    "Rohan",  "Sanjay", "Sara",
    "Shreya",  "Sunil",  "Tara",   "Uma",    "Varun",   "Vidya",  "Vikram", "Yamini",
    "Zara",    "Emma",   "Oliver", "Grace",  "Thomas",  "Olga",   "Wei",    "Quentin"};
const QStringList LastNames = {
    "Sharma", "Rao",    "Iyer",     "Nair",     "Reddy",     "Gupta",   "Kumar", "Menon",
    "Patel",  "Joshi",  "Desai",    "Kapoor",   "Singh",     "Das",     "Bose",  "Pillai",
    "Shetty", "Hegde",  "Kulkarni", "Naidu",    "Fernandes", "D'Souza", "Khan",  "Ali",
    "Mehta",  "Chopra", "Verma",    "Banerjee", "Ghosh",     "Mishra",  "Yadav", "Thomas"};
const QStringList Plants = {"Jade Plant",    "Areca Palm",      "Snake Plant", "Money Plant",
                            "Peace Lily",    "Rubber Plant",    "Tulsi",       "Aloe Vera",
                            "Hibiscus",      "Bougainvillea",   "Jasmine",     "Marigold",
                            "Rose",          "Fiddle Leaf Fig", "Boston Fern", "Spider Plant",
                            "Curry Leaf",    "Lemon Grass",     "Ixora",       "Croton",
                            "Dracaena",      "Anthurium",       "Orchid",      "Bamboo Palm",
                            "Zamioculcas",   "Calathea",        "Portulaca",   "Periwinkle",
                            "Chrysanthemum", "Petunia",         "Geranium",    "Bonsai Ficus"};
const QStringList Varieties = {"Dwarf", "Golden",  "Variegated", "Red",   "White", "Miniature",
                               "Giant", "Compact", "Trailing",   "Royal", "Wild",  "Hybrid"};
const QStringList Kinds = {"Shrub", "Flowering", "Succulent", "Climber", "Herb", "Palm"};

// Cycles the first name fastest and changes the last name every 48 rows, so 1536 distinct names
// repeat. Row 50 gives Akash Rao.
QString personName(int i) {
    return FirstNames[i % FirstNames.size()] + QLatin1Char(' ') +
           LastNames[(i / FirstNames.size()) % LastNames.size()];
}

// Cycles the plant fastest and changes the variety every 32 rows, giving 384 distinct names. Row
// 33 gives Golden Areca Palm.
QString plantName(int i) {
    return Varieties[(i / Plants.size()) % Varieties.size()] + QLatin1Char(' ') +
           Plants[i % Plants.size()];
}

// The find keys of one row, as the record stores write them.
void addKeys(QSqlQuery& key, Database& db, const TableDef& def, const QStringList& row) {
    // Maps a table name to the kind number written in findkey; a table missing from this map would
    // be written with kind 0.
    static const QMap<QString, int> kinds{{"cust", 1}, {"plant", 2}, {"emp", 4}};
    // Writes one findkey row per key that FindIndex derives from the row, each tagged with the
    // row's id from its first field.
    for (const FindIndex::Key& k : FindIndex::keysOf(def, row)) {
        key.addBindValue(kinds.value(def.table));
        key.addBindValue(row.front().toInt());
        key.addBindValue(k.lead);
        key.addBindValue(k.text);
        exec(key, db);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("database file to create"));
    parser.addOption({QStringLiteral("records"), QStringLiteral("rows per record table"),
                      QStringLiteral("N"), QStringLiteral("1000")});
    parser.addOption({QStringLiteral("bills"), QStringLiteral("bills"), QStringLiteral("M"),
                      QStringLiteral("1000")});
    parser.addHelpOption();
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString path = parser.positionalArguments().front();
    // Clamped to 0..65 536 so every id fits the 16-bit range that idAt fills.
    const int n = qBound(0, parser.value(QStringLiteral("records")).toInt(), 65536);
    // Bills need customers and plants to name.
    const qint64 m =
        n == 0 ? 0 : qMax<qint64>(0, parser.value(QStringLiteral("bills")).toLongLong());

    const bool server = Engine::isServer(path);
    // A file database is rebuilt from nothing, with its WAL and shared-memory side files removed
    // too. A server database is left as it is and only has its tables ensured.
    if (!server) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    }
    QElapsedTimer timer;
    timer.start();
    try {
        Database db(path);
        Schema::ensure(db);
        // Skipping disk syncs applies only to SQLite files and only speeds up the fill; a crash
        // part-way through means running it again.
        if (!server)
            db.run(QStringLiteral("PRAGMA synchronous=OFF"));
        // A fixed seed gives the same prices, stock and bills on every run with the same N and M.
        QRandomGenerator rng(20261212);
        QSqlDatabase h = db.handle();
        // Every insert below runs inside this one transaction, which is committed only after the
        // last bill.
        Transaction tx(db);

        QSqlQuery cust(h), plant(h), stock(h), emp(h), key(h);
        key.prepare(
            QStringLiteral("INSERT INTO findkey (kind, id, lead, word) VALUES (?, ?, ?, ?)"));
        cust.prepare(QStringLiteral("INSERT INTO cust VALUES (?, ?, ?, ?, ?, ?)"));
        plant.prepare(QStringLiteral("INSERT INTO plant VALUES (?, ?, ?, ?, ?, ?, ?)"));
        stock.prepare(QStringLiteral("INSERT INTO stock VALUES (?, ?, ?, ?, ?, ?)"));
        emp.prepare(QStringLiteral("INSERT INTO emp VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Kept by row index so that bill lines later charge exactly the price each plant was
        // stored with.
        QList<qint64> prices(n);
        for (int i = 0; i < n; ++i) {
            const int id = idAt(i, n);
            // Join dates cycle through 4000 days from the start of 2015, written as day-month-year
            // text.
            const QString day = QDate(2015, 1, 1).addDays(i % 4000).toString("dd-MM-yyyy");
            const QStringList customer{
                QString::number(id),
                personName(i),
                QStringLiteral("%1 Garden Street, Bengaluru").arg(i % 900 + 1),
                QStringLiteral("98450%1").arg(i, 5, 10, QLatin1Char('0')),
                QStringLiteral("customer%1@example.com").arg(i),
                day};
            cust.addBindValue(id);
            for (const QString& v : customer.mid(1))
                cust.addBindValue(v);
            exec(cust, db);
            addKeys(key, db, TableDef::cust(), customer);

            prices[i] = 5000 + rng.bounded(95000); // 50.00 to 999.99
            const QStringList plantRow{QString::number(id), plantName(i),
                                       QStringLiteral("Plantae species %1").arg(id),
                                       Kinds[i % Kinds.size()]};
            plant.addBindValue(id);
            for (const QString& v : plantRow.mid(1))
                plant.addBindValue(v);
            plant.addBindValue(QStringLiteral("%1 months").arg(i % 36 + 1));
            plant.addBindValue(prices[i]);
            plant.addBindValue(QString());
            exec(plant, db);
            // Padded with three empty fields to the seven columns of the plant insert before its
            // keys are taken.
            addKeys(key, db, TableDef::plant(),
                    plantRow + QStringList{QString(), QString(), QString()});

            stock.addBindValue(id);
            // The stock row's second value is a random existing record id, not this row's own id.
            stock.addBindValue(idAt(int(rng.bounded(n)), n));
            stock.addBindValue(QStringLiteral("Pot"));
            // About one lot in a thousand is nearly sold out, as in a real shop.
            stock.addBindValue(i % 1000 == 0 ? int(rng.bounded(6)) : 6 + int(rng.bounded(994)));
            stock.addBindValue(QStringLiteral("40"));
            stock.addBindValue(day);
            exec(stock, db);

            // personName(i * 7 + 3) gives the staff names in a different order from the
            // customers'.
            const QStringList employee{QString::number(id),
                                       personName(i * 7 + 3),
                                       QStringLiteral("Gardener"),
                                       QStringLiteral("9900011122"),
                                       QStringLiteral("01-01-1990"),
                                       QStringLiteral("Staff Quarters"),
                                       QStringLiteral("F"),
                                       QStringLiteral("O+"),
                                       day};
            emp.addBindValue(id);
            for (const QString& v : employee.mid(1))
                emp.addBindValue(v);
            exec(emp, db);
            addKeys(key, db, TableDef::emp(), employee);
        }

        QSqlQuery bill(h), item(h), link(h), day(h);
        bill.prepare(QStringLiteral("INSERT INTO bill VALUES (?, ?, ?, ?, ?)"));
        day.prepare(QStringLiteral("INSERT INTO billday (bid, day) VALUES (?, ?)"));
        item.prepare(QStringLiteral("INSERT INTO billitem VALUES (?, ?, ?, ?, ?, ?, ?)"));
        link.prepare(QStringLiteral("INSERT INTO custplant (cid, pid) VALUES (?, ?)"));
        // Each bill picks a customer and one to seven lines of one to five plants each. Each line
        // also adds a custplant link, so the same pair may be linked more than once.
        for (qint64 b = 1; b <= m; ++b) {
            const int cid = idAt(int(rng.bounded(n)), n);
            const int lines = 1 + int(rng.bounded(7));
            qint64 total = 0;
            int quantity = 0;
            for (int line = 1; line <= lines; ++line) {
                const int p = int(rng.bounded(n));
                const int qty = 1 + int(rng.bounded(5));
                item.addBindValue(b);
                item.addBindValue(line);
                item.addBindValue(idAt(p, n));
                item.addBindValue(plantName(p));
                item.addBindValue(prices[p]);
                item.addBindValue(qty);
                // The line amount is price times quantity, in the same minor units as the price;
                // the bill's total sums these amounts.
                item.addBindValue(prices[p] * qty);
                exec(item, db);
                link.addBindValue(cid);
                link.addBindValue(idAt(p, n));
                exec(link, db);
                total += prices[p] * qty;
                quantity += qty;
            }
            bill.addBindValue(b);
            bill.addBindValue(cid);
            bill.addBindValue(total);
            // Bills spread evenly over ten years from 2016. With M of 1000, bill 500 falls 1825
            // days after the first of January 2016.
            const QDate sold = QDate(2016, 1, 1).addDays(b * 3650 / qMax<qint64>(m, 1));
            bill.addBindValue(sold.toString("dd-MM-yyyy"));
            bill.addBindValue(quantity);
            exec(bill, db);
            day.addBindValue(b);
            // billday keeps the same date as ISO text, unlike the bill's day-month-year text.
            day.addBindValue(sold.toString(Qt::ISODate));
            exec(day, db);
        }
        tx.commit();
        // Folds the WAL into the main file and empties it, so the file alone holds all the data.
        if (!server)
            db.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("%s: %d rows per record table, %lld bills in %.1f s\n", qPrintable(path), n,
                    static_cast<long long>(m), timer.elapsed() / 1000.0);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
