/*
 * Checks date text formatting, the clock it reads from, and the line layout of the business text
 * blocks. Clock::setCurrent swaps the time source behind DateText::today; passing nullptr falls
 * back to the system date, and the test does this before its local FixedClock goes out of scope.
 */
#include "core/Business.h"
#include "core/Clock.h"
#include "core/DateText.h"

#include <QTest>

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void dayMonthYear_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // Each row expects day and month padded to two digits, in day-month-year order.
        QTest::newRow("single-digit day and month") << QDate(2025, 7, 5) << "05-07-2025";
        QTest::newRow("two-digit month") << QDate(2025, 11, 3) << "03-11-2025";
        QTest::newRow("two-digit day") << QDate(2026, 1, 15) << "15-01-2026";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "29-02-2028";
    }
    void dayMonthYear() {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(DateText::dayMonthYear(date), expected);
    }

    void todayComesFromTheInstalledClock() {
        FixedClock fixed(QDateTime(QDate(2025, 12, 9), QTime(16, 5, 9)));
        Clock::setCurrent(&fixed);
        QCOMPARE(DateText::today(), QStringLiteral("09-12-2025"));
        QCOMPARE(DateText::dayMonthYearTime(Clock::current().now()),
                 QStringLiteral("09-12-2025 16:05:09"));
        Clock::setCurrent(nullptr);
        QCOMPARE(DateText::today(), DateText::dayMonthYear(QDate::currentDate()));
    }

    void businessLinesUseCrLfWithoutTrailingBreak() {
        for (const QString& text : {Business::aboutFounders(), Business::aboutAddress(),
                                    Business::aboutContact(), Business::invoiceAddressBlock()}) {
            QVERIFY(!text.endsWith(QLatin1String("\r\n")));
            // Every LF must belong to a CR LF pair, and the counts below fix each block's length:
            // n breaks mean n + 1 lines, so the invoice block has seven.
            QCOMPARE(text.count(u'\n'), text.count(QLatin1String("\r\n")));
        }
        QCOMPARE(Business::aboutFounders().count(QLatin1String("\r\n")), 1);
        QCOMPARE(Business::aboutAddress().count(QLatin1String("\r\n")), 2);
        QCOMPARE(Business::aboutContact().count(QLatin1String("\r\n")), 3);
        QCOMPARE(Business::invoiceAddressBlock().count(QLatin1String("\r\n")), 6);
    }
};

QTEST_APPLESS_MAIN(TestDateText)
#include "tst_datetext.moc"
