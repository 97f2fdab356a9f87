#pragma once

// Several tills (till_helper processes) committing bills against one shop at
// the same moment, for the concurrency test and the throughput benchmark.

#include "data/Database.h"
#include "data/StockJournal.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

struct TillOutcome {
    QList<qint64> stored;   // bill numbers the till was told were stored
    QStringList refused;    // messages of bills refused (stock ran short)
    QStringList errors;     // anything else: a failure of the test
    qint64 ms = -1;         // the till's own time from the start signal
    QList<qint64> micros;   // each commit's own time
    qint64 cpuMicros = -1;  // the till process's CPU time from the start signal
    QList<qint64> voided;   // bills the till was told it voided
    QList<qint64> returned; // returns the till was told were stored
    QStringList unchanged;  // voids and returns refused (void already, returned, lot full)
};

struct TillRace {
    QList<TillOutcome> tills;
    qint64 wallMs = 0; // from the start signal until the last till ended
    QString failure;   // why the race could not be run

    int storedCount() const {
        int n = 0;
        for (const TillOutcome& t : tills)
            n += int(t.stored.size());
        return n;
    }
    int refusedCount() const {
        int n = 0;
        for (const TillOutcome& t : tills)
            n += int(t.refused.size());
        return n;
    }
    QStringList errors() const {
        QStringList all;
        for (const TillOutcome& t : tills)
            all << t.errors;
        return all;
    }
};

// Customers 1..tills, and for each plant its lots: {pid, lots, quantity per lot}.
struct PlantStock {
    int pid;
    int lots;
    int quantity;
};

inline void stockTheShop(Database& db, int customers, const QList<PlantStock>& plants) {
    Transaction tx(db);
    for (int c = 1; c <= customers; ++c)
        db.run(QStringLiteral("INSERT INTO cust (cid, cname, cadd, ccont, cmail, regdate) VALUES "
                              "(?, ?, '', '', '', '01-06-2025')"),
               {c, QStringLiteral("Customer %1").arg(c)});
    int sid = 0;
    for (const PlantStock& p : plants) {
        db.run(QStringLiteral("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) "
                              "VALUES (?, ?, '', '', '', ?, '')"),
               {p.pid, QStringLiteral("Plant %1").arg(p.pid), 100 * p.pid + 5});
        for (int l = 0; l < p.lots; ++l) {
            db.run(QStringLiteral("INSERT INTO stock (sid, pid, stype, squantity, sprice, "
                                  "stockdate) VALUES (?, ?, 'Pot', ?, '', '01-06-2025')"),
                   {++sid, p.pid, p.quantity});
            // As the stock window adds a lot, so the shop's check holds.
            StockJournal::write(db, sid, p.pid, p.quantity, StockJournal::Kind::Added);
        }
    }
    tx.commit();
}

// Starts `count` tills, lets them all go at once and waits for them. `helper`
// is till_helper, or a program that speaks as it does; `extra` goes to each.
inline TillRace raceTills(const QString& helper, const QString& path, int count, int bills,
                          const QString& plants, bool edit, int timeoutMs = 180000,
                          const QStringList& extra = {}) {
    TillRace race;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int t = 1; t <= count; ++t) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{path, QString::number(t), QString::number(bills),
                         QString::number(20250705 + t), plants};
        if (edit)
            args << QStringLiteral("edit");
        args << extra;
        p->start(helper, args);
        procs.push_back(std::move(p));
    }
    for (auto& p : procs) {
        if (!p->waitForStarted(10000)) {
            race.failure = QStringLiteral("a till did not start: ") + p->errorString();
            return race;
        }
        while (!p->canReadLine())
            if (!p->waitForReadyRead(30000)) {
                race.failure =
                    QStringLiteral("a till did not get ready: ") + QString::fromUtf8(p->readAll());
                return race;
            }
        const QByteArray line = p->readLine().trimmed();
        if (line != "ready") {
            race.failure = QStringLiteral("a till could not open the shop: ") +
                           QString::fromUtf8(line + p->readAll());
            return race;
        }
    }
    QElapsedTimer wall;
    wall.start();
    // QProcess writes only when asked to wait; each till gets its signal now.
    for (auto& p : procs)
        p->write("go\n");
    for (auto& p : procs) {
        p->waitForBytesWritten(10000);
        p->closeWriteChannel();
    }
    for (auto& p : procs) {
        if (!p->waitForFinished(timeoutMs)) {
            p->kill();
            p->waitForFinished();
            race.failure = QStringLiteral("a till did not finish in time");
        }
    }
    race.wallMs = wall.elapsed();
    for (auto& p : procs) {
        TillOutcome o;
        for (const QByteArray& raw : p->readAllStandardOutput().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(QLatin1String("stored ")))
                o.stored << line.mid(7).toLongLong();
            else if (line.startsWith(QLatin1String("refused ")))
                o.refused << line.mid(8);
            else if (line.startsWith(QLatin1String("error ")))
                o.errors << line.mid(6);
            else if (line.startsWith(QLatin1String("voided ")))
                o.voided << line.mid(7).toLongLong();
            else if (line.startsWith(QLatin1String("returned ")))
                o.returned << line.mid(9).toLongLong();
            else if (line.startsWith(QLatin1String("unchanged ")))
                o.unchanged << line.mid(10);
            else if (line.startsWith(QLatin1String("took ")))
                o.micros << line.mid(5).toLongLong();
            else if (line.startsWith(QLatin1String("cpu ")))
                o.cpuMicros = line.mid(4).toLongLong();
            else if (line.startsWith(QLatin1String("done ")))
                o.ms = line.mid(5).toLongLong();
        }
        if (o.ms < 0 && o.errors.isEmpty())
            o.errors
                << QStringLiteral("the till ended without finishing (exit %1)").arg(p->exitCode());
        race.tills << o;
    }
    return race;
}
