/*
 * Builds the owner's reports on one day, a range of days and one plant's sales from the shop
 * database. Each public method first checks its dates with checkRange, then runs one SQL statement
 * that matches billday's day column against the text dayKey makes. It turns the rows into
 * DayTakings, DayBill or PlantSales values. takingsPerDay and salesOfPlant share everyDay, which
 * gives one entry for each day of the range and puts zero on days without rows. day() adds its
 * totals in 64 bits with overflow checks and throws DbError instead of returning a wrapped total.
 */
#include "data/ReportStore.h"

#include "core/Checked.h"
#include "data/Database.h"
#include "data/DbError.h"

#include <QMap>
#include <QSqlQuery>

namespace {

// The yyyy-MM-dd form compares as text in date order, and the BETWEEN ranges below rely on that.
QString dayKey(const QDate& d) {
    return d.toString(Qt::ISODate);
}

void checkRange(const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid())
        throw DbError(QStringLiteral("The report needs a valid first and last day."),
                      DbError::Kind::Invalid);
    if (from > to)
        throw DbError(QStringLiteral("The first day of the report comes after its last day."),
                      DbError::Kind::Invalid);
    // daysTo counts the steps between the two days, so one day alone gives 0. With MaxDays 3700, a
    // range of 3700 days gives 3699 and passes, while 3701 days gives 3700 and is refused.
    if (from.daysTo(to) >= ReportStore::MaxDays)
        throw DbError(QStringLiteral("A report covers at most %1 days.").arg(ReportStore::MaxDays),
                      DbError::Kind::Invalid);
}

// Rows of (day, bills, plants, amount) spread over every day of the range.
QList<DayTakings> everyDay(QSqlQuery& q, const QDate& from, const QDate& to) {
    // Keyed by date, so the loop below picks each day up directly. A row whose day text is not ISO
    // gives an invalid QDate, which that loop never asks for.
    QMap<QDate, DayTakings> found;
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        found.insert(day, {day, q.value(1).toLongLong(), q.value(2).toLongLong(),
                           Money::fromCents(q.value(3).toLongLong())});
    }
    QList<DayTakings> out;
    // checkRange has already bounded this count to MaxDays.
    out.reserve(from.daysTo(to) + 1);
    for (QDate d = from; d <= to; d = d.addDays(1))
        out << found.value(d, DayTakings{d, 0, 0, Money()});
    return out;
}

} // namespace

DayReport ReportStore::day(const QDate& day) {
    // A single-day range cannot be reversed or too long, so only an invalid day is refused here.
    checkRange(day, day);
    // Column 5 is 1 when billvoid holds the bill, and column 6 is the sum of its return lines,
    // which is NULL when nothing was returned.
    Database::Statement q = m_db.query(
        QStringLiteral(
            "SELECT b.bid, b.cid, c.cname, b.purquantity, b.amount, "
            "CASE WHEN EXISTS (SELECT 1 FROM billvoid v WHERE v.bid = d.bid) THEN 1 ELSE 0 END, "
            "(SELECT CAST(sum(i.amount) AS BIGINT) FROM billreturn r JOIN billreturnitem i ON "
            "i.rid = r.rid WHERE r.bid = d.bid) "
            "FROM billday d JOIN bill b ON b.bid = d.bid LEFT JOIN cust c ON c.cid = b.cid "
            "WHERE d.day = ? ORDER BY d.bid"),
        {dayKey(day)});
    DayReport out;
    out.takings.day = day;
    std::int64_t plants = 0, takings = 0, voided = 0, returned = 0;
    bool fits = true;
    // On overflow the sum keeps its last value and fits turns false. The loop still reads every
    // row, and the throw comes after it.
    const auto add = [&fits](std::int64_t& sum, std::int64_t value) {
        const auto to = Checked::add(sum, value);
        fits = fits && to.has_value();
        sum = to.value_or(sum);
    };
    while (q.next()) {
        // The customer id is narrowed to 16 bits to match DayBill's field.
        const DayBill b{q.value(0).toLongLong(), std::int16_t(q.value(1).toInt()),
                        q.value(2).toString(), q.value(3).toLongLong(),
                        Money::fromCents(q.value(4).toLongLong())};
        add(plants, b.plants);
        add(takings, b.amount.cents());
        // A voided bill stays in takings; its amount is also added to voided so the report can
        // show both.
        if (q.value(5).toInt() != 0)
            add(voided, b.amount.cents());
        // A NULL return sum reads as 0 through toLongLong.
        add(returned, q.value(6).toLongLong());
        out.bills << b;
    }
    if (!fits)
        throw DbError(QStringLiteral("The takings of %1 are too large to add up.")
                          .arg(day.toString(QStringLiteral("dd-MM-yyyy"))),
                      DbError::Kind::Invalid);
    // The bill count is the number of rows read, one for each of the day's bills.
    out.takings.bills = out.bills.size();
    out.takings.plants = plants;
    out.takings.takings = Money::fromCents(takings);
    out.voided = Money::fromCents(voided);
    out.returned = Money::fromCents(returned);
    return out;
}

QList<DayTakings> ReportStore::takingsPerDay(const QDate& from, const QDate& to) {
    checkRange(from, to);
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT d.day, count(*), CAST(sum(b.purquantity) AS BIGINT), "
                       "CAST(sum(b.amount) AS BIGINT) FROM billday d JOIN bill b ON b.bid = d.bid "
                       "WHERE d.day BETWEEN ? AND ? GROUP BY d.day ORDER BY d.day"),
        {dayKey(from), dayKey(to)});
    return everyDay(q, from, to);
}

QList<PlantSales> ReportStore::bestSellers(const QDate& from, const QDate& to, Rank by, int limit) {
    checkRange(from, to);
    // The chosen measure ranks first and the other breaks ties. Plant id follows in the SQL so
    // equal rows keep a fixed order.
    const QString order =
        by == Rank::Quantity ? QStringLiteral("q DESC, a DESC") : QStringLiteral("a DESC, q DESC");
    // One pass over the range's lines sums them per plant; only the few
    // plants listed are then named, by key (a removed one by its last bill line).
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT s.pid, coalesce(p.pcnm, (SELECT x.pname FROM billitem x WHERE "
                       "x.pid = s.pid ORDER BY x.bid DESC LIMIT 1)), s.q, s.a FROM ("
                       "SELECT i.pid AS pid, CAST(sum(i.qty) AS BIGINT) AS q, "
                       "CAST(sum(i.amount) AS BIGINT) AS a FROM billday d JOIN billitem i ON "
                       "i.bid = d.bid WHERE d.day BETWEEN ? AND ? GROUP BY i.pid "
                       "ORDER BY %1, pid LIMIT ?) s LEFT JOIN plant p ON p.pid = s.pid "
                       "ORDER BY %1, s.pid")
            .arg(order),
        {dayKey(from), dayKey(to), std::max(limit, 0)});
    // The outer ORDER BY repeats the inner one because the join with plant need not keep the inner
    // order. A negative limit is clamped to 0, which gives an empty list.
    QList<PlantSales> out;
    while (q.next())
        out << PlantSales{q.value(0).toInt(), q.value(1).toString(), q.value(2).toLongLong(),
                          Money::fromCents(q.value(3).toLongLong())};
    return out;
}

QList<DayTakings> ReportStore::salesOfPlant(int plantId, const QDate& from, const QDate& to) {
    checkRange(from, to);
    QSqlQuery q =
        m_db.run(QStringLiteral("SELECT d.day, count(DISTINCT i.bid), CAST(sum(i.qty) AS BIGINT), "
                                "CAST(sum(i.amount) AS BIGINT) FROM billitem i JOIN billday d ON "
                                "d.bid = i.bid WHERE i.pid = ? AND d.day BETWEEN ? AND ? "
                                "GROUP BY d.day ORDER BY d.day"),
                 {plantId, dayKey(from), dayKey(to)});
    return everyDay(q, from, to);
}

QString ReportStore::plantName(int plantId) {
    const QVariant name =
        m_db.scalar(QStringLiteral("SELECT pcnm FROM plant WHERE pid = ?"), {plantId});
    // When the plant lookup gives no valid value, the name comes from the plant's highest-numbered
    // bill line, as in bestSellers. A plant never recorded nor sold gives an empty string.
    if (name.isValid())
        return name.toString();
    return m_db
        .scalar(QStringLiteral("SELECT pname FROM billitem WHERE pid = ? ORDER BY bid DESC "
                               "LIMIT 1"),
                {plantId})
        .toString();
}
