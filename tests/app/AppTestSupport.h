#pragma once

// Fixtures for the shell's window tests: a settings file and a shop database
// of their own in temporary folders, so no test touches a clerk's real data.

#include "TestSupport.h"
#include "app/LoginAccount.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "data/AppSettings.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

struct TempSettings {
    QTemporaryDir dir;

    TempSettings() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
        QCoreApplication::setApplicationName(QStringLiteral("greenbook-test"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    QString fileName() const { return QSettings().fileName(); }
};

// Settings pointing at a fresh shop, with the default account. The password is
// stored at the least cost, so refusals stay quick; the first good login
// replaces it by a hash of the standard cost, as it would any weaker one.
struct LoginFixture {
    TempSettings settings;
    TempShop shop;

    LoginFixture() {
        AppSettings::setDatabasePath(shop.path);
        LoginAccount().setPassword(QStringLiteral("24680"), PasswordHash::Least);
    }

    void addLot(int sid, int quantity) {
        shop.db->run(QStringLiteral("INSERT INTO stock (sid, pid, stype, squantity, sprice, "
                                    "stockdate) VALUES (?, 1, 'Pot', ?, '10', '01-01-2025')"),
                     {sid, quantity});
    }
};

inline QLineEdit* box(QWidget& w, const char* name) {
    return w.findChild<QLineEdit*>(QLatin1String(name));
}
inline QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(QLatin1String(name));
}

// The password is checked on a thread of its own: waits for the outcome.
inline void waitForLogin(LoginWindow& login) {
    QTRY_VERIFY_WITH_TIMEOUT(!login.isCheckingLogin(), 60000);
}

// Types into the two boxes and clicks "Login", as the clerk would, and waits
// for the outcome.
inline void logIn(LoginWindow& login, const QString& user = QStringLiteral("clerk"),
                  const QString& password = QStringLiteral("24680")) {
    box(login, "Text1")->clear();
    box(login, "Text2")->clear();
    QTest::keyClicks(box(login, "Text1"), user);
    QTest::keyClicks(box(login, "Text2"), password);
    QTest::mouseClick(button(login, "Command1"), Qt::LeftButton);
    waitForLogin(login);
}
