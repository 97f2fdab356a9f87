/*
 * Checks that PlainTextDelegate paints table cells exactly as QStyledItemDelegate does.
 * paintedWith sets up a QTableView the same way for either delegate: alternate rows, no word wrap,
 * whole-row selection, fixed column widths and no row numbers. It applies one data row's state,
 * shows the view and grabs it. The test then counts differing pixels, which must be zero. The
 * model's rows hold hard cases for drawing text: empty cells, accents, ligatures, tabs, line and
 * paragraph breaks, a carriage return, and text too long for its column.
 */
#include "ui/PlainTextDelegate.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// The list windows paint their cells with PlainTextDelegate: they must look
// exactly as Qt's own delegate paints them, whatever the cell holds.
class TestPlainTextDelegate : public QObject {
    Q_OBJECT

    static QImage paintedWith(QAbstractItemDelegate* delegate, QAbstractItemModel* model,
                              const std::function<void(QTableView&)>& setUp) {
        QTableView view;
        view.setModel(model);
        view.setItemDelegate(delegate);
        view.setAlternatingRowColors(true);
        view.setWordWrap(false);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.verticalHeader()->setVisible(false);
        // The last column takes whatever width the first three leave.
        view.horizontalHeader()->setStretchLastSection(true);
        view.setColumnWidth(0, 96);
        view.setColumnWidth(1, 170);
        view.setColumnWidth(2, 60);
        view.resize(520, 360);
        setUp(view);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return {};
        QApplication::processEvents();
        // Both grabs come from the same kind of view, so pixel() compares them directly.
        return view.grab().toImage();
    }

private slots:
    // As the program sets up its font before its first window.
    void initTestCase() { Typography::setUpApplicationFont(); }

    void looksAsQtsOwn_data() {
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing selected") << -1 << false << true;
        QTest::newRow("a row selected, the view focused") << 2 << true << true;
        QTest::newRow("a row selected, the view not focused") << 3 << false << true;
        QTest::newRow("disabled") << 1 << false << false;
    }

    void looksAsQtsOwn() {
        QFETCH(int, selectedRow);
        QFETCH(bool, focused);
        QFETCH(bool, enabled);
        QStandardItemModel model(0, 4);
        const QList<QStringList> rows{
            {"1", "Priya Sharma", "12", "14 Market Road"},
            {"65535", "Ærøskøbing Ødegård", "-3", ""},
            {"2", "", "0", "A name far too long for its column, cut off with an ellipsis"},
            {"300", "Jo", "1234567", "Ünïcödé ǅ ﬁ"},
            {"7", "Tab\tand spaces  ", "9", "Ficus benjamina"},
            {"8", "x", "2.50", "line one\nline two"},
            {"9", "carriage\rreturn", "1", "para\u2029graph"},
            {"12", "Bartholomew Montgomery-Fitzwilliam", "99999999999",
             "Ünïcödé street, far and wide"},
        };
        for (const QStringList& r : rows) {
            QList<QStandardItem*> items;
            for (int c = 0; c < r.size(); ++c) {
                auto* item = new QStandardItem(r[c]);
                // Cells are not editable in the list windows either way.
                item->setEditable(false);
                // Columns 0 and 2 hold numbers and are right-aligned.
                if (c == 0 || c == 2)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                items << item;
            }
            model.appendRow(items);
        }
        const auto setUp = [&](QTableView& view) {
            view.setEnabled(enabled);
            if (selectedRow >= 0)
                view.selectRow(selectedRow);
            if (focused)
                view.setFocus();
        };
        // Both delegates outlive both grabs, since each view uses its delegate only while painting
        // inside paintedWith.
        QStyledItemDelegate standard;
        PlainTextDelegate plain;
        const QImage expected = paintedWith(&standard, &model, setUp);
        const QImage painted = paintedWith(&plain, &model, setUp);
        QVERIFY(!expected.isNull());
        QCOMPARE(painted.size(), expected.size());
        // Counting the differing pixels lets a failure report how many there are, not just that
        // the images differ.
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += expected.pixel(x, y) != painted.pixel(x, y);
        QCOMPARE(differing, 0);
    }
};

QTEST_MAIN(TestPlainTextDelegate)
#include "tst_plaintextdelegate.moc"
