#pragma once

#include "ui/PictureLoader.h"

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

// Small pictures for a list, read off the GUI thread by a few workers of
// their own, the most recently asked first: the rows in sight come before
// those scrolled past. A read that hangs (a share gone away) holds one worker
// and never the window. Pictures read are kept up to a few megabytes.
class Thumbnails : public QObject {
    Q_OBJECT
public:
    static constexpr int Workers = 2;
    // Reads waiting beyond this drop the oldest asked: rows long scrolled past.
    static constexpr int MostWaiting = 128;
    static constexpr int CacheBytes = 4 * 1024 * 1024;

    explicit Thumbnails(QSize size, QObject* parent = nullptr,
                        PictureLoader::Reader reader = PictureLoader::readPicture);
    ~Thumbnails() override;

    QSize size() const { return m_size; }
    // The picture of `path` when read already (null when it cannot be read);
    // otherwise starts reading it, once, and `ready` tells when it came.
    std::optional<QPixmap> picture(const QString& path);
    // Reads asked for and not yet come back.
    int waiting() const { return int(m_asked.size()); }

signals:
    void ready(const QString& path);

private:
    struct Shared;
    static void workOn(const std::shared_ptr<Shared>& shared);
    void collect();

    QSize m_size;
    std::shared_ptr<Shared> m_shared;
    QCache<QString, QPixmap> m_cache;
    QSet<QString> m_asked;
    QTimer m_poll;
};
