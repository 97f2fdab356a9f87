#include "ui/PanelCache.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// The id prompts' text box paints its panel through PanelCache: it must look
// exactly as the style paints it, in every state and at every size, and a
// panel made for one state must never be shown for another.
class TestPanelCache : public QObject {
    Q_OBJECT

    struct Box {
        QWidget window;
        QLineEdit* edit = new QLineEdit(&window);
        QLineEdit* other = new QLineEdit(&window); // takes the focus away
        Box(int width, bool cached) {
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(edit);
            layout->addWidget(other);
            edit->setMinimumWidth(width);
            if (cached)
                edit->setStyle(PanelCache::shared());
        }
    };

    static QImage shown(Box& b, bool focused, bool enabled, const QString& text) {
        b.edit->setEnabled(enabled);
        b.edit->setText(text);
        b.window.show();
        if (!QTest::qWaitForWindowExposed(&b.window))
            return {};
        b.window.activateWindow();
        (focused ? b.edit : b.other)->setFocus();
        QApplication::processEvents();
        return b.edit->grab().toImage();
    }

private slots:
    void initTestCase() { Typography::setUpApplicationFont(); }

    void looksAsTheStylesOwn_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty, focused") << 240 << true << true << QString();
        QTest::newRow("typed, focused") << 240 << true << true << QStringLiteral("Pri");
        QTest::newRow("not focused") << 240 << false << true << QStringLiteral("Priya");
        QTest::newRow("disabled") << 240 << false << false << QStringLiteral("12");
        QTest::newRow("wider") << 420 << true << true << QStringLiteral("Ærøskøbing");
    }
    void looksAsTheStylesOwn() {
        QFETCH(int, width);
        QFETCH(bool, focused);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        Box plain(width, false);
        Box cached(width, true);
        const QImage expected = shown(plain, focused, enabled, text);
        QVERIFY(!expected.isNull());
        // Twice: the first paints the panel into the cache, the second from it.
        for (int round = 0; round < 2; ++round) {
            cached.edit->update();
            const QImage got = shown(cached, focused, enabled, text);
            QCOMPARE(got.size(), expected.size());
            QVERIFY2(got.convertToFormat(QImage::Format_ARGB32) ==
                         expected.convertToFormat(QImage::Format_ARGB32),
                     qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // The focus changes the panel's frame: a box that gains and loses it is
    // painted from a picture of each state in turn, never the other's.
    void eachStateHasItsOwnPanel() {
        Box plain(300, false);
        Box cached(300, true);
        const QImage focused = shown(plain, true, true, QStringLiteral("Priya"));
        const QImage unfocused = shown(plain, false, true, QStringLiteral("Priya"));
        QVERIFY(focused != unfocused);
        for (const bool focus : {true, false, true, false})
            QCOMPARE(shown(cached, focus, true, QStringLiteral("Priya")),
                     focus ? focused : unfocused);
    }

    // Lists and tables leave out the panels the style would draw empty: the
    // cells look the same in every state, alternate rows and the selection
    // included.
    void itemViewsLookAsTheStylesOwn_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("table") << true << false << -1 << true;
        QTest::newRow("table, alternate rows, one selected") << true << true << 2 << true;
        QTest::newRow("table, disabled") << true << true << 1 << false;
        QTest::newRow("list, one selected") << false << false << 3 << true;
        QTest::newRow("list, alternate rows") << false << true << -1 << true;
    }
    void itemViewsLookAsTheStylesOwn() {
        QFETCH(bool, table);
        QFETCH(bool, alternate);
        QFETCH(int, selectedRow);
        QFETCH(bool, enabled);
        QStandardItemModel model(0, table ? 3 : 1);
        for (int r = 0; r < 9; ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < model.columnCount(); ++c)
                row << new QStandardItem(QStringLiteral("Row %1, cell %2").arg(r).arg(c));
            if (r == 5)
                row.front()->setBackground(QColor(0xe4efe1)); // a cell of its own colour
            model.appendRow(row);
        }
        const auto shownWith = [&](QStyle* style) {
            std::unique_ptr<QAbstractItemView> view;
            if (table)
                view = std::make_unique<QTableView>();
            else
                view = std::make_unique<QListView>();
            view->setModel(&model);
            view->setAlternatingRowColors(alternate);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setEnabled(enabled);
            if (style)
                view->setStyle(style);
            view->resize(420, 300);
            if (selectedRow >= 0)
                view->setCurrentIndex(model.index(selectedRow, 0));
            view->show();
            if (!QTest::qWaitForWindowExposed(view.get()))
                return QImage();
            QApplication::processEvents();
            return view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage expected = shownWith(nullptr);
        QVERIFY(!expected.isNull());
        QCOMPARE(shownWith(PanelCache::shared()), expected);
    }
};

QTEST_MAIN(TestPanelCache)
#include "tst_panelcache.moc"
