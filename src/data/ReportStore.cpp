#include "data/ReportStore.h"

#include "data/Database.h"
#include "data/DbError.h"

#include <QMap>
#include <QSqlQuery>

namespace {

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
    if (from.daysTo(to) >= ReportStore::MaxDays)
        throw DbError(QStringLiteral("A report covers at most %1 days.").arg(ReportStore::MaxDays),
                      DbError::Kind::Invalid);
}

// Rows of (day, bills, plants, amount) spread over every day of the range.
QList<DayTakings> everyDay(QSqlQuery& q, const QDate& from, const QDate& to) {
    QMap<QDate, DayTakings> found;
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        found.insert(day, {day, q.value(1).toLongLong(), q.value(2).toLongLong(),
                           Money::fromCents(q.value(3).toLongLong())});
    }
    QList<DayTakings> out;
    out.reserve(from.daysTo(to) + 1);
    for (QDate d = from; d <= to; d = d.addDays(1))
        out << found.value(d, DayTakings{d, 0, 0, Money()});
    return out;
}

} // namespace

DayTakings ReportStore::takingsOn(const QDate& day) {
    const QList<DayTakings> days = takingsPerDay(day, day);
    return days.front();
}

Money ReportStore::voidedOn(const QDate& day) {
    checkRange(day, day);
    const QVariant cents =
        m_db.scalar(QStringLiteral("SELECT coalesce(sum(b.amount), 0) FROM billday d JOIN bill b "
                                   "ON b.bid = d.bid JOIN billvoid v ON v.bid = d.bid WHERE d.day "
                                   "= ?"),
                    {dayKey(day)});
    return Money::fromCents(cents.toLongLong());
}

Money ReportStore::returnedOn(const QDate& day) {
    checkRange(day, day);
    const QVariant cents = m_db.scalar(
        QStringLiteral("SELECT coalesce(sum(i.amount), 0) FROM billday d JOIN billreturn r ON "
                       "r.bid = d.bid JOIN billreturnitem i ON i.rid = r.rid WHERE d.day = ?"),
        {dayKey(day)});
    return Money::fromCents(cents.toLongLong());
}

QList<DayBill> ReportStore::billsOn(const QDate& day) {
    checkRange(day, day);
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT b.bid, b.cid, c.cname, b.purquantity, b.amount FROM billday d "
                       "JOIN bill b ON b.bid = d.bid LEFT JOIN cust c ON c.cid = b.cid "
                       "WHERE d.day = ? ORDER BY d.bid"),
        {dayKey(day)});
    QList<DayBill> out;
    while (q.next())
        out << DayBill{q.value(0).toLongLong(), std::int16_t(q.value(1).toInt()),
                       q.value(2).toString(), q.value(3).toLongLong(),
                       Money::fromCents(q.value(4).toLongLong())};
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
    if (name.isValid())
        return name.toString();
    return m_db
        .scalar(QStringLiteral("SELECT pname FROM billitem WHERE pid = ? ORDER BY bid DESC "
                               "LIMIT 1"),
                {plantId})
        .toString();
}
