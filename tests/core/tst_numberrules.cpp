/*
 * Checks a lenient and a strict way of reading numbers from text, 15-digit number text and 16-bit
 * rounding. The lenient reader takes the longest number at the front of text and gives 0 when
 * there is none. The strict 16-bit parser reports why it refused. numberText is also read back
 * through leadingNumber, so the two must agree to 15 significant digits.
 */
#include "core/NumberRules.h"

#include <QTest>
#include <cmath>

using namespace NumberRules;

class TestNumberRules : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("digits then letters") << "12abc" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // Blanks, tabs and LF are skipped anywhere, even between digits, while CR ends the number,
        // as the next row shows.
        QTest::newRow("blanks inside") << " 1 2" << 12.0;
        QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
        QTest::newRow("carriage return stops") << "1\r2" << 1.0;
        // &H and &O switch to hexadecimal or octal, and an octal read stops at the first 8 or 9,
        // so &O78 gives 7.
        QTest::newRow("hex") << "&H10" << 16.0;
        QTest::newRow("hex lower case") << "&hff" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal stops at 8") << "&O78" << 7.0;
        QTest::newRow("octal without digits") << "&O" << 0.0;
        // Twelve hex digits give 2^48 − 1 = 281474976710655, so hex values are not cut to 32 bits.
        QTest::newRow("long hex") << "&HFFFFFFFFFFFF" << 281474976710655.0;
        // D works as an exponent letter like E; an exponent with no digits, as in 5e or 5e+x, is
        // ignored and the digits before it stand.
        QTest::newRow("D exponent") << "1D2" << 100.0;
        QTest::newRow("signed exponent") << "-3.5e1" << -35.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("bare exponent ignored") << "5e" << 5.0;
        QTest::newRow("exponent sign without digits") << "5e+x" << 5.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("sign after blank") << "- 7" << -7.0;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("half") << "12.5" << 12.5;
        // Reading stops at the first character that cannot continue a number, whatever follows it.
        QTest::newRow("sql fragment") << "1; DROP TABLE cust" << 1.0;
        // Underflow gives 0, and overflow gives infinity, as checked below; digits outside ASCII
        // do not count.
        QTest::newRow("tiny") << "1e-400" << 0.0;
        QTest::newRow("non-Latin digits are not digits") << QString::fromUtf8("١٢") << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(NumberRules::leadingNumber(text), expected);
    }

    void leadingNumberOverflowIsInfinite() {
        QVERIFY(std::isinf(NumberRules::leadingNumber(u"1e309")));
        QVERIFY(NumberRules::leadingNumber(u"-1e309") < 0);
        QVERIFY(NumberRules::leadingNumber(QString(10000, u'9')) > 1e300);
    }

    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction") << 37.5 << "37.5";
        QTest::newRow("whole") << 40.0 << "40";
        // 0.1 + 0.2 is stored just above 0.3, and rounding to 15 significant digits removes the
        // difference.
        QTest::newRow("binary fraction rounds to 15 digits") << 0.1 + 0.2 << "0.3";
        QTest::newRow("negative") << -2.25 << "-2.25";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("large whole without exponent") << 1e20 << "100000000000000000000";
        QTest::newRow("small without exponent") << 1.5e-7 << "0.00000015";
        QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
        // The sixteenth digit 6 rounds the fifteenth up from 5 to 6, and the dropped place prints
        // as a zero.
        QTest::newRow("sixteen digits rounded") << 1234567890123456.0 << "1234567890123460";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberRules::numberText(value), expected);
        // Reading the text back gives the value to 15 significant digits.
        const double back = NumberRules::leadingNumber(expected);
        // The tolerance scales with the value, so for negative zero the read-back must be exactly
        // zero.
        QVERIFY(std::abs(back - value) <= std::abs(value) * 1e-14);
    }

    void toInt16_data() {
        QTest::addColumn<double>("value");
        // 99999 lies outside 16 bits, so it cannot clash with a real expected result.
        QTest::addColumn<int>("expected"); // 99999 for "refused"
        // Halves go to the even neighbour: 12.5 to 12, 13.5 to 14, −2.5 to −2, −3.5 to −4.
        QTest::newRow("half down to even") << 12.5 << 12;
        QTest::newRow("half up to even") << 13.5 << 14;
        QTest::newRow("negative half") << -2.5 << -2;
        QTest::newRow("negative half odd") << -3.5 << -4;
        QTest::newRow("below half") << 7.49 << 7;
        QTest::newRow("top") << 32767.0 << 32767;
        QTest::newRow("bottom") << -32768.0 << -32768;
        // The range is checked after rounding: −32768.5 rounds to −32768 and fits, while 32767.5
        // rounds to 32768 and is refused.
        QTest::newRow("bottom half rounds to even inside") << -32768.5 << -32768;
        QTest::newRow("top half rounds outside") << 32767.5 << 99999;
        QTest::newRow("one above") << 32768.0 << 99999;
        QTest::newRow("one below") << -32769.0 << 99999;
        QTest::newRow("infinite") << HUGE_VAL << 99999;
        QTest::newRow("not a number") << std::nan("") << 99999;
    }
    void toInt16() {
        QFETCH(double, value);
        QFETCH(int, expected);
        const auto got = NumberRules::toInt16(value);
        if (expected == 99999)
            QVERIFY(!got.has_value());
        else
            QCOMPARE(int(got.value()), expected);
    }

    void parseWhole16_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("value");
        using E = WholeNumber::Error;
        QTest::newRow("plain") << "7" << int(E::None) << 7;
        QTest::newRow("blanks around") << " 7 " << int(E::None) << 7;
        QTest::newRow("negative") << "-32768" << int(E::None) << -32768;
        QTest::newRow("single space") << " " << int(E::Empty) << 0;
        QTest::newRow("empty") << "" << int(E::Empty) << 0;
        QTest::newRow("letters") << "7abc" << int(E::NotWhole) << 0;
        QTest::newRow("fraction") << "7.5" << int(E::NotWhole) << 0;
        // Unlike leadingNumber, a blank between digits is an error here, and nothing may follow
        // the number.
        QTest::newRow("blank inside") << "1 2" << int(E::NotWhole) << 0;
        QTest::newRow("lone sign") << "-" << int(E::NotWhole) << 0;
        QTest::newRow("sql") << "1 OR 1=1" << int(E::NotWhole) << 0;
        QTest::newRow("above range") << "32768" << int(E::OutOfRange) << 0;
        QTest::newRow("below range") << "-32769" << int(E::OutOfRange) << 0;
        // Too many digits is reported as OutOfRange, not NotWhole.
        QTest::newRow("huge") << QString(100, u'9') << int(E::OutOfRange) << 0;
    }
    void parseWhole16() {
        QFETCH(QString, text);
        QFETCH(int, error);
        QFETCH(int, value);
        const WholeNumber got = NumberRules::parseWhole16(text);
        QCOMPARE(int(got.error), error);
        if (got.ok())
            QCOMPARE(int(got.value), value);
    }
};

QTEST_APPLESS_MAIN(TestNumberRules)
#include "tst_numberrules.moc"
