/*
 * picture() serves cached pixmaps, otherwise queues the path and starts a detached worker while
 * fewer than Workers run. Workers take the newest path, read it outside the lock and append the
 * result to done. A 30 ms timer on the owner's thread runs collect(), which turns results into
 * pixmaps, caches them by size and emits ready. Shared state sits behind a shared_ptr so detached
 * workers can outlive this object.
 */
#include "ui/Thumbnails.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// The mutex guards everything here except reader and size, which are set before any worker starts
// and only read afterwards.
struct Thumbnails::Shared {
    std::mutex mutex;
    std::condition_variable work;
    std::deque<QString> queue; // newest at the back
    QList<std::pair<QString, QImage>> done;
    int workers = 0;
    bool stopped = false;
    PictureLoader::Reader reader;
    QSize size;
};

Thumbnails::Thumbnails(QSize size, QObject* parent, PictureLoader::Reader reader)
    : QObject(parent), m_size(size), m_shared(std::make_shared<Shared>()) {
    PictureLoader::allowLargestPicture();
    m_shared->reader = std::move(reader);
    m_shared->size = size;
    m_cache.setMaxCost(CacheBytes);
    m_poll.setInterval(30);
    connect(&m_poll, &QTimer::timeout, this, &Thumbnails::collect);
}

Thumbnails::~Thumbnails() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stopped = true;
        m_shared->queue.clear();
    }
    // Workers still reading finish that read and end; they hold the shared part.
    m_shared->work.notify_all();
}

std::optional<QPixmap> Thumbnails::picture(const QString& path) {
    if (const QPixmap* known = m_cache.object(path))
        return *known;
    if (m_asked.contains(path))
        return std::nullopt;
    m_asked.insert(path);
    bool start = false;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->queue.push_back(path);
        // Trimming the front drops the oldest paths and forgets them in m_asked, so asking again
        // queues them anew.
        while (int(m_shared->queue.size()) > MostWaiting) {
            m_asked.remove(m_shared->queue.front());
            m_shared->queue.pop_front();
        }
        if (m_shared->workers < Workers) {
            ++m_shared->workers;
            start = true;
        }
    }
    // A new worker starts only while fewer than Workers run; otherwise an idle one is woken.
    if (start)
        std::thread([shared = m_shared] { workOn(shared); }).detach();
    else
        m_shared->work.notify_one();
    m_poll.start();
    return std::nullopt;
}

void Thumbnails::collect() {
    QList<std::pair<QString, QImage>> done;
    {
        std::lock_guard lock(m_shared->mutex);
        done.swap(m_shared->done);
    }
    for (auto& [path, image] : done) {
        m_asked.remove(path);
        auto* pixmap = new QPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
        const qsizetype bytes = qsizetype(image.sizeInBytes());
        // Cost is the image's bytes, at least 64 so a null read still counts; a 64x64 ARGB32 image
        // costs 16384 of the 4 MiB.
        m_cache.insert(path, pixmap, int(qMax<qsizetype>(bytes, 64)));
        emit ready(path);
    }
    if (m_asked.isEmpty())
        m_poll.stop();
}

void Thumbnails::workOn(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        // An idle worker waits a while for more, then ends.
        if (!shared->work.wait_for(lock, std::chrono::seconds(5),
                                   [&] { return shared->stopped || !shared->queue.empty(); }) ||
            shared->stopped)
            break;
        // The back holds the most recently asked path.
        const QString path = shared->queue.back();
        shared->queue.pop_back();
        lock.unlock();
        QImage image = shared->reader(path, shared->size);
        lock.lock();
        // Once stopping, results are discarded.
        if (!shared->stopped)
            shared->done.append({path, std::move(image)});
    }
    // The lock is still held here, so picture() sees the count drop before deciding whether to
    // start a worker.
    --shared->workers;
}
