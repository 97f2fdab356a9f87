#pragma once

#include "billing/BillDesk.h"
#include "billing/InvoicePrinter.h"
#include "ui/ChildWindow.h"
#include "ui/IdPrompt.h"

#include <array>
#include <optional>

class DbError;
class Dialogs;
class QLabel;
class QPagedPaintDevice;
class QPushButton;

// The invoice: shows the bill on the desk, made out for one customer with up
// to seven plant lines, committed by Purchase, printed, and stored bills
// recalled by Search. The bill's rules and lookups are the desk's; this
// window asks the clerk and shows the outcome.
class InvoiceWindow : public ChildWindow {
    Q_OBJECT
public:
    InvoiceWindow(Dialogs& dialogs, ConnectionFactory connections, PrinterSource printers,
                  QWidget* parent = nullptr);
    ~InvoiceWindow() override;

    const Bill& bill() const { return m_desk.bill(); }
    QStringList unsavedWork() const override;

    // The part of the window that is printed: everything but the buttons.
    QWidget* invoiceArea() const { return m_area; }
    // Draws the invoice on one page of `device`; false when it cannot be painted on.
    bool printInvoice(QPagedPaintDevice& device);

    // Recalls stored bill `number` as Search does, once the bill's number is
    // known (a report's bill chosen by the owner).
    void showStoredBill(std::int64_t number);

protected:
    void Form_Load() override;
    bool mayClose() override;

private slots:
    void AddCust_BTN_Click();
    void AddPlant_BTN_Click();
    void Purchase_BTN_Click();
    void Print_BTN_Click();
    void Preview_BTN_Click();
    void NewBill_BTN_Click();
    void RemoveLine_BTN_Click();
    void VoidBill_BTN_Click();
    void ReturnLines_BTN_Click();
    void cmdSearch_Click();

private:
    void buildLayout();

    void startBill(bool takeNumber = true);
    void recallBill();
    void showCustomerHistory();
    // An id prompt that takes names too; nullopt when there is nothing to do
    // (the list of matches cancelled, or the lookup failed and was reported).
    std::optional<IdPrompt::Answer> askForId(const QString& prompt, FindIndex::Of of);

    // The bill on screen, with `pending` in the first free slot while its
    // quantity is asked for; the buttons its state calls for.
    void showBill(const BillLine* pending = nullptr);
    void showLine(int slot, const BillLine* line, bool withQuantity);
    void showButtonsFor(const Bill& bill);
    // Refuses changes to a bill that is already stored; true when refused.
    bool refusedAsStored(const QString& action);
    // Says so, and true, while the bill is being made out: only a stored
    // bill can be `done` ("voided").
    bool refusedAsComposing(const QString& done);
    bool outcomeSettled();
    QString unknownOutcomeText() const;
    void showDbError(const DbError& e, const QString& note = {});

    Dialogs& m_dialogs;
    BillDesk m_desk;
    InvoicePrinter m_printer;

    QWidget* m_area = nullptr;
    std::array<QLabel*, Bill::MaxLines> m_pid{}, m_pnm{}, m_pprice{}, m_pqty{}, m_pamt{};
    QLabel* m_tunitcost = nullptr;
    QLabel* m_tqty = nullptr;
    QLabel* m_tamt = nullptr;
    QLabel* m_billno = nullptr;
    QLabel* m_purdate = nullptr;
    QLabel* m_custName = nullptr;
    QLabel* m_custAdd = nullptr;
    QLabel* m_custNum = nullptr;
    QLabel* m_nurseryAddress = nullptr;
    QPushButton* m_addCust = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_addPlant = nullptr;
    QPushButton* m_purchase = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_newBill = nullptr;
    QPushButton* m_removeLine = nullptr;
    QPushButton* m_voidBill = nullptr;
    // On a void bill: that it is void, why, when and by whom; printed with it.
    QLabel* m_voidNote = nullptr;
    QPushButton* m_returnLines = nullptr;
    // On a bill with returns: what came back, when and by whom; printed with it.
    QLabel* m_returnNote = nullptr;
    // The buttons shown since the bill on screen was started.
    struct Shown {
        bool addPlant = false;
        bool purchase = false;
        bool print = false;
        bool newBill = false;
    } m_shown;
    // The shop has a walk-in customer (read when the bill started).
    bool m_walkIn = false;
};
