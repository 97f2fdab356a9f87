// Kills a process committing bills, receiving, writing off and voiding at
// random moments and checks after each kill that the file is intact and every
// sale and correction is whole: all of it or none.

#include "ReliabilityKit.h"
#include "data/ShopCheck.h"
#include "data/StockJournal.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <csignal>
#include <random>

#include <sys/types.h>

namespace {

constexpr int Kills = 120;
constexpr int Plants = 10;
constexpr int LotsPerPlant = 3;
constexpr int LotQuantity = 30000;

} // namespace

class TestCrash : public QObject {
    Q_OBJECT

private slots:
    void killedMidCommitLosesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("greenbook.db"));
        {
            Database db(path);
            Schema::ensure(db);
            Transaction tx(db);
            for (int c = 1; c <= 3; ++c)
                db.run("INSERT INTO cust VALUES (?, ?, '', '', '', '01-06-2025')",
                       {c, QStringLiteral("Customer %1").arg(c)});
            int sid = 0;
            for (int p = 1; p <= Plants; ++p) {
                db.run("INSERT INTO plant VALUES (?, ?, '', '', '', ?, '')",
                       {p, QStringLiteral("Plant %1").arg(p), 100 * p + 5});
                for (int l = 0; l < LotsPerPlant; ++l) {
                    db.run("INSERT INTO stock VALUES (?, ?, 'Pot', ?, '', '01-06-2025')",
                           {++sid, p, LotQuantity});
                    StockJournal::write(db, sid, p, LotQuantity, StockJournal::Kind::Added);
                }
            }
            tx.commit();
        }
        const qint64 startingStock = qint64(LotsPerPlant) * LotQuantity;

        std::mt19937 rng(20250705);
        QSet<qint64> acknowledged; // numbers the child was told were stored
        QSet<qint64> voidsHeard;   // bills the child was told were voided
        QSet<qint64> returnsHeard; // returns the child was told were stored
        int survived = 0;
        int seenBills = 0;
        QElapsedTimer clock;
        clock.start();
        for (int kill = 1; kill <= Kills; ++kill) {
            QProcess child;
            child.setProgram(QStringLiteral(RELIABILITY_HELPER));
            child.setArguments({QStringLiteral("commit-loop"), path, QString::number(rng())});
            child.start();
            QVERIFY(child.waitForStarted(5000));
            QVERIFY2(child.waitForReadyRead(10000), "the child never got going");
            // A moment somewhere in the stream of commits, down to a few microseconds.
            QThread::usleep(std::uniform_int_distribution<int>(0, 40000)(rng));
            QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
            QVERIFY(child.waitForFinished(5000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            const QList<QByteArray> said = child.readAllStandardOutput().split('\n');
            for (const QByteArray& line : said)
                if (line.startsWith("void "))
                    voidsHeard.insert(line.mid(5).toLongLong());
                else if (line.startsWith("return "))
                    returnsHeard.insert(line.mid(7).toLongLong());
                else if (!line.isEmpty() && line != "ready")
                    acknowledged.insert(line.toLongLong());
            const QByteArray complaints = child.readAllStandardError();
            QVERIFY2(complaints.isEmpty(), complaints.constData());

            Database db(path);
            QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            // Every lot is the sum of its journal, every void gave back its sale.
            const QStringList differences = ShopCheck::differences(db);
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
            // Each bill is as whole as its lines say.
            QCOMPARE(db.scalar("SELECT count(*) FROM bill b WHERE NOT EXISTS (SELECT 1 FROM "
                               "billitem i WHERE i.bid = b.bid)")
                         .toInt(),
                     0);
            QCOMPARE(db.scalar("SELECT count(*) FROM bill b WHERE purquantity <> (SELECT "
                               "sum(qty) FROM billitem i WHERE i.bid = b.bid) OR amount <> "
                               "(SELECT sum(amount) FROM billitem i WHERE i.bid = b.bid) OR "
                               "(SELECT max(line) FROM billitem i WHERE i.bid = b.bid) <> (SELECT "
                               "count(*) FROM billitem i WHERE i.bid = b.bid)")
                         .toInt(),
                     0);
            QCOMPARE(db.scalar("SELECT count(*) FROM billitem i WHERE NOT EXISTS (SELECT 1 FROM "
                               "bill b WHERE b.bid = i.bid)")
                         .toInt(),
                     0);
            // One purchase link per line; links carry no bill number, so totals.
            QCOMPARE(db.scalar("SELECT count(*) FROM custplant").toInt(),
                     db.scalar("SELECT count(*) FROM billitem").toInt());
            // Stock went down by exactly what the stored bills sold, less what voided
            // bills gave back and returns put back, and moved by the receipts and
            // write-offs.
            QSqlQuery stock = db.run(
                "SELECT p.pid, (SELECT sum(squantity) FROM stock s WHERE s.pid = p.pid), "
                "(SELECT coalesce(sum(qty), 0) FROM billitem i WHERE i.pid = p.pid AND NOT EXISTS "
                "(SELECT 1 FROM billvoid v WHERE v.bid = i.bid)), (SELECT coalesce(sum(delta), 0) "
                "FROM stockjournal j WHERE j.pid = p.pid AND kind IN ('receipt', 'writeoff')), "
                "(SELECT coalesce(sum(i.qty), 0) FROM billreturnitem i JOIN billreturn r ON r.rid "
                "= i.rid WHERE i.pid = p.pid AND r.restocked = 1) FROM plant p");
            int plants = 0;
            while (stock.next()) {
                ++plants;
                QVERIFY2(startingStock - stock.value(2).toLongLong() + stock.value(3).toLongLong() +
                                 stock.value(4).toLongLong() ==
                             stock.value(1).toLongLong(),
                         qPrintable(QStringLiteral("plant %1: %2 left, %3 sold, %4 received less "
                                                   "written off, %5 returned to stock")
                                        .arg(stock.value(0).toInt())
                                        .arg(stock.value(1).toLongLong())
                                        .arg(stock.value(2).toLongLong())
                                        .arg(stock.value(3).toLongLong())
                                        .arg(stock.value(4).toLongLong())));
            }
            QCOMPARE(plants, Plants);
            // No sale the child heard confirmed is missing.
            QSet<qint64> stored;
            QSqlQuery bids = db.run("SELECT bid FROM bill");
            while (bids.next())
                stored.insert(bids.value(0).toLongLong());
            for (qint64 bid : std::as_const(acknowledged))
                QVERIFY2(stored.contains(bid), qPrintable(QStringLiteral("bill %1 lost").arg(bid)));
            for (qint64 bid : std::as_const(voidsHeard))
                QVERIFY2(db.scalar("SELECT 1 FROM billvoid WHERE bid = ?", {bid}).isValid(),
                         qPrintable(QStringLiteral("the void of bill %1 lost").arg(bid)));
            for (qint64 rid : std::as_const(returnsHeard))
                QVERIFY2(db.scalar("SELECT 1 FROM billreturn WHERE rid = ?", {rid}).isValid(),
                         qPrintable(QStringLiteral("return %1 lost").arg(rid)));
            // No return is half-stored: each has its lines.
            QCOMPARE(db.scalar("SELECT count(*) FROM billreturn r WHERE NOT EXISTS (SELECT 1 FROM "
                               "billreturnitem i WHERE i.rid = r.rid)")
                         .toInt(),
                     0);
            QVERIFY(stored.size() >= seenBills);
            seenBills = int(stored.size());
            ++survived;
        }
        qInfo("%d kills survived; %d bills stored, %lld of them confirmed before a kill, %lld "
              "voids and %lld returns confirmed; %lld ms",
              survived, seenBills, qlonglong(acknowledged.size()), qlonglong(voidsHeard.size()),
              qlonglong(returnsHeard.size()), qlonglong(clock.elapsed()));
        QCOMPARE(survived, Kills);
        // The kills fell among commits, not only before the first one (about
        // ten bills a run here; a slow sanitizer build still makes several).
        QVERIFY(seenBills > Kills / 2);
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
