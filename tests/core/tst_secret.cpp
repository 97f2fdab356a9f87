/*
 * Checks that a Secret built from text holds exactly that text's UTF-8 bytes, compares byte for
 * byte with lengths included, and hands its bytes over on move. It also checks that wiping a
 * QString or QByteArray zeroes its buffer in place while leaving it empty, and that switching off
 * core dumps leaves the process undumpable with a core size limit of zero. QTEST_APPLESS_MAIN runs
 * the slots with no application object.
 */
#include "core/CoreDumps.h"
#include "core/Secret.h"

#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

class TestSecret : public QObject {
    Q_OBJECT
private slots:
    void holdsTheUtf8Bytes_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << QStringLiteral("24680");
        QTest::newRow("empty") << QString();
        QTest::newRow("other scripts") << QStringLiteral("Gärtnerei-Ω 植物 🌱");
        // fromUtf16 with an explicit length of 5 keeps the NUL as a character, so this row shows
        // whether the byte count comes from size() or stops at a terminating zero.
        QTest::newRow("NUL inside") << QString::fromUtf16(u"ab\0cd", 5);
    }
    void holdsTheUtf8Bytes() {
        QFETCH(QString, text);
        const Secret s = Secret::fromText(text);
        // The QByteArray is built from data() and size() rather than from a C string, so an
        // embedded NUL or an empty Secret is compared on its length as well as its content.
        QCOMPARE(QByteArray(s.data(), qsizetype(s.size())), text.toUtf8());
        QCOMPARE(s.isEmpty(), text.isEmpty());
    }

    void comparesWholeBytes() {
        const Secret a = Secret::fromText(u"24680");
        QVERIFY(a.equals(Secret::fromText(u"24680")));
        QVERIFY(!a.equals(Secret::fromText(u"24681")));
        // A prefix and a one-space extension both fail, so equals compares lengths as well as
        // bytes.
        QVERIFY(!a.equals(Secret::fromText(u"2468")));
        QVERIFY(!a.equals(Secret::fromText(u"24680 ")));
        // An empty text and a default-constructed Secret count as equal.
        QVERIFY(Secret::fromText(u"").equals(Secret()));
    }

    // Moved, not copied: the source is left holding nothing.
    void moveLeavesNothingBehind() {
        Secret a = Secret::fromText(u"tulsi");
        Secret b = std::move(a);
        QCOMPARE(a.size(), std::size_t(0));
        QVERIFY(!a.data());
        QCOMPARE(QByteArray(b.data(), qsizetype(b.size())), QByteArray("tulsi"));
        a = std::move(b);
        QCOMPARE(QByteArray(a.data(), qsizetype(a.size())), QByteArray("tulsi"));
        QVERIFY(b.isEmpty());
    }

    // The text's own memory is overwritten before it is let go.
    void wipeOverwritesTheText() {
        QString text = QStringLiteral("Tulsi-Rose-93!");
        // detach gives the string its own heap buffer instead of the literal's static data, so the
        // pointer taken next is memory the wipe can write to.
        text.detach();
        const qsizetype length = text.size();
        const QChar* memory = text.constData();
        Secret::wipe(text);
        QVERIFY(text.isEmpty());
        QCOMPARE(text.constData(), memory); // still ours, so it may be read
        for (qsizetype i = 0; i < length; ++i)
            QCOMPARE(memory[i].unicode(), 0);

        QByteArray bytes("Tulsi-Rose-93!");
        const char* raw = bytes.constData();
        Secret::wipe(bytes);
        QCOMPARE(bytes.constData(), raw);
        // 14 is the length of the literal, read back through the pointer saved before the wipe.
        for (int i = 0; i < 14; ++i)
            QCOMPARE(int(raw[i]), 0);
    }

    void coreDumpsCanBeSwitchedOff() {
        // Both the dumpable flag and the soft and hard core limits are checked; with the hard
        // limit at zero, an unprivileged process cannot raise the soft limit back.
        QVERIFY(CoreDumps::switchOff());
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
        QCOMPARE(limit.rlim_cur, rlim_t(0));
        QCOMPARE(limit.rlim_max, rlim_t(0));
    }
};

QTEST_APPLESS_MAIN(TestSecret)
#include "tst_secret.moc"
