#pragma once

#include "billing/InvoicePrinter.h"
#include "data/Database.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <thread>

class Dialogs;
class MainWindow;
class QLabel;
class QLineEdit;
class QPushButton;

// `loginfrm`: the first window of a run. A successful login hands over to the
// main window, created (and its database opened) the first time only.
class LoginWindow : public QWidget {
    Q_OBJECT
public:
    // The database is opened with `open`, the invoice prints on `printers`.
    explicit LoginWindow(Dialogs& dialogs, DatabaseOpener open = Database::opener(),
                         PrinterSource printers = PrintSystem::systemPrinter(),
                         QWidget* parent = nullptr);
    ~LoginWindow() override;

    // Shows the window maximized with the focus in the user-name box.
    void present();
    // Null until the first successful login.
    MainWindow* mainWindow() const { return m_main.get(); }

    // Works on `databasePath` instead of the configured database (the demo
    // shop), with `titleTag` after this window's and the main window's titles.
    void useDatabase(const QString& databasePath, const QString& titleTag);

    // True from a click on "Login" until its outcome has been shown.
    bool isCheckingLogin() const { return m_checking; }

signals:
    // A login was decided and its outcome shown (main window, warning or error).
    void loginFinished();
    // The clerk logged in and sees `main`, its first alerts already shown.
    void loggedIn(MainWindow* main);

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Creates the main window once its database is known to open.
    bool createMainWindow();
    // The main window for the database at `path`; it opens no connection yet.
    std::unique_ptr<MainWindow> makeMainWindow(const QString& path) const;
    // While the password is checked: the main window's widgets and picture
    // are made, so the login that follows only opens the database and shows
    // it. Nothing here touches the database.
    void prepareMainWindow();
    void finishLogin(int attempt, int outcome, const QString& problem);
    // While a password is checked: the boxes can't be changed, "Login" is
    // greyed and the pointer is busy; the window keeps painting.
    void showChecking(bool on);

    Dialogs& m_dialogs;
    DatabaseOpener m_open;
    PrinterSource m_printers;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<MainWindow> m_prepared; // made for m_preparedPath, not shown yet
    QString m_preparedPath;
    QString m_databasePath; // empty: the one the settings name
    QString m_titleTag;
    QLabel* m_welcome = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
    // The password is checked on a thread of its own so the window stays
    // live; one check at a time, and a closed window ignores a late answer.
    std::thread m_checker;
    int m_attempt = 0;
    bool m_checking = false;
    bool m_busyCursor = false;
    QPointer<QWidget> m_focusBefore;
    // The account of the last login, given to every connection the windows open.
    QString m_account;
};
