#pragma once

#include <QString>
#include <memory>

class QSettings;

// The one clerk account, kept in the per-user settings: a user name and a
// salted password hash. The password itself is never stored.
class LoginAccount {
public:
    static constexpr auto UserKey = "account/user";
    static constexpr auto HashKey = "account/passwordHash";
    // A 16-bit whole number, as the till always had; compared as its decimal text.
    static constexpr qint16 DefaultPassword = 24680;

    // Uses the program's settings file; `settings` lets tests name another.
    LoginAccount();
    explicit LoginAccount(QSettings& settings);
    ~LoginAccount();
    LoginAccount(const LoginAccount&) = delete;
    LoginAccount& operator=(const LoginAccount&) = delete;

    QString userName() const;
    // Exact, case-sensitive match of both, with no trimming. On a fresh
    // install the default password is hashed and stored first.
    bool matches(const QString& user, const QString& password);
    void setPassword(const QString& password, int iterations = -1);
    // The stored hash, adding the default one when there is none yet.
    QString storedHash();

private:
    QSettings* m_settings;
    std::unique_ptr<QSettings> m_own;
};
