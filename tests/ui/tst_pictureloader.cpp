// Pictures are read off the GUI thread: a show waits a bounded time, then
// goes on with the placeholder and takes the picture when it comes.

#include "TestPictures.h"
#include "ui/PictureLoader.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// A reader held up until released, as on a share that has hung.
struct Gate {
    // Guards every field below, since the readers run on other threads.
    std::mutex mutex;
    std::condition_variable changed;
    // Held readers wait until this is true; once release sets it, it stays set.
    bool open = false;
    // Count the readers that entered and the ones that returned; drain waits until the two are
    // equal.
    int started = 0;
    int finished = 0;

    // The reader counts itself as started, blocks until the gate opens, then returns an image of
    // the asked size filled with colour. It captures this, so the Gate must outlive every reader
    // it made; the tests hold it in a shared_ptr and drain it.
    PictureLoader::Reader reader(QColor colour) {
        return [this, colour](const QString&, QSize size) {
            std::unique_lock lock(mutex);
            ++started;
            // The predicate is rechecked after every wake, so a spurious wake never lets a reader
            // through while the gate is shut.
            changed.wait(lock, [this] { return open; });
            ++finished;
            // Wakes drain, which waits for finished to catch up with started.
            changed.notify_all();
            QImage image(size, QImage::Format_RGB32);
            image.fill(colour);
            return image;
        };
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Every held reader has returned: nothing runs on after the test.
    void drain() {
        release();
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return finished == started; });
    }
};

// Channels within 7 of each other count as the same colour, leaving room for JPEG loss and
// scaling.
bool near(QColor x, QColor y) {
    return qAbs(x.red() - y.red()) < 8 && qAbs(x.green() - y.green()) < 8 &&
           qAbs(x.blue() - y.blue()) < 8;
}

// The colours expected near the top and near the bottom of each scaled test picture.
const QColor Top(200, 40, 40), Bottom(40, 60, 200);

} // namespace

class TestPictureLoader : public QObject {
    Q_OBJECT
private slots:
    void aQuickReadIsShownAtOnce() {
        PictureLoader loader(nullptr, [](const QString&, QSize size) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::green);
            return image;
        });
        // A reader that returns at once gives its image straight from load, and nothing is left
        // pending.
        const auto image = loader.load(QStringLiteral("fern.png"), QSize(4, 4));
        QVERIFY(image);
        QCOMPARE(image->pixelColor(1, 1), QColor(Qt::green));
        QVERIFY(!loader.isPending());
    }

    void aHeldReadComesLater() {
        auto gate = std::make_shared<Gate>();
        PictureLoader loader(nullptr, gate->reader(Qt::red));
        QSignalSpy loaded(&loader, &PictureLoader::loaded);
        // load returns nullopt while the read is held; the picture comes later through loaded.
        QVERIFY(!loader.load(QStringLiteral("/mnt/share/fern.png"), QSize(4, 4)));
        QVERIFY(loader.isPending());
        gate->release();
        QVERIFY(loaded.wait());
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().value<QImage>().pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(!loader.isPending());
        // The gate is drained before the loader and gate go, so no reader is left running.
        gate->drain();
    }

    // Moving on to another plant: the earlier picture never lands.
    void aLaterLoadReplacesAHeldOne() {
        auto held = std::make_shared<Gate>();
        PictureLoader loader(nullptr, held->reader(Qt::red));
        QSignalSpy loaded(&loader, &PictureLoader::loaded);
        QVERIFY(!loader.load(QStringLiteral("a.png"), QSize(4, 4)));
        // An empty path gives a null image at once and replaces the held read.
        const auto none = loader.load(QString(), QSize(4, 4));
        QVERIFY(none && none->isNull());
        QVERIFY(!loader.isPending());
        // The replaced read is let finish and its events processed, showing that its result is
        // dropped, not emitted.
        held->drain();
        QCoreApplication::processEvents();
        QCOMPARE(loaded.size(), 0);
    }

    // Reads stuck on a hung share do not pile up threads without end.
    void stuckReadsAreBounded() {
        // readsRunning is a static count across all loaders, so the test first waits for reads
        // left by earlier tests to end.
        QTRY_COMPARE(PictureLoader::readsRunning(), 0);
        auto gate = std::make_shared<Gate>();
        PictureLoader loader(nullptr, gate->reader(Qt::red));
        // Fills every slot with a held read.
        for (int i = 0; i < PictureLoader::MaxRunning; ++i)
            QVERIFY(!loader.load(QStringLiteral("/mnt/share/%1.png").arg(i), QSize(4, 4)));
        // One more read than MaxRunning is refused with a null image at once.
        const auto refused = loader.load(QStringLiteral("/mnt/share/more.png"), QSize(4, 4));
        QVERIFY(refused && refused->isNull());
        {
            std::lock_guard lock(gate->mutex);
            // started equals MaxRunning, so the refused read's reader never ran.
            QCOMPARE(gate->started, PictureLoader::MaxRunning);
        }
        gate->drain();
    }

    // Read from files as the windows do: every picture within the limits
    // shows, however many pixels Qt would decode whole; one cut short does
    // not show a grey end.
    void readsWhatTheLimitsAllow_data() {
        using namespace TestPictures;
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("shown");
        const QByteArray small = jpeg(QSize(400, 300), Top, Bottom);
        const QByteArray smallPng = png(QSize(400, 300), Top, Bottom);
        // 8000×6000 is 48,000,000 pixels.
        QTest::newRow("48 Mpx JPEG, as phones take")
            << jpeg(QSize(8000, 6000), Top, Bottom) << true;
        QTest::newRow("49 Mpx PNG") << png(QSize(7000, 7000), Top, Bottom) << true;
        QTest::newRow("64 Mpx PNG, the most") << png(QSize(8000, 8000), Top, Bottom) << true;
        // 8001×8000 is one column beyond 8000×8000, the most allowed.
        QTest::newRow("more than 64 Mpx") << png(QSize(8001, 8000), Top, Bottom) << false;
        // Decoded whole, beyond Qt's 128 MiB default.
        QTest::newRow("36 Mpx interlaced PNG")
            << png(QSize(6000, 6000), Top, Bottom, 8, true) << true;
        QTest::newRow("18 Mpx 16-bit PNG") << png(QSize(4200, 4200), Top, Bottom, 16) << true;

        QTest::newRow("JPEG") << small << true;
        // Junk after a complete file still lets the picture show.
        QTest::newRow("JPEG, bytes after its end") << small + QByteArray(300, 'x') << true;
        QTest::newRow("JPEG holding a thumbnail") << withThumbnail(small) << true;
        QTest::newRow("JPEG, first 500 bytes") << small.left(500) << false;
        QTest::newRow("JPEG cut in half") << small.left(small.size() / 2) << false;
        QTest::newRow("JPEG without its end marker") << small.chopped(2) << false;
        QTest::newRow("JPEG holding a thumbnail, cut in half")
            << withThumbnail(small).left(small.size() / 2 + 700) << false;
        QTest::newRow("PNG, bytes after its end") << smallPng + QByteArray(300, 'x') << true;
        QTest::newRow("PNG cut in half") << smallPng.left(smallPng.size() / 2) << false;
        QTest::newRow("PNG without its end") << smallPng.chopped(12) << false;
    }
    void readsWhatTheLimitsAllow() {
        QFETCH(QByteArray, file);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QFile out(dir.filePath("plant"));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        // The file's bytes, up to many megabytes, are freed once written.
        file.clear();

        PictureLoader loader;
        QSignalSpy loaded(&loader, &PictureLoader::loaded);
        // Every picture is asked for at 30×40, whatever its own size.
        std::optional<QImage> image = loader.load(out.fileName(), QSize(30, 40));
        if (!image) {
            // Allows up to 120 seconds for the largest decodes.
            QVERIFY(loaded.wait(120'000));
            image = loaded.first().first().value<QImage>();
        }
        QCOMPARE(!image->isNull(), shown);
        if (shown) {
            QCOMPARE(image->size(), QSize(30, 40));
            // (15, 3) lies in the top of the 30×40 picture and (15, 36) in the bottom.
            QVERIFY(near(image->pixelColor(15, 3), Top));
            QVERIFY(near(image->pixelColor(15, 36), Bottom));
        }
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
