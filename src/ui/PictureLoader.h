#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Reads the pictures that records name, off the GUI thread: a path may name a
// FIFO, a device or a file on a share that has hung, and the window must
// never wait on it for long.
class PictureLoader : public QObject {
    Q_OBJECT
public:
    // Reads a picture scaled to a size; a null image when it cannot be read.
    using Reader = std::function<QImage(const QString& path, QSize size)>;

    // Larger files are not read at all, larger pictures not decoded.
    static constexpr qint64 MaxBytes = qint64{64} * 1024 * 1024;
    static constexpr qint64 MaxPixels = qint64{64} * 1000 * 1000;
    // How long a show waits for its picture before it goes on without it.
    static constexpr std::chrono::milliseconds Wait{250};
    // Reads still running (on a hung share) beyond which no more are started.
    static constexpr int MaxRunning = 4;

    explicit PictureLoader(QObject* parent = nullptr, Reader reader = readPicture);
    ~PictureLoader() override;

    // Starts reading `path` scaled to `size`, in place of any read still
    // pending. The picture (null when it cannot be read) when it came within
    // the wait; otherwise nothing, and `loaded` brings it later, unless another
    // load came first.
    std::optional<QImage> load(const QString& path, QSize size);
    // Reads started by any loader that have not returned yet.
    static int readsRunning();
    // True while a read is awaited for `loaded`.
    bool isPending() const { return m_pending != nullptr; }

    // Only regular files of at most MaxBytes, opened without waiting on a
    // FIFO or a device; a picture of at most MaxPixels, scaled to `size`. A
    // JPEG cut short is refused: it would decode with a grey end.
    static QImage readPicture(const QString& path, QSize size);

    // Lets Qt decode a picture of MaxPixels whole where it cannot decode it
    // scaled; its default limit stops at 128 MiB. Process-wide and read
    // unguarded by every image read, so loaders call it once on the GUI
    // thread before their first read thread starts.
    static void allowLargestPicture();

signals:
    void loaded(const QImage& image);

private:
    struct Job;
    void poll();

    Reader m_reader;
    std::shared_ptr<Job> m_pending;
    QTimer m_poll;
};
