#include "app/LoginAccount.h"

#include "core/Secret.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString shown(const QString& file) {
    return QDir::toNativeSeparators(file);
}

// The account as the file on disk holds it.
struct OnDisk {
    bool exists = false;
    QString damage; // why the file can't be read ("is damaged"), or empty
    QString user;
    QString hash;
    bool fresh = true; // false: read through QSettings' cache (no room for a copy)
};

// Parsed afresh from a private copy: QSettings keeps what it read and wrote
// in a cache shared by the whole process, and only the QSettings that first
// reads a damaged file hears of the damage, so no QSettings on the file
// itself can say whether it is sound, or whether a write reached the disk.
OnDisk readFromDisk(const QString& fileName) {
    OnDisk d;
    const QFileInfo info(fileName);
    d.exists = info.exists() || info.isSymLink();
    if (!d.exists)
        return d;
    if (!info.isFile()) {
        d.damage = QStringLiteral("is not a file");
        return d;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        d.damage = QStringLiteral("cannot be read");
        return d;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        d.damage = QStringLiteral("cannot be read");
        return d;
    }
    QTemporaryDir dir;
    const QString copyName = dir.filePath(QStringLiteral("check.conf"));
    QFile copy(copyName);
    // A full temporary folder must not lock the clerk out: the file is then
    // read in place, and only nothing is written on the strength of it.
    d.fresh = dir.isValid() && copy.open(QIODevice::WriteOnly) &&
              copy.write(bytes) == bytes.size() && copy.flush();
    copy.close();
    const QSettings parsed(d.fresh ? copyName : fileName, QSettings::IniFormat);
    switch (parsed.status()) {
    case QSettings::AccessError:
        d.damage = QStringLiteral("cannot be read");
        break;
    case QSettings::FormatError:
        d.damage = QStringLiteral("is damaged");
        break;
    case QSettings::NoError:
        d.user = parsed.value(QLatin1String(LoginAccount::UserKey)).toString();
        d.hash = parsed.value(QLatin1String(LoginAccount::HashKey)).toString();
        break;
    }
    return d;
}

} // namespace

LoginAccount::LoginAccount() : m_own(std::make_unique<QSettings>()) {
    m_settings = m_own.get();
}

LoginAccount::LoginAccount(QSettings& settings) : m_settings(&settings) {}

LoginAccount::~LoginAccount() = default;

QString LoginAccount::userName() const {
    const QString user = readFromDisk(fileName()).user;
    return user.isEmpty() ? QStringLiteral("clerk") : user;
}

QString LoginAccount::fileName() const {
    return m_settings->fileName();
}

QString LoginAccount::storedHash() const {
    return readFromDisk(fileName()).hash;
}

LoginAccount::Result LoginAccount::logIn(const QString& user, const Secret& password) {
    const OnDisk account = readFromDisk(fileName());
    const QString file = shown(fileName());
    if (!account.damage.isEmpty())
        return {Outcome::Unreadable,
                QStringLiteral("The settings file %1 %2. Nobody can log in until it is mended or a "
                               "good copy is put back; it was left as it is.")
                    .arg(file, account.damage)};
    const auto unreadable = [](const QString& what) {
        return Result{Outcome::Unreadable,
                      what + QStringLiteral(" Nobody can log in until the password is set again "
                                            "with \"greenbook --set-password\"; the file was left "
                                            "as it is.")};
    };

    const bool userOk = user == (account.user.isEmpty() ? QStringLiteral("clerk") : account.user);
    if (account.hash.isEmpty()) {
        if (account.exists)
            return unreadable(
                QStringLiteral("The settings file %1 holds no login password that can be read.")
                    .arg(file));
        // First start: the built-in password, kept as a hash from now on.
        const Secret builtIn = Secret::fromText(QString::number(DefaultPassword));
        if (!(userOk && password.equals(builtIn)))
            return {};
        store(PasswordHash::make(password));
        return {Outcome::Accepted, {}};
    }
    if (const QString problem = PasswordHash::problemWith(account.hash); !problem.isEmpty())
        return unreadable(
            QStringLiteral("The password hash in the settings file %1 %2").arg(file, problem));

    // Both checks always run, so a wrong name costs as much as a wrong password.
    const bool passwordOk = PasswordHash::verify(password, account.hash);
    if (!(userOk && passwordOk))
        return {};
    // A failed upgrade leaves the old hash, which still works; the next login tries again.
    if (PasswordHash::needsNewHash(account.hash))
        store(PasswordHash::make(password));
    return {Outcome::Accepted, {}};
}

bool LoginAccount::matches(const QString& user, const QString& password) {
    return logIn(user, Secret::fromText(password)).outcome == Outcome::Accepted;
}

QString LoginAccount::setPassword(const Secret& password, PasswordHash::Cost cost) {
    return store(PasswordHash::make(password, cost));
}

QString LoginAccount::setPassword(const QString& password, PasswordHash::Cost cost) {
    return setPassword(Secret::fromText(password), cost);
}

QString LoginAccount::store(const QString& hash) {
    const QString file = shown(fileName());
    if (hash.isEmpty())
        return QStringLiteral("There was not enough memory to make the password's hash; nothing "
                              "was changed.");
    const OnDisk before = readFromDisk(fileName());
    if (!before.damage.isEmpty())
        return QStringLiteral("The settings file %1 %2; it was left as it is. Mend it or move it "
                              "away first.")
            .arg(file, before.damage);
    if (!before.fresh)
        return QStringLiteral("The settings file %1 could not be checked before writing (no room "
                              "for a temporary copy in %2); nothing was changed.")
            .arg(file, QDir::toNativeSeparators(QDir::tempPath()));
    m_settings->setValue(QLatin1String(HashKey), hash);
    m_settings->sync();
    const OnDisk after = readFromDisk(fileName());
    if (m_settings->status() != QSettings::NoError || !after.fresh || after.hash != hash)
        return QStringLiteral("The password could not be written to the settings file %1.")
            .arg(file);
    return {};
}
