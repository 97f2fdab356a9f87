#include "core/Money.h"

#include <QTest>

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        QTest::addColumn<qlonglong>("cents");
        using E = Money::ParseError;
        QTest::newRow("whole") << "40" << int(E::None) << 4000LL;
        QTest::newRow("one decimal") << "12.5" << int(E::None) << 1250LL;
        QTest::newRow("two decimals") << "0.05" << int(E::None) << 5LL;
        QTest::newRow("blanks around") << " 3.10 " << int(E::None) << 310LL;
        QTest::newRow("trailing zeros beyond cents") << "12.500" << int(E::None) << 1250LL;
        QTest::newRow("leading point") << ".5" << int(E::None) << 50LL;
        QTest::newRow("trailing point") << "7." << int(E::None) << 700LL;
        QTest::newRow("negative") << "-1.25" << int(E::None) << -125LL;
        QTest::newRow("largest") << "99999999999.99" << int(E::None) << 9999999999999LL;
        QTest::newRow("too many decimals") << "1.005" << int(E::TooManyDecimals) << 0LL;
        QTest::newRow("empty") << "" << int(E::Empty) << 0LL;
        QTest::newRow("blank") << " " << int(E::Empty) << 0LL;
        QTest::newRow("letters") << "12abc" << int(E::NotANumber) << 0LL;
        QTest::newRow("two points") << "1.2.3" << int(E::NotANumber) << 0LL;
        QTest::newRow("only a point") << "." << int(E::NotANumber) << 0LL;
        QTest::newRow("exponent") << "1e309" << int(E::NotANumber) << 0LL;
        QTest::newRow("grouping") << "1,000" << int(E::NotANumber) << 0LL;
        QTest::newRow("too large") << "100000000000" << int(E::TooLarge) << 0LL;
        QTest::newRow("far too large") << QString(10000, u'9') << int(E::TooLarge) << 0LL;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(int, error);
        QFETCH(qlonglong, cents);
        Money::ParseError got;
        const auto m = Money::parse(text, &got);
        QCOMPARE(int(got), error);
        QCOMPARE(m.has_value(), error == 0);
        if (m)
            QCOMPARE(m->cents(), cents);
    }

    void text_data() {
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction") << 3750LL << "37.5";
        QTest::newRow("whole") << 4000LL << "40";
        QTest::newRow("tenths") << 30LL << "0.3";
        QTest::newRow("cents") << 5LL << "0.05";
        QTest::newRow("zero") << 0LL << "0";
        QTest::newRow("negative") << -125LL << "-1.25";
        QTest::newRow("most negative") << qlonglong(INT64_MIN) << "-92233720368547758.08";
    }
    void text() {
        QFETCH(qlonglong, cents);
        QFETCH(QString, expected);
        QCOMPARE(Money::fromCents(cents).toText(), expected);
    }

    void arithmeticIsExact() {
        Money total;
        for (int i = 0; i < 7; ++i)
            total += *Money::parse(u"0.1");
        QCOMPARE(total.toText(), QStringLiteral("0.7"));
        QCOMPARE((*Money::parse(u"12.5") * 3).toText(), QStringLiteral("37.5"));
        // The largest price times the largest quantity on all seven lines still fits.
        Money worst;
        for (int i = 0; i < 7; ++i)
            worst += Money::fromCents(Money::MaxCents) * 32767;
        QVERIFY(worst.cents() > 0);
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
