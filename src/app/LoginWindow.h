#pragma once

#include <QWidget>
#include <memory>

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
    explicit LoginWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~LoginWindow() override;

    // Shows the window maximized with the focus in the user-name box.
    void present();
    // Null until the first successful login.
    MainWindow* mainWindow() const { return m_main.get(); }

    // Works on `databasePath` instead of the configured database (the demo
    // shop), with `titleTag` after this window's and the main window's titles.
    void useDatabase(const QString& databasePath, const QString& titleTag);

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Creates the main window once its database is known to open.
    bool createMainWindow();

    Dialogs& m_dialogs;
    std::unique_ptr<MainWindow> m_main;
    QString m_databasePath; // empty: the one the settings name
    QString m_titleTag;
    QLabel* m_welcome = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
};
