/*
 * Checks Money, which keeps an amount as whole cents: parsing typed text with a distinct error for
 * each failure, printing the shortest decimal text, and checked arithmetic. plus and times give an
 * empty result rather than a wrong one. MaxCents is 9999999999999 cents, or 99999999999.99, as the
 * largest typed amount and the exact-limit product show. It bounds both what can be typed and
 * every result that succeeds.
 */
#include "core/Money.h"

#include <QTest>
#include <limits>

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
        // Zeros past the second decimal are accepted, while a nonzero third decimal, as in 1.005,
        // is refused as TooManyDecimals rather than rounded.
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
        // Exponents and digit grouping count as NotANumber, so only plain decimal text with an
        // optional sign and one point is read.
        QTest::newRow("exponent") << "1e309" << int(E::NotANumber) << 0LL;
        QTest::newRow("grouping") << "1,000" << int(E::NotANumber) << 0LL;
        QTest::newRow("too large") << "100000000000" << int(E::TooLarge) << 0LL;
        // Length alone does not make text NotANumber: ten thousand nines are all digits and are
        // reported as TooLarge.
        QTest::newRow("far too large") << QString(10000, u'9') << int(E::TooLarge) << 0LL;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(int, error);
        QFETCH(qlonglong, cents);
        Money::ParseError got;
        const auto m = Money::parse(text, &got);
        // The error is compared on every row, None included, and an amount is present exactly when
        // the error is None.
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
        QTest::newRow("negative cents") << -5LL << "-0.05";
        // The most negative int64 has no positive counterpart, yet its text must come out exact,
        // and fromCents accepts it although it lies far beyond MaxCents.
        QTest::newRow("most negative") << qlonglong(INT64_MIN) << "-92233720368547758.08";
        QTest::newRow("most positive") << qlonglong(INT64_MAX) << "92233720368547758.07";
    }
    void text() {
        QFETCH(qlonglong, cents);
        QFETCH(QString, expected);
        QCOMPARE(Money::fromCents(cents).toText(), expected);
    }

    void arithmeticIsExact() {
        Money total;
        // Each step adds exactly 10 cents, so seven steps give 0.7 with no binary rounding; plus
        // is dereferenced unchecked because these sums stay far inside the limit.
        for (int i = 0; i < 7; ++i)
            total = *total.plus(*Money::parse(u"0.1"));
        QCOMPARE(total.toText(), QStringLiteral("0.7"));
        QCOMPARE(Money::parse(u"12.5")->times(3)->toText(), QStringLiteral("37.5"));
    }

    // Products and sums at the limits: exact up to MaxCents either way, empty
    // beyond it and wherever int64 itself would overflow.
    void checkedAtTheLimits_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<qlonglong>("a");
        QTest::addColumn<qlonglong>("b");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qlonglong>("cents");
        constexpr qlonglong Max = Money::MaxCents;
        constexpr qlonglong Int64Max = std::numeric_limits<qint64>::max();
        constexpr qlonglong Int64Min = std::numeric_limits<qint64>::min();
        // A plant's stock over all 65 536 lots of 32 767 each.
        constexpr qlonglong AllLots = 65536LL * 32767;
        QTest::newRow("times: the largest amount once") << "times" << Max << 1LL << true << Max;
        QTest::newRow("times: one cent past the limit") << "times" << Max << 2LL << false << 0LL;
        QTest::newRow("times: exactly the limit")
            << "times" << 3333333333333LL << 3LL << true << 9999999999999LL;
        // AllLots is 65536 × 32767 = 2147418112, so a one-cent price times every lot is exactly
        // that many cents.
        QTest::newRow("times: a cent times every lot")
            << "times" << 1LL << AllLots << true << AllLots;
        // 4656 × 2147418112 = 9998378729472 cents, just under MaxCents, while 4657 gives
        // 10000526147584, past it.
        QTest::newRow("times: a price times every lot")
            << "times" << 4656LL << AllLots << true << 4656LL * AllLots;
        QTest::newRow("times: a price just too high for every lot")
            << "times" << 4657LL << AllLots << false << 0LL;
        QTest::newRow("times: the largest price times every lot")
            << "times" << Max << AllLots << false << 0LL;
        // Once wrapped around to a negative amount.
        QTest::newRow("times: past int64") << "times" << Max << 1000000LL << false << 0LL;
        // The row above, Max × 1000000, is about 1e19, above int64's roughly 9.22e18, and must be
        // refused rather than taken at its wrapped value; Int64Max × 2 and Int64Min × −1 overflow
        // int64 outright.
        QTest::newRow("times: int64 max price") << "times" << Int64Max << 2LL << false << 0LL;
        QTest::newRow("times: int64 min price") << "times" << Int64Min << -1LL << false << 0LL;
        QTest::newRow("times: zero quantity") << "times" << Max << 0LL << true << 0LL;
        QTest::newRow("times: a negative refund") << "times" << 1250LL << -3LL << true << -3750LL;
        QTest::newRow("times: below minus the limit") << "times" << -Max << 2LL << false << 0LL;
        QTest::newRow("plus: up to the limit") << "plus" << Max - 1 << 1LL << true << Max;
        QTest::newRow("plus: a cent past the limit") << "plus" << Max << 1LL << false << 0LL;
        // 6 × Max is itself beyond the limit but is accepted as an operand; the sum, about 7e13,
        // fits int64 easily, so this row fails on MaxCents alone.
        QTest::newRow("plus: seven largest lines") << "plus" << 6 * Max << Max << false << 0LL;
        QTest::newRow("plus: past int64") << "plus" << Int64Max << 1LL << false << 0LL;
        QTest::newRow("plus: below int64") << "plus" << Int64Min << -1LL << false << 0LL;
        QTest::newRow("plus: down to minus the limit")
            << "plus" << -Max + 1 << -1LL << true << -Max;
        // Adding −Max brings an amount at the limit back to 0.
        QTest::newRow("plus: back within the limit") << "plus" << Max << -Max << true << 0LL;
    }
    void checkedAtTheLimits() {
        QFETCH(QString, op);
        QFETCH(qlonglong, a);
        QFETCH(qlonglong, b);
        QFETCH(bool, fits);
        QFETCH(qlonglong, cents);
        const Money m = Money::fromCents(a);
        const auto result = op == "times" ? m.times(b) : m.plus(Money::fromCents(b));
        QCOMPARE(result.has_value(), fits);
        if (fits) {
            QCOMPARE(result->cents(), cents);
            // Every result that fits must also pass isWithinLimit, so the limit holds at each step
            // and not just for typed input.
            QVERIFY(result->isWithinLimit());
        }
    }

    // The largest amount the clerk can type is one the arithmetic still takes.
    void typedAmountsAreWithinTheLimit() {
        QVERIFY(Money::parse(u"99999999999.99")->isWithinLimit());
        QVERIFY(Money::parse(u"-99999999999.99")->isWithinLimit());
        // fromCents does not clamp: one cent past MaxCents is stored as given and reported as
        // outside the limit.
        QVERIFY(!Money::fromCents(Money::MaxCents + 1).isWithinLimit());
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
