#pragma once

#include "billing/BillDesk.h"
#include "data/FindIndex.h"
#include "ui/IdPrompt.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class DbError;
class Dialogs;
class InvoicePrinter;
class QWidget;

// What the invoice's actions need of the window that shows the bill.
class InvoiceScreen {
public:
    // The bill on the desk, with `pending` in its first free slot while its
    // quantity is asked for; the buttons its state calls for.
    virtual void showBill(const BillLine* pending = nullptr) = 0;
    // A fresh bill is on the desk: the buttons start again from it. With a
    // walk-in customer Add Plant is there from the start.
    virtual void showFreshBill(bool walkIn) = 0;

protected:
    ~InvoiceScreen() = default;
};

// What each of the invoice's buttons does: the questions it asks the clerk,
// the refusals and the messages about the outcome. The rules and the lookups
// are the desk's; the screen shows the bill after every change. Boxes open
// over `owner`.
class InvoiceActions {
public:
    InvoiceActions(Dialogs& dialogs, BillDesk& desk, InvoicePrinter& printer, InvoiceScreen& screen,
                   QWidget* owner);

    // The window is opened: the desk connects and the first bill takes its
    // number. Until then a fresh bill has no number.
    void open();
    // A fresh bill on the desk, numbered unless `takeNumber` is false.
    void startBill(bool takeNumber = true);

    void addCustomer();
    void addPlant();
    void purchase();
    void newBill();
    void removeLine();
    void voidBill();
    void returnLines();
    // Print and Print Preview of the bill shown in `invoice`.
    void print(QWidget* invoice);
    void preview(QWidget* invoice);
    // Search: a stored bill by its number, or a customer's history.
    void search();
    // Recalls stored bill `number` as Search does.
    void showStoredBill(std::int64_t number);

    // What closing the window would throw away.
    QStringList unsavedWork() const;

private:
    const Bill& bill() const { return m_desk.bill(); }
    void recallBill();
    void showCustomerHistory();
    // An id prompt that takes names too; nullopt when there is nothing to do:
    // the list of matches cancelled, a name that matches nobody (`notFound`
    // is said), or the lookup failed and was reported.
    std::optional<IdPrompt::Answer> askForId(const QString& prompt, FindIndex::Of of,
                                             const QString& notFound);
    // Refuses changes to a bill that is already stored; true when refused.
    bool refusedAsStored(const QString& action);
    // Says so, and true, while the bill is being made out: only a stored
    // bill can be `done` ("voided").
    bool refusedAsComposing(const QString& done);
    bool outcomeSettled();
    // A stored bill as it is stored now, when the database can be asked.
    void showAsStoredNow();
    QString unknownOutcomeText() const;
    void showDbError(const DbError& e, const QString& note = {});

    Dialogs& m_dialogs;
    BillDesk& m_desk;
    InvoicePrinter& m_printer;
    InvoiceScreen& m_screen;
    QWidget* m_owner;
    bool m_opened = false;
};
