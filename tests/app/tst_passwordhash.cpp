/*
 * Exercises password hashing from end to end. Stored texts are either made by PasswordHash or
 * built by hand, checked for usability, verified against the right password and near misses, and
 * checked for whether a match should be replaced. Two stored forms are covered. One is
 * pbkdf2-sha256$rounds$salt$key, with Base64 salt and key. The other is Argon2id in the
 * $argon2id$v=19$m=…,t=…,p=…$salt$hash layout. Every password reaches PasswordHash as a Secret, so
 * embedded NULs and UTF-8 bytes are hashed whole. The refusal table shows that a text problemWith
 * complains about neither matches nor asks to be rehashed.
 */
#include "core/PasswordHash.h"
#include "core/Secret.h"

#include <QTest>

class TestPasswordHash : public QObject {
    Q_OBJECT
private slots:
    // Reference values of PBKDF2-HMAC-SHA256 from an independent implementation.
    void knownVectors_data() {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("one round")
            << QByteArray("password") << QByteArray("salt") << 1
            << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc354808"
                          "05987cb70be17b");
        QTest::newRow("two rounds") << QByteArray("password") << QByteArray("salt") << 2
                                    << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251df"
                                                  "d6e2d85a95474c43");
        QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                     << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e1"
                                                   "1a4963873aa98134a");
        QTest::newRow("longer than one block")
            << QByteArray("passwordPASSWORDpassword")
            << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518"
                          "c7dac47e9");
        QTest::newRow("embedded zero bytes")
            << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
            << QByteArray("89b69d0516f829893c696226650a8687");
        QTest::newRow("key longer than the hash block")
            << QByteArray(100, 'x') << QByteArray("salt") << 3
            << QByteArray("59bfa49750dd5462ce38370a1e7abe0736ff334cf1c2f0d84f23a03435d660d1537367bc"
                          "fb776a103c5ccee2fb714fb7ed7f2563b3eb88c72457fbae9f0191e5ec4f19e16620");
    }
    // Hashes of earlier versions are checked by OpenSSL's PBKDF2 now: these
    // stored texts carry the vectors above, in the form those versions wrote.
    void knownVectors() {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        // A longer key's first 64 bytes are the key of that length.
        const QByteArray key = QByteArray::fromHex(expected).left(64);
        // The rounds field takes the row's iteration count, so the first row reads
        // pbkdf2-sha256$1$…; salt and key go in as Base64 Latin-1 text.
        const QString stored =
            QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                .arg(iterations)
                .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
        // An empty problem text means the stored text is in a usable form at an acceptable cost.
        QVERIFY(PasswordHash::problemWith(stored).isEmpty());
        QVERIFY(verify(password, stored));
        // Near misses, one byte added or the last byte dropped. For the embedded-zero row,
        // chopped(1) removes the final 'd' and keeps the NUL inside.
        QVERIFY(!verify(password + 'x', stored));
        QVERIFY(!verify(password.chopped(1), stored));
        // A match of the earlier form is replaced at that login.
        QVERIFY(PasswordHash::needsNewHash(stored));
    }

    // Written by the version before Argon2id, with its default 200 000 rounds.
    void hashOfTheEarlierVersionStillVerifies() {
        // The 200000 rounds lie well below the 10000000 that the refusal table rejects, so this
        // text is verified rather than refused.
        const QString stored = QStringLiteral("pbkdf2-sha256$200000$zNlUShhraSA9zDFP71nLjQ==$RkBtF+"
                                              "RMwpG3jn6FkqwruRNC5Nr8e1Rh8xI2nexH41o=");
        QVERIFY(verify("24680", stored));
        QVERIFY(!verify("24681", stored));
        QVERIFY(PasswordHash::needsNewHash(stored));
    }

    void madeHashIsArgon2idAtTheStandardCost() {
        // Without a cost argument make uses the standard cost, which the prefix spells out:
        // m=19456 KiB of memory, t=2 passes, p=1 lane.
        const QString stored = PasswordHash::make(Secret::fromText(u"24680"));
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$")),
                 qPrintable(stored));
        // The clear password must not show up anywhere in what is stored.
        QVERIFY(!stored.contains(QStringLiteral("24680")));
        QVERIFY(PasswordHash::problemWith(stored).isEmpty());
        // At the standard cost a match asks for no rehash, unlike the Least cost used further
        // down.
        QVERIFY(!PasswordHash::needsNewHash(stored));
        QVERIFY(verify("24680", stored));
        // A digit short, a changed last digit, a leading or trailing space, and empty. Each is
        // passed as the failure message, so a failing case names itself.
        for (const char* wrong : {"2468", "24681", " 24680", "24680 ", ""})
            QVERIFY2(!verify(wrong, stored), wrong);
    }

    void everyHashHasItsOwnSalt() {
        const Secret same = Secret::fromText(u"same");
        // Least keeps the test quick. The two results differ only because each make draws its own
        // salt.
        const QString a = PasswordHash::make(same, PasswordHash::Least);
        const QString b = PasswordHash::make(same, PasswordHash::Least);
        QVERIFY(a != b);
        QVERIFY(PasswordHash::verify(same, a));
        QVERIFY(PasswordHash::verify(same, b));
        // Cheaper than the standard: replaced at the next login.
        QVERIFY(PasswordHash::needsNewHash(a));
    }

    void passwordsAreHashedAsUtf8() {
        // ä and Ω take two bytes each in UTF-8, so these 11 characters are the 13 bytes spelled
        // out for fromBytes below.
        const QString pw = QStringLiteral("Gärtnerei-Ω");
        const QString stored = PasswordHash::make(Secret::fromText(pw), PasswordHash::Least);
        QVERIFY(PasswordHash::verify(Secret::fromText(pw), stored));
        QVERIFY(PasswordHash::verify(Secret::fromBytes("G\xc3\xa4rtnerei-\xce\xa9", 13), stored));
        // A plain 'a' in place of 'ä' gives different bytes and so no match.
        QVERIFY(!PasswordHash::verify(Secret::fromText(u"Gartnerei-Ω"), stored));
        // Bytes after a NUL count too.
        const QString withNul =
            PasswordHash::make(Secret::fromBytes("ab\0cd", 5), PasswordHash::Least);
        QVERIFY(PasswordHash::verify(Secret::fromBytes("ab\0cd", 5), withNul));
        QVERIFY(!PasswordHash::verify(Secret::fromBytes("ab\0ce", 5), withNul));
        // If hashing stopped at the first NUL, "ab" would match here.
        QVERIFY(!PasswordHash::verify(Secret::fromBytes("ab", 2), withNul));
    }

    // Each of these is refused before any work is done: not a form this
    // program wrote, or a cost that could hold a login up for long.
    void unusableStoredTextNeverMatches_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("problem");
        // The Argon2id refusal rows reuse the salt and hash of a real hash, so only the parameter
        // field under test differs from text that would verify.
        const QString good = PasswordHash::make(Secret::fromText(u"pw"), PasswordHash::Least);
        // Because the text begins with '$', field 0 is empty and fields 1 to 3 are argon2id, v=19
        // and the parameters, so section(…, 4) leaves salt$hash.
        const QString tail = good.section('$', 4); // salt and hash
        const auto argon = [&](const char* params) {
            return QStringLiteral("$argon2id$v=19$%1$").arg(QLatin1String(params)) + tail;
        };
        // A fixed salt and key, so the pbkdf rows differ only in the rounds field.
        const QString pbkdfTail = QStringLiteral("$ykT8wytkM7qw9cJZwohW2g==$"
                                                 "YQsiWhDvizA0L6lGQ8f15UFdN2zIvb56WXiuN5wMe+8=");
        const auto pbkdf = [&](const char* rounds) {
            return QStringLiteral("pbkdf2-sha256$") + QLatin1String(rounds) + pbkdfTail;
        };
        // The exact message for any text not in a recognised form. The cost rows expect only a
        // piece of a longer message that names the cost.
        const QString notOurs = QStringLiteral("not a password hash this program makes");
        QTest::newRow("empty") << QString() << notOurs;
        QTest::newRow("clear text") << QStringLiteral("pw") << notOurs;
        QTest::newRow("bcrypt")
            << QStringLiteral("$2y$10$abcdefghijklmnopqrstuu5Bw4c6SxlJHn5Ah0sHyhBCVQFj.Ek1W")
            << notOurs;
        QTest::newRow("argon2i") << QString(good).replace("$argon2id$", "$argon2i$") << notOurs;
        QTest::newRow("other version") << QString(good).replace("$v=19$", "$v=16$") << notOurs;
        QTest::newRow("cut short") << good.chopped(10) << notOurs;
        QTest::newRow("four lanes") << argon("m=19456,t=2,p=4") << notOurs;
        QTest::newRow("no memory") << argon("m=0,t=2,p=1") << notOurs;
        QTest::newRow("no passes") << argon("m=19456,t=0,p=1") << notOurs;
        // 1048576 KiB is 1024 MiB, reported with one decimal.
        QTest::newRow("a gibibyte") << argon("m=1048576,t=2,p=1") << "asks for 1024.0 MiB";
        QTest::newRow("a thousand passes") << argon("m=19456,t=1000,p=1") << "1000 passes";
        // 9999999999 does not fit in 32 bits, yet the expected message still names MiB, so the
        // size is reported rather than the text being called foreign.
        QTest::newRow("beyond 32 bits") << argon("m=9999999999,t=2,p=1") << "MiB";
        QTest::newRow("zero rounds") << pbkdf("0") << notOurs;
        QTest::newRow("negative rounds") << pbkdf("-5") << notOurs;
        QTest::newRow("rounds not a number") << pbkdf("ten") << notOurs;
        QTest::newRow("ten million rounds") << pbkdf("10000000") << "10000000 rounds";
        // 2000000000 still fits a signed 32-bit int, so it is refused for its cost, not as an
        // unreadable number.
        QTest::newRow("two thousand million rounds") << pbkdf("2000000000") << "rounds";
        QTest::newRow("salt not base64")
            << QStringLiteral("pbkdf2-sha256$1000$!!!$YQsiWhDvizA0L6lGQ8f15UFdN2zIvb56WXiuN5wMe+8=")
            << notOurs;
        // "AAAA" decodes to three bytes, far shorter than a key.
        QTest::newRow("short hash")
            << QStringLiteral("pbkdf2-sha256$1000$ykT8wytkM7qw9cJZwohW2g==$AAAA") << notOurs;
        QTest::newRow("extra part") << pbkdf("1000") + QStringLiteral("$x") << notOurs;
    }
    void unusableStoredTextNeverMatches() {
        QFETCH(QString, stored);
        QFETCH(QString, problem);
        // contains lets a row give either the whole message or a piece of it; on failure the
        // actual message is printed.
        QVERIFY2(PasswordHash::problemWith(stored).contains(problem),
                 qPrintable(PasswordHash::problemWith(stored)));
        QVERIFY(!verify("pw", stored));
        QVERIFY(!PasswordHash::needsNewHash(stored));
    }

    // The most a stored hash may ask for is still accepted.
    void hashAtTheCeilingVerifies() {
        // Ceiling is the highest cost that problemWith still accepts, so this ties make's cost
        // settings to the refusal limits.
        const QString stored = PasswordHash::make(Secret::fromText(u"pw"), PasswordHash::Ceiling);
        QVERIFY(PasswordHash::problemWith(stored).isEmpty());
        QVERIFY(verify("pw", stored));
    }

private:
    // Wraps raw bytes in a Secret by explicit length, so bytes after a NUL are kept.
    static bool verify(const QByteArray& password, const QString& stored) {
        return PasswordHash::verify(
            Secret::fromBytes(password.constData(), std::size_t(password.size())), stored);
    }
};

QTEST_APPLESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
