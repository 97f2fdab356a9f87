/*
 * Makes today's database backups on one worker thread and hands each outcome back to the owning
 * object's thread. The object and the worker share a Shared block through a shared_ptr, so the
 * block lives as long as whichever of them ends last. Its mutex guards two flags the worker raises
 * and the receiver pointer the destructor clears. finish() waits on the condition variable for
 * those flags, then joins or detaches the thread.
 */
#include "app/BackgroundBackup.h"

#include <QDir>
#include <QMetaObject>
#include <condition_variable>
#include <cstdio>
#include <mutex>

struct BackgroundBackup::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool besideDone = false;
    bool allDone = false;
    BackgroundBackup* receiver = nullptr; // null once the object is gone
};

namespace {

// Only Failed and Unreachable outcomes are written to stderr. Any other status prints nothing.
void tellStderr(const Backup::Outcome& outcome) {
    if (outcome.status == Backup::Outcome::Status::Failed)
        std::fprintf(stderr, "greenbook: today's backup of the database in %s was not made: %s\n",
                     qUtf8Printable(QDir::toNativeSeparators(outcome.folder)),
                     qUtf8Printable(outcome.message));
    else if (outcome.status == Backup::Outcome::Status::Unreachable)
        std::fprintf(stderr, "greenbook: no backup in the second folder today: %s\n",
                     qUtf8Printable(outcome.message));
}

} // namespace

BackgroundBackup::BackgroundBackup(QObject* parent)
    : QObject(parent), m_shared(std::make_shared<Shared>()) {
    m_shared->receiver = this;
}

// The receiver is cleared under the lock before any waiting, so a report already running cannot
// queue a call to this object once it is gone. Zero grace still waits for the copy beside the
// database.
BackgroundBackup::~BackgroundBackup() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->receiver = nullptr;
    }
    if (m_thread.joinable())
        finish(std::chrono::milliseconds(0));
}

void BackgroundBackup::start(const QString& databasePath, const QString& secondFolder) {
    // A second start while a thread is held is ignored; after finish has joined or detached it,
    // start can run again.
    if (m_thread.joinable())
        return;
    m_thread = std::thread([shared = m_shared, databasePath, secondFolder] {
        // A last report raises both flags. With no second folder, the copy beside the database is
        // the last one, so tell(beside, true) sets besideDone and allDone together.
        const auto tell = [&shared](const Backup::Outcome& outcome, bool last) {
            tellStderr(outcome);
            std::lock_guard lock(shared->mutex);
            (last ? shared->allDone : shared->besideDone) = true;
            if (last)
                shared->besideDone = true;
            shared->changed.notify_all();
            // The receiver is read under the lock, so the destructor's clearing is seen. The
            // queued call carries its own copy of the outcome and emits in the receiver's thread.
            if (BackgroundBackup* receiver = shared->receiver)
                QMetaObject::invokeMethod(
                    receiver, [receiver, outcome] { emit receiver->outcome(outcome); },
                    Qt::QueuedConnection);
        };
        const Backup::Outcome beside = Backup::makeDaily(databasePath);
        tell(beside, secondFolder.isEmpty());
        if (secondFolder.isEmpty())
            return;
        // The second folder gets today's copy itself: the live database is
        // not held open while a slow share is written.
        const bool haveCopy = beside.status == Backup::Outcome::Status::Made ||
                              beside.status == Backup::Outcome::Status::AlreadyMade;
        tell(Backup::makeDailyIn(databasePath, secondFolder, Backup::Place::SecondFolder,
                                 haveCopy ? beside.file : QString()),
             true);
    });
}

bool BackgroundBackup::finish(std::chrono::milliseconds grace) {
    if (!m_thread.joinable())
        return true;
    bool done = false;
    {
        std::unique_lock lock(m_shared->mutex);
        // The first wait has no time limit. The second returns at once if allDone is already set,
        // otherwise after at most `grace`.
        m_shared->changed.wait(lock, [this] { return m_shared->besideDone; });
        done = m_shared->changed.wait_for(lock, grace, [this] { return m_shared->allDone; });
    }
    // On timeout the thread is detached rather than joined, so the caller is not blocked by a hung
    // share.
    if (done)
        m_thread.join();
    else
        m_thread.detach();
    return done;
}
