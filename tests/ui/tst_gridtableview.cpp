/*
 * Checks that GridTableView paints pixel for pixel as a plain QTableView in several table states.
 * Each data row holds a set-up function that is applied to both views. shown gives each view the
 * same model and a 460×300 size, runs the set-up, waits for the window to be exposed and grabs it,
 * so the two images can differ only in how they are drawn.
 */
#include "ui/GridTableView.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <functional>
#include <memory>

// The lists and reports draw their grid with GridTableView: every state of a
// table must look exactly as QTableView draws it.
class TestGridTableView : public QObject {
    Q_OBJECT

    static QImage shown(std::unique_ptr<QTableView> view, QAbstractItemModel* model,
                        const std::function<void(QTableView&)>& setUp) {
        view->setModel(model);
        view->resize(460, 300);
        setUp(*view);
        view->show();
        // A window that is never exposed gives a null image, which the test rejects for the
        // QTableView picture.
        if (!QTest::qWaitForWindowExposed(view.get()))
            return {};
        // Pending events are processed before the grab so that layout, selection and scrolling
        // have settled.
        QApplication::processEvents();
        // Both grabs are converted to one format so that QCOMPARE compares pixels, not pixel
        // formats.
        return view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void initTestCase() { Typography::setUpApplicationFont(); }

    void looksAsQTableView_data() {
        QTest::addColumn<std::function<void(QTableView&)>>("setUp");
        using SetUp = std::function<void(QTableView&)>;
        QTest::newRow("as made") << SetUp([](QTableView&) {});
        QTest::newRow("no row numbers, a row selected, alternate rows") << SetUp([](QTableView& v) {
            v.verticalHeader()->setVisible(false);
            v.setAlternatingRowColors(true);
            v.setSelectionBehavior(QAbstractItemView::SelectRows);
            v.selectRow(3);
        });
        QTest::newRow("no headers at all") << SetUp([](QTableView& v) {
            v.verticalHeader()->setVisible(false);
            v.horizontalHeader()->setVisible(false);
        });
        QTest::newRow("scrolled both ways") << SetUp([](QTableView& v) {
            // At 300 pixels, column 1 makes the columns wider than the 460-pixel view, so the
            // horizontal bar has room to scroll 45.
            v.setColumnWidth(1, 300);
            v.verticalScrollBar()->setValue(7);
            v.horizontalScrollBar()->setValue(45);
        });
        QTest::newRow("hidden row and column, last column stretched") << SetUp([](QTableView& v) {
            v.setRowHidden(2, true);
            v.setColumnHidden(1, true);
            v.horizontalHeader()->setStretchLastSection(true);
        });
        QTest::newRow("fewer rows than the view holds") << SetUp([](QTableView& v) {
            // Rows 5 to 39 are hidden, leaving empty space below the last shown row.
            for (int r = 5; r < v.model()->rowCount(); ++r)
                v.setRowHidden(r, true);
        });
        QTest::newRow("right to left")
            << SetUp([](QTableView& v) { v.setLayoutDirection(Qt::RightToLeft); });
        QTest::newRow("no grid") << SetUp([](QTableView& v) { v.setShowGrid(false); });
    }
    void looksAsQTableView() {
        QFETCH(std::function<void(QTableView&)>, setUp);
        QStandardItemModel model(40, 4);
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("%1 · %2").arg(r).arg(c)));
        // The view is owned by shown and destroyed when it returns, after the grab.
        const QImage expected = shown(std::make_unique<QTableView>(), &model, setUp);
        QVERIFY(!expected.isNull());
        QCOMPARE(shown(std::make_unique<GridTableView>(), &model, setUp), expected);
    }
};

QTEST_MAIN(TestGridTableView)
#include "tst_gridtableview.moc"
