#pragma once

#include "demo/DemoArtwork.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

// The sample shop behind `greenbook --demo`: a database and plant pictures in
// a folder of their own, so trying the program never touches the shop's data.
namespace DemoShop {

struct Plant {
    int id;
    QString common;
    QString scientific;
    QString type;
    QString age;
    QString price;
    DemoArtwork::Subject subject;
};

// A stock lot as it was delivered, before the sample bills drew on it.
struct Lot {
    int id;
    int plantId;
    QString type;
    int quantity;
    QString unitCost;
    int daysAgo;
};

// A purchase made through the till: (plant, quantity) lines.
struct Sale {
    int customerId;
    int daysAgo;
    QList<std::pair<int, int>> lines;
};

const QList<Plant>& plants();
const QList<Lot>& lots();
// Rows in the columns of the cust and emp tables.
const QList<QStringList>& customers();
const QList<QStringList>& employees();
const QList<Sale>& sales();
// The customer that stands for walk-in buyers, besides customers().
constexpr int WalkInCustomer = 99;
// The bill of sales() from which one plant came back, written off.
constexpr std::int64_t DemoReturnedBill = 4;

// Pictures are square; the plant window stretches them over a square box.
constexpr int PhotoSide = 480;

// "demo" in the program's data folder.
QString defaultFolder();
QString databaseFile(const QString& folder);
QString photoFile(const QString& folder, const Plant& plant);

// Makes the demo shop in `folder` ready and returns its database file. The
// database is built and filled the first time only, under a temporary name,
// so an interrupted first start leaves nothing half made; a plant picture
// missing from disk is drawn again. Throws DbError.
QString prepare(const QString& folder = defaultFolder());

} // namespace DemoShop
