/*
 * Drives the reports window through its tabs against a small seeded shop, and checks the figures,
 * tables, charts, files and dialogs it produces. Shop seeds three plants, two customers and three
 * bills around a fixed Monday. Desk builds the window over that shop, with dialog answers queued
 * before the click that raises them, and lets tests look up child widgets by object name. The test
 * class pins the clock to Monday evening and points settings at a temporary folder before any
 * test, so the day shown on opening is the seeded Monday. The tests cover the day's takings,
 * ranged sales reports, PDF and CSV output, CSV import with its preview and confirmation, the
 * reorder list and its levels, and how the tables, tabs and chart axes lay out and paint.
 */
#include "PdfText.h"
#include "Says.h"
#include "StrictDialogs.h"
#include "TestSupport.h"
#include "core/Clock.h"
#include "data/BillStore.h"
#include "data/FindIndex.h"
#include "reports/ReportTable.h"
#include "reports/ReportsWindow.h"
#include "ui/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// 7 July 2025, the day the fixed clock reads; every other date in the tests is an offset from it,
// such as Monday.addDays(2) for Wednesday 09-07-2025.
const QDate Monday(2025, 7, 7);

// Monday: two bills, one of a customer since removed; Wednesday: one bill.
struct Shop : TempShop {
    // Prices are in cents, so Hibiscus 1250 is Rs. 12.50, Areca Palm 45000 is Rs. 450.00 and Tulsi
    // 500 is Rs. 5.00.
    Shop() {
        // Customer 4's name holds a comma and double quotes, which the day's CSV export has to
        // quote and double.
        db->run(
            "INSERT INTO cust (cid, cname, cadd, ccont, cmail, regdate) VALUES "
            "(3, 'Anita Desai', '', '', '', ''), (4, 'Ravi, \"the gardener\"', '', '', '', '')");
        // Each plant gets one stock lot whose id equals the plant id, holding 1000, so every sale
        // below is covered by stock.
        for (auto [pid, name, price] :
             {std::tuple{4, "Hibiscus", 1250}, {9, "Areca Palm", 45000}, {5, "Tulsi", 500}}) {
            db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                    "(?, ?, 'x', 'Shrub', '1 year', ?, '')",
                    {pid, name, price});
            db->run("INSERT INTO stock (sid, pid, stype, squantity, sprice, stockdate) VALUES "
                    "(?, ?, '', 1000, '', '')",
                    {pid, pid});
        }
        // The tests expect the three commits to become bills 1, 2 and 3 in this order. Bill 1 is 3
        // x 12.50 + 450.00 = Rs. 487.50 for 4 plants.
        sell(3, Monday, {line(4, "Hibiscus", 1250, 3), line(9, "Areca Palm", 45000, 1)});
        // Bill 2 is 10 x 5.00 = Rs. 50.00 for 10 plants, so Monday has 2 bills, 14 plants and Rs.
        // 537.50.
        sell(4, Monday, {line(5, "Tulsi", 500, 10)});
        // Wednesday's bill 3 is 2 x 12.50 + 5.00 = Rs. 30.00; Tuesday has no sale.
        sell(4, Monday.addDays(2), {line(4, "Hibiscus", 1250, 2), line(5, "Tulsi", 500, 1)});
    }
    // Builds one bill line from a plant id, its name, a unit price in cents and a quantity.
    static BillLine line(int pid, const char* name, qint64 cents, qint64 qty) {
        return {pid, QString::fromUtf8(name), Money::fromCents(cents), qty};
    }
    // Stores the purchase date as dd-MM-yyyy text, the form the reports show, and commits the bill
    // through BillStore as a till would.
    void sell(int cid, const QDate& day, QList<BillLine> lines) {
        NewBill b;
        b.customerId = std::int16_t(cid);
        b.purdate = day.toString("dd-MM-yyyy");
        b.lines = std::move(lines);
        BillStore(*db).commit(b);
    }
};

// Test fixture holding a seeded shop, scripted dialogs and a reports window on the shop's file,
// with helpers that reach the window's children by object name.
struct Desk {
    Shop shop;
    StrictDialogs dialogs;
    // Declared after shop and dialogs, so the window is destroyed before either of them.
    std::unique_ptr<ReportsWindow> window;

    Desk() {
        window = std::make_unique<ReportsWindow>(dialogs, Database::connector(shop.path),
                                                 [] { return QString(); });
        window->resize(1200, 800);
        // Loading happens here rather than in the constructor call, so the figures, and any error
        // dialog, are in place before a test reads them.
        window->ensureLoaded();
    }
    // Logs the object name when no child of that type and name exists, so a renamed widget is
    // identified in the output before the null is returned.
    template <typename T> T* find(const char* name) {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no %s", name);
        return w;
    }
    QString text(const char* label) { return find<QLabel>(label)->text(); }
    // Reads the display text of column c in every row of the named view's model, top to bottom; an
    // empty model gives an empty list.
    QStringList column(const char* table, int c) {
        QStringList out;
        const QAbstractItemModel* m = find<QAbstractItemView>(table)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    void click(const char* name) { find<QPushButton>(name)->click(); }
    // Sets both ends of the sales range and presses Show, because the reports keep their shown
    // days until Show is pressed.
    void range(const QDate& from, const QDate& to) {
        find<QDateEdit>("SalesFrom")->setDate(from);
        find<QDateEdit>("SalesTo")->setDate(to);
        click("Show_BTN");
    }
    // The plants' file the owner chooses next for Import CSV, in the
    // records tab with plants chosen: the header, then `rows`.
    void choosePlantsFile(const QByteArray& rows) {
        window->showReport(ReportsWindow::Report::Records);
        // Index 1 of RecordTable is plants; the other tests use 0 for customers, 2 for stock lots
        // and 3 for employees.
        find<QComboBox>("RecordTable")->setCurrentIndex(1);
        const QString csv = shop.dir.filePath("plants.csv");
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The header is the one the plants export writes, with CRLF line ends, so the rows passed
        // in must end with CRLF too.
        f.write("Plant ID,Plant Common Name,Plant Scientific Name,Plant Type,Plant Age,Plant "
                "Price\r\n" +
                rows);
        f.close();
        // Queues the file name that the next file box returns; the caller then clicks Import CSV.
        dialogs.file(csv);
    }
    // Clears earlier dialogs so last() refers to this save, and returns the path without an
    // extension: the window writes name + ".pdf", which is what callers read.
    QString savePdf(const QString& name) {
        const QString path = shop.dir.filePath(name);
        dialogs.clear();
        dialogs.file(path);
        click("SavePdf_BTN");
        return path;
    }
};

} // namespace

// Runs every test against the seeded shop through the QtTest framework, once for each row of the
// global data.
class TestReportsWindow : public QObject {
    Q_OBJECT

    FixedClock m_clock{QDateTime(Monday, QTime(18, 30))};
    // Holds the settings the window writes, so no run reads or changes the user's own settings.
    QTemporaryDir m_config;

private slots:
    // Each row added here becomes global data, so QtTest runs every test function once per row.
    void initTestCase_data() { TestEngine::addRows(); }
    void initTestCase() {
        Clock::setCurrent(&m_clock);
        // Both native and INI settings go to the temporary folder; this has to happen before any
        // window is built.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }
    // Restores the real clock once every test has run.
    void cleanupTestCase() { Clock::setCurrent(nullptr); }
    // Runs before each test function, for the current global data row.
    void init() { GB_SELECT_ENGINE(); }

    // Opening with the clock on Monday shows Monday's figures at once, and changing the day in the
    // date box redraws them.
    void todaysTakingsOnOpening() {
        Desk d;
        // No dialog is raised when the shop is read without trouble.
        QCOMPARE(d.dialogs.shown.size(), 0);
        QCOMPARE(d.find<QDateEdit>("TakingsDay")->date(), Monday);
        QCOMPARE(d.text("BillsValue"), QStringLiteral("2"));
        QCOMPARE(d.text("PlantsValue"), QStringLiteral("14"));
        QCOMPARE(d.text("TakingsValue"), QStringLiteral("Rs. 537.50"));
        QCOMPARE(d.text("VoidsValue"), QStringLiteral("Rs. 0.00"));
        QCOMPARE(d.text("NetValue"), QStringLiteral("Rs. 537.50"));
        QCOMPARE(d.column("DayBills", 0), (QStringList{"1", "2"}));
        // Column 4 holds each bill's amount: Rs. 487.50 for bill 1 and Rs. 50.00 for bill 2.
        QCOMPARE(d.column("DayBills", 4), (QStringList{"Rs. 487.50", "Rs. 50.00"}));

        // Another day, and a day without a sale.
        d.find<QDateEdit>("TakingsDay")->setDate(Monday.addDays(2));
        QCOMPARE(d.text("TakingsValue"), QStringLiteral("Rs. 30.00"));
        QCOMPARE(d.column("DayBills", 0), QStringList{"3"});
        // Tuesday has no sale, so the counts read 0, the amounts Rs. 0.00 and the bill list is
        // empty.
        d.find<QDateEdit>("TakingsDay")->setDate(Monday.addDays(1));
        QCOMPARE(d.text("BillsValue"), QStringLiteral("0"));
        QCOMPARE(d.text("NetValue"), QStringLiteral("Rs. 0.00"));
        QCOMPARE(d.column("DayBills", 0), QStringList{});
        // Today returns to the clock's day, Monday, with its 2 bills.
        d.click("Today_BTN");
        QCOMPARE(d.text("BillsValue"), QStringLiteral("2"));
    }

    // Voided bills and returns stay among the day's bills and takings; net
    // takings leave out what they gave back.
    void voidsAndReturnsLeaveNetTakings() {
        Desk d;
        // Voiding bill 2 takes its Rs. 50.00 out of the net takings but leaves it among the day's
        // bills.
        BillStore(*d.shop.db).voidBill(2, QStringLiteral("wrong customer"));
        BillStore(*d.shop.db).returnLines(1, {{1, 2}}, true); // 2 x 12.50
        // Moving away from Monday and back makes the window read the day again: setting the date
        // it already holds would not signal a change.
        d.find<QDateEdit>("TakingsDay")->setDate(Monday.addDays(1));
        d.find<QDateEdit>("TakingsDay")->setDate(Monday);
        QCOMPARE(d.text("TakingsValue"), QStringLiteral("Rs. 537.50"));
        QCOMPARE(d.text("VoidsValue"), QStringLiteral("Rs. 50.00"));
        QCOMPARE(d.text("ReturnsValue"), QStringLiteral("Rs. 25.00"));
        // Rs. 537.50 less the Rs. 50.00 void and the Rs. 25.00 return gives Rs. 462.50.
        QCOMPARE(d.text("NetValue"), QStringLiteral("Rs. 462.50"));
    }

    // A day that cannot be read says so and leaves no figure of the day shown
    // before it.
    void unreadableDayLeavesNothingShown() {
        Desk d;
        QCOMPARE(d.text("BillsValue"), QStringLiteral("2"));
        // With the returns table gone, the next read of a day fails.
        d.shop.db->run("DROP TABLE billreturnitem");
        d.find<QDateEdit>("TakingsDay")->setDate(Monday.addDays(2));
        QCOMPARE(d.dialogs.last().kind, Kind::Error);
        QVERIFY(d.dialogs.last().text.startsWith("The day's takings could not be read."));
        // Every figure is blank afterwards, not Monday's values left over from before the failed
        // read.
        for (const char* figure : {"BillsValue", "PlantsValue", "TakingsValue", "VoidsValue",
                                   "ReturnsValue", "NetValue"})
            QCOMPARE(d.text(figure), QString());
        QCOMPARE(d.column("DayBills", 0), QStringList{});
    }

    void doubleClickedBillIsChosen() {
        Desk d;
        // Records each billChosen signal and its bill number.
        QSignalSpy chosen(d.window.get(), &ReportsWindow::billChosen);
        auto* bills = d.find<QAbstractItemView>("DayBills");
        // The second row of Monday's bills is bill 2, so a double click on it reports 2.
        emit bills->doubleClicked(bills->model()->index(1, 3));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toLongLong(), 2);
    }

    void salesOverARange() {
        Desk d;
        // Monday to Wednesday gives one row per day, Tuesday included at Rs. 0.00.
        d.range(Monday, Monday.addDays(2));
        QCOMPARE(d.column("DayTable", 0), (QStringList{"07-07-2025", "08-07-2025", "09-07-2025"}));
        QCOMPARE(d.column("DayTable", 3), (QStringList{"Rs. 537.50", "Rs. 0.00", "Rs. 30.00"}));
        // By quantity over the range, Tulsi sold 11, Hibiscus 5 and Areca Palm 1.
        QCOMPARE(d.column("BestTable", 1), (QStringList{"Tulsi", "Hibiscus", "Areca Palm"}));
        // Index 1 of RankBy ranks by amount: Areca Palm Rs. 450.00, Hibiscus 5 x 12.50 = Rs.
        // 62.50, Tulsi 11 x 5.00 = Rs. 55.00.
        d.find<QComboBox>("RankBy")->setCurrentIndex(1);
        QCOMPARE(d.column("BestTable", 1), (QStringList{"Areca Palm", "Hibiscus", "Tulsi"}));
        // Plant 4 sold 3 on Monday, none on Tuesday and 2 on Wednesday.
        d.find<QLineEdit>("SalesPlant")->setText("4");
        d.click("Show_BTN");
        QCOMPARE(d.text("PlantName"), QStringLiteral("Plant 4: Hibiscus"));
        QCOMPARE(d.column("PlantTable", 2), (QStringList{"3", "0", "2"}));
    }

    // Each row pairs what is typed into the plant box with what the plant label then says.
    void plantIdIsChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("a name no plant has") << "four"
                                             << "No plant on record is named \"four\".";
        // "hibis" starts only Hibiscus's name, ignoring case, so it settles on plant 4 without a
        // prompt.
        QTest::newRow("a name") << "hibis"
                                << "Plant 4: Hibiscus";
        // A sign before the digits is not taken as a plant ID.
        QTest::newRow("an id after letters") << "-4"
                                             << "\"-4\" is not a plant ID.";
        QTest::newRow("too large") << "40000"
                                   << "\"40000\" is not a plant ID.";
        QTest::newRow("zero") << "0"
                              << "\"0\" is not a plant ID.";
        // A well-formed ID without a plant on record is told apart from malformed input.
        QTest::newRow("never recorded") << "77"
                                        << "Plant 77 is not on record.";
    }
    void plantIdIsChecked() {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        Desk d;
        FindIndex::fillAll(*d.shop.db); // the shop was written past the stores
        d.find<QLineEdit>("SalesPlant")->setText(typed);
        d.click("Show_BTN");
        QCOMPARE(d.text("PlantName"), said);
        // Each outcome is told in the plant label; no dialog is raised.
        QCOMPARE(d.dialogs.shown.size(), 0);
    }

    // A name several plants start with is settled by the owner's pick; the
    // box then holds the plant's id, so the report is shown again as it is.
    void aPlantNamedBySeveralIsPicked_data() {
        // pick is the index the owner chooses from the list; -1 stands for choosing none.
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("said");
        QTest::newRow("the second") << 1 << "12"
                                    << "Plant 12: Hibiscus Red";
        QTest::newRow("none") << -1 << "hibis"
                              << "Type a plant ID or name and choose Show.";
    }
    void aPlantNamedBySeveralIsPicked() {
        QFETCH(int, pick);
        QFETCH(QString, box);
        QFETCH(QString, said);
        Desk d;
        // Plant 12's name also starts with "hibis", so the typed name now matches two plants.
        d.shop.db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                       "(12, 'Hibiscus Red', 'x', 'Shrub', '1 year', 1300, '')");
        FindIndex::fillAll(*d.shop.db);
        d.find<QLineEdit>("SalesPlant")->setText("hibis");
        // The choice is queued before Show, which raises the list.
        d.dialogs.pick(pick);
        d.click("Show_BTN");
        // Choices are listed as name and ID, in plant ID order here.
        QCOMPARE(d.dialogs.choices, (QStringList{"Hibiscus (4)", "Hibiscus Red (12)"}));
        QCOMPARE(d.find<QLineEdit>("SalesPlant")->text(), box);
        QCOMPARE(d.text("PlantName"), said);
    }

    // A range whose first day comes after its last is refused with one error and shows no days.
    void reversedRangeIsRefusedWithAMessage() {
        Desk d;
        d.range(Monday, Monday.addDays(-3));
        QCOMPARE(d.dialogs.shown.size(), 1);
        QCOMPARE(d.dialogs.last().kind, Kind::Error);
        QVERIFY(d.dialogs.last().text.contains("comes after its last day"));
        QCOMPARE(d.column("DayTable", 0), QStringList{});
    }

    // A date box changed without Show leaves the report on screen as it is:
    // it prints, saves and exports under the days it holds, not the boxes'.
    void salesReportKeepsTheDaysItHolds_data() {
        QTest::addColumn<int>("report");
        // Rows with a valid date press Show for that date to Wednesday before the boxes are moved.
        QTest::addColumn<QDate>("shownFrom"); // null: the days shown on opening
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("chart");
        using R = ReportsWindow::Report;
        // Unshown, the per-day report holds the opening range, the seven days ending on the
        // clock's Monday.
        QTest::newRow("on opening") << int(R::PerDay) << QDate() << "01-07-2025 to 07-07-2025"
                                    << "Takings per day, 01-07-2025 to 07-07-2025";
        QTest::newRow("per day") << int(R::PerDay) << Monday << "07-07-2025 to 09-07-2025"
                                 << "Takings per day, 07-07-2025 to 09-07-2025";
        QTest::newRow("best sellers") << int(R::BestSellers) << Monday << "07-07-2025 to 09-07-2025"
                                      << "Best sellers by quantity, 07-07-2025 to 09-07-2025";
        // The one plant report names the plant typed before Show, Hibiscus (4).
        QTest::newRow("one plant") << int(R::OnePlant) << Monday << "07-07-2025 to 09-07-2025"
                                   << "Sales of Hibiscus (4), 07-07-2025 to 09-07-2025";
    }
    void salesReportKeepsTheDaysItHolds() {
        QFETCH(int, report);
        QFETCH(QDate, shownFrom);
        QFETCH(QString, days);
        QFETCH(QString, chart);
        Desk d;
        // Typed first, so the one plant report has a plant when Show is pressed.
        d.find<QLineEdit>("SalesPlant")->setText("4");
        if (shownFrom.isValid())
            d.range(shownFrom, Monday.addDays(2));
        // The boxes move to 17-06-2025 and 12-07-2025 without Show; neither date may reach the
        // saved PDF.
        d.find<QDateEdit>("SalesFrom")->setDate(Monday.addDays(-20));
        d.find<QDateEdit>("SalesTo")->setDate(Monday.addDays(5));
        d.window->showReport(ReportsWindow::Report(report));
        QCOMPARE(d.window->currentReport().subtitle, days); // the file's name ends with it
        const QString text = pdfWords(d.savePdf("report") + ".pdf");
        for (const QString& w : {days, chart})
            QVERIFY2(text.contains(w), qPrintable(w + " is not in:\n" + text));
        for (const QString& w : QStringList{"17-06-2025", "12-07-2025"})
            QVERIFY2(!text.contains(w), qPrintable(w + " is in:\n" + text));
    }

    // A range that cannot be read leaves no chart or table of the report
    // before it, and nothing to print, save or export until one is shown.
    void refusedRangeLeavesNoReportToSave_data() {
        // One row per report and output button: 3 reports x 3 buttons gives 9 rows.
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("button");
        using R = ReportsWindow::Report;
        for (auto [report, name] : {std::pair{R::PerDay, "per day"},
                                    {R::BestSellers, "best sellers"},
                                    {R::OnePlant, "one plant"}})
            for (const char* button : {"SavePdf_BTN", "ExportCsv_BTN", "Print_BTN"})
                QTest::addRow("%s, %s", name, button) << int(report) << QString(button);
    }
    void refusedRangeLeavesNoReportToSave() {
        QFETCH(int, report);
        QFETCH(QString, button);
        Desk d;
        d.window->showReport(ReportsWindow::Report(report));
        d.find<QLineEdit>("SalesPlant")->setText("4");
        // A good range is shown first, so there is a report the refusal has to clear.
        d.range(Monday, Monday.addDays(2));
        d.range(Monday, Monday.addDays(-3));
        QCOMPARE(d.dialogs.last().kind, Kind::Error);
        // All three charts are cleared, whichever report is current, so none keeps a series or
        // title from the earlier range.
        for (const char* chart : {"DayChart", "BestChart", "PlantChart"}) {
            const QChart* c = d.find<QChartView>(chart)->chart();
            QVERIFY2(c->series().isEmpty() && c->title().isEmpty(), chart);
        }
        for (const char* table : {"DayTable", "BestTable", "PlantTable"})
            QCOMPARE(d.column(table, 0), QStringList{});
        // The plant label is blanked along with the tables.
        QCOMPARE(d.text("PlantName"), QString());

        d.dialogs.clear();
        d.click(qPrintable(button)); // no file or question is answered
        QCOMPARE(d.dialogs.shown.size(), 1);
        QCOMPARE(d.dialogs.last().kind, Kind::Warning);
        QVERIFY2(Says::matches(d.dialogs.last().text, Says::naming("No sales report is shown")),
                 qPrintable(d.dialogs.last().text));
        // Neither a PDF nor a CSV file was written to the shop's folder.
        QCOMPARE(QDir(d.shop.dir.path()).entryList({"*.pdf", "*.csv"}, QDir::Files), QStringList{});

        // Shown again, the report saves under its days.
        d.range(Monday, Monday.addDays(1));
        QVERIFY(pdfWords(d.savePdf("again") + ".pdf").contains("07-07-2025 to 08-07-2025"));
    }

    // A shop that could not be reached showed no sales: there is none to save.
    void unreadSalesAreNotSaved() {
        ScriptedDialogs dialogs;
        // A path in a folder that does not exist, so the shop cannot be reached.
        ReportsWindow w(dialogs, Database::connector("/no/such/folder/shop.db"),
                        [] { return QString(); });
        w.ensureLoaded();
        w.showReport(ReportsWindow::Report::PerDay);
        dialogs.clear();
        w.findChild<QPushButton*>("SavePdf_BTN")->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.last().kind, Kind::Warning);
        // No range was read, so the current report has an empty subtitle.
        QCOMPARE(w.currentReport().subtitle, QString());
    }

    // Each report saved as PDF is text a reader can search, with no picture in it.
    void savedReportsAreText_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("words");
        using R = ReportsWindow::Report;
        // The takings report is Monday's: net Rs. 537.50, and Anita Desai's bill 1 of Rs. 487.50.
        QTest::newRow("takings") << int(R::Takings)
                                 << QStringList{"Takings of 07-07-2025", "Net takings Rs. 537.50",
                                                "Anita Desai", "Rs. 487.50"};
        // The per-day row reads date, bills, plants and takings: 2 bills, 14 plants and Rs. 537.50
        // on Monday.
        QTest::newRow("per day") << int(R::PerDay)
                                 << QStringList{"Takings per day", "01-07-2025 to 07-07-2025",
                                                "07-07-2025 2 14 Rs. 537.50", "07-07"};
        // Over the opening range only Monday's sales count, where Tulsi sold 10 for Rs. 50.00.
        QTest::newRow("best sellers")
            << int(R::BestSellers)
            << QStringList{"Best sellers by quantity", "Tulsi (5)", "5 Tulsi 10 Rs. 50.00"};
    }
    void savedReportsAreText() {
        QFETCH(int, report);
        QFETCH(QStringList, words);
        Desk d;
        d.window->showReport(ReportsWindow::Report(report));
        const QString pdf = d.savePdf("report");
        // A successful save ends with an information dialog.
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        // Text drawn as text, not as pictures, lets a reader search the PDF.
        QCOMPARE(pdfImageCount(pdf + ".pdf"), 0);
        const QString text = pdfWords(pdf + ".pdf");
        for (const QString& w : words)
            QVERIFY2(text.contains(w), qPrintable(w + " is not in:\n" + text));
    }

    void printWithoutAPrinterOffersAPdf() {
        Desk d;
        d.dialogs.clear();
        // With no printer, Print asks whether to save a PDF instead; a No ends there, after the
        // one question.
        d.dialogs.no();
        d.click("Print_BTN");
        QCOMPARE(d.dialogs.shown.size(), 1);
        QCOMPARE(d.dialogs.last().kind, Kind::Question);
        const QString pdf = d.shop.dir.filePath("printed.pdf");
        d.dialogs.clear();
        // A Yes is followed by the file box, which gets printed.pdf; the PDF then holds Monday's
        // takings.
        d.dialogs.yes().file(pdf);
        d.click("Print_BTN");
        QVERIFY(pdfWords(pdf).contains("Takings of 07-07-2025"));
    }

    void csvExportIsPlain() {
        Desk d;
        const QString csv = d.shop.dir.filePath("day.csv");
        // Queued before the click so the export's file box returns day.csv.
        d.dialogs.file(csv);
        d.click("ExportCsv_BTN");
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Amounts are written without the "Rs." prefix, and the name holding a comma and quotes is
        // quoted with its quotes doubled.
        QCOMPARE(f.readAll(), QByteArray("Bill,Customer ID,Customer,Plants,Amount\r\n"
                                         "1,3,Anita Desai,4,487.50\r\n"
                                         "2,4,\"Ravi, \"\"the gardener\"\"\",10,50.00\r\n"));
    }

    // The count of records exported reads right for one as for several.
    void exportSaysHowManyRecords_data() {
        // How many employee rows are inserted before export, with the opening words the message
        // must have.
        QTest::addColumn<int>("employees");
        QTest::addColumn<QString>("said");
        QTest::newRow("none") << 0 << "0 records were exported as";
        QTest::newRow("one") << 1 << "1 record was exported as";
        QTest::newRow("two") << 2 << "2 records were exported as";
    }
    void exportSaysHowManyRecords() {
        QFETCH(int, employees);
        QFETCH(QString, said);
        Desk d;
        // Each employee gets the next id from 1, the other fields fixed.
        for (int i = 1; i <= employees; ++i)
            d.shop.db->run("INSERT INTO emp (eid, enm, epost, econt, edob, eadd, egen, ebgrp, "
                           "edoj) VALUES (?, 'Asha', 'Gardener', '1', '', '', 'F', 'O+', '')",
                           {i});
        d.window->showReport(ReportsWindow::Report::Records);
        // Index 3 of RecordTable is employees.
        d.find<QComboBox>("RecordTable")->setCurrentIndex(3);
        const QString csv = d.shop.dir.filePath("employees.csv");
        d.dialogs.file(csv);
        d.click("ExportCsv_BTN");
        // The count sentence is followed by the file's path in native separators, quoted.
        QVERIFY2(d.dialogs.last().text.startsWith(said + " \"" + QDir::toNativeSeparators(csv)),
                 qPrintable(d.dialogs.last().text));
    }

    // Out to a spreadsheet, a price edited, and back in.
    void plantsGoOutAndComeBackWithANewPrice() {
        // Exports plants, edits the file as a spreadsheet would, imports it, and checks what the
        // preview and the store hold before and after confirmation.
        Desk d;
        d.window->showReport(ReportsWindow::Report::Records);
        d.find<QComboBox>("RecordTable")->setCurrentIndex(1);
        const QString csv = d.shop.dir.filePath("plants.csv");
        d.dialogs.file(csv);
        d.click("ExportCsv_BTN");
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        // All three seeded plants are exported.
        QVERIFY(d.dialogs.last().text.startsWith("3 records were exported"));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray text = f.readAll();
        // A price of 1250 cents is exported as 12.5, with no trailing zero.
        QVERIFY(text.contains("4,Hibiscus,x,Shrub,1 year,12.5,\r\n"));
        // 14.00 becomes 1400 cents once the import is confirmed.
        text.replace("4,Hibiscus,x,Shrub,1 year,12.5,", "4,Hibiscus,x,Shrub,1 year,14.00,");
        // Renaming plant 9 is refused, because a plant's common name cannot be changed by import.
        text.replace("9,Areca Palm,", "9,Kentia,");
        // A plant ID not on record is added.
        text += "8,Jasmine,Jasminum sambac,Climber,1 year,80,\r\n";
        // Truncating before the write replaces the whole file rather than leaving old bytes past
        // the new end.
        f.resize(0);
        f.write(text);
        f.close();

        d.dialogs.clear();
        d.dialogs.file(csv);
        d.click("ImportCsv_BTN");
        QCOMPARE(d.dialogs.shown.size(), 1); // the file box only
        QVERIFY2(d.text("ImportSummary").endsWith("1 to add, 1 to change, 1 unchanged, 1 refused."),
                 qPrintable(d.text("ImportSummary")));
        // Preview rows follow the file: 4 changed, 5 unchanged, 9 refused and the new 8 added.
        QCOMPARE(d.column("ImportPreview", 2),
                 (QStringList{"changed", "unchanged", "refused", "added"}));
        QCOMPARE(d.column("ImportPreview", 3).value(2),
                 QStringLiteral("Plant ID 9 is on record; Plant Common Name cannot be changed."));
        // Nothing is stored before the owner says so.
        QCOMPARE(d.shop.db->scalar("SELECT pprice FROM plant WHERE pid = 4").toInt(), 1250);

        // Answered No, the confirmation stores nothing, so there are still 3 plants.
        d.dialogs.no();
        d.click("ImportConfirm_BTN");
        QCOMPARE(d.shop.count("plant"), 3);
        // Answered Yes, the one added and one changed record are stored and the refused rename is
        // not.
        d.dialogs.yes();
        d.click("ImportConfirm_BTN");
        QCOMPARE(d.dialogs.last().text, QStringLiteral("1 records were added and 1 changed."));
        QCOMPARE(d.shop.db->scalar("SELECT pprice FROM plant WHERE pid = 4").toInt(), 1400);
        QCOMPARE(d.shop.db->scalar("SELECT pcnm FROM plant WHERE pid = 8").toString(),
                 QStringLiteral("Jasmine"));
        QCOMPARE(d.shop.db->scalar("SELECT pcnm FROM plant WHERE pid = 9").toString(),
                 QStringLiteral("Areca Palm"));
        // Once the import is stored, there is nothing left to confirm.
        QVERIFY(!d.find<QPushButton>("ImportConfirm_BTN")->isEnabled());
    }

    // Exported and imported again untouched: every line is unchanged and
    // there is nothing to import, though a customer and the lots have empty
    // boxes, as the program itself stores some rows.
    void untouchedExportComesBackUnchanged_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("records");
        // Record counts from the seed: 2 customers, 3 plants and 3 stock lots, one per plant.
        QTest::newRow("customers") << 0 << 2;
        QTest::newRow("plants") << 1 << 3;
        QTest::newRow("stock lots") << 2 << 3;
    }
    void untouchedExportComesBackUnchanged() {
        QFETCH(int, table);
        QFETCH(int, records);
        Desk d;
        d.window->showReport(ReportsWindow::Report::Records);
        d.find<QComboBox>("RecordTable")->setCurrentIndex(table);
        const QString csv = d.shop.dir.filePath("out.csv");
        d.dialogs.file(csv);
        d.click("ExportCsv_BTN");
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        d.dialogs.clear();
        d.dialogs.file(csv);
        d.click("ImportCsv_BTN");
        QCOMPARE(d.dialogs.shown.size(), 1); // the file box only
        // Every line of the file compares equal to what is stored, including the empty fields the
        // seed wrote.
        QCOMPARE(d.column("ImportPreview", 2), QStringList(records, QStringLiteral("unchanged")));
        QVERIFY2(
            d.text("ImportSummary")
                .endsWith(
                    QStringLiteral("0 to add, 0 to change, %1 unchanged, 0 refused.").arg(records)),
            qPrintable(d.text("ImportSummary")));
        // With nothing to add or change, there is nothing to confirm.
        QVERIFY(!d.find<QPushButton>("ImportConfirm_BTN")->isEnabled());
    }

    // The preview names each record by the line of the file it starts on, as
    // an editor shows it, and so does a refusal that names another line.
    void previewNamesTheFilesLines() {
        Desk d;
        d.choosePlantsFile("14,\"Multi\r\nLine\",x,Herb,1 year,10\r\n"
                           "15,Fern,x,Herb,1 year,5\r\n"
                           "15,Fern,x,Herb,1 year,6\r\n");
        d.click("ImportCsv_BTN");
        QCOMPARE(d.column("ImportPreview", 0), (QStringList{"2", "4", "5"}));
        QCOMPARE(d.column("ImportPreview", 2), (QStringList{"added", "added", "refused"}));
        QVERIFY(Says::matches(d.column("ImportPreview", 3).value(2), Says::naming("line 4")));
    }

    // A changed line of the preview says what each changed column was and becomes.
    void previewShowsOldAndNew_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        // The old value is shown as stored and exported, 12.5, and the new one as written in the
        // file.
        QTest::newRow("price") << QByteArray("4,Hibiscus,x,Shrub,1 year,14.00")
                               << QString::fromUtf8("Plant Price: 12.5 \u2192 14.00");
        // Several changed columns are joined by "; " in column order.
        QTest::newRow("age and price")
            << QByteArray("4,Hibiscus,x,Shrub,2 years,14")
            << QString::fromUtf8("Plant Age: 1 year \u2192 2 years; Plant Price: 12.5 \u2192 14");
    }
    void previewShowsOldAndNew() {
        QFETCH(QByteArray, line);
        QFETCH(QString, shown);
        Desk d;
        d.choosePlantsFile(line + "\r\n");
        d.click("ImportCsv_BTN");
        QCOMPARE(d.column("ImportPreview", 2), QStringList{"changed"});
        QCOMPARE(d.column("ImportPreview", 3), QStringList{shown});
    }

    // Import checks the file again, and the preview shows that check while
    // the owner is asked and after a No: here another till set the new price
    // meanwhile.
    void previewAfterNoIsTheNewCheck() {
        Desk d;
        // Plant 4's price goes from 12.5 to 14.00 and plant 8 is new, so the first check has one
        // change and one addition.
        d.choosePlantsFile("4,Hibiscus,x,Shrub,1 year,14.00\r\n8,Jasmine,x,Climber,1 year,80\r\n");
        d.click("ImportCsv_BTN");
        QCOMPARE(d.column("ImportPreview", 2), (QStringList{"changed", "added"}));
        // Another till stores the same new price before the owner confirms.
        d.shop.db->run("UPDATE plant SET pprice = 1400 WHERE pid = 4");
        d.dialogs.no();
        d.click("ImportConfirm_BTN");
        // The question counts from the new check: the price is no longer a change.
        QCOMPARE(d.dialogs.last().text, QStringLiteral("Import 1 new and 0 changed records?"));
        // After the No, the preview holds the new check rather than the one made on loading the
        // file.
        QCOMPARE(d.column("ImportPreview", 2), (QStringList{"unchanged", "added"}));
        QVERIFY2(d.text("ImportSummary").endsWith("1 to add, 0 to change, 1 unchanged, 0 refused."),
                 qPrintable(d.text("ImportSummary")));
        d.dialogs.yes();
        d.click("ImportConfirm_BTN");
        QCOMPARE(d.dialogs.last().text, QStringLiteral("1 records were added and 0 changed."));
        // A stored import empties the preview.
        QCOMPARE(d.column("ImportPreview", 2), QStringList{});
    }

    // The customer's name takes the width left over; the amounts keep to theirs.
    void dayTableGivesTheRoomToNames() {
        // The window is shown and exposed so the header's sections have their laid-out widths.
        Desk d;
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window.get()));
        const QHeaderView* header = d.find<QTableView>("DayBills")->horizontalHeader();
        // The amount column stays under a third of the customer column's width.
        QVERIFY2(header->sectionSize(4) * 3 < header->sectionSize(2),
                 qPrintable(QStringLiteral("amount %1, name %2")
                                .arg(header->sectionSize(4))
                                .arg(header->sectionSize(2))));
    }

    // A column of numbers is sized by their shapes, not row by row: it still
    // shows each of its texts whole, whichever digits, signs and words they
    // hold, and however many patterns there are.
    void columnsFitEveryTextTheyMeasure() {
        // Bill and Amount are the columns listed in the second argument; Customer is not.
        auto* model = new ReportTable({"Bill", "Amount", "Customer"}, {0, 1});
        QList<QStringList> rows{{"1", "Rs. 1.11", "Al"},
                                {"111111", "Rs. 1,111,111.11", "Bo"},
                                {"888888", "Rs. 8,888,888.88", "Lakshmi Venkataraman"},
                                {"404040", "-Rs. 4,040,404.04", "Wu"},
                                {"-1", "too large", "Ama"},
                                {"12", "Rs. 0.00", "WW"}};
        // Numbers of 1 to 12 digits, each a run of ones, so the widths cannot be set by a few
        // sample rows.
        for (int digits = 1; digits <= 12; ++digits)
            rows.append({QString(digits, u'1'), QString(digits, u'1') + ".00", "x"});
        // A long word in the Amount column, in wide letters, fits no number pattern.
        rows.append({"9", "WWWWWWWWWWWWWWWW", "y"});
        model->setRows(rows, {}, QString());
        std::unique_ptr<QTableView> view(reportView("Table", model, -1, nullptr));
        fitColumns(view.get());
        const QFontMetrics metrics(view->font());
        // Room for the focus frame's margin plus one pixel on each side.
        const int margin =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.get()) + 1);
        // Every cell's text plus that margin must fit within its column, checked row by row.
        for (int c = 0; c < 3; ++c)
            for (const QStringList& row : rows)
                QVERIFY2(view->horizontalHeader()->sectionSize(c) >=
                             metrics.horizontalAdvance(row[c]) + margin,
                         qPrintable(row[c]));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go through the reports from wherever the
    // focus is, the day's date box included, round from the last to the first.
    void ctrlTabGoesThroughTheReports() {
        Desk d;
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window.get()));
        QApplication::setActiveWindow(d.window.get());
        auto* tabs = d.find<QTabWidget>("reportTabs");
        auto* day = d.find<QDateEdit>("TakingsDay");
        // The focus starts in the date box, where the Tab keys with Ctrl must switch tabs and
        // leave the date alone.
        day->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return day->hasFocus(); }));
        const QDate shown = day->date();
        QCOMPARE(tabs->currentIndex(), 0);
        // Ctrl+Tab moves from the first tab to the second.
        QTest::keyClick(day, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        // Ctrl+Shift+Tab from the first tab goes round to the last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
        // The keys switched tabs without stepping the date in the box.
        QCOMPARE(day->date(), shown);
    }

    // Another day paints its figures and bills, not the tabs and pages around
    // them, and keeps the columns' widths; a tab that changes its text still
    // gets a tab bar that fits it.
    void anotherDayRepaintsOnlyWhatChanged() {
        Desk d;
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window.get()));
        auto* tabs = d.find<QTabWidget>("reportTabs");
        // Gathers every region the tab widget paints, in the tab widget's coordinates; the event
        // still passes on.
        struct Painted : QObject {
            QRegion region;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    region += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } painted;
        // Paints pending from showing the window are flushed before the filters go in, so they are
        // not counted.
        QCoreApplication::processEvents();
        const QHeaderView* header = d.find<QTableView>("DayBills")->horizontalHeader();
        // Column widths before the change of day, to compare against after it.
        QList<int> widths;
        for (int c = 0; c < header->count(); ++c)
            widths << header->sectionSize(c);
        tabs->installEventFilter(&painted);
        struct Count : QObject {
            // Counts paint events on the day table's viewport.
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } bills;
        d.find<QTableView>("DayBills")->viewport()->installEventFilter(&bills);
        d.find<QDateEdit>("TakingsDay")->setDate(Monday.addDays(2)); // narrower amounts
        // Several rounds, so posted layout and paint events that others post are all handled
        // before the checks.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(d.text("TakingsValue"), QStringLiteral("Rs. 30.00"));
        // The day's bills are painted once, not again when Qt lays the table out.
        QCOMPARE(bills.paints, 1);
        // Flipping through the days, no column jumps narrower.
        for (int c = 0; c < header->count(); ++c)
            QVERIFY2(header->sectionSize(c) >= widths[c], qPrintable(QString::number(c)));
        // The tab bar's geometry is in its parent's coordinates, the tab widget's, the same as the
        // painted region.
        const QRect bar = tabs->tabBar()->geometry();
        QVERIFY2(!painted.region.intersects(bar),
                 qPrintable(QStringLiteral("tab widget painted %1 rects, bounded by %2x%3")
                                .arg(painted.region.rectCount())
                                .arg(painted.region.boundingRect().width())
                                .arg(painted.region.boundingRect().height())));

        // A longer tab text, so the tab bar has to grow to fit it.
        tabs->setTabText(0, QStringLiteral("Takings of the day, every bill"));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The bar is at least as wide as its size hint after the longer text.
        QVERIFY(tabs->tabBar()->width() >= tabs->tabBar()->sizeHint().width());
    }

    // The charts' value axes start at zero and tick on round numbers past the tallest bar.
    void chartAxesTickOnRoundNumbers() {
        Desk d;
        // Showing Monday to Wednesday fills both charts.
        d.range(Monday, Monday.addDays(2));
        for (const char* name : {"DayChart", "BestChart"}) {
            QValueAxis* axis = nullptr;
            // The last value axis found on the chart is the one checked.
            for (QAbstractAxis* a : d.find<QChartView>(name)->chart()->axes())
                if (auto* v = qobject_cast<QValueAxis*>(a))
                    axis = v;
            QVERIFY(axis);
            QCOMPARE(axis->min(), 0.0);
            // 537.50 is Monday's takings, the tallest per-day bar.
            QVERIFY(axis->max() >= (QLatin1String(name) == "DayChart" ? 537.5 : 10.0));
            // Ticks are spread evenly from zero, so the step is max over the gaps: a max of 600
            // with 7 ticks gives a step of 100.
            const double step = axis->max() / (axis->tickCount() - 1);
            // The step's first digit: 100 / 10^2 = 1, 250 / 10^2 = 2.5. Only 1, 2 and 5 pass.
            const double lead = step / std::pow(10.0, std::floor(std::log10(step)));
            QVERIFY2(qFuzzyCompare(lead, 1.0) || qFuzzyCompare(lead, 2.0) ||
                         qFuzzyCompare(lead, 5.0),
                     qPrintable(QStringLiteral("%1: step %2").arg(name).arg(step)));
        }
    }

    void filesThatAreNotImported_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        // Employees are refused before any file is asked for, so no content is needed.
        QTest::newRow("employees") << 3 << QByteArray() << "Employees are not imported";
        QTest::newRow("other header")
            << 0 << QByteArray("a,b\r\n") << "cannot be imported.\n\nThe first line must name";
        // These bytes are not valid UTF-8.
        QTest::newRow("not UTF-8")
            << 2 << QByteArray("\xff\xfe\r\n") << "the file is not UTF-8 text.";
    }
    void filesThatAreNotImported() {
        QFETCH(int, table);
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        Desk d;
        d.window->showReport(ReportsWindow::Report::Records);
        d.find<QComboBox>("RecordTable")->setCurrentIndex(table);
        const QString csv = d.shop.dir.filePath("in.csv");
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Counts of customers and stock lots, to show a refused import stores nothing.
        const QStringList before = {d.shop.db->scalar("SELECT count(*) FROM cust").toString(),
                                    d.shop.db->scalar("SELECT count(*) FROM stock").toString()};
        if (table != 3) // employees are refused before any file is asked for
            d.dialogs.file(csv);
        d.click("ImportCsv_BTN");
        QVERIFY2(d.dialogs.last().text.contains(said), qPrintable(d.dialogs.last().text));
        // A refused file leaves nothing to confirm.
        QVERIFY(!d.find<QPushButton>("ImportConfirm_BTN")->isEnabled());
        QCOMPARE((QStringList{d.shop.db->scalar("SELECT count(*) FROM cust").toString(),
                              d.shop.db->scalar("SELECT count(*) FROM stock").toString()}),
                 before);
    }

    // A plant without lots, one sold down to 4, and the three well stocked.
    static void fewLeft(Desk& d) {
        // Jasmine has no stock lots, so its stock counts as 0.
        d.shop.db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES "
                       "(8, 'Jasmine', 'x', 'Climber', '1 year', 8000, '')");
        // Tulsi's lot drops to 4, below the level it is listed against.
        d.shop.db->run("UPDATE stock SET squantity = 4 WHERE pid = 5");
        // Shown after the changes, so the list is read from them.
        d.window->showReport(ReportsWindow::Report::Reorder);
    }

    void reorderListAndLevels() {
        Desk d;
        fewLeft(d);
        // Listed in plant ID order: Tulsi 5, then Jasmine 8.
        QCOMPARE(d.column("ReorderTable", 1), (QStringList{"Tulsi", "Jasmine"}));
        QCOMPARE(d.column("ReorderTable", 2), (QStringList{"4", "0"}));
        // Neither plant has a row in reorderlevel yet, so 6 is the level used without one.
        QCOMPARE(d.column("ReorderTable", 3), (QStringList{"6", "6"}));
        // Tulsi last sold on Wednesday; Jasmine never sold, so its last sale is blank.
        QCOMPARE(d.column("ReorderTable", 4), (QStringList{"09-07-2025", ""}));
        QVERIFY(d.text("ReorderSummary").startsWith("2 plants"));

        // A plant not on the list gets a level above its stock of 995 and joins it.
        d.dialogs.type(" 4 ").type("1000");
        d.click("SetLevel_BTN");
        // Three dialogs: the plant prompt, the level prompt naming Hibiscus, and the result.
        QCOMPARE(d.dialogs.shown.size(), 3);
        QVERIFY(d.dialogs.shown[1].text.contains("Hibiscus"));
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        // Hibiscus joins the list, which stays in plant ID order.
        QCOMPARE(d.column("ReorderTable", 0), (QStringList{"4", "5", "8"}));
        QCOMPARE(d.column("ReorderTable", 3), (QStringList{"1000", "6", "6"}));

        // A plant named rather than numbered, as in every plant prompt.
        FindIndex::fillAll(*d.shop.db); // the shop was written past the stores
        d.dialogs.clear();
        // "tuls" names Tulsi; a level of 5 is still above its stock of 4, so it stays listed.
        d.dialogs.type("tuls").type("5");
        d.click("SetLevel_BTN");
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        QCOMPARE(d.shop.db->scalar("SELECT level FROM reorderlevel WHERE pid = 5").toInt(), 5);
        QCOMPARE(d.column("ReorderTable", 0), (QStringList{"4", "5", "8"}));

        // A listed plant, double-clicked, gets a level below its stock and leaves it.
        d.dialogs.clear();
        // The double-clicked row gives the plant, so only the level is asked.
        d.dialogs.type("3");
        auto* reorder = d.find<QAbstractItemView>("ReorderTable");
        emit reorder->doubleClicked(reorder->model()->index(1, 2));
        // The level prompt and the result are the only dialogs.
        QCOMPARE(d.dialogs.shown.size(), 2);
        QCOMPARE(d.column("ReorderTable", 0), (QStringList{"4", "8"}));
        // A level of 3 is below Tulsi's stock of 4, so it leaves the list.
        QCOMPARE(d.shop.db->scalar("SELECT level FROM reorderlevel WHERE pid = 5").toInt(), 3);

        // The window chosen again reads the list afresh.
        d.shop.db->run("UPDATE stock SET squantity = 2 WHERE pid = 5");
        d.window->refresh();
        QCOMPARE(d.column("ReorderTable", 0), (QStringList{"4", "5", "8"}));
    }

    // Each refusal names what is wrong and stores nothing; a cancel says nothing.
    void badLevelsAreRefused_data() {
        // Answers typed in order, first to the plant prompt, then to the level prompt.
        QTest::addColumn<QStringList>("typed"); // plant id, then level
        QTest::addColumn<QString>("said");
        QTest::newRow("plant id letters") << QStringList{"four"} << Says::naming("\"four\"");
        QTest::newRow("plant id too large") << QStringList{"40000"} << Says::naming("40000");
        QTest::newRow("plant id empty") << QStringList{""} << Says::naming("plant ID");
        QTest::newRow("plant not on record") << QStringList{"77"} << Says::naming("77");
        QTest::newRow("level with a fraction") << QStringList{"4", "2.5"} << Says::naming("2.5");
        // A level below zero is refused with the range of levels allowed, up to 32767.
        QTest::newRow("level below zero") << QStringList{"4", "-1"} << Says::naming("32767");
        QTest::newRow("level too large") << QStringList{"4", "32768"} << Says::naming("32767");
        QTest::newRow("level empty") << QStringList{"4", " "} << Says::naming("0 to 32767");
        QTest::newRow("level letters") << QStringList{"4", "ten"} << Says::naming("\"ten\"");
        // An empty answer list, with the cancel queued, ends at the plant prompt; a single answer
        // ends at the level prompt.
        QTest::newRow("plant id cancelled") << QStringList{} << QString();
        QTest::newRow("level cancelled") << QStringList{"4"} << QString();
    }
    void badLevelsAreRefused() {
        QFETCH(QStringList, typed);
        QFETCH(QString, said);
        Desk d;
        fewLeft(d);
        // An empty expected message marks a cancelled row.
        const bool cancelled = said.isEmpty();
        for (const QString& t : typed)
            d.dialogs.type(t);
        if (cancelled)
            d.dialogs.cancel();
        d.click("SetLevel_BTN");
        if (cancelled) {
            // A cancel raises nothing after the input box.
            QCOMPARE(d.dialogs.last().kind, Kind::Input);
        } else {
            QCOMPARE(d.dialogs.last().kind, Kind::Warning);
            QVERIFY2(Says::matches(d.dialogs.last().text, said), qPrintable(d.dialogs.last().text));
        }
        // No level is stored, and the list is unchanged from fewLeft's.
        QCOMPARE(d.shop.count("reorderlevel"), 0);
        QCOMPARE(d.column("ReorderTable", 0), (QStringList{"5", "8"}));
    }

    void reorderListPrintsAndExports() {
        Desk d;
        fewLeft(d);
        const QString csv = d.shop.dir.filePath("reorder.csv");
        d.dialogs.file(csv);
        d.click("ExportCsv_BTN");
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reorder rows in CSV form: the plant never sold has an empty last sale.
        QCOMPARE(f.readAll(), QByteArray("Plant ID,Plant,Stock,Reorder level,Last sale\r\n"
                                         "5,Tulsi,4,6,09-07-2025\r\n"
                                         "8,Jasmine,0,6,\r\n"));
        const QString pdf = d.savePdf("reorder");
        // Saved as text with no pictures, like the sales reports.
        QCOMPARE(pdfImageCount(pdf + ".pdf"), 0);
        const QString text = pdfWords(pdf + ".pdf");
        for (const QString& w :
             QStringList{"Plants to reorder", "5 Tulsi 4 6 09-07-2025", "8 Jasmine 0 6"})
            QVERIFY2(text.contains(w), qPrintable(w + " is not in:\n" + text));
    }

    void unreachableShopIsReported() {
        ScriptedDialogs dialogs;
        // Built with the same path in a missing folder, so the window cannot reach the shop.
        ReportsWindow w(dialogs, Database::connector("/no/such/folder/shop.db"),
                        [] { return QString(); });
        w.ensureLoaded();
        // The connection error is the first dialog raised on loading.
        QVERIFY(!dialogs.shown.isEmpty());
        QCOMPARE(dialogs.shown.first().kind, Kind::Error);
        QVERIFY(dialogs.shown.first().text.startsWith("The reports cannot reach"));
        // No takings figure is shown without a shop.
        QCOMPARE(w.findChild<QLabel*>("TakingsValue")->text(), QString());
    }
};

QTEST_MAIN(TestReportsWindow)
#include "tst_reportswindow.moc"
