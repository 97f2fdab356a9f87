// One till for the concurrency test and the throughput benchmark: commits
// bills through BillStore against the shared shop, as the invoice window does,
// and reports each outcome on its own line.
//
//   till_helper DATABASE TILL BILLS RANDOM_START PLANTS [edit]
//
// PLANTS is a comma list of plant ids the bills draw from. After "ready" it
// waits for a line on standard input, so all tills start at the same moment.
// Output: "stored BID", "refused TEXT", "error TEXT", then "done MS".
// With "edit" it also rewrites customer 1's address, contact and e-mail after
// each bill, in one Edit, all three marked with this till and bill.

#include "data/BillStore.h"
#include "data/Database.h"
#include "data/RecordStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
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
    const bool edit = args.size() > 6 && args[6] == QLatin1String("edit");

    try {
        Database db(path);
        BillStore store(db);
        RecordStore customers(db, TableDef::cust());
        out << "ready" << Qt::endl;
        QTextStream(stdin).readLine();

        QElapsedTimer clock;
        clock.start();
        for (int b = 1; b <= bills; ++b) {
            // One to three lines, a plant possibly twice, one to three of each.
            NewBill bill;
            bill.number = store.nextNumber(); // what the window shows at load
            bill.customerId = std::int16_t(till);
            bill.purdate = QStringLiteral("05-07-2025");
            const int lines = 1 + int(rng() % 3);
            for (int l = 0; l < lines; ++l) {
                const int pid = plants[int(rng() % plants.size())];
                const std::int64_t qty = 1 + std::int64_t(rng() % 3);
                const Money unit = Money::fromCents(100 * pid + 5);
                bill.lines.append({pid, QStringLiteral("Plant %1").arg(pid), unit, qty});
            }
            try {
                const std::int64_t stored = store.commit(bill);
                out << "stored " << stored << Qt::endl;
            } catch (const DbError& e) {
                const QString text =
                    QString(e.message()).replace(QLatin1Char('\n'), QLatin1Char(' '));
                out << (e.kind() == DbError::Kind::Invalid ? "refused " : "error ") << text
                    << Qt::endl;
            }
            if (edit) {
                const QString mark = QStringLiteral("till %1 bill %2").arg(till).arg(b);
                customers.update(1, {2, 3, 4},
                                 {QString(), QString(), QStringLiteral("address of ") + mark,
                                  QStringLiteral("contact of ") + mark,
                                  QStringLiteral("mail of ") + mark, QString()});
            }
        }
        out << "done " << clock.elapsed() << Qt::endl;
    } catch (const DbError& e) {
        out << "error " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
