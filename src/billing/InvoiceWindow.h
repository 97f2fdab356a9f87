#pragma once

#include "billing/BillDesk.h"
#include "billing/InvoiceActions.h"
#include "billing/InvoicePrinter.h"
#include "ui/ChildWindow.h"

#include <array>
#include <optional>

class Dialogs;
class QLabel;
class QPagedPaintDevice;
class QPushButton;

// The invoice: shows the bill on the desk, made out for one customer with up
// to seven plant lines, committed by Purchase, printed, and stored bills
// recalled by Search. The bill's rules and lookups are the desk's, what the
// buttons ask and say is the actions'; this window lays the bill out.
class InvoiceWindow : public ChildWindow, private InvoiceScreen {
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

private:
    void buildLayout();

    void showBill(const BillLine* pending) override;
    void showFreshBill(bool walkIn) override;
    void showLine(int slot, const BillLine* line, bool withQuantity);
    void showButtonsFor(const Bill& bill);
    bool setNote(QLabel* note, const QString& text);

    Dialogs& m_dialogs;
    BillDesk m_desk;
    InvoicePrinter m_printer;
    InvoiceActions m_actions;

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
    QWidget* m_notes = nullptr;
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
