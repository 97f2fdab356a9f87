#pragma once

#include "core/PasswordHash.h"

#include <QString>
#include <memory>

class QSettings;
class Secret;

// The one clerk account, kept in the per-user settings: a user name and a
// salted password hash. The password itself is never stored.
//
// The default password lets the clerk in only on a first start, while there
// is no settings file yet. A settings file that exists but cannot be read, or
// holds no usable hash, lets nobody in and is never rewritten by a login: a
// damaged file must not bring the default password back.
class LoginAccount {
public:
    static constexpr auto UserKey = "account/user";
    static constexpr auto HashKey = "account/passwordHash";
    // A 16-bit whole number, as the till always had; compared as its decimal text.
    static constexpr qint16 DefaultPassword = 24680;

    enum class Outcome { Accepted, Refused, Unreadable };
    struct Result {
        Outcome outcome = Outcome::Refused;
        QString problem; // for Unreadable: what is wrong, naming the settings file
    };

    // Uses the program's settings file; `settings` lets tests name another.
    LoginAccount();
    explicit LoginAccount(QSettings& settings);
    ~LoginAccount();
    LoginAccount(const LoginAccount&) = delete;
    LoginAccount& operator=(const LoginAccount&) = delete;

    QString userName() const;
    QString fileName() const;

    // Exact, case-sensitive match of both, with no trimming; both are always
    // checked. Takes as long as the hash (a tenth of a second), so windows
    // call it off their thread. After a match, a hash of an earlier form or a
    // lower cost is replaced, and on a first start the default's is stored.
    Result logIn(const QString& user, const Secret& password);
    bool matches(const QString& user, const QString& password);

    // Stores the hash of `password` and reads the file back. Empty when it
    // was stored, else why not (naming the file); a damaged settings file is
    // left as it is.
    QString setPassword(const Secret& password, PasswordHash::Cost cost = PasswordHash::Standard);
    QString setPassword(const QString& password, PasswordHash::Cost cost = PasswordHash::Standard);

    // The stored hash as the file holds it, or empty.
    QString storedHash() const;

private:
    QString store(const QString& hash);

    QSettings* m_settings;
    std::unique_ptr<QSettings> m_own;
};
