// Makes a sample bill in a scratch database and saves pictures of the invoice
// window, for looking at the layout by eye:
//   invoice_shot <folder>   (run under xvfb-run or QT_QPA_PLATFORM=offscreen)

#include "billing/InvoiceWindow.h"
#include "core/Clock.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Pictures go to the folder given as the first argument, or else to the current directory;
    // mkpath creates it when missing.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    // The scratch database lives in a temporary directory that is removed when dir leaves scope at
    // the end of main.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.db"));
    {
        // The inner scope ends db's lifetime before the window connects on its own through
        // Database::connector.
        Database db(path);
        Schema::ensure(db);
        db.run("INSERT INTO cust VALUES (3, 'Anita Desai', '14 Lake View Road, Bengaluru', "
               "'9845011122', 'anita@example.com', '01-06-2025')");
        // Prices are in cents, so 1250 stands for 12.50.
        const QList<QVariantList> plants{{4, "Hibiscus (red)", 1250},
                                         {9, "Areca Palm", 45000},
                                         {12, "Tulsi", 6000},
                                         {15, "Money Plant in pot", 19999},
                                         {21, "Bougainvillea", 27550}};
        for (const auto& p : plants)
            db.run("INSERT INTO plant (pid, pcnm, pprice) VALUES (?, ?, ?)", p);
        int sid = 1;
        // One lot of 40 for each plant, with sids 1 to 5.
        for (int pid : {4, 9, 12, 15, 21})
            db.run("INSERT INTO stock (sid, pid, squantity) VALUES (?, ?, 40)", {sid++, pid});
    }

    // A fixed clock puts the same date and time on the invoice every run.
    FixedClock clock(QDateTime(QDate(2025, 7, 5), QTime(14, 3, 9)));
    Clock::setCurrent(&clock);
    ScriptedDialogs dialogs;
    InvoiceWindow w(dialogs, Database::connector(path), [] { return QString(); });
    w.resize(1180, 860);
    w.show();
    w.ensureLoaded();

    auto click = [&](const char* name) { w.findChild<QPushButton*>(name)->click(); };
    // Answers are queued before each click: customer 3, then a plant id and a quantity for every
    // line, then yes for the purchase confirmation.
    dialogs.type("3");
    click("AddCust_BTN");
    const QList<QPair<QString, QString>> lines{
        {"4", "3"}, {"9", "1"}, {"12", "5"}, {"15", "2"}, {"21", "1"}};
    for (const auto& [pid, q] : lines) {
        dialogs.type(pid).type(q);
        click("AddPlant_BTN");
    }
    dialogs.yes();
    click("Purchase_BTN");

    // 300 ms lets the window settle before it is grabbed; the titles and texts of the scripted
    // dialogs are logged next to the pictures.
    QTimer::singleShot(300, [&] {
        w.grab().save(QDir(out).filePath("invoice-window.png"));
        QPdfWriter pdf(QDir(out).filePath("invoice.pdf"));
        w.printInvoice(pdf);
        for (const auto& s : dialogs.shown)
            qInfo("%s | %s", qPrintable(s.title), qPrintable(s.text));
        app.quit();
    });
    return app.exec();
}
