#include "core/PasswordHash.h"

#include <QTest>

class TestPasswordHash : public QObject {
    Q_OBJECT
private slots:
    // Reference values from an independent PBKDF2-HMAC-SHA256 implementation.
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
    void knownVectors() {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        const QByteArray key = QByteArray::fromHex(expected);
        QCOMPARE(PasswordHash::pbkdf2Sha256(password, salt, iterations, int(key.size())).toHex(),
                 expected);
    }

    void madeHashVerifiesOnlyItsPassword() {
        const QString stored = PasswordHash::make(QStringLiteral("24680"), 1000);
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
        QVERIFY(!stored.contains(QStringLiteral("24680")));
        QVERIFY(PasswordHash::verify(QStringLiteral("24680"), stored));
        for (const char* wrong : {"2468", "24681", " 24680", "24680 ", ""})
            QVERIFY2(!PasswordHash::verify(QString::fromLatin1(wrong), stored), wrong);
    }

    void everyHashHasItsOwnSalt() {
        const QString a = PasswordHash::make(QStringLiteral("same"), 10);
        const QString b = PasswordHash::make(QStringLiteral("same"), 10);
        QVERIFY(a != b);
        QCOMPARE(a.split('$').at(2).size(), 24); // 16 bytes in base64
        QVERIFY(PasswordHash::verify(QStringLiteral("same"), a));
        QVERIFY(PasswordHash::verify(QStringLiteral("same"), b));
    }

    void defaultWorkFactorIsStored() {
        const QString stored = PasswordHash::make(QStringLiteral("x"));
        QCOMPARE(stored.split('$').at(1).toInt(), PasswordHash::DefaultIterations);
    }

    void nonAsciiPasswordsAreHashedAsUtf8() {
        const QString pw = QStringLiteral("Gärtnerei-Ω");
        const QString stored = PasswordHash::make(pw, 50);
        QVERIFY(PasswordHash::verify(pw, stored));
        QVERIFY(!PasswordHash::verify(QStringLiteral("Gartnerei-Ω"), stored));
    }

    void malformedStoredTextNeverMatches_data() {
        QTest::addColumn<QString>("stored");
        const QString good = PasswordHash::make(QStringLiteral("pw"), 10);
        const QStringList parts = good.split('$');
        QTest::newRow("empty") << QString();
        QTest::newRow("clear text") << QStringLiteral("pw");
        QTest::newRow("other scheme")
            << QStringList{QStringLiteral("md5"), parts[1], parts[2], parts[3]}.join('$');
        QTest::newRow("missing part") << QStringList{parts[0], parts[1], parts[3]}.join('$');
        QTest::newRow("extra part") << good + QStringLiteral("$x");
        QTest::newRow("zero rounds")
            << QStringList{parts[0], QStringLiteral("0"), parts[2], parts[3]}.join('$');
        QTest::newRow("negative rounds")
            << QStringList{parts[0], QStringLiteral("-5"), parts[2], parts[3]}.join('$');
        QTest::newRow("absurd rounds")
            << QStringList{parts[0], QStringLiteral("2000000000"), parts[2], parts[3]}.join('$');
        QTest::newRow("rounds not a number")
            << QStringList{parts[0], QStringLiteral("ten"), parts[2], parts[3]}.join('$');
        QTest::newRow("salt not base64")
            << QStringList{parts[0], parts[1], QStringLiteral("!!!"), parts[3]}.join('$');
        QTest::newRow("empty salt")
            << QStringList{parts[0], parts[1], QString(), parts[3]}.join('$');
        QTest::newRow("short hash")
            << QStringList{parts[0], parts[1], parts[2], QStringLiteral("AAAA")}.join('$');
    }
    void malformedStoredTextNeverMatches() {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::verify(QStringLiteral("pw"), stored));
    }

    void constantTimeEquals_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << QByteArray("abc") << QByteArray("abc") << true;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("last byte") << QByteArray("abc") << QByteArray("abd") << false;
        QTest::newRow("first byte") << QByteArray("abc") << QByteArray("bbc") << false;
        QTest::newRow("prefix") << QByteArray("ab") << QByteArray("abc") << false;
        QTest::newRow("high bit") << QByteArray("\x80") << QByteArray("\x00", 1) << false;
    }
    void constantTimeEquals() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QCOMPARE(PasswordHash::constantTimeEquals(a, b), equal);
    }
};

QTEST_APPLESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
