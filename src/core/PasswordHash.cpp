/*
 * Stores and checks the login password's hash: new hashes are Argon2id strings made by libsodium,
 * and the older PBKDF2-SHA256 text form is still checked through OpenSSL's libcrypto, loaded the
 * first time it is needed. problemWith is the gate. It parses the stored text with argon2Form or
 * pbkdfForm and turns away any form or cost outside Least to Ceiling or over PbkdfCeiling. verify
 * and needsNewHash both call it first, so a text that asks too much is refused before any hashing
 * starts. verify then gives an Argon2id string to libsodium, which reads the salt and cost from
 * it, or it recomputes PBKDF2 and compares the bytes.
 */
#include "core/PasswordHash.h"

#include "core/Secret.h"
#include "core/Sodium.h"

#include <QByteArray>
#include <QLibrary>
#include <QRegularExpression>
#include <QStringList>

#include <openssl/evp.h>

namespace PasswordHash {
namespace {

struct Argon2Form {
    bool valid = false;
    quint64 memoryKiB = 0;
    quint64 passes = 0;
    quint64 lanes = 0;
};

// Each number is capped at 10 digits, so toULongLong cannot overflow a quint64. For example,
// "...$m=19456,t=2,p=1$..." gives memoryKiB 19456, passes 2 and lanes 1; a text that does not
// match gives the default, with valid false.
Argon2Form argon2Form(const QString& stored) {
    // The form libsodium writes (a 16-byte salt, a 32-byte hash); anything
    // else is not ours.
    static const QRegularExpression form(QStringLiteral(
        R"(^\$argon2id\$v=19\$m=(\d{1,10}),t=(\d{1,10}),p=(\d{1,3})\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)"));
    const auto m = form.match(stored);
    if (!m.hasMatch())
        return {};
    return {true, m.captured(1).toULongLong(), m.captured(2).toULongLong(),
            m.captured(3).toULongLong()};
}

struct PbkdfForm {
    bool valid = false;
    qint64 rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

// Needs exactly four '$'-separated fields, strict base64, a non-empty salt and a hash of 16 to 64
// bytes. "pbkdf2-sha256$600000$<salt>$<32-byte hash>" gives rounds 600000; rounds below 1 or not a
// number give valid false.
PbkdfForm pbkdfForm(const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return {};
    bool ok = false;
    const qint64 rounds = parts[1].toLongLong(&ok);
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!ok || rounds < 1 || !salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() < 16 ||
        hash.decoded.size() > 64)
        return {};
    return {true, rounds, salt.decoded, hash.decoded};
}

// OpenSSL's PBKDF2, for the hashes of earlier versions only. The library is
// loaded when such a hash is first met, so that no start of the program pays
// for loading it.
struct OpenSsl {
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    QString problem;
};

// The static is set up once, on first call; a load that failed is kept in `problem` and not tried
// again.
const OpenSsl& openSsl() {
    static const OpenSsl loaded = [] {
        OpenSsl out;
        // Never unloaded: the functions are kept for the rest of the run.
        QLibrary library(QStringLiteral("crypto"), 3);
        out.pbkdf2 =
            reinterpret_cast<decltype(&PKCS5_PBKDF2_HMAC)>(library.resolve("PKCS5_PBKDF2_HMAC"));
        out.sha256 = reinterpret_cast<decltype(&EVP_sha256)>(library.resolve("EVP_sha256"));
        if (!out.pbkdf2 || !out.sha256)
            out.problem = library.errorString();
        return out;
    }();
    return loaded;
}

// form.rounds is cast to int here, so this must only run after problemWith has held the rounds to
// PbkdfCeiling.
bool verifyPbkdf(const Secret& password, const PbkdfForm& form) {
    const OpenSsl& ssl = openSsl();
    if (!ssl.pbkdf2)
        return false;
    // The derived key is as long as the stored hash, so the two are compared byte for byte; it is
    // wiped afterwards because it is derived from the password.
    QByteArray computed(form.hash.size(), Qt::Uninitialized);
    const bool made =
        ssl.pbkdf2(password.data(), int(password.size()),
                   reinterpret_cast<const unsigned char*>(form.salt.constData()),
                   int(form.salt.size()), int(form.rounds), ssl.sha256(), int(computed.size()),
                   reinterpret_cast<unsigned char*>(computed.data())) == 1;
    // sodium_memcmp takes the same time wherever the bytes differ, and runs only when the
    // derivation succeeded.
    const bool same = made && Sodium::get().compare(computed.constData(), form.hash.constData(),
                                                    std::size_t(computed.size())) == 0;
    Secret::wipe(computed);
    return same;
}

} // namespace

QString make(const Secret& password, Cost cost) {
    Secret::ensureLibrary();
    char out[crypto_pwhash_STRBYTES];
    // The cost is given in KiB but libsodium takes bytes: Standard's 19456 KiB becomes 19,922,944.
    // A non-zero return (for example, memory not available) gives an empty string.
    if (Sodium::get().hash(out, password.data(), password.size(), cost.passes,
                           std::size_t(cost.memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

QString problemWith(const QString& stored) {
    // Checks run in this order: lanes, then the floor, then the ceiling. For example, m=131072,t=3
    // reads "asks for 128.0 MiB and 3 passes ... at most 64 MiB and 4 passes."
    if (const Argon2Form a = argon2Form(stored); a.valid) {
        if (a.lanes != 1)
            return QStringLiteral("is not a password hash this program makes (p=%1).").arg(a.lanes);
        if (a.memoryKiB < Least.memoryKiB || a.passes < Least.passes)
            return QStringLiteral("is not a password hash this program makes.");
        if (a.memoryKiB > Ceiling.memoryKiB || a.passes > Ceiling.passes)
            return QStringLiteral("asks for %1 MiB and %2 passes to check one password; a login "
                                  "may take at most %3 MiB and %4 passes.")
                .arg(double(a.memoryKiB) / 1024.0, 0, 'f', 1)
                .arg(a.passes)
                .arg(Ceiling.memoryKiB / 1024)
                .arg(Ceiling.passes);
        return {};
    }
    if (const PbkdfForm p = pbkdfForm(stored); p.valid) {
        if (p.rounds > PbkdfCeiling)
            return QStringLiteral("asks for %1 rounds to check one password; a login may take at "
                                  "most %2.")
                .arg(p.rounds)
                .arg(PbkdfCeiling);
        // Loading the library here means a missing libcrypto is reported as a reason, instead of
        // verify just returning false.
        if (const OpenSsl& ssl = openSsl(); !ssl.pbkdf2)
            return QStringLiteral("is of an earlier form, checked with OpenSSL's libcrypto, "
                                  "which could not be loaded: ") +
                   ssl.problem;
        return {};
    }
    return QStringLiteral("is not a password hash this program makes.");
}

bool verify(const Secret& password, const QString& stored) {
    if (!problemWith(stored).isEmpty())
        return false;
    Secret::ensureLibrary();
    // toLatin1 loses nothing, because the pattern allows only ASCII; constData ends in a NUL,
    // which crypto_pwhash_str_verify relies on.
    if (argon2Form(stored).valid) {
        const QByteArray text = stored.toLatin1();
        return Sodium::get().verify(text.constData(), password.data(), password.size()) == 0;
    }
    // Having passed problemWith and not being Argon2id, the text is a valid PBKDF2 form.
    return verifyPbkdf(password, pbkdfForm(stored));
}

bool needsNewHash(const QString& stored) {
    if (!problemWith(stored).isEmpty())
        return false;
    const Argon2Form a = argon2Form(stored);
    // Returns true for every usable PBKDF2 hash, and for Argon2id below Standard on either axis
    // (Least's m=8,t=1, for example); Standard itself gives false.
    return !a.valid || a.memoryKiB < Standard.memoryKiB || a.passes < Standard.passes;
}

} // namespace PasswordHash
