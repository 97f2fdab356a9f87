/*
 * Checks the drawing functions of Artwork. Each one must return a pixmap of the asked size, and
 * the very same pixmap when the same size is asked again. The emblem painted into any painter must
 * equal the emblem pixmap pixel for pixel. Under the areas where text stands, the backgrounds must
 * be dark or light as that text needs. The functions reach the tests through data rows as plain
 * function pointers.
 */
#include "ui/Artwork.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using Art = QPixmap (*)(const QSize&);
// Registers the function-pointer type with Qt's meta-type system, so data rows can hold it and
// QFETCH can read it.
Q_DECLARE_METATYPE(Art)

class TestArtwork : public QObject {
    Q_OBJECT

    static int meanLightness(const QImage& img, const QRect& r) {
        // Samples every fourth pixel in both directions. The heading rectangle (360, 60, 560,
        // 160), for example, gives 140 × 40 = 5600 samples.
        qint64 sum = 0;
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); y += 4)
            for (int x = r.left(); x <= r.right(); x += 4, ++n)
                sum += img.pixelColor(x, y).lightness();
        // max(1, n) keeps an empty rectangle from dividing by zero; it then yields 0.
        return int(sum / std::max(1, n));
    }

private slots:
    void drawnAtTheAskedSizeAndKept_data() {
        QTest::addColumn<Art>("art");
        QTest::newRow("login") << Art(&Artwork::loginBackground);
        QTest::newRow("main") << Art(&Artwork::mainBackground);
        QTest::newRow("record") << Art(&Artwork::recordBackground);
        QTest::newRow("about") << Art(&Artwork::aboutBackground);
        QTest::newRow("emblem") << Art(&Artwork::plantEmblem);
        QTest::newRow("no picture") << Art(&Artwork::noPicture);
    }
    void drawnAtTheAskedSizeAndKept() {
        QFETCH(Art, art);
        const QPixmap first = art(QSize(640, 400));
        QCOMPARE(first.size(), QSize(640, 400));
        // A repaint at the same size reuses the picture instead of drawing it again.
        QCOMPARE(art(QSize(640, 400)).cacheKey(), first.cacheKey());
        // One pixel wider is a new size, so a new picture of exactly that size must come back.
        QCOMPARE(art(QSize(641, 400)).size(), QSize(641, 400));
        // Even a zero size must yield a non-null pixmap.
        QVERIFY(!art(QSize(0, 0)).isNull());
    }

    // The menu icons are painted by the function that paints the windows' emblem.
    void emblemPaintedAnywhereIsTheWindowsEmblem_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("16") << 16;
        QTest::newRow("48") << 48;
        QTest::newRow("256") << 256;
    }
    void emblemPaintedAnywhereIsTheWindowsEmblem() {
        QFETCH(int, side);
        QImage painted(side, side, QImage::Format_ARGB32_Premultiplied);
        // Starting from transparent lets the corner check below see alpha 0 wherever the emblem
        // paints nothing.
        painted.fill(Qt::transparent);
        {
            // The painter lives in its own block, so it has finished with the image before the
            // comparison.
            QPainter p(&painted);
            p.setRenderHint(QPainter::Antialiasing);
            Artwork::paintPlantEmblem(p, QSizeF(side, side));
        }
        // Converted to the painted image's format, because QImage equality also compares formats.
        const QImage shown = Artwork::plantEmblem(QSize(side, side))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(painted, shown);
        // A round emblem: the corners stay clear, the middle is covered.
        QCOMPARE(qAlpha(painted.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(painted.pixel(side / 2, side / 2)), 255);
    }

    // White headings stand near the top of the login and record windows; dark
    // text stands at the left of the about window and in the main frame.
    void groundsSuitTheirText_data() {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QRect>("textArea");
        QTest::addColumn<bool>("dark");
        // Coordinates are in the 1280 × 720 image that groundsSuitTheirText draws.
        const QRect heading(360, 60, 560, 160);
        QTest::newRow("login headings") << Art(&Artwork::loginBackground) << heading << true;
        QTest::newRow("record heading") << Art(&Artwork::recordBackground) << heading << true;
        QTest::newRow("about labels")
            << Art(&Artwork::aboutBackground) << QRect(40, 40, 560, 600) << false;
        QTest::newRow("main frame")
            << Art(&Artwork::mainBackground) << QRect(200, 60, 880, 200) << false;
    }
    void groundsSuitTheirText() {
        QFETCH(Art, art);
        QFETCH(QRect, textArea);
        QFETCH(bool, dark);
        // The test rectangles assume this size, so it must match the coordinates in the data rows.
        const QImage img = art(QSize(1280, 720)).toImage();
        const int lightness = meanLightness(img, textArea);
        // Lightness is 0 to 255: under 90 reads as dark ground for white headings, over 225 as
        // light ground for dark text.
        if (dark)
            QVERIFY2(lightness < 90, qPrintable(QString::number(lightness)));
        else
            QVERIFY2(lightness > 225, qPrintable(QString::number(lightness)));
    }
};

// Runs every private slot of TestArtwork under its own application object.
QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
