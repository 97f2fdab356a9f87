#include "data/BillStore.h"

#include "core/Checked.h"
#include "core/Clock.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Engine.h"
#include "data/StockJournal.h"

#include <QDate>
#include <QMap>
#include <algorithm>

namespace {

// Summed over lots with something left, so a lot driven below zero by hand
// cannot cancel out stock that really is on the shelf.
const QString StockOfPlant = QStringLiteral(
    "SELECT count(*), coalesce(sum(CASE WHEN squantity > 0 THEN squantity ELSE 0 END), 0) "
    "FROM stock WHERE pid = ?");

DbError refused(const QString& why) {
    return DbError(QStringLiteral("The bill cannot be stored: %1").arg(why),
                   DbError::Kind::Invalid);
}

struct Totals {
    std::int64_t quantity = 0;
    Money amount;
};

// The lines as the invoice makes them out; the amounts follow from them, so
// only the values themselves can be wrong. Every product and sum is checked,
// so no amount can wrap around into a wrong or negative one.
Totals checkLines(const QList<BillLine>& lines) {
    if (lines.isEmpty())
        throw DbError(QStringLiteral("The bill has no lines."), DbError::Kind::Invalid);
    if (lines.size() > BillStore::MaxLines)
        throw refused(QStringLiteral("a bill holds at most %1 lines.").arg(BillStore::MaxLines));
    const QString most = Money::fromCents(Money::MaxCents).toText();
    std::optional<Totals> totals = Totals();
    for (int i = 0; i < lines.size(); ++i) {
        const BillLine& l = lines[i];
        if (l.quantity < 1)
            throw refused(QStringLiteral("line %1 has a quantity below 1.").arg(i + 1));
        if (l.unitCost.isNegative())
            throw refused(QStringLiteral("line %1 has a negative price.").arg(i + 1));
        const auto amount = l.amount();
        if (!amount)
            throw refused(QStringLiteral("the amount of line %1 (%2 x %3) is more than %4, the "
                                         "most an amount can be.")
                              .arg(i + 1)
                              .arg(l.unitCost.toText())
                              .arg(l.quantity)
                              .arg(most));
        const auto quantity = Checked::add(totals->quantity, l.quantity);
        if (!quantity)
            throw refused(QStringLiteral("its quantities add up to more than can be counted."));
        const auto sum = totals->amount.plus(*amount);
        if (!sum)
            throw refused(
                QStringLiteral("its total is more than %1, the most a bill can hold.").arg(most));
        totals = Totals{*quantity, *sum};
    }
    return *totals;
}

} // namespace

std::int64_t BillStore::nextNumber() {
    const QVariant max = m_db.scalar(QStringLiteral("SELECT max(bid) FROM bill"));
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

std::optional<std::int64_t> BillStore::stockOf(int plantId) {
    Database::Statement q = m_db.query(StockOfPlant, {plantId});
    if (!q.next() || q.value(0).toLongLong() == 0)
        return std::nullopt;
    return q.value(1).toLongLong();
}

std::int64_t BillStore::commit(const NewBill& bill) {
    const Totals totals = checkLines(bill.lines);
    // A commit that lost a race with another till was rolled back whole; done
    // again it sees that till's sale and either goes through or is refused.
    for (int attempt = 1;; ++attempt) {
        try {
            return commitOnce(bill, totals.quantity, totals.amount);
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Conflict)
                throw;
            if (attempt == CommitAttempts)
                throw DbError(QStringLiteral("The bill could not be stored because other tills "
                                             "kept changing the same stock; nothing was stored. "
                                             "Try again.\n\n") +
                                  e.message(),
                              DbError::Kind::Conflict);
        }
    }
}

std::optional<std::int64_t> BillStore::numberOf(const QString& token) {
    const QString find = QStringLiteral("SELECT bid FROM billtoken WHERE token = ?");
    if (!m_db.onServer()) {
        // The connection that failed is closed: nothing of it is under way.
        const QVariant bid = m_db.scalar(find, {token});
        return bid.isValid() ? std::optional<std::int64_t>(bid.toLongLong()) : std::nullopt;
    }
    // Every commit holds the counter row to its end: once it is ours, a
    // commit that was under way has either stored its bill or never will.
    Transaction tx(m_db);
    m_db.scalar(Engine::lockedSelect(
        m_db, QStringLiteral("SELECT lastbid FROM billcounter WHERE one = 1")));
    const QVariant bid = m_db.scalar(find, {token});
    return bid.isValid() ? std::optional<std::int64_t>(bid.toLongLong()) : std::nullopt;
}

std::int64_t BillStore::commitOnce(const NewBill& bill, std::int64_t quantity, Money amount) {
    Transaction tx(m_db);

    // Stored already by a commit whose outcome the till did not learn.
    if (!bill.token.isEmpty()) {
        const QVariant stored =
            m_db.scalar(QStringLiteral("SELECT bid FROM billtoken WHERE token = ?"), {bill.token});
        if (stored.isValid())
            return stored.toLongLong();
    }

    // Every lot of every plant on the bill is locked before its stock is
    // checked, plant by plant and lot by lot in key order, so two tills never
    // both take the last plants and never wait for each other in a circle.
    QMap<int, std::int64_t> wanted;
    for (const BillLine& l : bill.lines)
        wanted[l.plantId] += l.quantity;
    // One statement: the server locks the rows in the order it returns them.
    QMap<int, QList<std::pair<int, std::int64_t>>> lotsOf; // pid -> (sid, squantity) by sid
    {
        QVariantList plants;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            plants << it.key();
        QStringList marks(plants.size(), QStringLiteral("?"));
        Database::Statement q = m_db.query(
            Engine::lockedSelect(m_db, QStringLiteral("SELECT pid, sid, squantity FROM stock "
                                                      "WHERE pid IN (%1) ORDER BY pid, sid")
                                           .arg(marks.join(QStringLiteral(", ")))),
            plants);
        while (q.next())
            lotsOf[q.value(0).toInt()].append({q.value(1).toInt(), q.value(2).toLongLong()});
    }

    // Another window or till may have sold or removed stock since the lines were accepted.
    for (const BillLine& l : bill.lines) {
        if (!wanted.contains(l.plantId))
            continue;
        std::int64_t have = 0;
        for (const auto& lot : lotsOf[l.plantId])
            have += std::max<std::int64_t>(lot.second, 0);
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

    // What each lot gave, journalled once the bill has its number: a void
    // puts the plants back where they came from.
    QList<StockJournal::Change> taken;
    QList<QVariantList> links;
    for (const BillLine& l : bill.lines) {
        std::int64_t left = l.quantity;
        for (auto& [sid, onHand] : lotsOf[l.plantId]) {
            if (left == 0)
                break;
            if (onHand <= 0)
                continue;
            const std::int64_t take = std::min(left, onHand);
            // The lot is locked, so the condition holds; it guards the stock
            // should that ever change.
            Database::Statement q =
                m_db.query(QStringLiteral("UPDATE stock SET squantity = squantity - ? "
                                          "WHERE sid = ? AND squantity >= ?"),
                           {qlonglong(take), sid, qlonglong(take)});
            if (q.numRowsAffected() != 1)
                throw DbError(QStringLiteral("The stock of %1 (plant %2) changed while the bill "
                                             "was being stored.")
                                  .arg(l.name)
                                  .arg(l.plantId),
                              DbError::Kind::Conflict);
            onHand -= take;
            left -= take;
            taken.append({sid, l.plantId, -take});
        }
        links.append({int(bill.customerId), l.plantId});
    }
    m_db.insertRows(QStringLiteral("custplant"), QStringLiteral("cid, pid"), links);

    // The counter row is taken last and held until the commit, so bills of
    // tills committing at once get their numbers one after another; the
    // highest number stored is read only once the row is ours.
    const QVariant last = m_db.scalar(Engine::lockedSelect(
        m_db, QStringLiteral("SELECT lastbid FROM billcounter WHERE one = 1")));
    std::int64_t number = bill.number;
    if (number < 1 ||
        m_db.scalar(QStringLiteral("SELECT 1 FROM bill WHERE bid = ?"), {qlonglong(number)})
            .isValid())
        number = std::max<std::int64_t>(nextNumber(), last.toLongLong() + 1);
    if (last.isValid())
        m_db.query(
            QStringLiteral("UPDATE billcounter SET lastbid = ? WHERE one = 1 AND lastbid < ?"),
            {qlonglong(number), qlonglong(number)});
    else
        m_db.query(QStringLiteral("INSERT INTO billcounter (one, lastbid) VALUES (1, ?)"),
                   {qlonglong(number)});

    m_db.query(QStringLiteral("INSERT INTO bill (bid, cid, amount, purdate, purquantity) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {qlonglong(number), int(bill.customerId), qlonglong(amount.cents()), bill.purdate,
                qlonglong(quantity)});
    // The reports find a day's bills by this row; a date in another form
    // stays on the bill only.
    const QDate day = QDate::fromString(bill.purdate, QStringLiteral("dd-MM-yyyy"));
    if (day.isValid())
        m_db.query(QStringLiteral("INSERT INTO billday (bid, day) VALUES (?, ?)"),
                   {qlonglong(number), day.toString(Qt::ISODate)});
    QList<QVariantList> items;
    for (const BillLine& l : bill.lines)
        items.append({qlonglong(number), int(items.size() + 1), l.plantId, l.name,
                      qlonglong(l.unitCost.cents()), qlonglong(l.quantity),
                      qlonglong(l.amount()->cents())});
    m_db.insertRows(QStringLiteral("billitem"),
                    QStringLiteral("bid, line, pid, pname, unitcost, qty, amount"), items);
    StockJournal::write(m_db, taken, StockJournal::Kind::Sale, number);
    if (!bill.token.isEmpty())
        m_db.query(QStringLiteral("INSERT INTO billtoken (token, bid) VALUES (?, ?)"),
                   {bill.token, qlonglong(number)});
    tx.commit();
    return number;
}

std::optional<StoredBill> BillStore::find(std::int64_t number) {
    Database::Statement q = m_db.query(
        QStringLiteral("SELECT bid, cid, amount, purdate, purquantity FROM bill WHERE bid = ?"),
        {qlonglong(number)});
    if (!q.next())
        return std::nullopt;
    StoredBill s;
    s.number = q.value(0).toLongLong();
    s.customerId = std::int16_t(q.value(1).toInt());
    s.amount = Money::fromCents(q.value(2).toLongLong());
    s.purdate = q.value(3).toString();
    s.quantity = q.value(4).toLongLong();
    q.finish();

    Database::Statement voided =
        m_db.query(QStringLiteral("SELECT voidedat, reason, account FROM billvoid WHERE bid = ?"),
                   {qlonglong(number)});
    if (voided.next())
        s.voided = BillVoid{voided.value(0).toString(), voided.value(1).toString(),
                            voided.value(2).toString()};
    voided.finish();

    // A line's amount is its price times its quantity, as it was stored.
    Database::Statement items = m_db.query(QStringLiteral("SELECT pid, pname, unitcost, qty FROM "
                                                          "billitem WHERE bid = ? ORDER BY line"),
                                           {qlonglong(number)});
    while (items.next())
        s.lines.append(BillLine{items.value(0).toInt(), items.value(1).toString(),
                                Money::fromCents(items.value(2).toLongLong()),
                                items.value(3).toLongLong()});
    return s;
}

std::optional<std::int16_t> BillStore::lastPlantBoughtBy(std::int16_t customerId) {
    const QVariant pid = m_db.scalar(
        QStringLiteral("SELECT pid FROM custplant WHERE cid = ? ORDER BY cpid DESC LIMIT 1"),
        {int(customerId)});
    if (!pid.isValid())
        return std::nullopt;
    return std::int16_t(pid.toInt());
}

StoredBill BillStore::voidBill(std::int64_t number, const QString& reason) {
    if (reason.trimmed().isEmpty())
        throw DbError(QStringLiteral("Bill %1 was not voided: give the reason.").arg(number),
                      DbError::Kind::Invalid);
    for (int attempt = 1;; ++attempt) {
        try {
            voidOnce(number, reason.trimmed());
            break;
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Conflict)
                throw;
            if (attempt == CommitAttempts)
                throw DbError(QStringLiteral("Bill %1 could not be voided because other tills "
                                             "kept changing the same stock; nothing was changed. "
                                             "Try again.\n\n")
                                      .arg(number) +
                                  e.message(),
                              DbError::Kind::Conflict);
        }
    }
    return *find(number);
}

void BillStore::voidOnce(std::int64_t number, const QString& reason) {
    const auto refused = [number](const QString& why) {
        return DbError(
            QStringLiteral("Bill %1 was not voided: %2 Nothing was changed.").arg(number).arg(why),
            DbError::Kind::Invalid);
    };
    Transaction tx(m_db);
    // The bill's row first: a second till voiding it at once waits here and
    // then finds it void.
    if (!m_db.scalar(
                 Engine::lockedSelect(m_db, QStringLiteral("SELECT bid FROM bill WHERE bid = ?")),
                 {qlonglong(number)})
             .isValid())
        throw refused(QStringLiteral("there is no such bill."));
    Database::Statement done =
        m_db.query(QStringLiteral("SELECT voidedat, account FROM billvoid WHERE bid = ?"),
                   {qlonglong(number)});
    if (done.next())
        throw refused(QStringLiteral("it was voided already, on %1 by %2.")
                          .arg(done.value(0).toString(), done.value(1).toString().isEmpty()
                                                             ? QStringLiteral("an unnamed account")
                                                             : done.value(1).toString()));
    done.finish();

    // What the sale took, lot by lot; given back less anything given back before.
    QMap<int, std::int64_t> taken; // sid -> plants
    QMap<int, int> plantOf;
    for (const StockJournal::Movement& m : StockJournal::ofBill(m_db, number)) {
        taken[m.lot] -= m.change;
        plantOf[m.lot] = m.plant;
    }
    for (auto it = taken.begin(); it != taken.end();)
        it = it.value() == 0 ? taken.erase(it) : std::next(it);
    if (taken.isEmpty())
        throw refused(QStringLiteral("it was stored before the till recorded which lots a sale "
                                     "takes from, so its plants cannot be put back."));

    // The lots are locked as a purchase locks them: plant by plant, lot by lot.
    QMap<int, QMap<int, std::int64_t>> lotsOf; // pid -> sid -> squantity
    QList<int> plants;
    for (int pid : plantOf)
        if (!plants.contains(pid))
            plants << pid;
    std::sort(plants.begin(), plants.end());
    for (int pid : plants) {
        Database::Statement q = m_db.query(
            Engine::lockedSelect(m_db, QStringLiteral("SELECT sid, squantity FROM stock WHERE "
                                                      "pid = ? ORDER BY sid")),
            {pid});
        while (q.next())
            lotsOf[pid][q.value(0).toInt()] = q.value(1).toLongLong();
    }
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        const int pid = plantOf[it.key()];
        if (!lotsOf[pid].contains(it.key()))
            throw refused(QStringLiteral("Stock ID %1, which it took %2 of plant %3 from, no "
                                         "longer holds that plant.")
                              .arg(it.key())
                              .arg(it.value())
                              .arg(pid));
        if (lotsOf[pid][it.key()] + it.value() > 32767)
            throw refused(QStringLiteral("Stock ID %1 cannot hold %2 more plants.")
                              .arg(it.key())
                              .arg(it.value()));
    }
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        m_db.query(QStringLiteral("UPDATE stock SET squantity = squantity + ? WHERE sid = ?"),
                   {qlonglong(it.value()), it.key()});
        StockJournal::write(m_db, it.key(), plantOf[it.key()], it.value(), StockJournal::Kind::Void,
                            number, reason);
    }
    m_db.query(
        QStringLiteral("INSERT INTO billvoid (bid, voidedat, reason, account) VALUES (?, ?, ?, "
                       "?)"),
        {qlonglong(number), Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
         reason, m_db.account().isNull() ? QString(QLatin1String("")) : m_db.account()});
    tx.commit();
}
