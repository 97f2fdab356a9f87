#pragma once

// A small shop for the billing tests: two customers, plants with prices in
// cents, and stock spread over lots.

#include "TestSupport.h"
#include "data/StockJournal.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

struct BillingShop : TempShop {
    BillingShop() {
        addCustomer(3, "Anita Desai", "14 Lake View Road", "9845011122");
        addCustomer(5, "Ravi Kumar", "2 Temple Street", "9880012345");
        addPlant(4, "Hibiscus", 1250);
        addPlant(9, "Areca Palm", 45000);
        addPlant(7, "Orchid", 99900); // no stock lot at all
        addLot(1, 4, 2);              // plant 4 holds 5 over two lots
        addLot(2, 4, 3);
        addLot(5, 9, 10);
    }

    void addCustomer(int cid, const char* name, const char* address, const char* contact) {
        db->run(
            "INSERT INTO cust (cid, cname, cadd, ccont, cmail, regdate) VALUES (?, ?, ?, ?, '', "
            "'01-06-2025')",
            {cid, name, address, contact});
    }
    void addPlant(int pid, const QString& name, qint64 priceCents) {
        db->run(
            "INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) VALUES (?, ?, '', "
            "'', '', ?, '')",
            {pid, name, priceCents});
    }
    // With its journal row, as the stock window adds a lot.
    void addLot(int sid, int pid, int quantity) {
        db->run("INSERT INTO stock (sid, pid, stype, squantity, sprice, stockdate) VALUES (?, ?, "
                "'pot', ?, '', '01-06-2025')",
                {sid, pid, quantity});
        StockJournal::write(*db, sid, pid, quantity, StockJournal::Kind::Added);
    }
    int lot(int sid) {
        return db->scalar("SELECT squantity FROM stock WHERE sid = ?", {sid}).toInt();
    }
    // (cid, pid) of every purchase link in the order they were stored.
    QList<QPair<int, int>> links() {
        QList<QPair<int, int>> out;
        QSqlQuery q = db->run("SELECT cid, pid FROM custplant ORDER BY cpid");
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toInt()});
        return out;
    }
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q = db->run(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Every row of every table, to show that a failed write left nothing behind.
    QStringList snapshot() {
        QStringList out;
        for (const char* t : {"cust", "plant", "stock", "emp", "custplant", "bill", "billitem"})
            out << QLatin1String(t)
                << rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)));
        return out;
    }
};

// Pages of a PDF file, counted as its page objects.
inline int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}
