#include "ui/PanelCache.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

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
};

QTEST_MAIN(TestPanelCache)
#include "tst_panelcache.moc"
