// A second process for the reliability tests.
//   reliability_helper commit-loop DB RANDOM_START  commits bills through BillStore, and
//                                           between them receives, writes off, voids and
//                                           returns, until killed; prints each stored
//                                           number, "void N" for each bill voided and
//                                           "return N" for each return stored
//   reliability_helper hold-lock DB         holds the write lock until its input ends
//   reliability_helper write-and-die DB     commits a bill and is killed with it in the log
//   reliability_helper restore-and-die FILE DB STEP    restores FILE, killed at STEP
//   reliability_helper backup-and-die DB FOLDER STEP   makes the daily copy, killed at STEP

#include "data/Backup.h"
#include "data/BillStore.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/StockStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <csignal>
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
        NewBill bill;
        // Now and then a number already taken, as when two tills race.
        bill.number = store.nextNumber() - (rng() % 8 == 0 ? 1 : 0);
        bill.customerId = std::int16_t(1 + rng() % 3);
        bill.purdate = QStringLiteral("05-07-2025");
        const int lines = 1 + int(rng() % 7);
        for (int i = 0; i < lines; ++i) {
            const auto& [pid, cents] = plants[int(rng() % plants.size())];
            BillLine l;
            l.plantId = pid;
            l.name = QStringLiteral("Plant %1").arg(pid);
            l.unitCost = Money::fromCents(cents);
            l.quantity = 1 + rng() % 3;
            bill.lines.append(l);
        }
        const std::int64_t stored = store.commit(bill);
        say(QByteArray::number(qlonglong(stored)));
        // The corrections of stock between sales; a lot that cannot take them is refused whole.
        const int lot = 1 + int(rng() % (plants.size() * 3));
        try {
            switch (rng() % 5) {
            case 0:
                StockStore(db).receive(lot, 1 + rng() % 5);
                break;
            case 1:
                StockStore(db).writeOff(lot, 1 + rng() % 3, QStringLiteral("died"));
                break;
            case 2: {
                const std::int64_t bid = 1 + std::int64_t(rng() % std::uint64_t(stored));
                store.voidBill(bid, QStringLiteral("test"));
                say("void " + QByteArray::number(qlonglong(bid)));
                break;
            }
            case 3: {
                const std::int64_t bid = 1 + std::int64_t(rng() % std::uint64_t(stored));
                const BillReturn r = store.returnLines(bid, {{1, 1}}, rng() % 3 != 0);
                say("return " + QByteArray::number(qlonglong(r.number)));
                break;
            }
            default:
                break;
            }
        } catch (const DbError& e) {
            // a bill voided already or returned, a full lot
            if (e.kind() != DbError::Kind::Invalid)
                throw;
        }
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

// Ends the process at once, as a power cut or kill -9 would, at the named step.
Backup::StepHook killAt(const QString& step) {
    return [step](const char* reached) {
        if (step == QLatin1String(reached)) {
            say(QByteArray("killed at ") + reached);
            std::raise(SIGKILL);
        }
    };
}

// Leaves a committed bill in the write-ahead log: no connection closes to fold it in.
int writeAndDie(const QString& path) {
    Database db(path);
    db.run(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    const qint64 bill =
        db.scalar(QStringLiteral("SELECT coalesce(max(bid), 0) + 1 FROM bill")).toLongLong();
    db.run(QStringLiteral("INSERT INTO bill VALUES (?, 1, 1250, '05-07-2025', 1)"), {bill});
    say("written");
    std::raise(SIGKILL);
    return 3;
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
        if (args.size() == 3 && args[1] == QLatin1String("write-and-die"))
            return writeAndDie(args[2]);
        if (args.size() == 5 && args[1] == QLatin1String("restore-and-die")) {
            Backup::restore(args[2], args[3], killAt(args[4]));
            say("not killed");
            return 0;
        }
        if (args.size() == 5 && args[1] == QLatin1String("backup-and-die")) {
            const auto outcome = Backup::makeDailyIn(
                args[2], args[3], Backup::Place::BesideDatabase, {}, Backup::Kept, killAt(args[4]));
            say("not killed: " + outcome.message.toUtf8());
            return 0;
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    std::fprintf(stderr, "usage: reliability_helper commit-loop DB RANDOM_START | hold-lock DB | "
                         "write-and-die DB | restore-and-die FILE DB STEP | "
                         "backup-and-die DB FOLDER STEP\n");
    return 1;
}
