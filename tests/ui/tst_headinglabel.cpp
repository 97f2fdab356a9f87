/*
 * Checks that HeadingLabel, passed wherever a QLabel is taken, draws headings where QLabel would.
 * painted gives a label white-on-black text in the serif bold font at a fixed 1100×130 size, then
 * grabs it. inkOf finds the box around pixels brighter than half and sums the grey of every pixel.
 * Headings of 40 points or more must match QLabel's box within one pixel and its total light
 * within 4%; smaller ones, and labels with features QLabel draws itself, must match exactly. A
 * changed colour or text must show in the next picture.
 */
#include "ui/HeadingLabel.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

// The login's large headings are drawn by HeadingLabel rather than QLabel:
// they must land where QLabel puts them, in the palette's colour, and follow
// every change of text.
class TestHeadingLabel : public QObject {
    Q_OBJECT

    struct Ink {
        // The box around the bright pixels; it stays empty if there are none.
        QRect box;
        // The sum of qGray over every pixel, background included.
        qint64 total = 0;
    };

    static QImage painted(QLabel& label, const QString& text, qreal points, Qt::Alignment alignment,
                          const QColor& color = Qt::white) {
        label.setText(text);
        label.setFont(Typography::serifBold(points));
        label.setAlignment(alignment);
        QPalette pal = label.palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, color);
        label.setPalette(pal);
        // Auto-fill paints the black Window colour behind the text, so the background of every
        // grab is defined.
        label.setAutoFillBackground(true);
        label.resize(1100, 130);
        return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Where the letters are (pixels brighter than half) and how much light they give.
    static Ink inkOf(const QImage& image) {
        Ink ink;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int v = qGray(line[x]);
                ink.total += v;
                // 127 is the halfway grey; any pixel above it counts as letter.
                if (v > 127)
                    ink.box |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    }

private slots:
    void initTestCase() { Typography::setUpApplicationFont(); }

    void landsWhereQLabelPutsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<int>("alignment");
        QTest::newRow("the shop's name, centred")
            << "AMBERLEAF NURSERY" << 50.25 << int(Qt::AlignCenter);
        QTest::newRow("left and top") << "Ærø Garden" << 60.0 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("right and bottom")
            << "Fig & Vine" << 56.0 << int(Qt::AlignRight | Qt::AlignBottom);
        QTest::newRow("wider than the label")
            << "A NAME FAR TOO LONG FOR ITS ROOM" << 54.0 << int(Qt::AlignCenter);
        QTest::newRow("small enough for Qt's glyph cache")
            << "WELCOME TO" << 27.75 << int(Qt::AlignCenter);
    }

    void landsWhereQLabelPutsIt() {
        QFETCH(QString, text);
        QFETCH(qreal, points);
        QFETCH(int, alignment);
        QLabel plain;
        HeadingLabel heading(QString{});
        const QImage expected = painted(plain, text, points, Qt::Alignment(alignment));
        const QImage actual = painted(heading, text, points, Qt::Alignment(alignment));
        // Below 40 points the pictures must be identical; only the larger headings get the
        // tolerances below.
        if (points < 40) {
            QCOMPARE(actual, expected);
            return;
        }
        const Ink want = inkOf(expected);
        const Ink got = inkOf(actual);
        QVERIFY(!want.box.isEmpty());
        // Each pair is one edge of the letters' box, HeadingLabel's first; each edge may be off by
        // one pixel.
        for (const auto& [a, b] : {std::pair{got.box.left(), want.box.left()},
                                   {got.box.right(), want.box.right()},
                                   {got.box.top(), want.box.top()},
                                   {got.box.bottom(), want.box.bottom()}})
            QVERIFY2(std::abs(a - b) <= 1,
                     qPrintable(QStringLiteral("letters at %1, QLabel's at %2").arg(a).arg(b)));
        // The same letters, rendered by another rasterizer: the same light within a little.
        QVERIFY2(std::abs(got.total - want.total) <= want.total / 25,
                 qPrintable(QStringLiteral("%1 against %2").arg(got.total).arg(want.total)));
    }

    // A mnemonic, a selection, a frame or an indent: QLabel draws those itself.
    void whatOnlyQLabelDrawsIsLeftToIt_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("a buddy's mnemonic") << 0;
        QTest::newRow("selectable text") << 1;
        QTest::newRow("a frame") << 2;
        QTest::newRow("an indent") << 3;
    }

    void whatOnlyQLabelDrawsIsLeftToIt() {
        QFETCH(int, kind);
        QLineEdit buddy;
        const auto setUp = [&](QLabel& label) {
            switch (kind) {
            case 0:
                label.setBuddy(&buddy);
                break;
            case 1:
                label.setTextInteractionFlags(Qt::TextSelectableByMouse);
                break;
            case 2:
                label.setFrameStyle(QFrame::Box | QFrame::Plain);
                break;
            default:
                label.setIndent(40);
            }
        };
        QLabel plain;
        HeadingLabel heading(QString{});
        setUp(plain);
        setUp(heading);
        // In the mnemonic case, & marks a shortcut letter and && a literal ampersand. QLabel
        // treats them that way only with a buddy set.
        const QString text = kind == 0 ? QStringLiteral("&AMBER && LEAF") : QStringLiteral("AMBER");
        QCOMPARE(painted(heading, text, 50.25, Qt::AlignLeft | Qt::AlignVCenter),
                 painted(plain, text, 50.25, Qt::AlignLeft | Qt::AlignVCenter));
    }

    void drawsInThePalettesColourAndFollowsItsText() {
        HeadingLabel heading(QString{});
        const QImage red = painted(heading, "AMBERLEAF", 50.25, Qt::AlignCenter, Qt::red);
        bool sawRed = false;
        // Looks for any strongly red pixel: red above 200 and green below 40.
        for (int y = 0; y < red.height() && !sawRed; ++y)
            for (int x = 0; x < red.width() && !sawRed; ++x)
                sawRed = qRed(red.pixel(x, y)) > 200 && qGreen(red.pixel(x, y)) < 40;
        QVERIFY(sawRed);
        const QImage white = painted(heading, "AMBERLEAF", 50.25, Qt::AlignCenter);
        // The same text in white must give a different image, so the colour is read from the
        // palette each time.
        QVERIFY(white != red);
        const QRect box = inkOf(white).box;
        // A shorter text is drawn anew, not the last picture.
        const QImage shorter = painted(heading, "AMBER", 50.25, Qt::AlignCenter);
        // AMBER is 5 of AMBERLEAF's 9 letters, so a fresh drawing is about 5/9 as wide, which is
        // under two thirds. A picture kept from the longer text would be as wide as before.
        QVERIFY(inkOf(shorter).box.width() < box.width() * 2 / 3);
        QCOMPARE(heading.text(), QStringLiteral("AMBER"));
    }
};

QTEST_MAIN(TestHeadingLabel)
#include "tst_headinglabel.moc"
