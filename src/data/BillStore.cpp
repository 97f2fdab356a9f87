#include "BillStore.h"

#include "Database.h"
#include "DbError.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Summed over lots with something left, so a lot driven below zero by hand
// cannot cancel out stock that really is on the shelf.
const QString StockOfPlant = QStringLiteral(
    "SELECT count(*), coalesce(sum(CASE WHEN squantity > 0 THEN squantity ELSE 0 END), 0) "
    "FROM stock WHERE pid = ?");

} // namespace

std::int64_t BillStore::nextNumber() {
    const QVariant max = m_db.scalar(QStringLiteral("SELECT max(bid) FROM bill"));
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

std::optional<std::int64_t> BillStore::stockOf(int plantId) {
    QSqlQuery q = m_db.run(StockOfPlant, {plantId});
    if (!q.next() || q.value(0).toLongLong() == 0)
        return std::nullopt;
    return q.value(1).toLongLong();
}

std::int64_t BillStore::commit(const NewBill& bill) {
    if (bill.lines.isEmpty())
        throw DbError(QStringLiteral("The bill has no lines."), DbError::Kind::Invalid);

    Transaction tx(m_db);

    // Another window may have sold or removed stock since the lines were accepted.
    QMap<int, std::int64_t> wanted;
    for (const Line& l : bill.lines)
        wanted[l.plantId] += l.quantity;
    for (const Line& l : bill.lines) {
        if (!wanted.contains(l.plantId))
            continue;
        const std::int64_t have = stockOf(l.plantId).value_or(0);
        if (wanted[l.plantId] > have)
            throw DbError(QStringLiteral("Requested stock is not available: %1 (plant %2) has %3 "
                                         "left, the bill asks for %4.")
                              .arg(l.name)
                              .arg(l.plantId)
                              .arg(have)
                              .arg(wanted[l.plantId]),
                          DbError::Kind::Invalid);
        wanted.remove(l.plantId);
    }

    std::int64_t number = bill.number;
    if (number < 1 ||
        m_db.scalar(QStringLiteral("SELECT 1 FROM bill WHERE bid = ?"), {qlonglong(number)})
            .isValid())
        number = nextNumber();

    std::int64_t quantity = 0;
    Money amount;
    for (const Line& l : bill.lines) {
        std::int64_t left = l.quantity;
        QSqlQuery lots = m_db.run(QStringLiteral("SELECT sid, squantity FROM stock WHERE pid = ? "
                                                 "AND squantity > 0 ORDER BY sid"),
                                  {l.plantId});
        QList<std::pair<int, std::int64_t>> takes;
        while (left > 0 && lots.next()) {
            const std::int64_t take = std::min<std::int64_t>(left, lots.value(1).toLongLong());
            takes.append({lots.value(0).toInt(), take});
            left -= take;
        }
        lots.finish();
        for (const auto& [sid, take] : takes)
            m_db.run(QStringLiteral("UPDATE stock SET squantity = squantity - ? WHERE sid = ?"),
                     {qlonglong(take), sid});
        m_db.run(QStringLiteral("INSERT INTO custplant (cid, pid) VALUES (?, ?)"),
                 {int(bill.customerId), l.plantId});
        quantity += l.quantity;
        amount += l.amount;
    }

    m_db.run(QStringLiteral("INSERT INTO bill (bid, cid, amount, purdate, purquantity) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {qlonglong(number), int(bill.customerId), qlonglong(amount.cents()), bill.purdate,
              qlonglong(quantity)});
    int lineNo = 0;
    for (const Line& l : bill.lines)
        m_db.run(QStringLiteral("INSERT INTO billitem (bid, line, pid, pname, unitcost, qty, "
                                "amount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {qlonglong(number), ++lineNo, l.plantId, l.name, qlonglong(l.unitCost.cents()),
                  qlonglong(l.quantity), qlonglong(l.amount.cents())});
    tx.commit();
    return number;
}

std::optional<BillStore::Stored> BillStore::find(std::int64_t number) {
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT bid, cid, amount, purdate, purquantity FROM bill WHERE bid = ?"),
        {qlonglong(number)});
    if (!q.next())
        return std::nullopt;
    Stored s;
    s.number = q.value(0).toLongLong();
    s.customerId = std::int16_t(q.value(1).toInt());
    s.amount = Money::fromCents(q.value(2).toLongLong());
    s.purdate = q.value(3).toString();
    s.quantity = q.value(4).toLongLong();
    q.finish();

    QSqlQuery items = m_db.run(QStringLiteral("SELECT pid, pname, unitcost, qty, amount FROM "
                                              "billitem WHERE bid = ? ORDER BY line"),
                               {qlonglong(number)});
    while (items.next()) {
        Line l;
        l.plantId = items.value(0).toInt();
        l.name = items.value(1).toString();
        l.unitCost = Money::fromCents(items.value(2).toLongLong());
        l.quantity = items.value(3).toLongLong();
        l.amount = Money::fromCents(items.value(4).toLongLong());
        s.lines.append(l);
    }
    return s;
}

std::optional<int> BillStore::lastPlantBoughtBy(std::int16_t customerId) {
    const QVariant pid = m_db.scalar(
        QStringLiteral("SELECT pid FROM custplant WHERE cid = ? ORDER BY cpid DESC LIMIT 1"),
        {int(customerId)});
    if (!pid.isValid())
        return std::nullopt;
    return pid.toInt();
}
