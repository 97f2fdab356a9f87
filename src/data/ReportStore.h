#pragma once

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>

class Database;

// What a day, or a day of a range, took.
struct DayTakings {
    QDate day;
    std::int64_t bills = 0;
    std::int64_t plants = 0;
    Money takings;
};

// One bill of a day's takings.
struct DayBill {
    std::int64_t number = 0;
    std::int16_t customerId = 0;
    QString customerName; // empty when the customer is no longer on record
    std::int64_t plants = 0;
    Money amount;
};

// A day's takings with its bills, as the end-of-day report shows them.
struct DayReport {
    DayTakings takings;
    Money voided;         // what the day's bills that were voided since had taken
    Money returned;       // what the day's bills refunded by returns since
    QList<DayBill> bills; // in number order
};

// A plant's sales over a range of days.
struct PlantSales {
    int plantId = 0;
    QString name; // as the plant record names it now, else as its last bill did
    std::int64_t quantity = 0;
    Money amount;
};

// The owner's reports, read through indexes only: the days of the bills
// (billday by day), the bills and their lines by key, the lines of one plant
// (billitem by pid). Nothing here reads a whole table; a bill whose date is
// not in the usual form has no day and is in no report.
class ReportStore {
public:
    explicit ReportStore(Database& db) : m_db(db) {}

    // What `day` took, its voids and returns, and its bills: one statement
    // over the day's bills, each bill's void and returns found by its key.
    DayReport day(const QDate& day);

    // Every day from `from` to `to`, days without a sale included at zero.
    QList<DayTakings> takingsPerDay(const QDate& from, const QDate& to);

    enum class Rank { Quantity, Amount };
    // The `limit` plants sold most from `from` to `to`, by quantity or by
    // amount, ties by plant id.
    QList<PlantSales> bestSellers(const QDate& from, const QDate& to, Rank by, int limit);

    // One plant's sales per day from `from` to `to`, days without a sale at
    // zero; `plants` of each day is the quantity sold, `bills` the bills it was on.
    QList<DayTakings> salesOfPlant(int plantId, const QDate& from, const QDate& to);

    // The plant's name as its record has it, else as its last bill line
    // had it; empty for a plant never recorded nor sold.
    QString plantName(int plantId);

    // The longest range a report covers, so a slip of the year cannot ask
    // for centuries of days.
    static constexpr int MaxDays = 3700;

private:
    Database& m_db;
};
