/*
 * Stores sales bills and the voids and returns made against them, keeping the stock lots, the
 * stock journal and two number counters in step with each bill. A new bill is checked by
 * checkLines outside any transaction. commitOnce then works in one transaction: it locks the lots
 * of the bill's plants, takes the stock lot by lot, and numbers the bill under the locked bill
 * counter. It writes the bill, its day, its lines, its journal entries and its token last.
 * voidOnce and returnOnce first lock the bill's row, then use the sale's journal entries to put
 * plants back into the lots they came from. commit, markVoid and returnLines wrap these in
 * retriedOnLostRaces, so a transaction that lost a race with another till is run again from the
 * start, up to CommitAttempts times.
 */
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

// Gives the refusal messages a name to show when the recorded void or return has an empty account.
QString byWhom(const QString& account) {
    return account.isEmpty() ? QStringLiteral("an unnamed account") : account;
}

// Runs `once` again while it loses a race with another till (it was rolled
// back whole, and done again it sees that till's work); after `attempts`
// losses says `gaveUp` with the last server message.
template <class Work>
auto retriedOnLostRaces(int attempts, const QString& gaveUp, Work&& once) -> decltype(once()) {
    // The loop has no exit test: each pass either returns what once() gave or throws. With
    // attempts of 3, a Conflict on passes 1 and 2 goes round again, and a third Conflict throws
    // gaveUp, a blank line and the server's message, still of kind Conflict.
    for (int attempt = 1;; ++attempt) {
        try {
            return once();
        } catch (const DbError& e) {
            // Any other kind of DbError (Invalid refusals, for one) is thrown on the first pass,
            // since running the work again would refuse in the same way.
            if (e.kind() != DbError::Kind::Conflict)
                throw;
            if (attempt == attempts)
                throw DbError(gaveUp + QStringLiteral("\n\n") + e.message(),
                              DbError::Kind::Conflict);
        }
    }
}

// Summed over lots with something left, so a lot driven below zero by hand
// cannot cancel out stock that really is on the shelf.
const QString StockOfPlant = QStringLiteral(
    "SELECT count(*), coalesce(sum(CASE WHEN squantity > 0 THEN squantity ELSE 0 END), 0) "
    "FROM stock WHERE pid = ?");

// Builds the error rather than throwing it, so call sites read "throw refused(...)". Its kind is
// Invalid, which retriedOnLostRaces never runs again.
DbError refused(const QString& why) {
    return DbError(QStringLiteral("The bill cannot be stored: %1").arg(why),
                   DbError::Kind::Invalid);
}

// The sums of a whole bill: its number of plants, stored as purquantity, and its amount, stored on
// the bill row.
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
    // The text of the largest amount Money allows, shown in both overflow messages.
    const QString most = Money::fromCents(Money::MaxCents).toText();
    // Holds the sums of the lines checked so far. A line replaces it only after both of its sums
    // have succeeded.
    std::optional<Totals> totals = Totals();
    for (int i = 0; i < lines.size(); ++i) {
        const BillLine& l = lines[i];
        // Each line is checked for quantity, then price, then its own amount, then the two running
        // sums, so the message names the first fault of the earliest faulty line. Example: 3 at
        // 2.50 and 2 at 1.00 give a quantity of 5 and an amount of 9.50.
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
        // An empty result here means that the int64 sum of the quantities would overflow.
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

// The returns that `where` (over billreturn r) picks, oldest first, with their
// lines named and priced as the bill sold them.
QList<BillReturn> readReturns(Database& db, const QString& where, std::int64_t value) {
    // Two queries: one for the return rows and one for all of their lines. The same `where`
    // clause, bound to the same value, picks the same returns in both.
    QList<BillReturn> out;
    Database::Statement q = db.query(
        QStringLiteral("SELECT r.rid, r.bid, r.returnedat, r.account, r.restocked FROM billreturn "
                       "r WHERE %1 ORDER BY r.rid")
            .arg(where),
        {qlonglong(value)});
    // Maps each return number to its index in `out`, so that the lines of the second query, many
    // per return, are added to the right return without a search.
    QMap<std::int64_t, qsizetype> at;
    while (q.next()) {
        at[q.value(0).toLongLong()] = out.size();
        out << BillReturn{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                          q.value(3).toString(),   q.value(4).toInt() != 0, {}};
    }
    // The first statement is ended before the second one is run on the same connection.
    q.finish();
    // With no returns there are no lines to look for, so the second query is skipped.
    if (out.isEmpty())
        return out;
    // The LEFT JOIN keeps a returned line even when its bill line is missing; its name then reads
    // as empty and its price as 0 cents, from the null columns.
    Database::Statement items = db.query(
        QStringLiteral("SELECT i.rid, i.line, i.pid, b.pname, b.unitcost, i.qty, i.amount FROM "
                       "billreturn r JOIN billreturnitem i ON i.rid = r.rid LEFT JOIN billitem b "
                       "ON b.bid = r.bid AND b.line = i.line WHERE %1 ORDER BY i.rid, i.line")
            .arg(where),
        {qlonglong(value)});
    // The rows arrive ordered by return and then by line, so each return's lines are in line
    // order.
    while (items.next())
        out[at.value(items.value(0).toLongLong())].lines << ReturnedLine{
            items.value(1).toInt(),      items.value(2).toInt(),
            items.value(3).toString(),   Money::fromCents(items.value(4).toLongLong()),
            items.value(5).toLongLong(), Money::fromCents(items.value(6).toLongLong())};
    return out;
}

} // namespace

// A return with no lines totals zero.
Money BillReturn::total() const {
    std::int64_t cents = 0;
    // Each amount is within a line of its bill, so the sum is within the bill's total.
    for (const ReturnedLine& l : lines)
        cents += l.amount.cents();
    return Money::fromCents(cents);
}

std::int64_t BillReturn::quantity() const {
    std::int64_t n = 0;
    for (const ReturnedLine& l : lines)
        n += l.quantity;
    return n;
}

// Adds up the quantity that every return read into `returns` took back from this line. A line that
// was never returned gives 0.
std::int64_t StoredBill::returnedOf(int line) const {
    std::int64_t n = 0;
    for (const BillReturn& r : returns)
        for (const ReturnedLine& l : r.lines)
            if (l.line == line)
                n += l.quantity;
    return n;
}

// `line` is 1-based, as billitem.line is. A line out of range, or any line of a void bill, has
// nothing left to return. Example: a line of 5 with returns of 2 and 1 gives 2. The max with 0
// keeps the result from going negative.
std::int64_t StoredBill::returnableOf(int line) const {
    if (line < 1 || line > lines.size() || voided)
        return 0;
    return std::max<std::int64_t>(lines[line - 1].quantity - returnedOf(line), 0);
}

// One above the highest stored bill, or 1 when the table is empty, because max over no rows is
// NULL. The read takes no lock, so commitOnce weighs it against the locked counter.
std::int64_t BillStore::nextNumber() {
    const QVariant max = m_db.scalar(QStringLiteral("SELECT max(bid) FROM bill"));
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

// Empty when the plant has no lot at all, which is not the same as lots with nothing left (0).
// Example: lots of 4, -2 and 0 count 3 lots and give 4.
std::optional<std::int64_t> BillStore::stockOf(int plantId) {
    const auto row = m_db.firstRow(StockOfPlant, {plantId});
    if (!row || row->value(0).toLongLong() == 0)
        return std::nullopt;
    return row->value(1).toLongLong();
}

// The lines are checked only once, because the check does not read the database; only commitOnce
// is run again. The number returned can differ from bill.number.
std::int64_t BillStore::commit(const NewBill& bill) {
    const Totals totals = checkLines(bill.lines);
    return retriedOnLostRaces(
        CommitAttempts,
        QStringLiteral("The bill could not be stored because other tills kept changing the same "
                       "stock; nothing was stored. Try again."),
        [&] { return commitOnce(bill, totals.quantity, totals.amount); });
}

// Lets a till that lost the answer to a commit learn whether the bill with its token was stored,
// and under which number.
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
    // The value read is thrown away. The statement is run only for the lock on the counter row,
    // which lasts until tx ends when this method returns.
    m_db.scalar(Engine::lockedSelect(
        m_db, QStringLiteral("SELECT lastbid FROM billcounter WHERE one = 1")));
    const QVariant bid = m_db.scalar(find, {token});
    return bid.isValid() ? std::optional<std::int64_t>(bid.toLongLong()) : std::nullopt;
}

// Does the whole of one bill in one transaction. A throw before tx.commit stores nothing, and a
// Conflict sends commit round again.
std::int64_t BillStore::commitOnce(const NewBill& bill, std::int64_t quantity, Money amount) {
    Transaction tx(m_db);

    // Stored already by a commit whose outcome the till did not learn.
    if (!bill.token.isEmpty()) {
        // With a token, a commit that is repeated returns the first bill's number instead of
        // storing the bill twice.
        const QVariant stored =
            m_db.scalar(QStringLiteral("SELECT bid FROM billtoken WHERE token = ?"), {bill.token});
        if (stored.isValid())
            return stored.toLongLong();
    }

    // Every lot of every plant on the bill is locked before its stock is
    // checked, plant by plant and lot by lot in key order, so two tills never
    // both take the last plants and never wait for each other in a circle.
    QMap<int, std::int64_t> wanted;
    // Quantities are summed per plant, so two lines of one plant, say 3 and 2, are checked against
    // its stock as 5.
    for (const BillLine& l : bill.lines)
        wanted[l.plantId] += l.quantity;
    // One statement: the server locks the rows in the order it returns them.
    QMap<int, QList<std::pair<int, std::int64_t>>> lotsOf; // pid -> (sid, squantity) by sid
    {
        // The plants come from the keys of `wanted`, which are sorted and distinct, so the lots
        // are locked in pid order.
        QVariantList plants;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            plants << it.key();
        QStringList marks(plants.size(), QStringLiteral("?"));
        Database::Statement q = m_db.query(
            Engine::lockedSelect(m_db, QStringLiteral("SELECT pid, sid, squantity FROM stock "
                                                      "WHERE pid IN (%1) ORDER BY pid, sid")
                                           .arg(marks.join(QStringLiteral(", ")))),
            plants);
        // Keeps each plant's lots in sid order, as the query returns them.
        while (q.next())
            lotsOf[q.value(0).toInt()].append({q.value(1).toInt(), q.value(2).toLongLong()});
    }

    // Another window or till may have sold or removed stock since the lines were accepted.
    for (const BillLine& l : bill.lines) {
        // A plant is checked once, at its first line, and then removed from `wanted`, so its later
        // lines skip the check. Example: plant 7 on two lines asking 5 in all, with lots of 4 and
        // -2, has 4 and is refused.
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
    // Each line takes from its plant's lots in sid order, skipping empty or negative lots. onHand
    // is lowered as it goes, so a later line of the same plant sees what is left. Example: lots 10
    // (3) and 12 (5), lines of 4 then 2: the first takes 3 from lot 10 and 1 from lot 12, the
    // second takes 2 from lot 12.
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
            // Any row count other than one is reported as Conflict, so commit runs the whole bill
            // again.
            if (q.numRowsAffected() != 1)
                throw DbError(QStringLiteral("The stock of %1 (plant %2) changed while the bill "
                                             "was being stored.")
                                  .arg(l.name)
                                  .arg(l.plantId),
                              DbError::Kind::Conflict);
            onHand -= take;
            left -= take;
            // A sale is journalled as a negative change; voidOnce and returnOnce negate it to find
            // what each lot gave.
            taken.append({sid, l.plantId, -take});
        }
        // One custplant link is written per line, even when a plant repeats; lastPlantBoughtBy
        // reads the link with the highest cpid.
        links.append({int(bill.customerId), l.plantId});
    }
    m_db.insertRows(QStringLiteral("custplant"), QStringLiteral("cid, pid"), links);

    // The counter row is taken last and held until the commit, so bills of
    // tills committing at once get their numbers one after another; the
    // highest number stored is read only once the row is ours.
    const QVariant last = m_db.scalar(Engine::lockedSelect(
        m_db, QStringLiteral("SELECT lastbid FROM billcounter WHERE one = 1")));
    // The till's proposed number is kept only when it is 1 or more and no bill has it yet.
    // Otherwise the number is one above both the highest stored bill and the counter. Example:
    // counter 41, highest bill 40, proposal 40 already used: max(41, 42) gives 42.
    std::int64_t number = bill.number;
    if (number < 1 ||
        m_db.scalar(QStringLiteral("SELECT 1 FROM bill WHERE bid = ?"), {qlonglong(number)})
            .isValid())
        number = std::max<std::int64_t>(nextNumber(), last.toLongLong() + 1);
    // The UPDATE only ever raises the counter. Example: with the counter at 42, a free proposed
    // number of 30 is stored as the bill's number and leaves the counter at 42. With no counter
    // row yet, one is inserted.
    if (last.isValid())
        m_db.query(
            QStringLiteral("UPDATE billcounter SET lastbid = ? WHERE one = 1 AND lastbid < ?"),
            {qlonglong(number), qlonglong(number)});
    else
        m_db.query(QStringLiteral("INSERT INTO billcounter (one, lastbid) VALUES (1, ?)"),
                   {qlonglong(number)});

    // The amount and the quantity are the totals that checkLines worked out.
    m_db.query(QStringLiteral("INSERT INTO bill (bid, cid, amount, purdate, purquantity) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {qlonglong(number), int(bill.customerId), qlonglong(amount.cents()), bill.purdate,
                qlonglong(quantity)});
    // The reports find a day's bills by this row; a date in another form
    // stays on the bill only.
    const QDate day = QDate::fromString(bill.purdate, QStringLiteral("dd-MM-yyyy"));
    // Only a date in dd-MM-yyyy form gets a billday row, written in ISO form (yyyy-MM-dd).
    if (day.isValid())
        m_db.query(QStringLiteral("INSERT INTO billday (bid, day) VALUES (?, ?)"),
                   {qlonglong(number), day.toString(Qt::ISODate)});
    QList<QVariantList> items;
    // items.size() + 1 numbers the lines from 1 in bill order, the numbering that returnOnce and
    // returnableOf use. checkLines made sure that every l.amount() has a value.
    for (const BillLine& l : bill.lines)
        items.append({qlonglong(number), int(items.size() + 1), l.plantId, l.name,
                      qlonglong(l.unitCost.cents()), qlonglong(l.quantity),
                      qlonglong(l.amount()->cents())});
    m_db.insertRows(QStringLiteral("billitem"),
                    QStringLiteral("bid, line, pid, pname, unitcost, qty, amount"), items);
    // The journal entries carry the bill's number; that is how voidOnce and returnOnce later find
    // the lots the sale took from.
    StockJournal::write(m_db, taken, StockJournal::Kind::Sale, number);
    // The token row is written in the same transaction as the bill, so a token is found only for a
    // bill that was committed whole.
    if (!bill.token.isEmpty())
        m_db.query(QStringLiteral("INSERT INTO billtoken (token, bid) VALUES (?, ?)"),
                   {bill.token, qlonglong(number)});
    tx.commit();
    return number;
}

// Reads the bill row, its void, its lines and its returns in separate queries. Empty when no bill
// has that number.
std::optional<StoredBill> BillStore::find(std::int64_t number) {
    Database::Statement q = m_db.query(
        QStringLiteral("SELECT bid, cid, amount, purdate, purquantity FROM bill WHERE bid = ?"),
        {qlonglong(number)});
    if (!q.next())
        return std::nullopt;
    StoredBill s;
    s.number = q.value(0).toLongLong();
    // The customer id is narrowed to 16 bits, the type StoredBill keeps it in.
    s.customerId = std::int16_t(q.value(1).toInt());
    s.amount = Money::fromCents(q.value(2).toLongLong());
    s.purdate = q.value(3).toString();
    s.quantity = q.value(4).toLongLong();
    q.finish();

    s.voided = voidOf(number);

    // A line's amount is its price times its quantity, as it was stored.
    Database::Statement items = m_db.query(QStringLiteral("SELECT pid, pname, unitcost, qty FROM "
                                                          "billitem WHERE bid = ? ORDER BY line"),
                                           {qlonglong(number)});
    while (items.next())
        s.lines.append(BillLine{items.value(0).toInt(), items.value(1).toString(),
                                Money::fromCents(items.value(2).toLongLong()),
                                items.value(3).toLongLong()});
    items.finish();
    s.returns = returnsOf(number);
    return s;
}

// Empty when no return has that number.
std::optional<BillReturn> BillStore::findReturn(std::int64_t returnNumber) {
    const QList<BillReturn> found = readReturns(m_db, QStringLiteral("r.rid = ?"), returnNumber);
    if (found.isEmpty())
        return std::nullopt;
    return found.front();
}

// All returns of one bill, oldest first, each with its lines.
QList<BillReturn> BillStore::returnsOf(std::int64_t number) {
    return readReturns(m_db, QStringLiteral("r.bid = ?"), number);
}

// The plant of the customer's custplant link with the highest cpid, or empty when the customer has
// none.
std::optional<std::int16_t> BillStore::lastPlantBoughtBy(std::int16_t customerId) {
    const QVariant pid = m_db.scalar(
        QStringLiteral("SELECT pid FROM custplant WHERE cid = ? ORDER BY cpid DESC LIMIT 1"),
        {int(customerId)});
    if (!pid.isValid())
        return std::nullopt;
    return std::int16_t(pid.toInt());
}

// True when the bill exists. Inside a transaction, the row lock taken here makes a second void or
// return of the same bill wait until this transaction ends.
bool BillStore::lockBill(std::int64_t number) {
    return m_db
        .scalar(Engine::lockedSelect(m_db, QStringLiteral("SELECT bid FROM bill WHERE bid = ?")),
                {qlonglong(number)})
        .isValid();
}

// Empty when the bill was never voided; there is no check that the bill itself exists.
std::optional<BillVoid> BillStore::voidOf(std::int64_t number) {
    Database::Statement q =
        m_db.query(QStringLiteral("SELECT voidedat, reason, account FROM billvoid WHERE bid = ?"),
                   {qlonglong(number)});
    if (!q.next())
        return std::nullopt;
    return BillVoid{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Takes the plants by value so it can sort them and drop duplicates, which gives the same pid
// order that commitOnce locks in. The result maps pid to sid to quantity. An empty list returns at
// once, since "IN ()" would be an invalid statement.
BillStore::LotsOf BillStore::lockLots(QList<int> plants) {
    LotsOf lots;
    if (plants.isEmpty())
        return lots;
    std::sort(plants.begin(), plants.end());
    plants.erase(std::unique(plants.begin(), plants.end()), plants.end());
    QVariantList values;
    for (int pid : plants)
        values << pid;
    // One statement, as a purchase locks them: the server locks the rows in
    // the order it returns them, plant by plant, lot by lot.
    const QStringList marks(values.size(), QStringLiteral("?"));
    Database::Statement q = m_db.query(
        Engine::lockedSelect(m_db, QStringLiteral("SELECT pid, sid, squantity FROM stock WHERE pid "
                                                  "IN (%1) ORDER BY pid, sid")
                                       .arg(marks.join(QStringLiteral(", ")))),
        values);
    while (q.next())
        lots[q.value(0).toInt()][q.value(1).toInt()] = q.value(2).toLongLong();
    return lots;
}

// find has a value here: voidOnce refuses a bill that does not exist, so markVoid would have
// thrown first.
StoredBill BillStore::voidBill(std::int64_t number, const QString& reason) {
    markVoid(number, reason);
    return *find(number);
}

// A blank reason is refused before any transaction starts. The reason is stored trimmed.
BillVoid BillStore::markVoid(std::int64_t number, const QString& reason) {
    if (reason.trimmed().isEmpty())
        throw DbError(QStringLiteral("Bill %1 was not voided: give the reason.").arg(number),
                      DbError::Kind::Invalid);
    return retriedOnLostRaces(
        CommitAttempts,
        QStringLiteral("Bill %1 could not be voided because other tills kept changing the same "
                       "stock; nothing was changed. Try again.")
            .arg(number),
        [&] { return voidOnce(number, reason.trimmed()); });
}

// Locks the bill, refuses it when it is void or has a return, works out from the journal what each
// lot gave, locks those lots, checks every lot and only then gives the stock back.
BillVoid BillStore::voidOnce(std::int64_t number, const QString& reason) {
    const auto refused = [number](const QString& why) {
        return DbError(
            QStringLiteral("Bill %1 was not voided: %2 Nothing was changed.").arg(number).arg(why),
            DbError::Kind::Invalid);
    };
    Transaction tx(m_db);
    // The bill's row first: a second till voiding it at once waits here and
    // then finds it void.
    if (!lockBill(number))
        throw refused(QStringLiteral("there is no such bill."));
    if (const auto done = voidOf(number))
        throw refused(QStringLiteral("it was voided already, on %1 by %2.")
                          .arg(done->at, byWhom(done->account)));
    // Its returns were refunded already; voiding would give the money and plants back twice.
    const QVariant returned = m_db.scalar(
        QStringLiteral("SELECT min(rid) FROM billreturn WHERE bid = ?"), {qlonglong(number)});
    // min(rid) over no rows is NULL, so only a bill with a return is refused here.
    if (!returned.isNull() && returned.isValid())
        throw refused(QStringLiteral("part of it was returned (return %1); a bill with a return "
                                     "cannot be voided.")
                          .arg(returned.toLongLong()));

    // What the sale took, lot by lot; given back less anything given back before.
    QMap<int, std::int64_t> taken; // sid -> plants
    QMap<int, int> plantOf;
    // The bill's journal movements are netted per lot. Example: a sale that took 3 from lot 10 was
    // recorded as -3, which gives taken[10] = 3.
    for (const StockJournal::Movement& m : StockJournal::ofBill(m_db, number)) {
        taken[m.lot] -= m.change;
        plantOf[m.lot] = m.plant;
    }
    // Lots with nothing left to give back are dropped. When none remain, the sale was never
    // journalled.
    for (auto it = taken.begin(); it != taken.end();)
        it = it.value() == 0 ? taken.erase(it) : std::next(it);
    if (taken.isEmpty())
        throw refused(QStringLiteral("it was stored before the till recorded which lots a sale "
                                     "takes from, so its plants cannot be put back."));

    QList<int> plants;
    // plantOf yields the plants, one per lot; duplicates are skipped here, and lockLots would drop
    // them anyway.
    for (int pid : plantOf)
        if (!plants.contains(pid))
            plants << pid;
    const LotsOf lotsOf = lockLots(plants);
    // Every lot is checked before any is changed, so a refusal leaves the stock as it was. A lot
    // may not exceed 32767 plants: one holding 32760 cannot take back 10.
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        const int pid = plantOf[it.key()];
        if (!lotsOf.value(pid).contains(it.key()))
            throw refused(QStringLiteral("Stock ID %1, which it took %2 of plant %3 from, no "
                                         "longer holds that plant.")
                              .arg(it.key())
                              .arg(it.value())
                              .arg(pid));
        if (lotsOf.value(pid).value(it.key()) + it.value() > 32767)
            throw refused(QStringLiteral("Stock ID %1 cannot hold %2 more plants.")
                              .arg(it.key())
                              .arg(it.value()));
    }
    QList<StockJournal::Change> given;
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        m_db.query(QStringLiteral("UPDATE stock SET squantity = squantity + ? WHERE sid = ?"),
                   {qlonglong(it.value()), it.key()});
        given.append({it.key(), plantOf[it.key()], it.value()});
    }
    StockJournal::write(m_db, given, StockJournal::Kind::Void, number, reason);
    // voidedat comes from Clock in yyyy-MM-dd HH:mm:ss form. A missing account is stored as an
    // empty string, not as NULL.
    const BillVoid made{Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        reason,
                        m_db.account().isNull() ? QString(QLatin1String("")) : m_db.account()};
    m_db.query(
        QStringLiteral("INSERT INTO billvoid (bid, voidedat, reason, account) VALUES (?, ?, ?, "
                       "?)"),
        {qlonglong(number), made.at, made.reason, made.account});
    tx.commit();
    return made;
}

// Checks the choice of lines before any transaction: no lines, a line given twice, or a quantity
// below 1 is refused. returnedBefore, when given, receives the number of plants returned from the
// bill earlier.
BillReturn BillStore::returnLines(std::int64_t number, const QList<ReturnLine>& lines, bool restock,
                                  std::int64_t* returnedBefore) {
    const auto refused = [number](const QString& why) {
        return DbError(QStringLiteral("Nothing of bill %1 was returned: %2 Nothing was changed.")
                           .arg(number)
                           .arg(why),
                       DbError::Kind::Invalid);
    };
    if (lines.isEmpty())
        throw refused(QStringLiteral("no line was chosen."));
    QList<int> seen;
    for (const ReturnLine& l : lines) {
        if (seen.contains(l.line))
            throw refused(QStringLiteral("line %1 is given twice.").arg(l.line));
        seen << l.line;
        if (l.quantity < 1)
            throw refused(QStringLiteral("the quantity of line %1 is below 1.").arg(l.line));
    }
    return retriedOnLostRaces(
        CommitAttempts,
        QStringLiteral("Nothing of bill %1 was returned because other tills kept changing the "
                       "same stock; nothing was changed. Try again.")
            .arg(number),
        [&] { return returnOnce(number, lines, restock, returnedBefore); });
}

BillReturn BillStore::returnOnce(std::int64_t number, const QList<ReturnLine>& lines, bool restock,
                                 std::int64_t* returnedBefore) {
    // Locks the bill, refuses it when it is void, checks each chosen line against what it sold
    // less earlier returns, works out the lots when restocking, takes a return number, and writes
    // it all.
    const auto refused = [number](const QString& why) {
        return DbError(QStringLiteral("Nothing of bill %1 was returned: %2 Nothing was changed.")
                           .arg(number)
                           .arg(why),
                       DbError::Kind::Invalid);
    };
    Transaction tx(m_db);
    // The bill's row first, as a void takes it: a void and a return of one
    // bill, or two returns of it, take turns and each sees the other.
    if (!lockBill(number))
        throw refused(QStringLiteral("there is no such bill."));
    if (const auto voided = voidOf(number))
        throw refused(QStringLiteral("it was voided on %1 by %2, and a void bill cannot be "
                                     "returned.")
                          .arg(voided->at, byWhom(voided->account)));

    struct Sold {
        int plant = 0;
        QString name;
        Money unitCost;
        std::int64_t bought = 0;
        std::int64_t returned = 0;
    };
    // Keyed by line number. It is empty for a bill stored without its lines.
    QMap<int, Sold> sold; // line -> what it sold
    {
        Database::Statement q = m_db.query(
            QStringLiteral("SELECT line, pid, pname, unitcost, qty FROM billitem WHERE bid = ?"),
            {qlonglong(number)});
        while (q.next())
            sold[q.value(0).toInt()] =
                Sold{q.value(1).toInt(), q.value(2).toString(),
                     Money::fromCents(q.value(3).toLongLong()), q.value(4).toLongLong(), 0};
    }
    {
        // Earlier returns are summed per line. Rows for lines missing from `sold` are ignored.
        Database::Statement q = m_db.query(
            QStringLiteral("SELECT i.line, sum(i.qty) FROM billreturn r JOIN billreturnitem i ON "
                           "i.rid = r.rid WHERE r.bid = ? GROUP BY i.line"),
            {qlonglong(number)});
        while (q.next())
            if (sold.contains(q.value(0).toInt()))
                sold[q.value(0).toInt()].returned = q.value(1).toLongLong();
    }
    // This is set on every attempt, so a retry overwrites what a lost attempt wrote.
    if (returnedBefore) {
        *returnedBefore = 0;
        for (const Sold& s : sold)
            *returnedBefore += s.returned;
    }
    QList<QVariantList> items;
    QMap<int, ReturnedLine> returned; // line -> what comes back, in line order
    QMap<int, std::int64_t> backOf;   // pid -> plants coming back
    for (const ReturnLine& l : lines) {
        if (!sold.contains(l.line))
            throw refused(sold.isEmpty() ? QStringLiteral("it was stored before bills kept their "
                                                          "lines.")
                                         : QStringLiteral("it has no line %1.").arg(l.line));
        const Sold& s = sold[l.line];
        const std::int64_t left = s.bought - s.returned;
        if (l.quantity > left)
            throw refused(
                QStringLiteral("line %1 (%2) sold %3 and %4 came back already, so at most %5 can "
                               "be returned, not %6.")
                    .arg(l.line)
                    .arg(s.name)
                    .arg(s.bought)
                    .arg(s.returned)
                    .arg(left)
                    .arg(l.quantity));
        // Within what the line sold, so within the amount the bill stored for it.
        const Money amount = s.unitCost.times(l.quantity).value_or(Money());
        items.append({l.line, s.plant, qlonglong(l.quantity), qlonglong(amount.cents())});
        returned[l.line] = ReturnedLine{l.line, s.plant, s.name, s.unitCost, l.quantity, amount};
        // The plants coming back are summed per plant, so two lines of one plant are put back as
        // one quantity.
        backOf[s.plant] += l.quantity;
    }

    // Where the plants go back: to the lots the sale took them from, less
    // what earlier returns put back there, first lot first.
    QList<StockJournal::Change> putBack;
    // What each lot may take back is what the sale took from it, less what earlier returns put
    // there. Example: the sale took 4 from lot 10 and 1 from lot 12; an earlier return put 2 into
    // lot 10; so owed is {10: 2, 12: 1}.
    if (restock) {
        QMap<int, QMap<int, std::int64_t>> owed; // pid -> sid -> plants the lot may take back
        for (const StockJournal::Movement& m : StockJournal::ofBill(m_db, number))
            if (m.kind == StockJournal::Kind::Sale)
                owed[m.plant][m.lot] -= m.change;
        {
            Database::Statement q = m_db.query(
                QStringLiteral("SELECT j.pid, j.sid, sum(j.delta) FROM billreturn r JOIN "
                               "stockjournal j ON j.rid = r.rid WHERE r.bid = ? GROUP BY j.pid, "
                               "j.sid"),
                {qlonglong(number)});
            while (q.next())
                owed[q.value(0).toInt()][q.value(1).toInt()] -= q.value(2).toLongLong();
        }
        const LotsOf lotsOf = lockLots(backOf.keys());
        for (auto it = backOf.cbegin(); it != backOf.cend(); ++it) {
            const int pid = it.key();
            // A plant with no sale entries in the journal cannot be restocked, because there is no
            // record of the lots it came from.
            if (owed.value(pid).isEmpty())
                throw refused(QStringLiteral("its sale of plant %1 is not in the stock journal (it "
                                             "was stored before the till recorded which lots a "
                                             "sale takes from), so the plants cannot be put back; "
                                             "return them as written off.")
                                  .arg(pid));
            const QMap<int, std::int64_t> onHand = lotsOf.value(pid);
            std::int64_t left = it.value();
            QString hindrance;
            const QMap<int, std::int64_t>& lots = owed[pid];
            // Lots are tried in sid order. A missing lot or a full lot is noted (only the first
            // such one is kept) and the walk goes on to later lots. Example: 3 back with owed {10:
            // 2, 12: 1}, where lot 10 has room for 1: lot 10 takes 1, lot 12 takes 1, and 1 is
            // left, so the return is refused with lot 10's message.
            for (auto lot = lots.cbegin(); lot != lots.cend() && left > 0; ++lot) {
                if (lot.value() <= 0)
                    continue;
                if (!onHand.contains(lot.key())) {
                    if (hindrance.isEmpty())
                        hindrance = QStringLiteral("Stock ID %1, which the sale took plant %2 "
                                                   "from, no longer holds that plant.")
                                        .arg(lot.key())
                                        .arg(pid);
                    continue;
                }
                const std::int64_t room = 32767 - onHand.value(lot.key());
                const std::int64_t give = std::min({left, lot.value(), room});
                if (give < std::min(left, lot.value()) && hindrance.isEmpty())
                    hindrance = QStringLiteral("Stock ID %1 cannot hold %2 more plants.")
                                    .arg(lot.key())
                                    .arg(std::min(left, lot.value()));
                if (give <= 0)
                    continue;
                putBack.append({lot.key(), pid, give});
                left -= give;
            }
            if (left > 0)
                throw refused(
                    (hindrance.isEmpty()
                         ? QStringLiteral("the lots its sale took plant %1 from cannot take %2 "
                                          "back.")
                               .arg(pid)
                               .arg(left)
                         : hindrance) +
                    QStringLiteral(" Return the plants as written off instead."));
        }
    }

    // The counter row last, held to the end, as a purchase takes the bill counter.
    const QVariant last = m_db.scalar(Engine::lockedSelect(
        m_db, QStringLiteral("SELECT lastrid FROM returncounter WHERE one = 1")));
    // The new number is one above both the counter and the highest stored return, so a counter
    // that lags the table never gives out a number in use. Example: counter 8 and highest return
    // 10 give 11.
    const QVariant highest = m_db.scalar(QStringLiteral("SELECT max(rid) FROM billreturn"));
    const std::int64_t returnNumber =
        std::max(last.toLongLong(), highest.isNull() ? 0 : highest.toLongLong()) + 1;
    // Unlike the bill counter, this UPDATE has no guard, because returnNumber is always above
    // lastrid.
    if (last.isValid())
        m_db.query(QStringLiteral("UPDATE returncounter SET lastrid = ? WHERE one = 1"),
                   {qlonglong(returnNumber)});
    else
        m_db.query(QStringLiteral("INSERT INTO returncounter (one, lastrid) VALUES (1, ?)"),
                   {qlonglong(returnNumber)});

    // returned.values() lists the returned lines in line order, because they are taken from a map
    // keyed by line.
    const BillReturn made{returnNumber,
                          number,
                          Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          m_db.account().isNull() ? QString(QLatin1String("")) : m_db.account(),
                          restock,
                          returned.values()};
    m_db.query(
        QStringLiteral("INSERT INTO billreturn (rid, bid, returnedat, account, restocked) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {qlonglong(returnNumber), qlonglong(number), made.at, made.account, restock ? 1 : 0});
    // Each item gets the return number in front, to match the column list.
    for (QVariantList& item : items)
        item.prepend(qlonglong(returnNumber));
    m_db.insertRows(QStringLiteral("billreturnitem"), QStringLiteral("rid, line, pid, qty, amount"),
                    items);
    // The stock changes only through putBack. A return that is not restocked changes no lot and
    // writes no journal entry.
    for (const StockJournal::Change& c : putBack)
        m_db.query(QStringLiteral("UPDATE stock SET squantity = squantity + ? WHERE sid = ?"),
                   {qlonglong(c.change), c.lot});
    if (!putBack.isEmpty())
        StockJournal::writeReturn(m_db, putBack, returnNumber, number);
    tx.commit();
    return made;
}
