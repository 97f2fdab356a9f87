// Commit throughput with 1, 2 and 4 tills committing at once, on SQLite (one
// file, its write lock taken in turn) and on the PostgreSQL server named by
// GREENBOOK_TEST_PG, beside the floor: till_floor, the same transaction sent
// straight through libpq with its statements prepared once, on as many
// connections. Then one till's seven-line purchase, against the floor's.
// Not a test: it prints the tables for BENCHMARKS.md.
//
//   till_throughput [BILLS_PER_TILL] [ROUNDS] [SEVEN_LINE_BILLS]   (200, 3, 150)
//
// Every till sells from the same six plants, with stock enough for all bills,
// so each commit locks lots another till may be waiting for. The till and its
// floor take turns, round after round, so a machine that gets busier weighs
// on both alike; the figures are medians over the rounds.

#include "TestSupport.h"
#include "TillRace.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <map>

namespace {

const QList<PlantStock> Plenty{{1, 3, 30000}, {2, 3, 30000}, {3, 3, 30000},
                               {4, 3, 30000}, {5, 3, 30000}, {6, 3, 30000}};
const QList<PlantStock> SevenPlants{{1, 2, 30000}, {2, 2, 30000}, {3, 2, 30000}, {4, 2, 30000},
                                    {5, 2, 30000}, {6, 2, 30000}, {7, 2, 30000}};

double median(QList<double> v) {
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double quantile(QList<double> v, double q) {
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[qsizetype(q * double(v.size() - 1) + 0.5)];
}

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

QString fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

// One race on a fresh shop; exits on any failure.
TillRace race(const QString& program, int tills, int bills, const QList<PlantStock>& stock,
              const QString& plants, const QStringList& extra) {
    TempShop shop;
    stockTheShop(*shop.db, tills, stock);
    TillRace r = raceTills(program, shop.path, tills, bills, plants, false, 600000, extra);
    if (!r.failure.isEmpty() || !r.errors().isEmpty() || r.storedCount() != tills * bills) {
        QTextStream(stderr) << program << " failed: " << r.failure << r.errors().join('\n') << '\n';
        std::exit(1);
    }
    return r;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int bills = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    const int sevenBills = argc > 3 ? QByteArray(argv[3]).toInt() : 150;
    const QString till = QStringLiteral(TILL_HELPER);
    const QString floor = QStringLiteral(TILL_FLOOR);
    const QString sixPlants = QStringLiteral("1,2,3,4,5,6");
    const QString sevenPlants = QStringLiteral("1,2,3,4,5,6,7");
    const bool server = !TestEngine::serverUri().isEmpty();
    const QString loadBefore = loadAverage();

    // Bills per second: [engine/program][tills] -> one figure per round.
    std::map<QString, std::map<int, QList<double>>> rate;
    QList<double> sevenTill, sevenFloor;       // each commit's time, in microseconds
    std::map<QString, QList<double>> sevenCpu; // the process's CPU time per bill, per round
    for (int round = 0; round < rounds; ++round) {
        QTextStream(stderr) << "[round " << round + 1 << " of " << rounds << "]\n";
        TestEngine::onServer() = false;
        for (const int tills : {1, 2, 4}) {
            const TillRace r = race(till, tills, bills, Plenty, sixPlants, {});
            rate[QStringLiteral("sqlite")][tills] << r.storedCount() * 1000.0 / double(r.wallMs);
        }
        if (!server)
            continue;
        TestEngine::onServer() = true;
        // The till and its floor go first in turn.
        const QStringList order = round % 2 ? QStringList{floor, till} : QStringList{till, floor};
        for (const int tills : {1, 2, 4})
            for (const QString& program : order) {
                const TillRace r = race(program, tills, bills, Plenty, sixPlants, {});
                rate[program][tills] << r.storedCount() * 1000.0 / double(r.wallMs);
            }
        for (const QString& program : order) {
            const TillRace r =
                race(program, 1, sevenBills, SevenPlants, sevenPlants, {QStringLiteral("lines=7")});
            for (qint64 us : r.tills.front().micros)
                (program == till ? sevenTill : sevenFloor) << double(us);
            sevenCpu[program] << double(r.tills.front().cpuMicros) / sevenBills;
        }
    }

    QString durability = QStringLiteral("no server");
    if (server) {
        Database admin(TestEngine::serverUri());
        durability =
            QStringLiteral("the server's fsync %1, synchronous_commit %2")
                .arg(admin.scalar(QStringLiteral("SELECT current_setting('fsync')")).toString(),
                     admin.scalar(QStringLiteral("SELECT current_setting('synchronous_commit')"))
                         .toString());
    }
    QTextStream out(stdout);
    out << "Measured with " << durability << "; " << rounds << " rounds of " << bills
        << " bills per till; load average " << loadBefore << " at the start, " << loadAverage()
        << " at the end.\n\n";
    out << "| Engine | Tills | Bills per second | Floor (libpq, same transaction) | Ratio to "
           "floor | Target | Met? |\n"
        << "|---|---:|---:|---:|---:|---|---|\n";
    for (const int tills : {1, 2, 4})
        out << "| SQLite | " << tills << " | "
            << fixed(median(rate[QStringLiteral("sqlite")][tills]), 0) << " | – | – | – | – |\n";
    if (!server) {
        out << "| PostgreSQL | – | skipped: " << TestEngine::skipReason() << " | | | | |\n";
        return 0;
    }
    for (const int tills : {1, 2, 4}) {
        const double mine = median(rate[till][tills]);
        const double base = median(rate[floor][tills]);
        const bool judged = tills == 4;
        out << "| PostgreSQL | " << tills << " | " << fixed(mine, 0) << " | " << fixed(base, 0)
            << " | " << fixed(mine / base, 2) << "× | " << (judged ? "≥ 0.8× floor" : "–") << " | "
            << (judged ? (mine >= 0.8 * base ? "yes" : "**no**") : "–") << " |\n";
    }
    const double mine = median(sevenTill), base = median(sevenFloor);
    out << "\n| One till, seven-line purchase on the server | Median | p10–p90 | Till's CPU per "
           "bill | Commits |\n"
        << "|---|---:|---:|---:|---:|\n"
        << "| Till (BillStore::commit) | " << fixed(mine / 1000, 2) << " ms | "
        << fixed(quantile(sevenTill, 0.1) / 1000, 2) << "–"
        << fixed(quantile(sevenTill, 0.9) / 1000, 2) << " ms | "
        << fixed(median(sevenCpu[till]) / 1000, 2) << " ms | " << sevenTill.size() << " |\n"
        << "| Floor (libpq, same transaction) | " << fixed(base / 1000, 2) << " ms | "
        << fixed(quantile(sevenFloor, 0.1) / 1000, 2) << "–"
        << fixed(quantile(sevenFloor, 0.9) / 1000, 2) << " ms | "
        << fixed(median(sevenCpu[floor]) / 1000, 2) << " ms | " << sevenFloor.size() << " |\n"
        << "\nSeven-line purchase: " << fixed(mine / base, 2)
        << "× the floor (target ≤ 1.5×: " << (mine <= 1.5 * base ? "met" : "**not met**") << ").\n";
    return 0;
}
