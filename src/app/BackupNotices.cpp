/*
 * Turns backup outcomes into plain-language warnings for the clerk and holds them until there is a
 * window to show them over. add() keeps only failures, queued in m_pending. loggedIn and
 * loggedOut, wired to the login and main windows by follow(), set or clear that window.
 * showPending turns the queue into one warning box whenever the window is visible and no box is
 * open. Two static functions build the texts without touching any object state.
 */
#include "app/BackupNotices.h"

#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <utility>

namespace {

// Paths are shown absolute and with the platform's separators, so the clerk can find the file.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

BackupNotices::BackupNotices(Dialogs& dialogs, QObject* parent)
    : QObject(parent), m_dialogs(dialogs) {}

QString BackupNotices::missingDatabaseText(const QString& databasePath,
                                           const Backup::Traces& traces) {
    // At most six files are named. For example, nine traces give six lines and then "... and 3
    // more".
    constexpr int listed = 6;
    QStringList files;
    for (const QString& f : traces.files.mid(0, listed))
        files << QStringLiteral("    ") + shown(f);
    if (traces.files.size() > listed)
        files << QStringLiteral("    ... and %1 more").arg(traces.files.size() - listed);
    QString text =
        QStringLiteral("The shop's database \"%1\" is missing, but it was there before: these "
                       "files of it were found:\n%2\n\nNo new, empty database was made, so no sale "
                       "can go into the wrong one.")
            .arg(shown(databasePath), files.join(QLatin1Char('\n')));
    // The restore command is suggested only when a newest copy was found. Otherwise only the
    // advice to move the files follows.
    if (!traces.newestCopy.isEmpty())
        text += QStringLiteral("\n\nTo put the data back, close Greenbook and run:\n    greenbook "
                               "--restore \"%1\"\n(the newest copy found; any other can be "
                               "named instead), then log in again.")
                    .arg(shown(traces.newestCopy));
    text += QStringLiteral("\n\nTo start an empty shop instead, move these files to another "
                           "folder first.");
    return text;
}

QString BackupNotices::failureText(const Backup::Outcome& outcome) {
    if (outcome.status != Backup::Outcome::Status::Failed)
        return {};
    return QStringLiteral("Today's backup copy of the shop's data in the folder \"%1\" could not "
                          "be made.\n\n%2")
        .arg(shown(outcome.folder), outcome.message);
}

void BackupNotices::follow(LoginWindow& login) {
    // Each login connects the new main window's loggedOut. UniqueConnection keeps a window that
    // logs in again from being connected twice.
    connect(&login, &LoginWindow::loggedIn, this, [this](MainWindow* main) {
        connect(main, &MainWindow::loggedOut, this, &BackupNotices::loggedOut,
                Qt::UniqueConnection);
        loggedIn(main);
    });
}

void BackupNotices::add(const Backup::Outcome& outcome) {
    const QString text = failureText(outcome);
    if (text.isEmpty())
        return;
    m_pending << text;
    showPending();
}

void BackupNotices::loggedIn(QWidget* window) {
    m_window = window;
    showPending();
}

void BackupNotices::loggedOut() {
    m_window = nullptr;
}

void BackupNotices::showPending() {
    // A failure told while a box is open waits until it is closed.
    while (!m_showing && m_window && m_window->isVisible() && !m_pending.isEmpty()) {
        // All pending texts are taken at once and joined into one box. The loop runs again after
        // the box closes, to pick up failures added while it was open. m_showing stops an add()
        // made during that time from opening a second box. m_window is a QPointer, so a deleted
        // window reads as null and stops the loop.
        const QStringList texts = std::exchange(m_pending, {});
        m_showing = true;
        m_dialogs.warning(m_window,
                          texts.join(QStringLiteral("\n\n")) +
                              QStringLiteral("\n\nThe till works on as before, and the older "
                                             "copies are kept. Please tell whoever looks after "
                                             "this computer."),
                          QStringLiteral("Backup"));
        m_showing = false;
    }
}
