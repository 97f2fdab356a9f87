#include "core/PackedTexts.h"

#include <QTest>

// Texts come back as they went in, one after another, whatever their length:
// the length's 7-bit groups turn over at 128 and 16 384 bytes.
class TestPackedTexts : public QObject {
    Q_OBJECT
private slots:
    void textsComeBackInOrder() {
        const QStringList texts{QString(),
                                QStringLiteral("Tulsī"),
                                QString(127, u'a'),
                                QString(128, u'b'),
                                QString(16384, u'c'),
                                QStringLiteral("14, 3rd Cross,\nMalleshwaram"),
                                QString(QChar(0xFEFF)) + QStringLiteral("x")};
        PackedTexts packed;
        QList<qsizetype> starts;
        for (const QString& t : texts)
            starts << packed.add(t);
        qsizetype at = 0;
        for (const QString& t : texts)
            QCOMPARE(packed.next(at), t);
        QCOMPARE(at, packed.size());
        // Each from where it began, too.
        for (int i = texts.size() - 1; i >= 0; --i) {
            qsizetype from = starts[i];
            QCOMPARE(packed.next(from), texts[i]);
        }
    }
};

QTEST_GUILESS_MAIN(TestPackedTexts)
#include "tst_packedtexts.moc"
