/*
 * Checks Bill's arithmetic and limits in memory, with no store or clock. Totals are summed from
 * lines held as whole cents. A line that would break the line or total limit is refused and leaves
 * the bill as it was. The tests also cover the seven-line cap, per-plant quantities, and what
 * start() and recorded totals do. The data-driven tests add their lines with addLine in list
 * order, so each refusal is judged against exactly the lines before it.
 */
#include "billing/Bill.h"

#include <QTest>

// Registering BillLine and Bill::Added lets QTest columns and QFETCH carry these types.
Q_DECLARE_METATYPE(BillLine)
Q_DECLARE_METATYPE(Bill::Added)

namespace {
Money cents(std::int64_t c) {
    return Money::fromCents(c);
}
BillLine line(int pid, std::int64_t unitCents, std::int64_t qty) {
    return BillLine{pid, QStringLiteral("Plant %1").arg(pid), cents(unitCents), qty};
}
} // namespace

class TestBill : public QObject {
    Q_OBJECT
private slots:
    void totalsFollowTheLines_data() {
        QTest::addColumn<QList<BillLine>>("lines");
        QTest::addColumn<QString>("unitCost");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty") << QList<BillLine>{} << "0"
                               << "0"
                               << "0";
        QTest::newRow("12.5 x 3") << QList<BillLine>{line(4, 1250, 3)} << "12.5"
                                  << "3"
                                  << "37.5";
        // Tenths that binary floating point cannot hold exactly still add up.
        QTest::newRow("0.1 + 0.2") << QList<BillLine>{line(1, 10, 1), line(2, 20, 1)} << "0.3"
                                   << "2"
                                   << "0.3";
        // The total unit cost is a plain sum, 12.50 + 450 + 12.50 = 475, while the amount weighs
        // each line by its quantity: 37.50 + 900 + 12.50 = 950.
        QTest::newRow("unit costs are not weighted")
            << QList<BillLine>{line(4, 1250, 3), line(9, 45000, 2), line(4, 1250, 1)} << "475"
            << "6"
            << "950";
        // Unit costs 199.99 + 0.01 = 200, quantities 2 + 7 = 9, amount 2 × 199.99 + 7 × 0.01 =
        // 399.98 + 0.07 = 400.05.
        QTest::newRow("cents") << QList<BillLine>{line(15, 19999, 2), line(21, 1, 7)} << "200"
                               << "9"
                               << "400.05";
    }
    void totalsFollowTheLines() {
        QFETCH(QList<BillLine>, lines);
        Bill bill;
        bill.start(1, QStringLiteral("05-07-2025 14:03:09"));
        for (const BillLine& l : lines)
            QCOMPARE(bill.addLine(l), Bill::Added::Yes);
        // Every row stays within the limits, so each total is present to dereference.
        QTEST(bill.totalUnitCost()->toText(), "unitCost");
        QTEST(QString::number(*bill.totalQuantity()), "quantity");
        QTEST(bill.totalAmount()->toText(), "amount");
    }

    void lineAmountIsUnitCostTimesQuantity() {
        QCOMPARE(line(4, 1250, 3).amount()->toText(), QStringLiteral("37.5"));
        // 199.99 × 32767 is 655,307,233 cents, compared as Money so that no text formatting can
        // mask a wrong product.
        QCOMPARE(*line(4, 19999, 32767).amount(), cents(19999LL * 32767));
    }

    // A line whose amount, or the bill's total with it, would pass the
    // largest amount is refused and leaves the bill as it was.
    void linesBeyondTheLimitAreRefused_data() {
        QTest::addColumn<QList<BillLine>>("before");
        QTest::addColumn<BillLine>("added");
        QTest::addColumn<Bill::Added>("outcome");
        constexpr qint64 Max = Money::MaxCents;
        QTest::newRow("the largest price once")
            << QList<BillLine>{} << line(1, Max, 1) << Bill::Added::Yes;
        QTest::newRow("the largest price twice")
            << QList<BillLine>{} << line(1, Max, 2) << Bill::Added::LineTooLarge;
        // 65 536 lots of 32 767 plants at 46.57: more than any amount can be.
        QTest::newRow("every lot at a price just too high")
            << QList<BillLine>{} << line(1, 4657, 65536LL * 32767) << Bill::Added::LineTooLarge;
        // 65536 × 32767 = 2,147,418,112 plants. At 46.56 that is 9,998,378,729,472 cents, under
        // the limit; 46.57 adds 2,147,418,112 more cents and reaches 10,000,526,147,584, over it.
        QTest::newRow("every lot at the highest price that fits")
            << QList<BillLine>{} << line(1, 4656, 65536LL * 32767) << Bill::Added::Yes;
        // Once wrapped around into a negative amount.
        QTest::newRow("past int64") << QList<BillLine>{line(2, 1250, 1)} << line(1, Max, 1000000)
                                    << Bill::Added::LineTooLarge;
        // (MaxCents − 1) + 1 lands exactly on the limit and is allowed. In the next row, MaxCents
        // + 1 is one cent over and is blamed on the total, not the line.
        QTest::newRow("the total up to the limit")
            << QList<BillLine>{line(2, Max - 1, 1)} << line(1, 1, 1) << Bill::Added::Yes;
        QTest::newRow("the total a cent past the limit")
            << QList<BillLine>{line(2, Max, 1)} << line(1, 1, 1) << Bill::Added::TotalTooLarge;
        QTest::newRow("six lines at the limit and one more")
            << QList<BillLine>(6, line(2, Max / 6, 1)) << line(1, Max, 1)
            << Bill::Added::TotalTooLarge;
    }
    void linesBeyondTheLimitAreRefused() {
        QFETCH(QList<BillLine>, before);
        QFETCH(BillLine, added);
        QFETCH(Bill::Added, outcome);
        Bill bill;
        for (const BillLine& l : before)
            QCOMPARE(bill.addLine(l), Bill::Added::Yes);
        // The total is taken before the attempt, so a refusal can be shown to leave it exactly as
        // it was and a success to add just the new line's amount.
        const auto total = bill.totalAmount();
        QCOMPARE(bill.addLine(added), outcome);
        if (outcome == Bill::Added::Yes) {
            QCOMPARE(bill.lines().size(), before.size() + 1);
            QCOMPARE(*bill.totalAmount(), *total->plus(*added.amount()));
        } else {
            QCOMPARE(bill.lines(), before);
            QCOMPARE(bill.totalAmount(), total);
        }
        QVERIFY(bill.totalAmount()->isWithinLimit());
    }

    // Stored lines read back may not add up within the limits; the bill says so.
    void recalledLinesBeyondTheLimitHaveNoTotal() {
        StoredBill stored;
        stored.number = 4;
        stored.lines = {line(1, Money::MaxCents, 3), line(2, 100, 1)};
        // A recall takes the stored lines without refusing them. A line amount beyond the limit
        // becomes absent, that absence carries into the total, and the quantity still counts 3 + 1
        // = 4.
        const Bill bill = Bill::recalled(stored, std::nullopt);
        QCOMPARE(bill.lines()[0].amount(), std::nullopt);
        QCOMPARE(bill.totalAmount(), std::nullopt);
        QCOMPARE(bill.totalQuantity(), 4);
    }

    void quantityOfCountsEveryLineOfThePlant() {
        Bill bill;
        bill.addLine(line(4, 100, 3));
        bill.addLine(line(9, 100, 5));
        bill.addLine(line(4, 100, 2));
        // Plant 4 appears on two lines, so its quantity is 3 + 2. Plant 7 has no line and counts
        // 0.
        QCOMPARE(bill.quantityOf(4), 5);
        QCOMPARE(bill.quantityOf(9), 5);
        QCOMPARE(bill.quantityOf(7), 0);
    }

    void sevenLinesAtMost() {
        Bill bill;
        for (int i = 1; i <= Bill::MaxLines; ++i)
            QCOMPARE(bill.addLine(line(i, 100, 1)), Bill::Added::Yes);
        QVERIFY(bill.isFull());
        // The eighth line is refused as Full and leaves the seven lines and their total of 7 ×
        // 1.00 untouched.
        QCOMPARE(bill.addLine(line(8, 100, 1)), Bill::Added::Full);
        QCOMPARE(bill.lines().size(), Bill::MaxLines);
        QCOMPARE(bill.totalQuantity(), 7);
        QCOMPARE(bill.totalAmount()->toText(), QStringLiteral("7"));
    }

    void startClearsEverything() {
        Bill bill;
        bill.setCustomer(Customer{3, "Anita", "Road", "98", "", ""});
        bill.addLine(line(4, 1250, 3));
        // Even a committed bill goes back to Composing and editable on start(), with the new
        // number and date and no customer or lines.
        bill.markCommitted(12);
        bill.start(13, QStringLiteral("06-07-2025 09:00:00"));
        QCOMPARE(bill.number(), 13);
        QCOMPARE(bill.dateText(), QStringLiteral("06-07-2025 09:00:00"));
        QVERIFY(!bill.hasCustomer());
        QVERIFY(bill.lines().isEmpty());
        QCOMPARE(bill.state(), Bill::State::Composing);
        QVERIFY(!bill.isReadOnly());
    }

    void recordedTotalsStandInOnlyWithoutLines() {
        Bill bill;
        // Recorded totals show only while the bill has no lines. Once a line is added the totals
        // come from the lines, 3 plants and 37.50, instead of the recorded 4 and 50.00.
        bill.setRecordedTotals(4, cents(5000));
        QCOMPARE(bill.totalQuantity(), 4);
        QCOMPARE(bill.totalAmount()->toText(), QStringLiteral("50"));
        bill.addLine(line(4, 1250, 3));
        QCOMPARE(bill.totalQuantity(), 3);
        QCOMPARE(bill.totalAmount()->toText(), QStringLiteral("37.5"));
    }
};

QTEST_APPLESS_MAIN(TestBill)
#include "tst_bill.moc"
