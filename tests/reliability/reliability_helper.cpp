// A second process for the reliability tests.
//   reliability_helper commit-loop DB RANDOM_START  commits bills through BillStore until
//                                           killed; prints each stored number
//   reliability_helper hold-lock DB         holds the write lock until its input ends

#include "data/BillStore.h"
#include "data/Database.h"
#include "data/DbError.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <random>

#include <unistd.h>

namespace {

// Unbuffered, so the test reads every line written before the kill.
void say(const QByteArray& line) {
    const QByteArray out = line + '\n';
    qsizetype done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, out.constData() + done, size_t(out.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

int commitLoop(const QString& path, unsigned randomStart) {
    Database db(path);
    BillStore store(db);
    // The plants and their prices, as the test seeded them.
    QList<std::pair<int, qint64>> plants;
    {
        QSqlQuery q = db.run(QStringLiteral("SELECT pid, pprice FROM plant ORDER BY pid"));
        while (q.next())
            plants.append({q.value(0).toInt(), q.value(1).toLongLong()});
    }
    std::mt19937 rng(randomStart);
    say("ready");
    for (;;) {
        BillStore::NewBill bill;
        // Now and then a number already taken, as when two tills race.
        bill.number = store.nextNumber() - (rng() % 8 == 0 ? 1 : 0);
        bill.customerId = std::int16_t(1 + rng() % 3);
        bill.purdate = QStringLiteral("05-07-2025");
        const int lines = 1 + int(rng() % 7);
        for (int i = 0; i < lines; ++i) {
            const auto& [pid, cents] = plants[int(rng() % plants.size())];
            BillStore::Line l;
            l.plantId = pid;
            l.name = QStringLiteral("Plant %1").arg(pid);
            l.unitCost = Money::fromCents(cents);
            l.quantity = 1 + rng() % 3;
            l.amount = l.unitCost * l.quantity;
            bill.lines.append(l);
        }
        const std::int64_t stored = store.commit(bill);
        say(QByteArray::number(qlonglong(stored)));
    }
}

int holdLock(const QString& path) {
    Database db(path);
    Transaction tx(db);
    say("locked");
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0; // the transaction rolls back
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("commit-loop"))
            return commitLoop(args[2], args[3].toUInt());
        if (args.size() == 3 && args[1] == QLatin1String("hold-lock"))
            return holdLock(args[2]);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    std::fprintf(stderr, "usage: reliability_helper commit-loop DB RANDOM_START | hold-lock DB\n");
    return 1;
}
