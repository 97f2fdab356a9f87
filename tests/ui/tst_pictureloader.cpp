// Pictures are read off the GUI thread: a show waits a bounded time, then
// goes on with the placeholder and takes the picture when it comes.

#include "ui/PictureLoader.h"

#include <QSignalSpy>
#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// A reader held up until released, as on a share that has hung.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int started = 0;
    int finished = 0;

    PictureLoader::Reader reader(QColor colour) {
        return [this, colour](const QString&, QSize size) {
            std::unique_lock lock(mutex);
            ++started;
            changed.wait(lock, [this] { return open; });
            ++finished;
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
        const auto image = loader.load(QStringLiteral("fern.png"), QSize(4, 4));
        QVERIFY(image);
        QCOMPARE(image->pixelColor(1, 1), QColor(Qt::green));
        QVERIFY(!loader.isPending());
    }

    void aHeldReadComesLater() {
        auto gate = std::make_shared<Gate>();
        PictureLoader loader(nullptr, gate->reader(Qt::red));
        QSignalSpy loaded(&loader, &PictureLoader::loaded);
        QVERIFY(!loader.load(QStringLiteral("/mnt/share/fern.png"), QSize(4, 4)));
        QVERIFY(loader.isPending());
        gate->release();
        QVERIFY(loaded.wait());
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().value<QImage>().pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(!loader.isPending());
        gate->drain();
    }

    // Moving on to another plant: the earlier picture never lands.
    void aLaterLoadReplacesAHeldOne() {
        auto held = std::make_shared<Gate>();
        PictureLoader loader(nullptr, held->reader(Qt::red));
        QSignalSpy loaded(&loader, &PictureLoader::loaded);
        QVERIFY(!loader.load(QStringLiteral("a.png"), QSize(4, 4)));
        const auto none = loader.load(QString(), QSize(4, 4));
        QVERIFY(none && none->isNull());
        QVERIFY(!loader.isPending());
        held->drain();
        QCoreApplication::processEvents();
        QCOMPARE(loaded.size(), 0);
    }

    // Reads stuck on a hung share do not pile up threads without end.
    void stuckReadsAreBounded() {
        QTRY_COMPARE(PictureLoader::readsRunning(), 0);
        auto gate = std::make_shared<Gate>();
        PictureLoader loader(nullptr, gate->reader(Qt::red));
        for (int i = 0; i < PictureLoader::MaxRunning; ++i)
            QVERIFY(!loader.load(QStringLiteral("/mnt/share/%1.png").arg(i), QSize(4, 4)));
        const auto refused = loader.load(QStringLiteral("/mnt/share/more.png"), QSize(4, 4));
        QVERIFY(refused && refused->isNull());
        {
            std::lock_guard lock(gate->mutex);
            QCOMPARE(gate->started, PictureLoader::MaxRunning);
        }
        gate->drain();
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
