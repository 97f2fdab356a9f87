/*
 * Checks how MoneyText::withSymbol prints an amount: always two decimals, an exact minus sign even
 * for int64's minimum, and a currency symbol placed before the digits. The symbol is trimmed
 * first, and one that is all blanks prints nothing in front, not even a space.
 */
#include "core/MoneyText.h"

#include <QTest>

class TestMoneyText : public QObject {
    Q_OBJECT
private slots:
    void printed_data() {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << qint64(135000) << ""
                               << "1350.00";
        QTest::newRow("one decimal") << qint64(3750) << ""
                                     << "37.50";
        QTest::newRow("cents only") << qint64(5) << ""
                                    << "0.05";
        QTest::newRow("zero") << qint64(0) << ""
                              << "0.00";
        QTest::newRow("negative below one") << qint64(-50) << ""
                                            << "-0.50";
        QTest::newRow("largest bill") << qint64(Money::MaxCents) << ""
                                      << "99999999999.99";
        QTest::newRow("lowest int64") << qint64(std::numeric_limits<qint64>::min()) << ""
                                      << "-92233720368547758.08";
        // In these rows a symbol ending in a letter or a period is followed by one space, while a
        // single sign character is joined to the digits.
        QTest::newRow("abbreviation") << qint64(135000) << "Rs."
                                      << "Rs. 1350.00";
        QTest::newRow("code") << qint64(135000) << "INR"
                              << "INR 1350.00";
        QTest::newRow("sign") << qint64(135000) << "\u20b9"
                              << "\u20b91350.00";
        // Trimming happens before that choice, so the blanks around the dollar sign vanish and it
        // attaches directly.
        QTest::newRow("blanks around the symbol") << qint64(100) << "  $ "
                                                  << "$1.00";
        QTest::newRow("only blanks") << qint64(100) << "   "
                                     << "1.00";
    }
    void printed() {
        QFETCH(qint64, cents);
        QFETCH(QString, symbol);
        QFETCH(QString, text);
        QCOMPARE(MoneyText::withSymbol(Money::fromCents(cents), symbol), text);
    }
};

QTEST_APPLESS_MAIN(TestMoneyText)
#include "tst_moneytext.moc"
