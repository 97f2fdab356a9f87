/*
 * Builds the sample shop from fixed tables of plants, stock lots, customers, employees and sales,
 * and prepare() turns them into a folder of drawn plant pictures plus a filled database. Pictures
 * missing from disk are drawn on every call. The database is built only when its file is absent:
 * it is created under a ".part" name, given its schema, filled by fill() and then renamed into
 * place. Dates are stored as day offsets from Clock's current day, so a freshly built demo always
 * shows recent deliveries and sales. Any exception during the build deletes the part file and its
 * companions and is rethrown.
 */
#include "demo/DemoShop.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Money.h"
#include "data/AppSettings.h"
#include "data/BillStore.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/RecordStore.h"
#include "data/Schema.h"
#include "data/ShopSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace DemoShop {

using S = DemoArtwork::Subject;

// Ids run 1 to 21 in list order. plantById() searches this list by id, photoFile() names each
// picture from the id and common name, and fill() parses the price text with Money::parse.
const QList<Plant>& plants() {
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for the rest of the program.
    static const QList<Plant> list{
        {1, "Areca Palm", "Dypsis lutescens", "Indoor", "3 years", "799", S::ArecaPalm},
        {2, "Snake Plant", "Dracaena trifasciata", "Indoor", "2 years", "349", S::SnakePlant},
        {3, "Boston Fern", "Nephrolepis exaltata", "Indoor", "1 year", "299", S::BostonFern},
        {4, "Golden Barrel Cactus", "Echinocactus grusonii", "Cactus", "4 years", "450",
         S::BarrelCactus},
        {5, "Hybrid Tea Rose", "Rosa \u00d7 hybrida", "Flowering", "2 years", "380", S::Rose},
        {6, "Ficus Bonsai", "Ficus microcarpa", "Bonsai", "8 years", "2499", S::FicusBonsai},
        {7, "Money Plant", "Epipremnum aureum", "Indoor", "1 year", "149", S::MoneyPlant},
        {8, "Jade Plant", "Crassula ovata", "Succulent", "3 years", "275", S::JadePlant},
        {9, "Aloe Vera", "Aloe vera", "Succulent", "1 year", "199", S::AloeVera},
        {10, "Peace Lily", "Spathiphyllum wallisii", "Indoor", "2 years", "420", S::PeaceLily},
        {11, "Hibiscus", "Hibiscus rosa-sinensis", "Flowering", "2 years", "260", S::Hibiscus},
        {12, "Tulsi", "Ocimum tenuiflorum", "Herb", "6 months", "60", S::Tulsi},
        {13, "Curry Leaf", "Murraya koenigii", "Herb", "1 year", "120", S::CurryLeaf},
        {14, "Bougainvillea", "Bougainvillea glabra", "Climber", "2 years", "240",
         S::Bougainvillea},
        {15, "Rubber Plant", "Ficus elastica", "Indoor", "2 years", "549", S::RubberPlant},
        {16, "Fiddle Leaf Fig", "Ficus lyrata", "Indoor", "3 years", "1299", S::FiddleLeafFig},
        {17, "Juniper Bonsai", "Juniperus procumbens", "Bonsai", "6 years", "1899",
         S::JuniperBonsai},
        {18, "Bunny Ear Cactus", "Opuntia microdasys", "Cactus", "2 years", "320",
         S::BunnyEarCactus},
        {19, "Mogra", "Jasminum sambac", "Flowering", "1 year", "180", S::Jasmine},
        {20, "African Marigold", "Tagetes erecta", "Seasonal", "3 months", "40", S::Marigold},
        {21, "Lucky Bamboo", "Dracaena sanderiana", "Indoor", "1 year", "220", S::LuckyBamboo},
    };
    return list;
}

// The last lot of a few plants is small, so the sales below leave them
// nearly sold out and the main window has something to warn about.
const QList<Lot>& lots() {
    // The fields are lot id, plant id, kind, quantity, unit cost and delivery age in days. Lots 22
    // to 24 are second, later deliveries of plants 1, 2 and 20, arriving 5, 4 and 2 days ago
    // against 40, 35 and 8 days for their first lots. Lot 16 holds the only 2 units of plant 16,
    // and the sale to customer 1 buys both.
    static const QList<Lot> list{
        {1, 1, "Potted", 18, "520", 40},    {2, 2, "Potted", 25, "210", 35},
        {3, 3, "Potted", 14, "180", 30},    {4, 4, "Potted", 6, "290", 60},
        {5, 5, "Grafted", 20, "230", 28},   {6, 6, "Bonsai", 5, "1600", 90},
        {7, 7, "Cutting", 40, "70", 20},    {8, 8, "Potted", 12, "160", 45},
        {9, 9, "Potted", 30, "110", 25},    {10, 10, "Potted", 16, "260", 33},
        {11, 11, "Grafted", 22, "150", 26}, {12, 12, "Seedling", 60, "25", 12},
        {13, 13, "Seedling", 35, "60", 18}, {14, 14, "Cutting", 24, "130", 38},
        {15, 15, "Potted", 10, "340", 50},  {16, 16, "Potted", 2, "820", 55},
        {17, 17, "Bonsai", 3, "1250", 120}, {18, 18, "Potted", 15, "190", 42},
        {19, 19, "Cutting", 45, "90", 15},  {20, 20, "Seedling", 80, "15", 8},
        {21, 21, "Cutting", 28, "120", 22}, {22, 1, "Potted", 12, "540", 5},
        {23, 2, "Potted", 20, "215", 4},    {24, 20, "Seedling", 60, "15", 2},
    };
    return list;
}

// Each row gives id, name, address, phone, e-mail and a fixed dd-mm-yyyy date that does not move
// with the clock. Ids 1 to 12 are the ones sales() refers to; the walk-in customer is added
// separately in fill().
const QList<QStringList>& customers() {
    static const QList<QStringList> list{
        {"1", "Ananya Rao", "14, 3rd Cross, Malleshwaram, Bengaluru 560003", "9845012734",
         "ananya.rao@example.com", "12-01-2023"},
        {"2", "Rahul Menon", "221, 80 Feet Road, Indiranagar, Bengaluru 560038", "9886034521",
         "rahul.menon@example.com", "03-03-2023"},
        {"3", "Priya Natarajan", "7, 11th Main, Jayanagar 4th Block, Bengaluru 560011",
         "9741120983", "priya.n@example.com", "19-06-2023"},
        {"4", "Mohammed Irfan", "36, Mosque Road, Frazer Town, Bengaluru 560005", "9900456712",
         "irfan.m@example.com", "02-09-2023"},
        {"5", "Kavitha Gowda", "58, Bull Temple Road, Basavanagudi, Bengaluru 560004", "9845567320",
         "kavitha.gowda@example.com", "21-11-2023"},
        {"6", "Arjun Shetty", "402, 5th Block, Koramangala, Bengaluru 560095", "9620781145",
         "arjun.shetty@example.com", "08-01-2024"},
        {"7", "Deepa Krishnan", "12, ITPL Main Road, Whitefield, Bengaluru 560066", "9880213376",
         "deepa.k@example.com", "14-02-2024"},
        {"8", "Suresh Iyer", "95, 2nd Main, RT Nagar, Bengaluru 560032", "9731846620",
         "suresh.iyer@example.com", "30-04-2024"},
        {"9", "Fatima Sheikh", "18, Kempapura Main Road, Hebbal, Bengaluru 560024", "9902337845",
         "fatima.sheikh@example.com", "11-07-2024"},
        {"10", "Vikram Hegde", "6, 4th Phase, Yelahanka New Town, Bengaluru 560064", "9845093318",
         "vikram.hegde@example.com", "25-09-2024"},
        {"11", "Meera Pillai", "23, Palace Cross Road, Sadashivanagar, Bengaluru 560080",
         "9686452217", "meera.pillai@example.com", "07-12-2024"},
        {"12", "Brew & Bloom Cafe", "41, Church Street, Bengaluru 560001", "08041234567",
         "orders@brewandbloom.example.com", "15-02-2025"},
    };
    return list;
}

// Each row gives id, name, job, phone, birth date, address, gender, blood group and joining date,
// with both dates in dd-mm-yyyy form.
const QList<QStringList>& employees() {
    static const QList<QStringList> list{
        {"1", "Lakshmi Narayan", "Nursery Manager", "9845320011", "12-04-1979",
         "22, Kempapura Main Road, Hebbal, Bengaluru 560024", "Female", "B+", "01-06-2012"},
        {"2", "Ravi Kumar", "Head Gardener", "9900871234", "05-08-1984",
         "9, Bhuvaneshwari Nagar, Bengaluru 560024", "Male", "O+", "15-03-2015"},
        {"3", "Sneha Reddy", "Cashier", "9731055678", "23-11-1996",
         "77, Sahakar Nagar, Bengaluru 560092", "Female", "A+", "10-07-2021"},
        {"4", "Manjunath B.", "Nursery Assistant", "9611204455", "17-02-1999",
         "4, Amruthahalli, Bengaluru 560092", "Male", "O-", "02-01-2023"},
        {"5", "Joseph D'Souza", "Delivery Driver", "9886519902", "30-06-1988",
         "15, Thanisandra Road, Bengaluru 560077", "Male", "AB+", "20-09-2019"},
    };
    return list;
}

// Bills get their numbers from nextNumber() in this order, and DemoReturnedBill points at one of
// them, so reordering entries changes which bill the return lands on. The fourth entry holds a
// single unit of plant 3, matching the pair passed to returnLines() in fill().
const QList<Sale>& sales() {
    static const QList<Sale> list{
        {2, 13, {{1, 1}, {2, 2}, {9, 3}}},
        {5, 10, {{6, 1}, {4, 3}, {7, 2}}},
        {8, 7, {{5, 4}, {19, 6}, {20, 10}, {12, 2}}},
        {1, 4, {{16, 2}, {10, 1}, {3, 1}}},
        {11, 2, {{17, 1}, {8, 1}, {21, 3}, {3, 2}}},
        {12, 1, {{15, 2}, {1, 2}, {14, 5}, {11, 3}, {13, 2}}},
    };
    return list;
}

QString defaultFolder() {
    return QDir(AppSettings::dataFolder()).filePath(QStringLiteral("demo"));
}

// The name is fixed, so every call for the same folder finds the same database. prepare() relies
// on this to reuse a database that has already been built.
QString databaseFile(const QString& folder) {
    return QDir(folder).absoluteFilePath(QStringLiteral("greenbook-demo.db"));
}

// Example: plant 4, "Golden Barrel Cactus", is lowercased and each run of characters outside a-z
// and 0-9 becomes one dash, giving "photos/04-golden-barrel-cactus.png". The id is zero-padded to
// two digits.
QString photoFile(const QString& folder, const Plant& plant) {
    QString slug = plant.common.toLower();
    slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return QDir(folder).absoluteFilePath(
        QStringLiteral("photos/%1-%2.png").arg(plant.id, 2, 10, QLatin1Char('0')).arg(slug));
}

namespace {

// The date is today's date from Clock minus the given number of days, written by DateText; 0 gives
// today.
QString daysAgo(int days) {
    return DateText::dayMonthYear(Clock::current().now().date().addDays(-days));
}

// A linear search. An unknown id throws DbError of kind Invalid, which makes prepare() discard the
// half-built database.
const Plant& plantById(int id) {
    for (const Plant& p : plants())
        if (p.id == id)
            return p;
    throw DbError(QStringLiteral("The demo has no plant %1.").arg(id), DbError::Kind::Invalid);
}

// Deletes the file together with its -wal, -shm and -journal companions. Files that do not exist
// are skipped silently, so this can run before anything has been made.
void removeDatabaseFiles(const QString& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

// Only missing pictures are drawn, so deleting one file redraws just that plant.
void drawMissingPhotos(const QString& folder) {
    for (const Plant& plant : plants()) {
        const QString file = photoFile(folder, plant);
        if (QFileInfo::exists(file))
            continue;
        // Multiplying the id by 7919 gives each plant a fixed variation; plant 2, for example,
        // gets 15838. The same picture is therefore redrawn on every run.
        const QImage image = DemoArtwork::draw(plant.subject, PhotoSide, quint32(plant.id) * 7919u);
        // The picture is saved under a temporary name and then renamed, so an interrupted save
        // never leaves a broken file under the real name. The ".png" ending lets QImage::save
        // choose PNG from the suffix.
        const QString part = file + QStringLiteral(".part.png");
        if (!image.save(part) || !QFile::rename(part, file)) {
            QFile::remove(part);
            throw DbError(QStringLiteral("The demo's picture \"%1\" could not be written.")
                              .arg(QDir::toNativeSeparators(file)));
        }
    }
}

// Fills a freshly made schema in three steps. The first four tables are written in one
// transaction, then the walk-in customer is added, then the bills and one return go through
// BillStore.
void fill(Database& db, const QString& folder) {
    {
        // commit() is reached only after all four tables are filled. The inner braces end the
        // transaction before BillStore commits bills on its own.
        Transaction tx(db);
        RecordStore cust(db, TableDef::cust());
        for (const QStringList& row : customers())
            cust.insert(row);
        RecordStore emp(db, TableDef::emp());
        for (const QStringList& row : employees())
            emp.insert(row);
        RecordStore plant(db, TableDef::plant());
        for (const Plant& p : plants())
            plant.insert({QString::number(p.id), p.common, p.scientific, p.type, p.age, p.price,
                          photoFile(folder, p)});
        RecordStore stock(db, TableDef::stock());
        for (const Lot& l : lots())
            stock.insert({QString::number(l.id), QString::number(l.plantId), l.type,
                          QString::number(l.quantity), l.unitCost, daysAgo(l.daysAgo)});
        tx.commit();
    }
    // Buyers who give no name are billed to the walk-in customer.
    RecordStore(db, TableDef::cust())
        .insert({QString::number(WalkInCustomer), QStringLiteral("Walk-in Customer"),
                 QStringLiteral("At the counter"), QString(), QString(), daysAgo(400)});
    // The walk-in customer row is written before its id is recorded in the shop settings.
    ShopSettings::setWalkInCustomer(db, WalkInCustomer);
    // The bills go through the till's own commit, so stock, purchase links
    // and bill lines agree exactly as they do after a real sale.
    BillStore bills(db);
    for (const Sale& sale : sales()) {
        NewBill bill;
        // The number is taken just before this bill is committed, so the bills are numbered in the
        // order of sales().
        bill.number = bills.nextNumber();
        // Every customer id in sales() is 12 or less, so it fits in the narrower field.
        bill.customerId = std::int16_t(sale.customerId);
        bill.purdate = daysAgo(sale.daysAgo);
        for (const auto& [plantId, quantity] : sale.lines) {
            const Plant& p = plantById(plantId);
            // Bills use the plant's list price, not a lot's unit cost. A price that fails to parse
            // becomes a default Money().
            const Money price = Money::parse(p.price).value_or(Money());
            bill.lines.append({plantId, p.common, price, quantity});
        }
        bills.commit(bill);
    }
    // A plant that died at the buyer's, taken back and written off: the demo
    // shows a return on a bill and in the day's takings, and stock is as sold.
    db.setAccount(QStringLiteral("clerk"));
    bills.returnLines(DemoReturnedBill, {{3, 1}}, false);
}

} // namespace

// Every call makes sure the pictures exist, even when the database already does. An existing
// database is returned as it is and never rebuilt.
QString prepare(const QString& folder) {
    // mkpath creates the folder and its photos subfolder in one call, and it also succeeds when
    // both already exist.
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("photos"))))
        throw DbError(QStringLiteral("The demo folder \"%1\" could not be made.")
                          .arg(QDir::toNativeSeparators(folder)));
    drawMissingPhotos(folder);
    const QString file = databaseFile(folder);
    if (QFileInfo::exists(file))
        return file;
    const QString part = file + QStringLiteral(".part");
    // Clears leftovers of an earlier interrupted build, so Database opens a new, empty file.
    removeDatabaseFiles(part);
    try {
        {
            // The inner scope destroys the Database before the rename, so the connection is closed
            // by the time the file is moved.
            Database db(part);
            Schema::ensure(db);
            fill(db, folder);
        }
        if (!QFile::rename(part, file))
            throw DbError(QStringLiteral("The demo database \"%1\" could not be put in place.")
                              .arg(QDir::toNativeSeparators(file)));
    } catch (...) {
        // Whatever failed, whether the schema, the filling or the rename, the part files are
        // deleted and the same exception is rethrown. Pictures already drawn are kept.
        removeDatabaseFiles(part);
        throw;
    }
    return file;
}

} // namespace DemoShop
