#pragma once

#include "data/Database.h"
#include "data/ReportStore.h"
#include "data/TableCsv.h"
#include "data/TableDef.h"
#include "reports/ReportPage.h"
#include "ui/ChildWindow.h"
#include "ui/IdPrompt.h"
#include "ui/PrintSystem.h"

#include <QDate>

#include <functional>
#include <memory>

class Dialogs;
class BarCharts;
class QPainter;
class QRectF;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The owner's desk: a day's takings with its bills, and for a range of days
// the takings per day, the best sellers and one plant's sales, each as a
// chart and a table that print, save as PDF and export as CSV; the records
// out and in as CSV; the plants to reorder. It reads the shop through
// ReportStore and changes only what the owner imports and the reorder levels.
class ReportsWindow : public ChildWindow {
    Q_OBJECT
public:
    ReportsWindow(Dialogs& dialogs, ConnectionFactory connect, PrinterSource printers,
                  QWidget* parent = nullptr);
    ~ReportsWindow() override;

    // The report on screen now (the tab and, for sales, the sub-tab chosen),
    // as it prints and exports.
    ReportPage currentReport() const;

    // Which report is on screen.
    enum class Report { Takings, PerDay, BestSellers, OnePlant, Records, Reorder };
    void showReport(Report report);

    // Reads the reports again from the shop for the days chosen.
    void refresh();

signals:
    // A bill of the day's table was double-clicked.
    void billChosen(qint64 number);

protected:
    void Form_Load() override;

private slots:
    void Print_BTN_Click();
    void SavePdf_BTN_Click();
    void ExportCsv_BTN_Click();
    void ImportCsv_BTN_Click();
    void ImportConfirm_BTN_Click();
    void SetLevel_BTN_Click();

private:
    void buildLayout();
    bool connected();
    // The plants by name or id, on the window's connection.
    IdPrompt::Finder plantFinder();
    void showTakings();
    void showSales();
    // Says so and is true when the page on screen holds no report to print,
    // save or export.
    bool refusedWithoutReport();
    QString money(Money m) const;
    bool printTo(QPagedPaintDevice& device);
    void saveAsPdf(const QString& reason = {});
    void showBars(QWidget* view, const QString& title, const QString& setName,
                  const QStringList& categories, const QList<double>& values, bool horizontal);
    void clearChart(QWidget* view);
    // How the report's printout draws the chart of `view`; nothing without charts.
    std::function<void(QPainter&, const QRectF&)> drawing(QWidget* view) const;
    void buildRecordsTab();
    void exportRecords();
    const TableDef& chosenTable() const;
    QList<int> changeableColumns() const;
    void clearPreview();
    void showPreview(const TableDef& def, const TableCsv::Plan& plan);
    void buildReorderTab();
    void showReorder();
    void askLevelOf(int plantId);

    Dialogs& m_dialogs;
    ConnectionFactory m_connect;
    PrinterSource m_printers;
    std::unique_ptr<Database> m_db;
    QString m_symbol;
    BarCharts* m_charts = nullptr; // null when the module could not be loaded

    QTabWidget* m_tabs = nullptr;
    QTabWidget* m_salesTabs = nullptr;
    QDateEdit* m_day = nullptr;
    QLabel* m_bills = nullptr;
    QLabel* m_plants = nullptr;
    QLabel* m_takings = nullptr;
    QLabel* m_voids = nullptr;
    QLabel* m_returns = nullptr;
    QLabel* m_net = nullptr;
    QTableView* m_dayBills = nullptr;

    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_rankBy = nullptr;
    QLineEdit* m_plant = nullptr;
    QWidget* m_dayChart = nullptr;
    QTableView* m_dayTable = nullptr;
    QWidget* m_bestChart = nullptr;
    QTableView* m_bestTable = nullptr;
    QWidget* m_plantChart = nullptr;
    QTableView* m_plantTable = nullptr;
    QLabel* m_plantName = nullptr;
    // The days of the sales reports on screen: the date boxes may have been
    // changed since without Show. Null while none is shown.
    QDate m_shownFrom;
    QDate m_shownTo;

    QComboBox* m_recordTable = nullptr;
    QLabel* m_previewSummary = nullptr;
    QTableView* m_preview = nullptr;
    QPushButton* m_importConfirm = nullptr;
    QByteArray m_importData;
    QString m_importPath;
    const TableDef* m_importTable = nullptr;

    QLabel* m_reorderSummary = nullptr;
    QTableView* m_reorderTable = nullptr;
};
