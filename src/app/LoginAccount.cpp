#include "app/LoginAccount.h"

#include "core/PasswordHash.h"

#include <QSettings>

LoginAccount::LoginAccount() : m_own(std::make_unique<QSettings>()) {
    m_settings = m_own.get();
}

LoginAccount::LoginAccount(QSettings& settings) : m_settings(&settings) {}

LoginAccount::~LoginAccount() = default;

QString LoginAccount::userName() const {
    return m_settings->value(QLatin1String(UserKey), QStringLiteral("clerk")).toString();
}

QString LoginAccount::storedHash() {
    QString hash = m_settings->value(QLatin1String(HashKey)).toString();
    if (hash.isEmpty()) {
        hash = PasswordHash::make(QString::number(DefaultPassword));
        m_settings->setValue(QLatin1String(HashKey), hash);
        m_settings->sync();
    }
    return hash;
}

bool LoginAccount::matches(const QString& user, const QString& password) {
    // Both checks always run, so a wrong name costs as much as a wrong password.
    const bool userOk = user == userName();
    const bool passwordOk = PasswordHash::verify(password, storedHash());
    return userOk && passwordOk;
}

void LoginAccount::setPassword(const QString& password, int iterations) {
    m_settings->setValue(QLatin1String(HashKey),
                         PasswordHash::make(password, iterations > 0
                                                          ? iterations
                                                          : PasswordHash::DefaultIterations));
    m_settings->sync();
}
