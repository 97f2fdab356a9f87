/*
 * Carries out the invoice window's buttons. Each action checks the bill's state, asks the clerk
 * through Dialogs, does the work through BillDesk, redraws through InvoiceScreen, and prints
 * through InvoicePrinter. The desk holds the one bill and the connection they all share. open must
 * run first, because startBill numbers a bill only after it. A DbError of kind Invalid is shown as
 * information; any other kind drops the connection, so the next call opens it afresh. While a
 * purchase's outcome is unknown, every action that changes or replaces the bill, apart from
 * Purchase itself, settles it first.
 */
#include "billing/InvoiceActions.h"

#include "billing/InvoicePrinter.h"
#include "data/DbError.h"
#include "ui/Dialogs.h"

namespace {

// Every message joins its parts with CRLF.
const QString Crlf = QStringLiteral("\r\n");

} // namespace

InvoiceActions::InvoiceActions(Dialogs& dialogs, BillDesk& desk, InvoicePrinter& printer,
                               InvoiceScreen& screen, QWidget* owner)
    : m_dialogs(dialogs), m_desk(desk), m_printer(printer), m_screen(screen), m_owner(owner) {}

void InvoiceActions::open() {
    // m_opened lets startBill take a number. If the reconnect fails, the bill starts without a
    // number, so the clerk sees one error rather than a second one from numberBill.
    m_opened = true;
    bool connected = true;
    try {
        m_desk.reconnect();
    } catch (const DbError& e) {
        // One message is enough; Purchase takes the next free number itself.
        showDbError(e);
        connected = false;
    }
    startBill(connected);
}

// A fresh bill: new number and date, no customer, no lines.
void InvoiceActions::startBill(bool takeNumber) {
    m_desk.startBill();
    bool walkIn = false;
    // A number is taken only after open and only when connected. Otherwise the bill keeps 0, and
    // Purchase takes the next free number itself.
    if (takeNumber && m_opened) {
        try {
            m_desk.numberBill();
            // With a walk-in customer Add Plant starts a bill by itself.
            walkIn = m_desk.walkInCustomer().has_value();
        } catch (const DbError& e) {
            // If numbering or the walk-in lookup throws, walkIn stays false. The fresh bill is
            // still shown, as one that needs a customer.
            showDbError(e);
        }
    }
    m_screen.showFreshBill(walkIn);
}

void InvoiceActions::showDbError(const DbError& e, const QString& note) {
    // An optional note goes on its own line below the error's message, as Purchase does with
    // "Nothing was stored."
    const QString text = note.isEmpty() ? e.message() : e.message() + Crlf + note;
    // A refusal by the store leaves the connection in place and is only information. Any other
    // failure drops the connection, so the desk recovers once the fault is gone.
    if (e.kind() == DbError::Kind::Invalid) {
        m_dialogs.information(m_owner, text);
        return;
    }
    m_desk.dropConnection();
    m_dialogs.error(m_owner, text);
}

// `done` completes the sentence: "voided" gives "Only a stored bill can be voided". True means the
// caller stops.
bool InvoiceActions::refusedAsComposing(const QString& done) {
    if (bill().state() != Bill::State::Composing)
        return false;
    m_dialogs.information(
        m_owner,
        QStringLiteral("Only a stored bill can be %1: recall it with Search first.").arg(done));
    return true;
}

// Refuses both a bill committed at this desk and one recalled with Search. The message says which
// it is and names the action the clerk tried, e.g. "before you add a plant".
bool InvoiceActions::refusedAsStored(const QString& action) {
    const Bill& bill = m_desk.bill();
    if (bill.state() == Bill::State::Composing)
        return false;
    const QString what =
        bill.state() == Bill::State::Committed
            ? QStringLiteral("Bill %1 has been purchased and stored.")
            : QStringLiteral("Bill %1 is a stored bill, shown for reading and printing.");
    m_dialogs.information(
        m_owner,
        what.arg(bill.number()) + Crlf +
            QStringLiteral("Press \"New Bill\" to start a new bill before you %1.").arg(action));
    return true;
}

// While it is not known whether the last purchase stored the bill, the bill
// is neither changed nor replaced: the store is asked again first.
bool InvoiceActions::outcomeSettled() {
    // When nothing is unknown, the caller goes on at once and the database is not touched.
    if (!m_desk.outcomeUnknown())
        return true;
    // settle asks a fresh connection. The screen is redrawn whatever the answer, since Stored
    // marks the bill committed.
    const auto outcome = m_desk.settle();
    m_screen.showBill();
    if (outcome == BillDesk::Outcome::Unknown) {
        m_dialogs.error(m_owner, unknownOutcomeText());
        return false;
    }
    // Stored after all: the caller must stop, because the bill is now committed and must not be
    // changed or made out again.
    if (outcome == BillDesk::Outcome::Stored) {
        m_dialogs.information(m_owner,
                              QStringLiteral("Checked again: bill %1 was stored after all, "
                                             "with its lines and stock. Do not make it "
                                             "out again.")
                                  .arg(bill().number()));
        return false;
    }
    // Not stored: this is the only case where the caller goes on, with the bill still being made
    // out.
    m_dialogs.information(m_owner, QStringLiteral("Checked again: bill %1 was not stored. It is "
                                                  "still here to purchase.")
                                       .arg(bill().number()));
    return true;
}

// Tells the clerk that Purchase is the retry, because the desk stores a bill at most once.
QString InvoiceActions::unknownOutcomeText() const {
    return QStringLiteral("It is not known whether bill %1 was stored: the database cannot be "
                          "asked now.")
               .arg(bill().number()) +
           Crlf +
           QStringLiteral("Do not make the bill out again. Press \"Purchase\" once the database "
                          "is back: the bill is stored only if it was not stored already.");
}

// Lists what closing the window would lose, one phrase per item; the list is empty when nothing
// would be lost. An unknown outcome is reported on its own, ahead of any bill being made out.
QStringList InvoiceActions::unsavedWork() const {
    const Bill& b = bill();
    // Closed now, the bill's identity goes, and with it the safe retry.
    if (m_desk.outcomeUnknown())
        return {QStringLiteral("bill %1, not known to be stored: Purchase again once the database "
                               "is back stores it at most once")
                    .arg(b.number())};
    // Only a bill being made out with at least one line counts. Stored and empty bills lose
    // nothing.
    if (b.state() != Bill::State::Composing || b.lines().isEmpty())
        return {};
    // One line reads "1 line"; three read "3 lines".
    const QString lines = b.lines().size() == 1 ? QStringLiteral("1 line")
                                                : QStringLiteral("%1 lines").arg(b.lines().size());
    return {b.customer()
                ? QStringLiteral("the bill being made out for %1 (%2), not purchased")
                      .arg(b.customer()->name, lines)
                : QStringLiteral("the bill being made out (%1), not purchased").arg(lines)};
}

// Asks through IdPrompt with a finder on the desk's connection, which is opened when first needed.
// Nullopt covers a dropped prompt, no match (after `notFound` is shown) and a database failure
// (after showDbError), so callers simply return.
std::optional<IdPrompt::Answer> InvoiceActions::askForId(const QString& prompt, FindIndex::Of of,
                                                         const QString& notFound) {
    try {
        const auto asked = IdPrompt::ask(
            m_dialogs, m_owner, prompt,
            IdPrompt::finder([this]() -> Database& { return m_desk.database(); }, of));
        if (asked.dropped)
            return std::nullopt;
        if (asked.noMatch) {
            m_dialogs.information(m_owner, notFound);
            return std::nullopt;
        }
        return asked;
    } catch (const DbError& e) {
        showDbError(e);
        return std::nullopt;
    }
}

void InvoiceActions::addCustomer() {
    if (!outcomeSettled())
        return;
    if (refusedAsStored(QStringLiteral("choose a customer")))
        return;
    const auto asked = askForId(QStringLiteral("Enter Customer ID"), FindIndex::Of::Customers,
                                QStringLiteral("Customer Record Not Found."));
    if (!asked)
        return;
    // Only OutOfRange gets a message. Every answer other than a Value ends here.
    const auto id = BillDesk::customerIdFrom(asked->typed);
    if (id.asked == BillDesk::Asked::OutOfRange)
        m_dialogs.information(
            m_owner, QStringLiteral("Customer ID must be a whole number from -32768 to 32767."));
    if (id.asked != BillDesk::Asked::Value)
        return;
    try {
        const auto customer = m_desk.findCustomer(id.value);
        // A Value that names no record is reported with the same text as a failed lookup.
        if (!customer) {
            m_dialogs.information(m_owner, QStringLiteral("Customer Record Not Found."));
            return;
        }
        m_desk.chooseCustomer(*customer);
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    m_screen.showBill();
}

void InvoiceActions::addPlant() {
    if (!outcomeSettled())
        return;
    if (refusedAsStored(QStringLiteral("add a plant")))
        return;
    // With no customer on the bill, the walk-in customer is taken and shown before any plant is
    // asked for. With none set, the clerk must choose a customer first.
    if (!bill().hasCustomer()) {
        // A shop with a walk-in customer sells to it unless the clerk names another.
        std::optional<Customer> walkIn;
        try {
            walkIn = m_desk.walkInCustomer();
        } catch (const DbError& e) {
            showDbError(e);
            return;
        }
        if (!walkIn) {
            m_dialogs.information(
                m_owner, QStringLiteral("Choose the customer first with \"Add Customer\"."));
            return;
        }
        m_desk.chooseCustomer(*walkIn);
        m_screen.showBill();
    }
    // The line limit is checked before the id is asked, so the clerk does not look up a plant that
    // cannot go on the bill.
    if (bill().isFull()) {
        m_dialogs.information(m_owner,
                              QStringLiteral("A bill holds at most %1 plant lines. Purchase this "
                                             "bill, then press \"New Bill\" for the next one.")
                                  .arg(Bill::MaxLines));
        return;
    }
    const auto asked = askForId(QStringLiteral("Enter Plant ID"), FindIndex::Of::Plants,
                                QStringLiteral("Plant Record Not Found."));
    if (!asked)
        return;
    const auto id = BillDesk::plantIdFrom(asked->typed);
    // Nothing ends silently. OutOfRange and NotFound leave plant empty, so they reach the same
    // not-found message as an unknown id.
    if (id.asked == BillDesk::Asked::Nothing)
        return;

    std::optional<Plant> plant;
    std::optional<std::int64_t> left;
    try {
        if (id.asked == BillDesk::Asked::Value)
            plant = m_desk.findPlant(id.value);
        if (!plant) {
            m_dialogs.information(m_owner, QStringLiteral("Plant Record Not Found."));
            return;
        }
        // The slot shows the plant while its quantity is asked for.
        const BillLine pending{plant->id, plant->commonName, plant->price, 0};
        m_screen.showBill(&pending);
        // stockLeftFor already subtracts what the bill holds, so the same plant on a second line
        // is limited by what is left.
        left = m_desk.stockLeftFor(plant->id);
    } catch (const DbError& e) {
        // The pending slot is cleared before the error is shown.
        m_screen.showBill();
        showDbError(e);
        return;
    }
    // A plant with no lot at all is reported, and the quantity is still asked for against 0 left.
    // Any whole quantity then comes back NotAvailable.
    if (!left)
        m_dialogs.information(m_owner, QStringLiteral("Record Not Found."));

    const auto check =
        BillDesk::checkQuantity(m_dialogs.input(m_owner,
                                                QStringLiteral("Enter Quantity") + Crlf +
                                                    QStringLiteral("Current Quantity = ") +
                                                    QString::number(left.value_or(0)),
                                                QStringLiteral("Quantity")),
                                left.value_or(0));
    // added starts as Yes, so the size messages below appear only when addLine ran and refused.
    // showBill clears the pending slot in every case.
    auto added = Bill::Added::Yes;
    if (check.verdict == BillDesk::QuantityVerdict::Accepted)
        added = m_desk.addLine(*plant, check.quantity);
    m_screen.showBill();
    // The largest amount Money allows, as text, for both size messages.
    const QString most = Money::fromCents(Money::MaxCents).toText();
    if (added == Bill::Added::LineTooLarge)
        m_dialogs.information(m_owner, QStringLiteral("The amount of this line, %1 x %2, would be "
                                                      "more than %3, the most an amount can be. "
                                                      "The line was not added.")
                                           .arg(plant->price.toText())
                                           .arg(check.quantity)
                                           .arg(most));
    else if (added == Bill::Added::TotalTooLarge)
        m_dialogs.information(m_owner,
                              QStringLiteral("With this line the bill's total would be more "
                                             "than %1, the most a bill can hold. The line "
                                             "was not added: purchase this bill, then put "
                                             "the line on the next one.")
                                  .arg(most));
    // The quantity messages come after the screen is redrawn. Nothing and Accepted say nothing
    // here.
    if (check.verdict == BillDesk::QuantityVerdict::NotWhole)
        m_dialogs.information(m_owner,
                              QStringLiteral("Quantity must be a whole number of at least 1."));
    else if (check.verdict == BillDesk::QuantityVerdict::NotAvailable)
        m_dialogs.information(m_owner, QStringLiteral("Requested stock is not available"));
}

void InvoiceActions::purchase() {
    // A committed bill gets its own message before refusedAsStored, which would otherwise speak of
    // it as a stored bill.
    if (bill().state() == Bill::State::Committed) {
        m_dialogs.information(
            m_owner, QStringLiteral("Bill %1 has already been purchased.").arg(bill().number()) +
                         Crlf + QStringLiteral("Press \"New Bill\" to start the next bill."));
        return;
    }
    if (refusedAsStored(QStringLiteral("make a purchase")))
        return;
    // An empty bill is refused before the clerk is asked to confirm.
    if (bill().lines().isEmpty()) {
        m_dialogs.information(m_owner, QStringLiteral("No Purchase Made!"),
                              QStringLiteral("Error!"));
        return;
    }
    if (!m_dialogs.question(m_owner, QStringLiteral("Really Wanna Made Purchase?"),
                            QStringLiteral("PURCHASE")))
        return;
    // The number shown before the purchase. If the store used another number, the clerk is told:
    // planned 41 and stored 42 gives "Bill number 41 was taken meanwhile; this bill is stored as
    // number 42."
    const std::int64_t planned = bill().number();
    const auto result = m_desk.purchase();
    m_screen.showBill();
    // Nothing stored: the failure goes through showDbError, so any failure that is not a refusal
    // also drops the connection.
    if (result.outcome == BillDesk::Outcome::NotStored) {
        showDbError(*result.failure, QStringLiteral("Nothing was stored."));
        return;
    }
    // Unknown: the bill stays on the desk. Until it is settled, the actions that change or replace
    // it ask the store again first.
    if (result.outcome == BillDesk::Outcome::Unknown) {
        m_dialogs.error(m_owner, result.failure->message() + Crlf + unknownOutcomeText());
        return;
    }
    const std::int64_t stored = result.number;
    // A failure alongside Stored means a fresh connection found the bill stored after the engine
    // failed.
    if (result.failure)
        m_dialogs.information(m_owner,
                              result.failure->message() + Crlf +
                                  QStringLiteral("Checked again: the bill was stored, with "
                                                 "its lines and stock. Do not make it out "
                                                 "again."));
    if (stored != planned)
        m_dialogs.information(m_owner,
                              QStringLiteral("Bill number %1 was taken meanwhile; this bill "
                                             "is stored as number %2.")
                                  .arg(planned)
                                  .arg(stored));
    m_dialogs.information(m_owner, QStringLiteral("Purchase Successfull!"));
}

void InvoiceActions::newBill() {
    if (!outcomeSettled())
        return;
    // Only a bill being made out that has lines asks before it is discarded. A stored or empty
    // bill is replaced at once.
    if (bill().state() == Bill::State::Composing && !bill().lines().isEmpty() &&
        !m_dialogs.question(m_owner,
                            QStringLiteral("The bill being made out has not been purchased.") +
                                Crlf + QStringLiteral("Discard it and start a new bill?"),
                            QStringLiteral("New Bill")))
        return;
    startBill();
}

// A slip is put right before Purchase by dropping its line; the lines after it
// close up and the totals follow. Nothing is stored.
void InvoiceActions::removeLine() {
    if (!outcomeSettled())
        return;
    if (refusedAsStored(QStringLiteral("remove a line")) || bill().lines().isEmpty())
        return;
    // The prompt lists each line by its slot from 1, e.g. "2:  Fern x 3", with the question on the
    // last line.
    QStringList prompt{QStringLiteral("Which line is to be removed?")};
    const auto& lines = bill().lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        prompt
            << QStringLiteral("%1:  %2 x %3").arg(i + 1).arg(lines[i].name).arg(lines[i].quantity);
    prompt << QStringLiteral("Enter Line Number");
    const auto answer = m_dialogs.input(m_owner, prompt.join(Crlf), QStringLiteral("Remove Line"));
    // Cancelling and a blank answer both end quietly.
    const QString typed = answer.value_or(QString()).trimmed();
    if (typed.isEmpty())
        return;
    // The count is taken before removal, so the message shows the range the clerk saw.
    const qsizetype count = lines.size();
    bool whole = false;
    // toInt refuses anything that is not a whole int, and the desk refuses a slot outside 1 to
    // count or a stored bill. Both get the same message; e.g. "4" on a bill of 3 lines names 1 to
    // 3.
    const int slot = typed.toInt(&whole);
    if (!whole || !m_desk.removeLine(slot)) {
        m_dialogs.information(m_owner, QStringLiteral("There is no line %1 on this bill: enter a "
                                                      "number from 1 to %2.")
                                           .arg(typed)
                                           .arg(count));
        return;
    }
    m_screen.showBill();
}

// A stored bill put right: after a question, with its reason, its plants go
// back to the lots they came from; the bill keeps its number and shows as void.
void InvoiceActions::voidBill() {
    if (!outcomeSettled() || refusedAsComposing(QStringLiteral("voided")))
        return;
    const Bill& b = bill();
    // A second void is refused, with the first void's date and reason.
    if (const auto& v = b.voided()) {
        m_dialogs.information(m_owner, QStringLiteral("Bill %1 was voided already, on %2: %3")
                                           .arg(b.number())
                                           .arg(v->at, v->reason));
        return;
    }
    // Its returns were refunded already: refused before the clerk is asked
    // why (the store refuses it too, when another till returned part of it).
    if (!b.returns().isEmpty()) {
        m_dialogs.information(m_owner,
                              QStringLiteral("Bill %1 was not voided: part of it was returned "
                                             "(return %2); a bill with a return cannot be "
                                             "voided. Nothing was changed.")
                                  .arg(b.number())
                                  .arg(b.returns().first().number));
        return;
    }
    const auto reason =
        m_dialogs.input(m_owner, QStringLiteral("Why is bill %1 voided?").arg(b.number()),
                        QStringLiteral("Void Bill"));
    // Cancelling, or a reason of only spaces, voids nothing.
    if (!reason || reason->trimmed().isEmpty())
        return;
    // When totalQuantity has no value, the confirming question leaves the count out.
    const auto quantity = b.totalQuantity();
    if (!m_dialogs.question(
            m_owner,
            QStringLiteral("Void bill %1%2?")
                    .arg(b.number())
                    .arg(b.customer() ? QStringLiteral(" of %1").arg(b.customer()->name)
                                      : QString()) +
                Crlf +
                (quantity ? QStringLiteral("Its %1 plant(s) go back to the lots they were taken "
                                           "from. This cannot be undone.")
                                .arg(*quantity)
                          : QStringLiteral("Its plants go back to the lots they were taken from. "
                                           "This cannot be undone.")),
            QStringLiteral("Void Bill")))
        return;
    // The bill is redrawn from the desk, which shows the stored bill as void after voidBill.
    try {
        m_desk.voidBill(*reason);
        m_screen.showBill();
        m_dialogs.information(
            m_owner,
            QStringLiteral("Bill %1 is void; its plants are back in stock.").arg(bill().number()));
    } catch (const DbError& e) {
        // Refused for what another till did meanwhile, the desk shows the bill as stored now.
        m_screen.showBill();
        showDbError(e);
    }
}

// Part of a stored bill comes back: the clerk chooses how many of each line
// (never more than was bought and not yet returned) and whether the plants go
// back to stock; the return is stored under its own number and its credit
// note offered for printing.
void InvoiceActions::returnLines() {
    if (!outcomeSettled() || refusedAsComposing(QStringLiteral("returned")))
        return;
    const Bill& b = bill();
    // A voided bill is refused before any count is asked.
    if (const auto& v = b.voided()) {
        m_dialogs.information(m_owner, QStringLiteral("Bill %1 was voided on %2, and a void bill "
                                                      "cannot be returned.")
                                           .arg(b.number())
                                           .arg(v->at));
        return;
    }
    if (b.lines().isEmpty()) {
        m_dialogs.information(m_owner, QStringLiteral("Bill %1 was stored without its lines, so "
                                                      "nothing on it can be returned.")
                                           .arg(b.number()));
        return;
    }
    QList<Dialogs::Count> items;
    std::int64_t left = 0;
    // For each slot, `most` is what can still come back, so bought 5 with 3 returnable reads "5
    // bought, 2 returned". The dialog's limit is capped at 32767, and `left` sums the true limits.
    for (int slot = 1; slot <= b.lines().size(); ++slot) {
        const BillLine& l = b.lines()[slot - 1];
        const std::int64_t most = b.returnableOf(slot);
        left += most;
        items << Dialogs::Count{QStringLiteral("Line %1: %2 (%3), %4 bought, %5 returned")
                                    .arg(slot)
                                    .arg(l.name)
                                    .arg(l.plantId)
                                    .arg(l.quantity)
                                    .arg(l.quantity - most),
                                int(std::min<std::int64_t>(most, 32767))};
    }
    // Nothing left on any line: the dialog is not shown.
    if (left == 0) {
        m_dialogs.information(
            m_owner, QStringLiteral("Everything on bill %1 was returned already.").arg(b.number()));
        return;
    }
    const auto counts = m_dialogs.counts(
        m_owner,
        QStringLiteral("How many of each line of bill %1 come back?").arg(b.number()) + Crlf +
            QStringLiteral("At most what was bought and not yet returned."),
        items, QStringLiteral("Return"));
    if (!counts)
        return;
    QList<ReturnLine> lines;
    std::int64_t plants = 0;
    // Only lines with a positive count become ReturnLines, by slot from 1. `plants` totals them
    // for the restock question.
    for (int i = 0; i < counts->size(); ++i)
        if (counts->at(i) > 0) {
            lines << ReturnLine{i + 1, counts->at(i)};
            plants += counts->at(i);
        }
    if (lines.isEmpty()) {
        m_dialogs.information(m_owner, QStringLiteral("No plant was chosen, so nothing was "
                                                      "returned."));
        return;
    }
    // The answer decides restock: Yes puts the plants back in the lots they were sold from, No
    // writes them off.
    const bool restock = m_dialogs.question(
        m_owner,
        QStringLiteral("Put the %1 returned plant(s) back in stock?").arg(plants) + Crlf +
            QStringLiteral("Yes: they go back to the lots they were sold from.") + Crlf +
            QStringLiteral("No: they are written off (died, damaged)."),
        QStringLiteral("Return"));
    BillReturn made;
    try {
        // On a refusal the desk may already show the bill as it is stored now, so the screen is
        // redrawn before the error.
        made = m_desk.returnLines(lines, restock);
    } catch (const DbError& e) {
        m_screen.showBill(); // as for a void refused
        showDbError(e);
        return;
    }
    m_screen.showBill();
    // The credit note uses the bill's customer, which is empty when the customer is no longer on
    // record.
    if (m_dialogs.question(m_owner,
                           QStringLiteral("Return %1 of bill %2 is stored: %3 refunded.")
                                   .arg(made.number)
                                   .arg(made.bill)
                                   .arg(made.total().toText()) +
                               Crlf + QStringLiteral("Print the credit note?"),
                           QStringLiteral("Return")))
        m_printer.printCreditNote(made, bill().customer());
}

// Another till may have voided the bill or returned part of it since it was
// read: one read first, so it is never printed as a live bill. Unread (the
// database is away) it is printed as shown, as it was before.
void InvoiceActions::showAsStoredNow() {
    try {
        if (m_desk.readStoredAgain())
            m_screen.showBill();
    } catch (const DbError&) {
        // The failure is not shown. The connection is dropped and the print goes ahead with the
        // bill as shown; the next call reconnects.
        m_desk.dropConnection();
    }
}

void InvoiceActions::print(QWidget* invoice) {
    showAsStoredNow();
    m_printer.print(invoice, bill());
}

void InvoiceActions::preview(QWidget* invoice) {
    showAsStoredNow();
    m_printer.preview(invoice, bill());
}

void InvoiceActions::search() {
    const auto answer = m_dialogs.input(m_owner, QStringLiteral("1 for search by BID") + Crlf +
                                                     QStringLiteral("2 for search by CID"));
    // Any answer other than 1 or 2, including a cancel, does nothing.
    const int choice = BillDesk::searchChoiceFrom(answer);
    if (choice == 1)
        recallBill();
    else if (choice == 2)
        showCustomerHistory();
}

void InvoiceActions::recallBill() {
    const auto number =
        BillDesk::billNumberFrom(m_dialogs.input(m_owner, QStringLiteral("Enter Bill ID")));
    if (number.asked == BillDesk::Asked::Nothing)
        return;
    // OutOfRange and NotFound both read as a bill that is not there.
    if (number.asked != BillDesk::Asked::Value) {
        m_dialogs.information(m_owner, QStringLiteral("Bill Record Not Found."));
        return;
    }
    showStoredBill(number.value);
}

void InvoiceActions::showStoredBill(std::int64_t wanted) {
    const QString notFound = QStringLiteral("Bill Record Not Found.");
    // Settled before the database is read, so a bill whose outcome is unknown is never replaced by
    // a recall.
    if (!outcomeSettled())
        return;
    try {
        const auto stored = m_desk.findStored(wanted);
        if (!stored) {
            m_dialogs.information(m_owner, notFound);
            return;
        }
        // The search runs first, so the clerk is asked about replacing the bill only when the
        // wanted bill exists.
        if (bill().state() == Bill::State::Composing && !bill().lines().isEmpty() &&
            !m_dialogs.question(m_owner,
                                QStringLiteral("The bill being made out has not been purchased.") +
                                    Crlf +
                                    QStringLiteral("Replace it with bill %1?").arg(stored->number),
                                QStringLiteral("Search")))
            return;
        // A bill whose customer is gone is still shown, and the clerk is told afterwards. A bill
        // stored without lines gets its own note too.
        const bool customerFound = m_desk.recall(*stored);
        m_screen.showBill();
        if (!customerFound)
            m_dialogs.information(m_owner, QStringLiteral("Customer Record Not Found."));
        if (bill().lines().isEmpty())
            m_dialogs.information(m_owner,
                                  QStringLiteral("Bill %1 was stored without its lines; only "
                                                 "its totals are shown.")
                                      .arg(stored->number));
    } catch (const DbError& e) {
        showDbError(e);
    }
}

void InvoiceActions::showCustomerHistory() {
    const auto asked = askForId(QStringLiteral("Enter Customer ID"), FindIndex::Of::Customers,
                                QStringLiteral("Customer Record Not Found."));
    if (!asked)
        return;
    const auto id = BillDesk::historyIdFrom(asked->typed);
    if (id.asked == BillDesk::Asked::Nothing)
        return;
    try {
        // Any answer that is not a Value reads as a customer with no purchases, so it ends with
        // the not-found message.
        const auto history =
            id.asked == BillDesk::Asked::Value ? m_desk.historyOf(id.value) : BillDesk::History();
        if (!history.bought) {
            m_dialogs.information(m_owner, QStringLiteral("Customer Record Not Found."));
            return;
        }
        const auto& plant = history.lastPlant;
        // A missing last plant is reported, and the details still follow with the plant fields
        // empty. A missing customer ends the report here.
        if (!plant)
            m_dialogs.information(m_owner, QStringLiteral("Record Not Found."));
        const auto& customer = history.customer;
        if (!customer) {
            m_dialogs.information(m_owner, QStringLiteral("Record Not Found."));
            return;
        }
        const QStringList report{
            QStringLiteral("Customer Details"),
            QString(),
            QStringLiteral("Customer ID : ") + QString::number(customer->id),
            QStringLiteral("Customer Name : ") + customer->name,
            QStringLiteral("Customer Address : ") + customer->address,
            QStringLiteral("Customer Contact Number : ") + customer->contact,
            QString(),
            QStringLiteral("Plant Details"),
            QString(),
            QStringLiteral("Plant ID : ") + (plant ? QString::number(plant->id) : QString()),
            QStringLiteral("Plant Name : ") + (plant ? plant->commonName : QString()),
            QStringLiteral("Plant Price : ") + (plant ? plant->price.toText() : QString())};
        m_dialogs.information(m_owner, report.join(Crlf));
    } catch (const DbError& e) {
        showDbError(e);
    }
}
