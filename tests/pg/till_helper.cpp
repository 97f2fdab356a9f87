// One till for the concurrency test and the throughput benchmark: commits
// bills through BillStore against the shared shop, as the invoice window does,
// and reports each outcome on its own line.
//
//   till_helper DATABASE TILL BILLS RANDOM_START PLANTS [edit] [lines=N]
//
// PLANTS is a comma list of plant ids the bills draw from. After "ready" it
// waits for a line on standard input, so all tills start at the same moment.
// Output: "stored BID", "refused TEXT", "error TEXT", each followed by "took
// MICROSECONDS" (the commit's own time), then "cpu MICROSECONDS" (the
// process's own CPU time from the start signal) and "done MS".
// With "edit" it also rewrites customer 1's address, contact and e-mail after
// each bill, in one Edit, all three marked with this till and bill.
// With "lines=N" every bill has N lines of different plants, one of each.
// With "corrections" it also, after about one bill in three, voids a bill or
// returns one plant of a bill's first line (any till's, to stock or written
// off): "voided BID", "returned RID", or "unchanged TEXT" when the bill cannot
// be (void already, returned, a lot full).

#include "TillBills.h"
#include "data/BillStore.h"
#include "data/Database.h"
#include "data/RecordStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QUuid>
#include <random>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 6) {
        QTextStream(stderr)
            << "usage: till_helper DATABASE TILL BILLS RANDOM_START PLANTS [edit]\n";
        return 2;
    }
    const QString path = args[1];
    const int till = args[2].toInt();
    const int bills = args[3].toInt();
    std::mt19937 rng(args[4].toUInt());
    QList<int> plants;
    for (const QString& p : args[5].split(QLatin1Char(',')))
        plants << p.toInt();
    const bool edit = args.mid(6).contains(QLatin1String("edit"));
    const bool corrections = args.mid(6).contains(QLatin1String("corrections"));
    // Its own stream, so the bills are the same with corrections or without.
    std::mt19937 fixes(args[4].toUInt() ^ 0x5eedu);
    int lineCount = 0;
    for (const QString& a : args.mid(6))
        if (a.startsWith(QLatin1String("lines=")))
            lineCount = a.mid(6).toInt();

    try {
        Database db(path);
        BillStore store(db);
        RecordStore customers(db, TableDef::cust());
        out << "ready" << Qt::endl;
        QTextStream(stdin).readLine();

        const std::int64_t cpuAtStart = TillBills::cpuMicros();
        QElapsedTimer clock;
        clock.start();
        for (int b = 1; b <= bills; ++b) {
            NewBill bill;
            bill.number = store.nextNumber(); // what the window shows at load
            bill.customerId = std::int16_t(till);
            bill.purdate = QStringLiteral("05-07-2025");
            // As the invoice does: the token finds a bill whose commit went unanswered.
            bill.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
            for (const TillLine& l : nextTillBill(rng, plants, b, lineCount)) {
                const Money unit = Money::fromCents(tillPriceCents(l.plantId));
                bill.lines.append(
                    {l.plantId, QStringLiteral("Plant %1").arg(l.plantId), unit, l.quantity});
            }
            QElapsedTimer commit;
            commit.start();
            QString outcome;
            try {
                outcome = QStringLiteral("stored %1").arg(store.commit(bill));
            } catch (const DbError& e) {
                outcome = (e.kind() == DbError::Kind::Invalid ? QStringLiteral("refused ")
                                                              : QStringLiteral("error ")) +
                          QString(e.message()).replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            const qint64 took = commit.nsecsElapsed() / 1000;
            out << outcome << Qt::endl;
            out << "took " << took << Qt::endl;
            if (corrections && fixes() % 3 == 0) {
                const std::int64_t highest = store.nextNumber() - 1;
                const std::int64_t bid = 1 + std::int64_t(fixes() % std::uint64_t(highest));
                const bool voiding = fixes() % 2 == 0;
                const bool restock = fixes() % 3 != 0;
                try {
                    if (voiding) {
                        store.voidBill(bid, QStringLiteral("till %1").arg(till));
                        out << "voided " << bid << Qt::endl;
                    } else {
                        const BillReturn made = store.returnLines(bid, {{1, 1}}, restock);
                        out << "returned " << made.number << Qt::endl;
                    }
                } catch (const DbError& e) {
                    out << (e.kind() == DbError::Kind::Invalid ? QStringLiteral("unchanged ")
                                                               : QStringLiteral("error "))
                        << QString(e.message()).replace(QLatin1Char('\n'), QLatin1Char(' '))
                        << Qt::endl;
                }
            }
            if (edit) {
                const QString mark = QStringLiteral("till %1 bill %2").arg(till).arg(b);
                customers.update(1, {2, 3, 4},
                                 {QString(), QString(), QStringLiteral("address of ") + mark,
                                  QStringLiteral("contact of ") + mark,
                                  QStringLiteral("mail of ") + mark, QString()});
            }
        }
        out << "cpu " << TillBills::cpuMicros() - cpuAtStart << Qt::endl;
        out << "done " << clock.elapsed() << Qt::endl;
    } catch (const DbError& e) {
        out << "error " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
