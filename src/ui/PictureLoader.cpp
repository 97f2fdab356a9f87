#include "ui/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

struct PictureLoader::Job {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QImage image;
};

namespace {

// Shared by every loader: a read stuck on a hung share holds its thread.
std::atomic<int> running{0};

QByteArray readRegularFile(const QString& path) {
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        st.st_size <= PictureLoader::MaxBytes) {
        // The file may have grown since: never read past the limit.
        bytes.resize(qsizetype(PictureLoader::MaxBytes) + 1);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.resize(got > PictureLoader::MaxBytes ? 0 : got);
    }
    ::close(fd);
    return bytes;
#else
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > PictureLoader::MaxBytes ||
        !file.open(QIODevice::ReadOnly))
        return {};
    return file.read(PictureLoader::MaxBytes);
#endif
}

// libjpeg pads a JPEG cut short with grey and only warns, so the end marker
// must be there. Segments are stepped over by their lengths (an Exif
// thumbnail has an end marker of its own); bytes after the end (as some
// cameras add) are left alone. One pass over bytes already read.
bool jpegReachesItsEnd(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 2; // past the start marker
    while (at < size) {
        if (data[at] != 0xFF) {
            // Coded picture data (or stray bytes): on to the next marker.
            const void* next = std::memchr(data + at, 0xFF, size_t(size - at));
            if (next == nullptr)
                return false;
            at = static_cast<const uchar*>(next) - data;
            continue;
        }
        while (at < size && data[at] == 0xFF) // fill bytes
            ++at;
        if (at >= size)
            return false;
        const uchar marker = data[at++];
        if (marker == 0xD9)
            return true;
        // An escaped 0xFF in coded data, TEM, a restart or start marker: no length.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        if (at + 2 > size)
            return false;
        const int length = (data[at] << 8) | data[at + 1];
        if (length < 2)
            return false;
        at += length;
    }
    return false;
}

} // namespace

PictureLoader::PictureLoader(QObject* parent, Reader reader)
    : QObject(parent), m_reader(std::move(reader)) {
    allowLargestPicture();
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &PictureLoader::poll);
}

PictureLoader::~PictureLoader() = default;

int PictureLoader::readsRunning() {
    return running.load();
}

void PictureLoader::allowLargestPicture() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Interlaced or 16-bit PNGs and GIFs are decoded whole, at up to 8
        // bytes a pixel; larger pictures are refused by their header first.
        constexpr qint64 mib = qint64{1024} * 1024;
        constexpr int needed = int((MaxPixels * 8 + mib - 1) / mib);
        const int limit = QImageReader::allocationLimit();
        if (limit != 0 && limit < needed)
            QImageReader::setAllocationLimit(needed);
    });
}

QImage PictureLoader::readPicture(const QString& path, QSize size) {
    if (path.isEmpty() || size.isEmpty())
        return {};
    QByteArray bytes = readRegularFile(path);
    if (bytes.isEmpty() || (bytes.startsWith("\xFF\xD8") && !jpegReachesItsEnd(bytes)))
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || qint64(full.width()) * full.height() > MaxPixels)
        return {};
    // Shown small: JPEG and most PNGs decode straight to that size, never
    // holding the whole picture.
    const QSize smaller = full.boundedTo(size);
    if (smaller != full)
        reader.setScaledSize(smaller);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> PictureLoader::load(const QString& path, QSize size) {
    m_pending.reset();
    m_poll.stop();
    if (path.isEmpty())
        return QImage();
    // Reads stuck elsewhere: this picture waits for the next show.
    if (running.load() >= MaxRunning)
        return QImage();
    auto job = std::make_shared<Job>();
    ++running;
    std::thread([job, reader = m_reader, path, size] {
        QImage image = reader(path, size);
        {
            std::lock_guard lock(job->mutex);
            job->image = std::move(image);
            job->finished = true;
        }
        job->done.notify_all();
        --running;
    }).detach();

    std::unique_lock lock(job->mutex);
    if (job->done.wait_for(lock, Wait, [&] { return job->finished; }))
        return job->image;
    lock.unlock();
    m_pending = std::move(job);
    m_poll.start();
    return std::nullopt;
}

void PictureLoader::poll() {
    if (!m_pending) {
        m_poll.stop();
        return;
    }
    QImage image;
    {
        std::lock_guard lock(m_pending->mutex);
        if (!m_pending->finished)
            return;
        image = m_pending->image;
    }
    m_pending.reset();
    m_poll.stop();
    emit loaded(image);
}
