/*
 * Takes the till's bill through its life against the database: starting and numbering it, looking
 * up customers and plants, adding lines within the stock left, storing it by purchase, and voiding
 * or returning part of a stored bill. The connection is made lazily by database() and dropped
 * whenever a failure leaves its state in doubt; storedNumber then asks a fresh connection whether
 * the bill's token was stored. m_outcomeUnknown carries a commit whose result could not be learnt
 * from one purchase or settle call to the next. The ...From methods turn typed text into ids,
 * numbers and choices.
 */
#include "billing/BillDesk.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/NumberRules.h"
#include "data/BillStore.h"
#include "data/CustomerStore.h"
#include "data/ShopSettings.h"

#include <cmath>

namespace {

// An absent answer is read as empty text.
double numberIn(const std::optional<QString>& typed) {
    return NumberRules::leadingNumber(typed.value_or(QString()));
}

// NaN and infinities fail isfinite and so are never whole; 3.0 is whole, 3.5 is not.
bool isWhole(double value) {
    return std::isfinite(value) && value == std::floor(value);
}

} // namespace

BillDesk::BillDesk(ConnectionFactory connections) : m_connect(std::move(connections)) {}

BillDesk::~BillDesk() = default;

Database& BillDesk::database() {
    // Connects on first use, and again after a failure has reset m_db.
    if (!m_db)
        m_db = m_connect();
    return *m_db;
}

void BillDesk::reconnect() {
    // The old connection goes before the new one is made; if m_connect throws, m_db stays empty.
    m_db.reset();
    database();
}

void BillDesk::startBill() {
    // The number stays 0 until numberBill; the date text carries the time the bill was started.
    m_bill.start(0, DateText::dayMonthYearTime(Clock::current().now()));
    // A new bill inherits neither the stored date nor the doubt of the last purchase.
    m_storedDate.clear();
    m_outcomeUnknown = false;
}

void BillDesk::numberBill() {
    // Setting 0 first means that if nextNumber throws, the bill is left unnumbered rather than
    // keeping the previous bill's number.
    m_bill.setNumber(0);
    m_bill.setNumber(BillStore(database()).nextNumber());
}

std::optional<Customer> BillDesk::findCustomer(std::int16_t id) {
    return CustomerStore(database()).find(id);
}

std::optional<Customer> BillDesk::walkInCustomer() {
    const auto id = ShopSettings::walkInCustomer(database());
    if (!id)
        return std::nullopt;
    return findCustomer(*id);
}

std::optional<Plant> BillDesk::findPlant(std::int16_t id) {
    return PlantStore(database()).find(id);
}

std::optional<std::int64_t> BillDesk::stockLeftFor(int plantId) {
    const auto stock = BillStore(database()).stockOf(plantId);
    if (!stock)
        return std::nullopt;
    // What this bill already holds of the plant is subtracted and the result clamped at 0; stock
    // 10 with 4 on earlier lines leaves 6.
    return std::max<std::int64_t>(0, *stock - m_bill.quantityOf(plantId));
}

Bill::Added BillDesk::addLine(const Plant& plant, std::int64_t quantity) {
    return m_bill.addLine(BillLine{plant.id, plant.commonName, plant.price, quantity});
}

BillDesk::Purchase BillDesk::purchase() {
    NewBill bill;
    bill.number = m_bill.number();
    // 0 is stored when the bill has no customer.
    bill.customerId = m_bill.customer() ? m_bill.customer()->id : std::int16_t(0);
    // The stored date is today's day, not the time shown on screen.
    bill.purdate = DateText::today();
    bill.lines = m_bill.lines();
    // The token lets a repeated commit of the same bill be recognised, and lets storedNumber look
    // the bill up after a failure.
    bill.token = m_bill.token();
    try {
        const std::int64_t stored = BillStore(database()).commit(bill);
        m_bill.markCommitted(stored);
        m_storedDate = bill.purdate;
        m_outcomeUnknown = false;
        return {Outcome::Stored, stored, std::nullopt};
    } catch (const DbError& e) {
        // Refused by the store's own checks: nothing was written.
        if (e.kind() == DbError::Kind::Invalid && !m_outcomeUnknown)
            return {Outcome::NotStored, 0, e};
        // Outer empty: the check itself failed. Inner empty: no bill carries the token, so nothing
        // was stored. Otherwise: the number the bill was stored under.
        const auto stored = storedNumber();
        if (stored && *stored) {
            m_bill.markCommitted(**stored);
            m_outcomeUnknown = false;
            return {Outcome::Stored, **stored, e};
        }
        if (stored) {
            m_outcomeUnknown = false;
            return {Outcome::NotStored, 0, e};
        }
        // A failure before COMMIT left nothing stored; one at COMMIT may have.
        m_outcomeUnknown = m_outcomeUnknown || e.atCommit();
        // The flag stays set across calls: once a commit may have gone through, later failures
        // report Unknown until a check finds the token or its absence.
        return {m_outcomeUnknown ? Outcome::Unknown : Outcome::NotStored, 0, e};
    }
}

BillDesk::Outcome BillDesk::settle() {
    // With nothing in doubt, the bill's state alone gives the answer.
    if (!m_outcomeUnknown)
        return m_bill.state() == Bill::State::Committed ? Outcome::Stored : Outcome::NotStored;
    const auto stored = storedNumber();
    if (!stored)
        return Outcome::Unknown;
    m_outcomeUnknown = false;
    if (!*stored)
        return Outcome::NotStored;
    m_bill.markCommitted(**stored);
    return Outcome::Stored;
}

std::optional<std::optional<std::int64_t>> BillDesk::storedNumber() {
    // The failed connection goes first, and with it anything it left open.
    m_db.reset();
    try {
        auto fresh = m_connect();
        const auto number = BillStore(*fresh).numberOf(m_bill.token());
        // The fresh connection is kept only after it has answered; on a throw m_db stays empty and
        // the next database() call connects again.
        m_db = std::move(fresh);
        return number;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

std::optional<StoredBill> BillDesk::findStored(std::int64_t number) {
    return BillStore(database()).find(number);
}

bool BillDesk::recall(const StoredBill& stored) {
    // The bill is recalled even when its customer is gone; the result tells the caller whether the
    // customer was found.
    auto customer = CustomerStore(database()).find(stored.customerId);
    const bool found = customer.has_value();
    m_bill = Bill::recalled(stored, std::move(customer));
    return found;
}

bool BillDesk::showAsStored() {
    if (m_bill.state() == Bill::State::Recalled)
        return true;
    if (m_bill.state() != Bill::State::Committed || m_storedDate.isEmpty())
        return false;
    // A bill just committed here becomes a Recalled one built from its own lines and the stored
    // date, without reading the store; a bill with no stored date cannot be turned this way.
    StoredBill stored;
    stored.number = m_bill.number();
    stored.customerId = m_bill.customer() ? m_bill.customer()->id : std::int16_t(0);
    // A bill made out here always has its totals, so these defaults stand only for an empty
    // optional.
    stored.amount = m_bill.totalAmount().value_or(Money());
    stored.purdate = m_storedDate;
    stored.quantity = m_bill.totalQuantity().value_or(0);
    stored.lines = m_bill.lines();
    m_bill = Bill::recalled(stored, m_bill.customer());
    return true;
}

void BillDesk::voidBill(const QString& reason) {
    if (m_bill.state() == Bill::State::Composing)
        throw DbError(QStringLiteral("Only a stored bill can be voided."), DbError::Kind::Invalid);
    BillStore store(database());
    BillVoid made;
    try {
        made = store.markVoid(m_bill.number(), reason);
    } catch (const DbError& e) {
        // After a refusal the shown bill is brought up to date with the store, and the error still
        // reaches the caller.
        catchUpAfter(e);
        throw;
    }
    // Taken before the bill is rebuilt, since a recalled bill carries only the stored day.
    const QString shownDate = m_bill.dateText();
    // A void ends the bill's changes: a bill with a return cannot be voided,
    // so the one shown is the one stored, void now.
    if (showAsStored())
        m_bill.recordVoid(made);
    else
        recall(*store.find(m_bill.number()));
    // Puts back the time shown, which the rebuilt bill would otherwise lose.
    m_bill.keepTimeShown(shownDate);
}

BillReturn BillDesk::returnLines(const QList<ReturnLine>& lines, bool restock) {
    if (m_bill.state() == Bill::State::Composing)
        throw DbError(QStringLiteral("Only a stored bill can be returned."),
                      DbError::Kind::Invalid);
    BillStore store(database());
    std::int64_t before = 0;
    BillReturn made;
    try {
        made = store.returnLines(m_bill.number(), lines, restock, &before);
    } catch (const DbError& e) {
        catchUpAfter(e);
        throw;
    }
    // Units this bill shows as returned: returns of 2 and 3 make 5, and `before` must also be 5
    // for the new return to be added to the bill as shown.
    std::int64_t shown = 0;
    for (const BillReturn& r : m_bill.returns())
        shown += r.quantity();
    const QString shownDate = m_bill.dateText();
    // Another till may have returned part of it since it was read: then read it again.
    if (before == shown && showAsStored())
        m_bill.recordReturn(made);
    else if (const auto stored = store.find(m_bill.number()))
        recall(*stored);
    m_bill.keepTimeShown(shownDate);
    return made;
}

bool BillDesk::readStoredAgain() {
    if (m_bill.state() == Bill::State::Composing)
        return false;
    // Only the void and the list of return numbers are compared; when both match, the bill is left
    // as it is and the result is false.
    const auto stored = BillStore(database()).find(m_bill.number());
    if (!stored)
        return false;
    QList<std::int64_t> shownReturns;
    QList<std::int64_t> storedReturns;
    for (const BillReturn& r : m_bill.returns())
        shownReturns << r.number;
    for (const BillReturn& r : stored->returns)
        storedReturns << r.number;
    // A void and returns are all that can change of a stored bill.
    if (stored->voided.has_value() == m_bill.voided().has_value() && storedReturns == shownReturns)
        return false;
    const QString shownDate = m_bill.dateText();
    recall(*stored);
    m_bill.keepTimeShown(shownDate);
    return true;
}

void BillDesk::catchUpAfter(const DbError& failure) {
    // Only a refusal says the store saw the bill; a failed connection says nothing about it.
    if (failure.kind() != DbError::Kind::Invalid)
        return;
    try {
        // A failure while catching up drops the connection, so the original error is what the
        // caller rethrows.
        readStoredAgain();
    } catch (const DbError&) {
        m_db.reset();
    }
}

BillDesk::History BillDesk::historyOf(std::int16_t customerId) {
    History h;
    // With no last plant there is no history: bought stays false and the other lookups are
    // skipped.
    const auto plantId = BillStore(database()).lastPlantBoughtBy(customerId);
    if (!plantId)
        return h;
    h.bought = true;
    h.lastPlant = PlantStore(database()).find(*plantId);
    h.customer = CustomerStore(database()).find(customerId);
    return h;
}

BillDesk::Answer<std::int16_t> BillDesk::customerIdFrom(const std::optional<QString>& typed) {
    const double number = numberIn(typed);
    // 0 is taken as no answer and yields the default Answer.
    if (number == 0)
        return {};
    // A customer id out of 16-bit range is reported as OutOfRange; one that converts to 0 is again
    // no answer.
    const auto id = NumberRules::toInt16(number);
    if (!id)
        return {Asked::OutOfRange};
    if (*id == 0)
        return {};
    return {Asked::Value, *id};
}

BillDesk::Answer<std::int16_t> BillDesk::plantIdFrom(const std::optional<QString>& typed) {
    const double number = numberIn(typed);
    if (number == 0)
        return {};
    // Fractions and values beyond 16 bits read as a plant that does not exist: 2.5 and 40000 both
    // give NotFound.
    if (!isWhole(number) || number < -32768 || number > 32767)
        return {Asked::NotFound};
    return {Asked::Value, std::int16_t(number)};
}

BillDesk::Answer<std::int64_t> BillDesk::billNumberFrom(const std::optional<QString>& typed) {
    const double number = numberIn(typed);
    if (number == 0)
        return {};
    // Bill numbers start at 1; a fraction, or anything above 9.0e15, is NotFound and never reaches
    // the cast.
    if (!isWhole(number) || number < 1 || number > 9.0e15)
        return {Asked::NotFound};
    return {Asked::Value, std::int64_t(number)};
}

BillDesk::Answer<std::int16_t> BillDesk::historyIdFrom(const std::optional<QString>& typed) {
    const double number = numberIn(typed);
    if (number == 0)
        return {};
    if (!isWhole(number) || number < -32768 || number > 32767)
        return {Asked::NotFound};
    return {Asked::Value, std::int16_t(number)};
}

int BillDesk::searchChoiceFrom(const std::optional<QString>& typed) {
    // Unlike the ids, the whole entry must be the number, so only exactly 1 or 2 makes a choice;
    // anything else gives 0.
    const auto number = NumberRules::entireNumber(typed.value_or(QString()));
    if (number == 1.0 || number == 2.0)
        return int(*number);
    return 0;
}

BillDesk::QuantityCheck BillDesk::checkQuantity(const std::optional<QString>& typed,
                                                std::int64_t left) {
    // Blank or absent input returns the default QuantityCheck.
    if (!typed || typed->trimmed().isEmpty())
        return {};
    // Read as every typed number is: "2abc" and "2.0" ask for 2.
    const double q = NumberRules::leadingNumber(*typed);
    // NaN, values below 1 and fractions are NotWhole; +infinity passes this test and is caught as
    // NotAvailable below.
    if (std::isnan(q) || q < 1 || (std::isfinite(q) && q != std::floor(q)))
        return {QuantityVerdict::NotWhole};
    // 2^63 and beyond is more than any stock.
    if (q >= 9223372036854775808.0 || std::int64_t(q) > left)
        return {QuantityVerdict::NotAvailable};
    // "3" with 5 left is Accepted as 3; "6" with 5 left is NotAvailable.
    return {QuantityVerdict::Accepted, std::int64_t(q)};
}
