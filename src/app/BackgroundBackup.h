#pragma once

#include "data/Backup.h"

#include <QObject>
#include <chrono>
#include <memory>
#include <thread>

// Today's copies of the database, beside it and in the second backup folder,
// made on a thread of their own so the login window stays responsive.
class BackgroundBackup : public QObject {
    Q_OBJECT
public:
    explicit BackgroundBackup(QObject* parent = nullptr);
    // Waits as finish() does, with no time for the second folder.
    ~BackgroundBackup() override;
    BackgroundBackup(const BackgroundBackup&) = delete;
    BackgroundBackup& operator=(const BackgroundBackup&) = delete;

    // Starts the copies; `secondFolder` may be empty. Each outcome is told
    // by `outcome` in this object's thread, a failure also on stderr.
    void start(const QString& databasePath, const QString& secondFolder);

    // Waits for the copy beside the database, however long the local disk
    // takes, then at most `grace` for the second folder. False when that copy
    // is still being written (a hung share or disk): the thread is left to
    // end with the process, and the piece it leaves is deleted at the next
    // start. The caller then ends the process without running destructors.
    bool finish(std::chrono::milliseconds grace);

signals:
    void outcome(const Backup::Outcome& outcome);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
