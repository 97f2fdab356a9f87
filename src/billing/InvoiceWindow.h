#pragma once

#include "billing/Bill.h"
#include "ui/ChildWindow.h"

#include <QPrinterInfo>
#include <array>
#include <functional>
#include <memory>

class Database;
class Dialogs;
class QLabel;
class QPagedPaintDevice;
class QPushButton;

// The invoice: a bill is made out for one customer with up to seven plant
// lines, committed by Purchase, printed, and stored bills are recalled by Search.
class InvoiceWindow : public ChildWindow {
    Q_OBJECT
public:
    InvoiceWindow(Dialogs& dialogs, const QString& databasePath, QWidget* parent = nullptr);
    ~InvoiceWindow() override;

    const Bill& bill() const { return m_bill; }

    // The part of the window that is printed: everything but the buttons.
    QWidget* invoiceArea() const { return m_area; }
    // Draws the invoice on one page of `device`; false when it cannot be painted on.
    bool printInvoice(QPagedPaintDevice& device);

    // Where Print looks for the default printer; tests and machines without
    // a print system see a null QPrinterInfo.
    void setPrinterFinder(std::function<QPrinterInfo()> finder) {
        m_findPrinter = std::move(finder);
    }

protected:
    void Form_Load() override;

private slots:
    void AddCust_BTN_Click();
    void AddPlant_BTN_Click();
    void Purchase_BTN_Click();
    void Print_BTN_Click();
    void Preview_BTN_Click();
    void NewBill_BTN_Click();
    void cmdSearch_Click();

private:
    void buildLayout();
    Database& database();

    // The first free line slot (1 to 7), or 0 when all are taken.
    int CLB() const;
    // How many of the plant can still go on this bill; also kept in m_curqty.
    std::int64_t qty(int plantId);
    // Shows the totals again and offers Purchase once a line is accepted.
    void Calculate();
    void getbillno();
    void searchbid();
    void searchcust();

    void startBill(bool takeNumber = true);
    void render();
    void showLine(int slot, const BillLine* line, bool withQuantity);
    void updateButtons();
    // Refuses changes to a bill that is already stored; true when refused.
    bool refusedAsStored(const QString& action);
    void showDbError(const class DbError& e, const QString& note = {});

    Dialogs& m_dialogs;
    QString m_databasePath;
    std::unique_ptr<Database> m_db;
    std::function<QPrinterInfo()> m_findPrinter;

    Bill m_bill;
    std::int64_t m_curqty = 0;
    bool m_addPlantShown = false;
    bool m_purchaseShown = false;
    bool m_printShown = false;
    bool m_newBillShown = false;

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
};
