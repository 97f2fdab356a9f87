#pragma once

// Shared pieces of the reliability tests: a small shop, fault injection on
// the connections the windows open themselves, a second process that holds
// the write lock, and checksums of every table.

#include "data/Database.h"
#include "data/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <unistd.h>

#ifndef RELIABILITY_HELPER
#error "RELIABILITY_HELPER must name the helper executable"
#endif

namespace rel {

inline const QStringList& allTables() {
    static const QStringList tables{"cust",      "plant", "stock",   "emp",
                                    "custplant", "bill",  "billitem"};
    return tables;
}

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// One hash per table over every row, type and value, in key order: a table
// whose hash is unchanged holds exactly what it held.
inline QMap<QString, QByteArray> tableChecksums(Database& db) {
    QMap<QString, QByteArray> sums;
    for (const QString& t : allTables()) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        // Ordered by every column in turn: the same on both engines.
        const int columns =
            db.run(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(t)).record().count();
        QStringList order;
        for (int i = 1; i <= columns; ++i)
            order << QString::number(i);
        QSqlQuery q =
            db.run(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t, order.join(u',')));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                h.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                h.addData(v.toString().toUtf8());
                h.addData(QByteArrayView("\x1f", 1));
            }
            h.addData(QByteArrayView("\x1e", 1));
        }
        sums[t] = h.result();
    }
    return sums;
}

inline QMap<QString, QByteArray> tableChecksums(const QString& path) {
    Database db(path);
    return tableChecksums(db);
}

// Tables whose content differs between two checksum sets.
inline QStringList changedTables(const QMap<QString, QByteArray>& before,
                                 const QMap<QString, QByteArray>& after) {
    QStringList changed;
    for (const QString& t : allTables())
        if (before.value(t) != after.value(t))
            changed << t;
    return changed;
}

// A shop file with customers 1 and 2, plants 1 (12.50) and 2 (3.00) with
// stock, and an employee; closed again so the windows under test are the
// only users.
inline void seedShop(const QString& path) {
    Database db(path);
    Schema::ensure(db);
    Transaction tx(db);
    db.run("INSERT INTO cust VALUES (1, 'Anita Desai', '14 Lake View Road', '9845011122', "
           "'anita@example.org', '01-06-2025')");
    db.run("INSERT INTO cust VALUES (2, 'Ravi Kumar', '2 Temple Street', '9880012345', '', "
           "'02-06-2025')");
    db.run("INSERT INTO plant VALUES (1, 'Hibiscus', 'Hibiscus rosa-sinensis', 'Shrub', '1 year', "
           "1250, '')");
    db.run(
        "INSERT INTO plant VALUES (2, 'Tulsi', 'Ocimum tenuiflorum', 'Herb', '3 months', 300, '')");
    db.run("INSERT INTO stock VALUES (1, 1, 'Pot', 40, '10', '01-06-2025')");
    db.run("INSERT INTO stock VALUES (2, 2, 'Tray', 50, '2', '01-06-2025')");
    db.run("INSERT INTO emp VALUES (1, 'Meera', 'Gardener', '9000000001', '01-01-1990', "
           "'Old Town', 'F', 'O+', '01-01-2020')");
    tx.commit();
}

// Opens the connections a test's windows are given, and gives each of them
// the fault of the moment: those opened from now on, and those open already
// (the windows keep theirs). Each fault statement runs on each connection.
class FaultInjector {
public:
    // For the login, which learns the path when the clerk logs in.
    DatabaseOpener opener() {
        return [this](const QString& path) {
            auto db = std::make_unique<Database>(path);
            for (const QString& s : m_statements)
                db->run(s);
            m_opened << db->handle().connectionName();
            return db;
        };
    }
    ConnectionFactory connections(const QString& path) {
        return [open = opener(), path] { return open(path); };
    }

    void inject(const QStringList& statements) {
        m_statements = statements;
        onOpenConnections(statements);
    }
    // Stops giving the fault to new connections and runs `undo` on the open ones.
    void heal(const QStringList& undo = {}) {
        m_statements.clear();
        onOpenConnections(undo);
    }

private:
    void onOpenConnections(const QStringList& statements) {
        const QStringList open = QSqlDatabase::connectionNames();
        for (const QString& name : std::as_const(m_opened)) {
            if (!open.contains(name))
                continue;
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (!db.isOpen())
                continue;
            for (const QString& s : statements) {
                QSqlQuery q(db);
                if (!q.exec(s))
                    qWarning("fault statement failed: %s", qPrintable(q.lastError().text()));
            }
        }
    }
    QStringList m_statements;
    QStringList m_opened;
};

// Another process holding the database's write lock until released.
class LockHolder {
public:
    explicit LockHolder(const QString& path) {
        m_process.setProgram(QStringLiteral(RELIABILITY_HELPER));
        m_process.setArguments({QStringLiteral("hold-lock"), path});
        m_process.start();
        m_ok = m_process.waitForStarted(5000) && m_process.waitForReadyRead(10000) &&
               m_process.readLine().trimmed() == "locked";
    }
    ~LockHolder() { release(); }
    bool holding() const { return m_ok; }
    void release() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel(); // the helper rolls back and ends on end of input
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    bool m_ok = false;
};

// Writes `bytes` as the whole file.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace rel
