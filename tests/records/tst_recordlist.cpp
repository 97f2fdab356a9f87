#include "RecordTestKit.h"
#include "TestPictures.h"
#include "records/RecordListWindow.h"
#include "ui/RecordListModel.h"
#include "ui/Thumbnails.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace {

QList<int> listedKeys(const RecordListModel& model) {
    QList<int> keys;
    for (int r = 0; r < model.rowCount(); ++r)
        keys << model.keyAt(r);
    return keys;
}

int columnOf(const RecordListModel& model, const QString& name, const TableDef& def) {
    for (int c = 0; c < model.columnCount(); ++c)
        if (c != model.pictureColumn() && def.columns.at(model.tableColumn(c)).name == name)
            return c;
    return -1;
}

} // namespace

class TestRecordList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    // The model holds a page at first and one more each time the view asks.
    void modelGrowsAPageAtATime_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");       // listed once every page is read
        QTest::addColumn<QList<int>>("top"); // the first keys
        QTest::newRow("by key") << "cid" << false << "" << 150 << QList<int>{1, 2, 3};
        QTest::newRow("by key, descending")
            << "cid" << true << "" << 150 << QList<int>{150, 149, 148};
        // Names "Name n": as texts 100 comes before 11.
        QTest::newRow("by name") << "cname" << false << "" << 150 << QList<int>{1, 10, 100};
        // "Name 1", "Name 10" to "Name 19", "Name 100" to "Name 150".
        QTest::newRow("filtered") << "cid" << false << "name 1" << 62 << QList<int>{1, 10, 11};
        QTest::newRow("filtered to nothing") << "cname" << false << "nobody" << 0 << QList<int>{};
    }
    void modelGrowsAPageAtATime() {
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QFETCH(QString, filter);
        QFETCH(int, rows);
        QFETCH(QList<int>, top);
        TempShop shop;
        {
            RecordStore store(*shop.db, TableDef::cust());
            Transaction tx(*shop.db);
            for (int id = 1; id <= 150; ++id)
                QVERIFY(store.insert(sampleTexts(TableDef::cust(), id)));
            tx.commit();
        }
        RecordListModel model(*shop.db, TableDef::cust());
        QCOMPARE(model.rowCount(), qMin(150, RecordListModel::PageRows));
        model.setFilter(filter);
        model.sort(columnOf(model, column, TableDef::cust()),
                   descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(model.rowCount(), qMin(rows, RecordListModel::PageRows));
        int fetches = 0;
        while (model.canFetchMore({}) && fetches < 10) {
            const int before = model.rowCount();
            model.fetchMore({});
            QVERIFY(model.rowCount() - before <= RecordListModel::PageRows);
            ++fetches;
        }
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(listedKeys(model).mid(0, top.size()), top);
        const QList<int> all = listedKeys(model);
        const QSet<int> distinct(all.begin(), all.end());
        QCOMPARE(int(distinct.size()), rows);
        // A column without an index is not sorted by: the order stays.
        const QList<int> before = listedKeys(model);
        model.sort(columnOf(model, "cadd", TableDef::cust()));
        QCOMPARE(listedKeys(model), before);
    }

    // Another till adds and deletes customers while the list is open: the
    // pages read after go on from where the list is, each row once.
    void modelKeepsGoingWhileOthersWrite() {
        TempShop shop;
        {
            RecordStore store(*shop.db, TableDef::cust());
            Transaction tx(*shop.db);
            for (int id = 1; id <= 150; ++id)
                QVERIFY(store.insert(sampleTexts(TableDef::cust(), id)));
            tx.commit();
        }
        RecordListModel model(*shop.db, TableDef::cust());
        QCOMPARE(model.keyAt(model.rowCount() - 1), 64);
        Database other(shop.path);
        RecordStore store(other, TableDef::cust());
        QVERIFY(store.remove(10));  // read already: stays listed as it was read
        QVERIFY(store.remove(100)); // ahead: never listed
        QVERIFY(store.insert(sampleTexts(TableDef::cust(), 0)));   // behind: not listed
        QVERIFY(store.insert(sampleTexts(TableDef::cust(), 151))); // ahead: listed
        while (model.canFetchMore({}))
            model.fetchMore({});
        QList<int> expected;
        for (int id = 1; id <= 151; ++id)
            if (id != 100)
                expected << id;
        QCOMPARE(listedKeys(model), expected);
        model.reload();
        QCOMPARE(model.keyAt(0), 0);
        QCOMPARE(model.keyAt(9), 9);
        QCOMPARE(model.keyAt(10), 11);
    }

    // Enter, a double click, Show, and Enter in the find box each show the
    // row in the record window, which then browses on from it.
    void aListedRowIsShownInTheWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        for (const char* w : {"custfrm", "plantfrm", "stockfrm", "empfrm"})
            for (const char* how : {"enter", "double click", "show button"})
                QTest::addRow("%s, %s", w, how) << w << how;
        QTest::newRow("custfrm, find and enter") << "custfrm"
                                                 << "find";
        QTest::newRow("stockfrm, find and enter") << "stockfrm"
                                                  << "find";
    }
    void aListedRowIsShownInTheWindow() {
        QFETCH(QString, window);
        QFETCH(QString, how);
        RecordDesk d(window);
        if (window == "stockfrm") {
            RecordStore plants(*d.shop.db, TableDef::plant());
            for (int pid : {43, 44, 45, 46, 47})
                QVERIFY(plants.insert(sampleTexts(TableDef::plant(), pid)));
            QVERIFY(plants.update(46, {1}, {"46", "Rare Orchid"})); // lot 6's plant
        }
        d.addRows({3, 4, 6, 7});
        if (window != "stockfrm") {
            QStringList texts = sampleTexts(d.def(), 6);
            texts[1] = "Rare Orchid";
            QVERIFY(d.store().update(6, {1}, texts));
        }
        RecordForm& w = d.open();
        RecordListWindow* list = w.cmdlist_Click();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(w.cmdlist_Click(), list); // one list per window
        QTableView* table = list->table();
        QCOMPARE(listedKeys(*list->model()), QList<int>({3, 4, 6, 7}));
        const QModelIndex row = list->model()->index(2, list->model()->columnCount() - 1);
        if (how == "enter") {
            table->setCurrentIndex(row);
            table->setFocus();
            QTest::keyClick(table, Qt::Key_Return);
        } else if (how == "double click") {
            table->scrollTo(row);
            const QPoint at = table->visualRect(row).center();
            // As a mouse sends it: a press and release, then the double click.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        } else if (how == "show button") {
            table->setCurrentIndex(row);
            list->findChild<QPushButton*>("cmdshow")->click();
        } else {
            QTest::keyClicks(list->filterBox(), "orch");
            QCOMPARE(listedKeys(*list->model()), QList<int>{6});
            QTest::keyClick(list->filterBox(), Qt::Key_Return);
        }
        QCOMPARE(d.shownId(), "6");
        QCOMPARE(d.boxTexts(), d.storedBoxes(6));
        QVERIFY(list->isVisible());
        d.click("cmdnext");
        QCOMPARE(d.shownId(), "7");
        d.click("cmdprev");
        d.click("cmdprev");
        QCOMPARE(d.shownId(), "4");
        list->close();
    }

    // The keyboard alone finds a record: the list opens ready for typing,
    // letters typed on the rows go to Find, and the arrows move the rows
    // while Find keeps the focus.
    void typingFindsAndArrowsChoose() {
        RecordDesk d("custfrm");
        d.addRows({3, 4, 6, 7});
        for (int id : {4, 6}) {
            QStringList texts = sampleTexts(d.def(), id);
            texts[1] = id == 4 ? "Orchard Lane" : "Rare Orchid";
            QVERIFY(d.store().update(id, {1}, texts));
        }
        RecordListWindow* list = d.open().cmdlist_Click();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(list->focusWidget(), list->filterBox());
        list->table()->setFocus();
        QTest::keyClicks(list->table(), "orc");
        QCOMPARE(list->filterBox()->text(), "orc");
        QCOMPARE(list->focusWidget(), list->filterBox());
        QCOMPARE(listedKeys(*list->model()), QList<int>({4, 6}));
        QTest::keyClick(list->filterBox(), Qt::Key_Down);
        QCOMPARE(list->table()->currentIndex().row(), 1);
        QCOMPARE(list->focusWidget(), list->filterBox());
        QTest::keyClick(list->filterBox(), Qt::Key_Return);
        QCOMPARE(d.shownId(), "6");
        // A chord on the rows stays with the rows.
        list->table()->setFocus();
        QTest::keyClick(list->table(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list->filterBox()->text(), "orc");
        list->close();
    }

    // A row deleted at another till after the list read it.
    void aRowGoneMeanwhileIsNotFound() {
        RecordDesk d("custfrm");
        d.addRows({3, 4});
        RecordForm& w = d.open();
        RecordListWindow* list = w.cmdlist_Click();
        QVERIFY(list);
        QVERIFY(d.store().remove(4));
        list->table()->setCurrentIndex(list->model()->index(1, 0));
        list->cmdshow_Click();
        QCOMPARE(d.dialogs.last().kind, ScriptedDialogs::Kind::Information);
        QCOMPARE(d.dialogs.last().text, "Record Not Found.");
        QCOMPARE(d.shownId(), "3");
        d.click("cmdnext"); // the browse position did not move
        QCOMPARE(d.shownId(), "3");
        list->close();
    }

    // A header sorts the list when its column has an index, and otherwise
    // keeps the order and says so.
    void headersSortWhereTheyCan() {
        RecordDesk d("custfrm");
        d.addRows({3, 4, 5});
        RecordListWindow* list = d.open().cmdlist_Click();
        QVERIFY(list);
        QHeaderView* header = list->table()->horizontalHeader();
        const int id = columnOf(*list->model(), "cid", TableDef::cust());
        const int address = columnOf(*list->model(), "cadd", TableDef::cust());
        header->setSortIndicator(id, Qt::DescendingOrder);
        QCOMPARE(listedKeys(*list->model()), QList<int>({5, 4, 3}));
        header->setSortIndicator(address, Qt::AscendingOrder);
        QCOMPARE(listedKeys(*list->model()), QList<int>({5, 4, 3}));
        QCOMPARE(header->sortIndicatorSection(), id);
        QVERIFY(!list->findChild<QLabel*>("lblnote")->text().isEmpty());
        list->close();
    }

    // Each plant's picture comes small, read off the GUI thread; one that
    // cannot be read keeps the placeholder.
    void plantsShowTheirPictures() {
        QTemporaryDir dir;
        const QString red = dir.filePath("red.png");
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(red));
        const auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(file.fileName()));
            return file.fileName();
        };
        // Decoded whole (16 bits a channel) beyond Qt's 128 MiB default.
        const QString green =
            write("green.png", TestPictures::png(QSize(4200, 4200), Qt::green, Qt::green, 16));
        const QByteArray blue = TestPictures::jpeg(QSize(200, 150), Qt::blue, Qt::blue);
        const QString cut = write("cut.jpg", blue.left(blue.size() / 2));
        TempShop shop;
        RecordStore plants(*shop.db, TableDef::plant());
        QVERIFY(plants.insert({"1", "Jade", "Crassula", "Succulent", "1", "10", red}));
        QVERIFY(plants.insert({"2", "Fern", "Nephrolepis", "Fern", "1", "10", dir.filePath("no")}));
        QVERIFY(plants.insert({"3", "Ivy", "Hedera", "Climber", "1", "10", green}));
        QVERIFY(plants.insert({"4", "Palm", "Areca", "Palm", "1", "10", cut}));
        RecordListModel model(*shop.db, TableDef::plant());
        const int picture = model.pictureColumn();
        QVERIFY(picture >= 0);
        const auto colourAt = [&](int row) {
            const auto pixmap =
                model.data(model.index(row, picture), Qt::DecorationRole).value<QPixmap>();
            return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
        };
        const QColor placeholder = colourAt(1);
        colourAt(2); // asks for the other two as well
        colourAt(3);
        QTRY_COMPARE(colourAt(0), QColor(Qt::red));
        QTRY_COMPARE_WITH_TIMEOUT(model.thumbnails()->waiting(), 0, 120'000);
        QCOMPARE(colourAt(1), placeholder);
        QCOMPARE(colourAt(2), QColor(Qt::green));
        QCOMPARE(colourAt(3), placeholder);
        QCOMPARE(model.data(model.index(0, picture), Qt::ToolTipRole).toString(), red);
    }
};

QTEST_MAIN(TestRecordList)
#include "tst_recordlist.moc"
