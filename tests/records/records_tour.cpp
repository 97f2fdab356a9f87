// A walk through the record windows inside the real main frame, for looking
// at them: fills a fresh shop through the windows' own buttons and saves a
// picture of each window. With --time it also times the moves on a full table.
//
//   xvfb-run -a -s "-screen 0 1366x768x24" ./records_tour <folder> [--time]

#include "app/MainWindow.h"
#include "data/Database.h"
#include "data/RecordStore.h"
#include "data/Schema.h"
#include "records/CustomerWindow.h"
#include "records/PlantWindow.h"
#include "records/RecordForm.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

// Paints a potted plant on a sky gradient, used as a picture file for the plant window.
QImage drawPlant(QSize size, QColor leaf, QColor pot, int leaves) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0xe9, 0xf1, 0xf7));
    sky.setColorAt(1, QColor(0xc9, 0xd6, 0xc0));
    p.fillRect(image.rect(), sky);
    const double w = size.width(), h = size.height();
    const QPointF base(w / 2, h * 0.66);
    for (int i = 0; i < leaves; ++i) {
        // Spreads the leaves evenly from -150 to -30 degrees. With 11 leaves the step is 12: -150,
        // -138, up to -30. Adding 90 in `rotate` turns this into a fan from -60 to +60 around the
        // upright. A single leaf uses `max(1, 0)`, so it sits at -150.
        const double angle = -150 + 120.0 * i / std::max(1, leaves - 1);
        p.save();
        p.translate(base);
        p.rotate(angle + 90);
        QPainterPath blade;
        blade.moveTo(0, 0);
        // Two mirrored cubic curves close a blade about 0.52 of the height long, pointing up along
        // -y before rotation.
        blade.cubicTo(w * 0.09, -h * 0.18, w * 0.05, -h * 0.42, 0, -h * 0.52);
        blade.cubicTo(-w * 0.05, -h * 0.42, -w * 0.09, -h * 0.18, 0, 0);
        QLinearGradient g(0, 0, 0, -h * 0.5);
        g.setColorAt(0, leaf.darker(160));
        g.setColorAt(1, leaf.lighter(115));
        p.fillPath(blade, g);
        p.setPen(QPen(leaf.darker(200), 1.5));
        p.drawLine(QPointF(0, 0), QPointF(0, -h * 0.5));
        p.restore();
    }
    QPainterPath potShape;
    potShape.moveTo(w * 0.33, h * 0.64);
    potShape.lineTo(w * 0.67, h * 0.64);
    potShape.lineTo(w * 0.61, h * 0.95);
    potShape.lineTo(w * 0.39, h * 0.95);
    potShape.closeSubpath();
    QLinearGradient pg(w * 0.33, 0, w * 0.67, 0);
    pg.setColorAt(0, pot.darker(130));
    pg.setColorAt(0.4, pot.lighter(120));
    pg.setColorAt(1, pot.darker(150));
    p.fillPath(potShape, pg);
    // A darker band across the top edge of the pot forms its rim.
    p.fillRect(QRectF(w * 0.31, h * 0.62, w * 0.38, h * 0.05), pot.darker(115));
    return image;
}

void settle() {
    // Several passes let events posted by earlier events, such as layout and repaint, also run
    // before a grab.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

RecordForm* windowOf(MainWindow& main, const QString& name) {
    // Relies on `loadAndHideChildren` having created the child windows; a name without a window
    // yields nullptr here.
    return qobject_cast<RecordForm*>(main.windows().existing(name));
}

void press(RecordForm* w, const char* button) {
    w->findChild<QPushButton*>(QLatin1String(button))->click();
}

// Adds one row the way a clerk does: Add, type into the boxes, Save, Yes.
void addThroughWindow(RecordForm* w, ScriptedDialogs& dialogs, const QStringList& texts,
                      const QString& picture = {}) {
    // The first Add press opens the record and prefills the boxes. Null entries in `texts` leave a
    // box as Add prefilled it, for example keeping today's date.
    press(w, "cmdadd");
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isNull())
            w->box(i)->setText(texts[i]);
    // Answers are scripted before the saving press that asks for them. The plant window asks for a
    // picture path after the Add question, so the path is scripted second.
    dialogs.yes();
    if (qobject_cast<PlantWindow*>(w))
        dialogs.type(picture);
    press(w, "cmdadd");
}

void shoot(MainWindow& main, const QString& folder, const QString& name) {
    settle();
    // Grabs the whole main frame, not only the record window, so each picture shows the window in
    // place.
    main.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

double microseconds(const std::function<void()>& work, int repeat) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repeat; ++i)
        work();
    // Mean time per call in microseconds: total nanoseconds / 1000 / repeat.
    return double(t.nsecsElapsed()) / 1000.0 / repeat;
}

void timeFullTable(QTextStream& out) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.db"));
    {
        // The block ends before the window is built, so this Database object is gone when the
        // window opens its own connection.
        Database db(path);
        Schema::ensure(db);
        Transaction tx(db);
        // Fills every 16-bit id from -32768 to 32767, that is 65 536 rows, inside one transaction
        // committed at the end.
        for (int id = -32768; id <= 32767; ++id)
            db.run(QStringLiteral("INSERT INTO cust VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, QStringLiteral("Customer %1").arg(id), QStringLiteral("Lane %1").arg(id),
                    QStringLiteral("98%1").arg(id), QStringLiteral("c%1@mail.in").arg(id),
                    QStringLiteral("01-02-2024")});
        tx.commit();
    }
    ScriptedDialogs dialogs;
    QElapsedTimer open;
    open.start();
    auto* w = new CustomerWindow(dialogs, Database::connector(path));
    w->resize(1300, 680);
    w->ensureLoaded();
    // Covers both building the window and its first load.
    const double openMs = open.nsecsElapsed() / 1e6;
    const int n = 2000;
    out << "65 536 customers; mean of " << n << " presses each (window work + SQLite):\n";
    out << "  open (Form_Load)  " << openMs << " ms\n";
    out << "  First   " << microseconds([&] { press(w, "cmdfirst"); }, n) << " us\n";
    out << "  Last    " << microseconds([&] { press(w, "cmdlast"); }, n) << " us\n";
    // Resets to the first row after Last, so Next's 2000 presses move forward instead of stopping
    // at the end. Prev then walks the same 2000 rows back.
    press(w, "cmdfirst");
    out << "  Next    " << microseconds([&] { press(w, "cmdnext"); }, n) << " us\n";
    out << "  Prev    " << microseconds([&] { press(w, "cmdprev"); }, n) << " us\n";
    int id = 0;
    out << "  Search  "
        << microseconds(
               [&] {
                   // Spreads the searched ids across the table. Call 0 gives -32768, and call 1
                   // gives 7919 - 32768 = -24849. The result always lies in -32768..32767, so each
                   // search hits an existing row. The answer is scripted before the press that
                   // asks for it.
                   dialogs.type(QString::number((id++ * 7919) % 65536 - 32768));
                   press(w, "cmdSearch");
               },
               n)
        << " us\n";
    // Reports the window's state after the last search, as a check that the timed presses really
    // showed rows.
    out << "  (shown now: " << w->box(0)->text()
        << ", boxes empty: " << (w->box(1)->text().isEmpty() ? "yes" : "no") << ")\n";
    delete w;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const QString folder = args.value(1, QStringLiteral("."));
    QDir().mkpath(folder);

    // With --time anywhere in the arguments, only the timing run happens.
    if (args.contains(QStringLiteral("--time"))) {
        timeFullTable(out);
        return 0;
    }

    // The temporary shop and its pictures vanish when `main` returns; only the screenshots stay in
    // `folder`.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.db"));
    {
        Database db(path);
        Schema::ensure(db);
    }
    const QString fern = dir.filePath(QStringLiteral("fern.jpg"));
    // The file name holds a space. The third plant points at gone.png, which is never written, so
    // its record has a missing picture for the later shot.
    const QString palm = dir.filePath(QStringLiteral("areca palm.png"));
    drawPlant(QSize(640, 480), QColor(0x3f, 0x9a, 0x3c), QColor(0xb0, 0x5a, 0x32), 11).save(fern);
    drawPlant(QSize(300, 520), QColor(0x58, 0x8c, 0x2a), QColor(0x6f, 0x6f, 0x78), 7).save(palm);

    ScriptedDialogs dialogs;
    MainWindow main(dialogs, Database::connector(path), [] { return QString(); });
    main.resize(1366, 740);
    main.present();
    main.loadAndHideChildren(); // the first menu choice loads every child window
    settle();

    // The windows were created and hidden by `loadAndHideChildren`, so rows can be added before
    // any menu choice shows them.
    auto* cust = windowOf(main, QStringLiteral("custfrm"));
    // The null last entry leaves the date box as Add prefilled it.
    addThroughWindow(cust, dialogs,
                     {"101",
                      "Meera Iyer",
                      "14 Lake View Road, Pune 411001",
                      "9822012345",
                      "meera.iyer@example.in",
                      {}});
    addThroughWindow(cust, dialogs,
                     {"102", "Rohan D'Souza", "7 Hill Street, Panaji", "9011122233",
                      "rohan@example.com", "12-03-2024"});
    addThroughWindow(cust, dialogs,
                     {"103", "Anita Kulkarni", "Plot 3, Green Park, Nashik", "9970011122",
                      "anita.k@example.org", "28-11-2023"});

    auto* plant = windowOf(main, QStringLiteral("plantfrm"));
    addThroughWindow(plant, dialogs,
                     {"1", "Boston Fern", "Nephrolepis exaltata", "Indoor", "2 years", "349.5"},
                     fern);
    addThroughWindow(plant, dialogs,
                     {"2", "Areca Palm", "Dypsis lutescens", "Indoor", "3 years", "799"}, palm);
    addThroughWindow(plant, dialogs, {"3", "Tulsi", "Ocimum tenuiflorum", "Herb", "6 months", "60"},
                     dir.filePath(QStringLiteral("gone.png")));

    auto* stock = windowOf(main, QStringLiteral("stockfrm"));
    // The null date entry again keeps Add's prefilled date.
    addThroughWindow(stock, dialogs, {"11", "1", "Hanging basket", "24", "210", {}});
    addThroughWindow(stock, dialogs, {"12", "2", "Pot 10 inch", "4", "520", "02-06-2025"});
    addThroughWindow(stock, dialogs, {"13", "3", "Seedling tray", "120", "15", "30-06-2025"});

    auto* emp = windowOf(main, QStringLiteral("empfrm"));
    addThroughWindow(emp, dialogs,
                     {"1",
                      "Sunil Patil",
                      "Head Gardener",
                      "9890098900",
                      "14-08-1979",
                      "22 Shivaji Nagar, Pune",
                      "M",
                      "B+",
                      {}});
    addThroughWindow(emp, dialogs,
                     {"2", "Kavya Rao", "Cashier", "9765432100", "03-02-1995", "5 MG Road, Pune",
                      "F", "O+", "01-04-2022"});

    // Dialogs from the filling phase are printed and then cleared, so the second list holds only
    // what the looking phase showed.
    out << "boxes shown while filling:\n";
    for (const auto& s : std::as_const(dialogs.shown))
        out << "  [" << s.title << "] " << s.text << "\n";
    dialogs.clear();

    auto show = [&](const char* action) {
        // Opens a window the way the menu does, by triggering the action with that object name.
        main.findChild<QAction*>(QLatin1String(action))->trigger();
        settle();
    };
    show("customer");
    press(cust, "cmdnext");
    shoot(main, folder, QStringLiteral("custfrm"));
    // The first Edit press opens the editable boxes for the shot. The second press saves them
    // unchanged, which adds a box to the printed list.
    press(cust, "cmdedit");
    shoot(main, folder, QStringLiteral("custfrm-edit"));
    press(cust, "cmdedit");

    show("plants");
    // Next from the first plant shows the palm, Prev shows the fern, and Last shows the Tulsi
    // record whose picture file is missing.
    press(plant, "cmdnext");
    shoot(main, folder, QStringLiteral("plantfrm"));
    press(plant, "cmdprev");
    shoot(main, folder, QStringLiteral("plantfrm-fern"));
    press(plant, "cmdlast");
    shoot(main, folder, QStringLiteral("plantfrm-missing-picture"));

    show("stock");
    // Shot while Add is pending, showing the prefilled boxes.
    press(stock, "cmdadd");
    shoot(main, folder, QStringLiteral("stockfrm-add"));
    stock->box(0)->setText(QStringLiteral("14"));
    // Box 3 holds a number. The letters make the save fail its checks before any question, so no
    // answer is scripted here.
    stock->box(3)->setText(QStringLiteral("lots"));
    press(stock, "cmdadd"); // refused: names the field
    press(stock, "cmdlast");
    shoot(main, folder, QStringLiteral("stockfrm"));

    show("employee");
    press(emp, "cmdfirst");
    shoot(main, folder, QStringLiteral("empfrm"));

    out << "boxes shown while looking:\n";
    for (const auto& s : std::as_const(dialogs.shown))
        out << "  [" << s.title << "] " << s.text << "\n";
    // Printed as a check on the script: the count of scripted answers the run left unanswered.
    out << "unanswered: " << dialogs.unanswered << "\n";
    return 0;
}
