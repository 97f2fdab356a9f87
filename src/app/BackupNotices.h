#pragma once

#include "data/Backup.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class Dialogs;
class LoginWindow;
class QWidget;

// Tells the clerk, once and in plain words, that a backup copy failed: after
// the login (and the low-stock alert), or at once while logged in.
class BackupNotices : public QObject {
    Q_OBJECT
public:
    explicit BackupNotices(Dialogs& dialogs, QObject* parent = nullptr);

    // Plain words for a start that finds the database missing while traces
    // of it are there: what was found and how to put it back.
    static QString missingDatabaseText(const QString& databasePath, const Backup::Traces& traces);
    // Plain words for a failed copy; empty when the outcome is no failure.
    static QString failureText(const Backup::Outcome& outcome);

    // Logs in and out as `login` and its main window say.
    void follow(LoginWindow& login);

public slots:
    // A failure waits until the clerk is logged in.
    void add(const Backup::Outcome& outcome);
    // The clerk sees `window` now; failures not shown yet are shown over it.
    void loggedIn(QWidget* window);
    void loggedOut();

private:
    void showPending();

    Dialogs& m_dialogs;
    QPointer<QWidget> m_window; // null while logged out
    QStringList m_pending;
    bool m_showing = false;
};
