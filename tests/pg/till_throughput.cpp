// Commit throughput with 1, 2 and 4 tills committing at once, on SQLite (one
// file, its write lock taken in turn) and on the PostgreSQL server named by
// GREENBOOK_TEST_PG. Not a test: it prints a table for BENCHMARKS.md.
//
//   till_throughput [BILLS_PER_TILL]     (default 200)
//
// Every till sells from the same six plants, with stock enough for all bills,
// so each commit locks lots another till may be waiting for.

#include "TestSupport.h"
#include "TillRace.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>

namespace {

const QList<PlantStock> Plenty{{1, 3, 30000}, {2, 3, 30000}, {3, 3, 30000},
                               {4, 3, 30000}, {5, 3, 30000}, {6, 3, 30000}};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int bills = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    QTextStream out(stdout);
    out << "| Engine | Tills | Bills stored | Wall time | Bills per second | Slowest till, ms per "
           "bill |\n"
        << "|---|---:|---:|---:|---:|---:|\n";
    for (const bool server : {false, true}) {
        if (server && TestEngine::serverUri().isEmpty()) {
            out << "| PostgreSQL | - | skipped: " << TestEngine::skipReason() << " | | | |\n";
            continue;
        }
        TestEngine::onServer() = server;
        for (const int tills : {1, 2, 4}) {
            TempShop shop;
            stockTheShop(*shop.db, tills, Plenty);
            const TillRace race = raceTills(QStringLiteral(TILL_HELPER), shop.path, tills, bills,
                                            QStringLiteral("1,2,3,4,5,6"), false, 600000);
            if (!race.failure.isEmpty() || !race.errors().isEmpty()) {
                QTextStream(stderr)
                    << "failed: " << race.failure << race.errors().join('\n') << '\n';
                return 1;
            }
            qint64 slowest = 0;
            for (const TillOutcome& t : race.tills)
                slowest = std::max(slowest, t.ms);
            out << "| " << (server ? "PostgreSQL" : "SQLite") << " | " << tills << " | "
                << race.storedCount() << " | " << QString::number(race.wallMs / 1000.0, 'f', 2)
                << " s | " << QString::number(race.storedCount() * 1000.0 / race.wallMs, 'f', 0)
                << " | " << QString::number(double(slowest) / bills, 'f', 1) << " |\n";
            out.flush();
        }
    }
    return 0;
}
