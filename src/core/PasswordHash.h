#pragma once

#include <QString>
#include <QtGlobal>

class Secret;

// The login password's stored form: Argon2id from libsodium, in its text form
// "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>", so the cost can be
// raised later without breaking passwords stored earlier. Hashes of the
// earlier PBKDF2 form ("pbkdf2-sha256$<rounds>$<salt>$<hash>") still verify,
// so that a till updated from an older version logs in once and has its hash
// made again.
namespace PasswordHash {

struct Cost {
    quint32 passes;
    quint32 memoryKiB;
};

// Current guidance for Argon2id: 19 MiB and two passes.
inline constexpr Cost Standard{2, 19 * 1024};
// libsodium's least; only for tests that log in many times.
inline constexpr Cost Least{1, 8};
// A stored hash asking for more could hold up one login for several seconds.
inline constexpr Cost Ceiling{4, 64 * 1024};
inline constexpr int PbkdfCeiling = 1'000'000;

// A fresh random salt and the stored form; empty when the memory the cost
// asks for cannot be had.
QString make(const Secret& password, Cost cost = Standard);

// Why `stored` cannot be checked against a password, as the end of a
// sentence ("is not ..."); empty when it can.
QString problemWith(const QString& stored);

// True when `password` hashes to `stored`. A stored text with a problem
// never matches.
bool verify(const Secret& password, const QString& stored);

// True for a usable hash of the earlier form or of a lower cost than Standard:
// once it has matched, it should be replaced by a new one.
bool needsNewHash(const QString& stored);

} // namespace PasswordHash
