#pragma once

#include <QByteArray>
#include <QString>

// Salted PBKDF2-HMAC-SHA256 for the login password. The stored form is
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", so the work factor
// can be raised later without breaking passwords stored earlier.
namespace PasswordHash {

constexpr int DefaultIterations = 200000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

// RFC 8018 PBKDF2 with HMAC-SHA256 as the pseudo-random function.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int keyLength);

// A fresh random salt from the system's secure generator and the stored form.
QString make(const QString& password, int iterations = DefaultIterations);

// True when `password` hashes to `stored`. A stored text that is not in our
// form, or asks for an absurd work factor, never matches.
bool verify(const QString& password, const QString& stored);

// Compares in time that depends only on the lengths, not on where they differ.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace PasswordHash
