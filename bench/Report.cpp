/*
 * Turns the samples of two benchmark runs, one at a small and one at a full table size, into four
 * files in one folder and returns the Markdown table it wrote. The files are a JSON summary of
 * every sample key, a CSV with a line per key and size, a gnuplot script with the medians written
 * inline, and a Markdown table. The table walks the ordered action list from actionsIn and
 * summarises each action at both sizes. It looks up the same key with the "#direct", "#handler",
 * "#cpu" and "#direct-cpu" suffixes for the floor, handler-only and CPU figures. checks then
 * judges the full-size medians against the targets, and each missed target can be described in the
 * caller's list. The helpers keep no state between calls, and write is the only entry point.
 */
#include "Report.h"

#include "Stats.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <optional>

namespace Report {
namespace {

// Suffix of a floor sample, which is the same work done directly. It is appended to an action's
// key to find that action's floor.
const QString Direct = QStringLiteral("#direct");
// Suffix of the handler-only timing, which runs from the click until the handler returns and
// leaves out the repaint.
const QString Handler = QStringLiteral("#handler");

// The group picks which targets checks applies. The List keys are put under Find, and the Journal
// keys under Corrections.
enum Group { Start, Session, Record, Invoice, Reports, Find, Corrections };

// A sample key paired with its group. It is one row of the table and one line of a plot.
struct Action {
    QString key;
    Group group;
};

// Builds the order of the table rows and plot lines as a fixed sequence of keys. A key is kept
// only when this run has samples for it, so a partial run yields only its own rows. Suffixed keys
// (with '#') never enter the list.
QList<Action> actionsIn(const SizeResult& r) {
    QList<Action> out;
    // Skipping absent keys is what lets a reports-only or corrections-only run produce a short
    // table without empty rows.
    auto add = [&](const QString& key, Group g) {
        if (r.samples.contains(key))
            out.append({key, g});
    };
    add(QStringLiteral("Start/Start to login window"), Start);
    add(QStringLiteral("Session/First login"), Session);
    add(QStringLiteral("Session/Password hash"), Session);
    add(QStringLiteral("Session/First menu choice"), Session);
    // Four windows and eight actions give 32 Record keys, such as "Customer/Search" or
    // "Employee/Delete".
    for (const char* window : {"Customer", "Plant", "Stock", "Employee"})
        for (const char* action :
             {"First", "Last", "Next", "Prev", "Search", "Add", "Edit", "Delete"})
            add(QStringLiteral("%1/%2").arg(QLatin1String(window), QLatin1String(action)), Record);
    for (const char* action :
         {"Add Customer", "Add Plant", "Purchase (7 lines)", "Bill recall", "History"})
        add(QStringLiteral("Invoice/%1").arg(QLatin1String(action)), Invoice);
    for (const char* report : {"Day's takings", "Month: takings per day, best sellers",
                               "Year: takings per day, best sellers", "Reorder list"})
        add(QStringLiteral("Reports/%1").arg(QLatin1String(report)), Reports);
    for (const char* letters : {"1 letter", "2 letters", "3 letters"})
        add(QStringLiteral("Find/Suggestions, %1").arg(QLatin1String(letters)), Find);
    // The List keys, such as "List/Stock: page scrolled", go under Find, where checks gives them
    // the list targets.
    for (const char* window : {"Customer", "Plant", "Stock", "Employee"})
        for (const char* action : {"open", "page scrolled"})
            add(QStringLiteral("List/%1: %2").arg(QLatin1String(window), QLatin1String(action)),
                Find);
    add(QStringLiteral("Corrections/Void Bill (7 lines)"), Corrections);
    add(QStringLiteral("Corrections/Return (7 lines)"), Corrections);
    // Journal keys do not start with "Corrections/", so checks gives them the 30 ms read target
    // and no floor ratio.
    for (const char* action :
         {"Lot with 100 000 movements: open", "Its plant's movements", "Older page"})
        add(QStringLiteral("Journal/%1").arg(QLatin1String(action)), Corrections);
    // The CSV actions, whose keys name what they move.
    for (auto it = r.samples.cbegin(); it != r.samples.cend(); ++it)
        if (it.key().startsWith(QLatin1String("Reports/CSV")) && !it.key().contains(u'#'))
            add(it.key(), Reports);
    return out;
}

// Returns nullopt when the run holds no samples for the key. Callers use this to leave out a
// floor, handler or CPU figure instead of showing zero.
std::optional<Summary> summary(const SizeResult& r, const QString& key) {
    if (!r.samples.contains(key))
        return std::nullopt;
    return Summary::of(r.samples.value(key));
}

// Formats a time in microseconds with about three significant digits. For example, 12345 gives "12
// ms", 2500 gives "2.50 ms", 250 gives "250 µs" and 42.5 gives "42.5 µs".
QString timeText(double us) {
    if (us >= 10000)
        return QStringLiteral("%1 ms").arg(us / 1000, 0, 'f', 0);
    if (us >= 1000)
        return QStringLiteral("%1 ms").arg(us / 1000, 0, 'f', 2);
    if (us >= 100)
        return QStringLiteral("%1 µs").arg(us, 0, 'f', 0);
    return QStringLiteral("%1 µs").arg(us, 0, 'f', 1);
}

// Shows two decimals below 10 and none from 10 up. For example, 1.5 gives "1.50×" and 12.4 gives
// "12×".
QString ratioText(double r) {
    return QStringLiteral("%1×").arg(r, 0, 'f', r >= 10 ? 0 : 2);
}

// The row label turns '/' into " · ", so "Invoice/Add Plant" becomes "Invoice · Add Plant". The
// start-up row also names what its floor is.
QString actionLabel(const QString& key) {
    if (key == QLatin1String("Start/Start to login window"))
        return QStringLiteral("Start to login window (floor: bare Qt window with a label and a "
                              "text box)");
    QString label = key;
    label.replace(QLatin1Char('/'), QStringLiteral(" · "));
    return label;
}

// One target of an action: its text as the table shows it, and whether the full-size median met
// it.
struct Check {
    QString text;
    bool met;
};

// The targets of one action, judged on the medians.
QList<Check> checks(const Action& a, const Summary& s, const Summary& f,
                    const std::optional<Summary>& floorFull,
                    const std::optional<Summary>& handlerFull) {
    // s holds the small-size figures and f the full-size ones. Times are in microseconds, so 2000
    // means 2 ms. A target that needs a floor or handler figure is left out when that figure is
    // nullopt, so the number of checks per action varies.
    QList<Check> out;
    // The part after the first '/', so "Invoice/Purchase (7 lines)" gives "Purchase (7 lines)".
    const QString name = a.key.section(QLatin1Char('/'), 1);
    if (a.group == Find) {
        // A suggestion gets an absolute 2 ms limit, plus 3× its floor when a floor exists. It
        // returns before the size-growth target.
        if (a.key.startsWith(QLatin1String("Find/"))) {
            out.append({QStringLiteral("≤ 2 ms"), f.median <= 2000});
            if (floorFull)
                out.append({QStringLiteral("≤ 3× direct"), f.median <= 3 * floorFull->median});
            return out;
        }
        // List keys: opening may take 30 ms and a scrolled page 2 ms. Both must stay within twice
        // the small size's median, so their cost must not grow with the table.
        if (name.endsWith(QLatin1String("open")))
            out.append({QStringLiteral("≤ 30 ms"), f.median <= 30000});
        else
            out.append({QStringLiteral("≤ 2 ms"), f.median <= 2000});
        out.append({QStringLiteral("full ≤ 2× small"), f.median <= 2 * s.median});
        return out;
    }
    if (a.group == Corrections) {
        // A correction is a write like the purchase; a journal page a read
        // that must not grow with the history.
        if (a.key.startsWith(QLatin1String("Corrections/")) && floorFull) {
            // For example, a floor of 4000 µs allows the window up to 6000 µs.
            out.append({QStringLiteral("≤ 1.5× direct"), f.median <= 1.5 * floorFull->median});
            if (handlerFull)
                out.append({QStringLiteral("handler ≤ 1.5× direct"),
                            handlerFull->median <= 1.5 * floorFull->median});
        } else
            out.append({QStringLiteral("≤ 30 ms"), f.median <= 30000});
        return out;
    }
    // Every Record and Invoice action gets the 1 ms target. The steps below may add more targets
    // to the same action.
    if (a.group == Record || a.group == Invoice)
        out.append({QStringLiteral("≤ 1 ms"), f.median <= 1000});
    // For example, a bare Qt window of 100 ms allows start-up up to 130 ms.
    if (a.group == Start && floorFull)
        out.append({QStringLiteral("≤ 1.3× bare Qt"), f.median <= 1.3 * floorFull->median});
    if (a.key == QLatin1String("Session/First login"))
        out.append({QStringLiteral("≤ 150 ms"), f.median <= 150000});
    if (a.key == QLatin1String("Session/First menu choice"))
        out.append({QStringLiteral("≤ 50 ms"), f.median <= 50000});
    // Reads: the handler, which holds the program's own database work, within
    // twice the same reads done directly (the repaint is judged by the 1 ms).
    const bool read =
        (a.group == Record &&
         QStringList{"First", "Last", "Next", "Prev", "Search"}.contains(name)) ||
        (a.group == Invoice && QStringList{"Add Plant", "Bill recall", "History"}.contains(name));
    // For example, a floor of 200 µs with a handler of 350 µs is met, and a handler of 450 µs is
    // missed.
    if (read && floorFull && handlerFull)
        out.append(
            {QStringLiteral("handler ≤ 2× direct"), handlerFull->median <= 2 * floorFull->median});
    // Purchase is compared with the direct transaction of the same rows, on both the whole time
    // and the handler alone.
    if (name == QLatin1String("Purchase (7 lines)") && floorFull) {
        out.append({QStringLiteral("≤ 1.5× direct"), f.median <= 1.5 * floorFull->median});
        if (handlerFull)
            out.append({QStringLiteral("handler ≤ 1.5× direct"),
                        handlerFull->median <= 1.5 * floorFull->median});
    }
    // Reports return here, so they never get the full-against-small target at the end.
    if (a.group == Reports) {
        // A report's work grows with the bills of its days, and a CSV's with
        // the rows: judged on the full size alone.
        const auto limit = [&](const QString& text, double us) {
            out.append({text, f.median <= us});
        };
        if (name == QLatin1String("Day's takings"))
            limit(QStringLiteral("≤ 10 ms"), 10000);
        else if (name.startsWith(QLatin1String("Month")))
            limit(QStringLiteral("≤ 150 ms"), 150000);
        else if (name.startsWith(QLatin1String("Year")))
            limit(QStringLiteral("≤ 1.5 s"), 1500000);
        else if (name.startsWith(QLatin1String("CSV export")))
            limit(QStringLiteral("≤ 1 s"), 1000000);
        else if (name.startsWith(QLatin1String("CSV import")))
            limit(QStringLiteral("≤ 3 s"), 3000000);
        // CSV actions get no floor ratio. Their floor is only a read of the rows, not the file
        // work.
        if (floorFull && !name.startsWith(QLatin1String("CSV")))
            out.append({QStringLiteral("≤ 2× direct"), f.median <= 2 * floorFull->median});
        return out;
    }
    // This is reached by Record, Invoice, Start and Session actions. For example, a small median
    // of 400 µs with a full median of 900 µs misses the target.
    out.append({QStringLiteral("full ≤ 2× small"), f.median <= 2 * s.median});
    return out;
}

// Takes the text after the colon of the first "model name" line. It gives "unknown" when the file
// cannot be read or has no such line.
QString cpuModel() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QStringLiteral("unknown");
}

// The value is in kB, divided twice by 1024. For example, 16303412 kB gives "15.5 GiB".
QString memTotal() {
    QFile f(QStringLiteral("/proc/meminfo"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("MemTotal:"))
                return QStringLiteral("%1 GiB").arg(
                    line.mid(9).trimmed().split(' ').front().toDouble() / 1024 / 1024, 0, 'f', 1);
    return QStringLiteral("unknown");
}

// Takes the first three space-separated fields of the file, which are the load averages.
QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly))
        return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
    return QStringLiteral("unknown");
}

// Opens a throwaway in-memory SQLite connection under a name of its own to ask the library's
// version. It returns an empty string when the open or the query fails.
QString sqliteVersion() {
    QString version;
    {
        // The inner scope ends the database handle and query before removeDatabase, so the
        // connection is no longer in use when it is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-version"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT sqlite_version()")) && q.next())
                version = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-version"));
    return version;
}

// One summary as JSON, with the times under keys ending in "_us".
QJsonObject summaryJson(const Summary& s) {
    return {{QStringLiteral("n"), s.n},        {QStringLiteral("median_us"), s.median},
            {QStringLiteral("p10_us"), s.p10}, {QStringLiteral("p90_us"), s.p90},
            {QStringLiteral("min_us"), s.min}, {QStringLiteral("max_us"), s.max}};
}

// Covers every key of the run, suffixed ones included. The memory figures are -1 when they were
// not measured.
QJsonObject sizeJson(const SizeResult& r) {
    QJsonObject actions;
    for (auto it = r.samples.cbegin(); it != r.samples.cend(); ++it)
        actions.insert(it.key(), summaryJson(Summary::of(it.value())));
    return {{QStringLiteral("records"), r.records},
            {QStringLiteral("bills"), double(r.bills)},
            {QStringLiteral("peak_memory_kb"), double(r.vmhwmKb)},
            {QStringLiteral("maxrss_kb"), double(r.maxrssKb)},
            {QStringLiteral("actions"), actions}};
}

// Writes UTF-8 and truncates any old file. It returns false only when the open fails, and write
// ignores the result.
bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    f.write(text.toUtf8());
    return true;
}

// Lays out six panels in two rows of three. Each line has two points, (records, median) for the
// small and the full size, on log axes, with a dashed line for the target. The data is inline, so
// plot.gp needs no other file.
QString gnuplotScript(const SizeResult& small, const SizeResult& full) {
    struct Panel {
        QString title;
        QString prefix;
        double target; // µs, 0: none
    };
    // The empty prefix marks the session panel. It takes the Start and Session groups instead of
    // matching keys by prefix.
    const QList<Panel> panels{
        {QStringLiteral("Customer window"), QStringLiteral("Customer/"), 1000},
        {QStringLiteral("Plant window"), QStringLiteral("Plant/"), 1000},
        {QStringLiteral("Stock window"), QStringLiteral("Stock/"), 1000},
        {QStringLiteral("Employee window"), QStringLiteral("Employee/"), 1000},
        {QStringLiteral("Invoice window"), QStringLiteral("Invoice/"), 1000},
        {QStringLiteral("Start-up, login, first menu choice"), QString(), 50000}};
    QString gp;
    QTextStream o(&gp);
    o << "# Made by greenbook-bench from the figures in results.json; run with gnuplot.\n";
    o << "set terminal pngcairo size 1500,1000 font 'DejaVu Sans,10'\n";
    o << "set output 'timings.png'\n";
    o << "set multiplot layout 2,3 title 'Greenbook: median time of each action against table size "
         "(log scales; dashed: target)'\n";
    // The x range brackets the two sizes that the ticks name, 1 000 and 65 536 rows.
    o << "set logscale xy\nset xrange [700:95000]\nset bmargin 4\n";
    o << "set xtics (\"1 000 rows\\n1 000 bills\" 1000, \"65 536 rows\\n1 000 000 bills\" 65536)\n";
    o << "set ylabel 'median (µs)'\nset grid ytics\nset key outside right top Left reverse "
         "samplen 2 font ',8'\nset format y '%g'\n";
    for (const Panel& p : panels) {
        QStringList keys;
        // Keys come from the full run's actions. A key missing at the small size is skipped when
        // the data is written below.
        for (const Action& a : actionsIn(full)) {
            const bool session = a.group == Start || a.group == Session;
            if (p.prefix.isEmpty() ? session : a.key.startsWith(p.prefix))
                keys << a.key;
        }
        // The start-up floor gets a line of its own in the session panel, so start-up can be read
        // against a bare window.
        if (p.prefix.isEmpty() &&
            full.samples.contains(QStringLiteral("Start/Start to login window") + Direct))
            keys << QStringLiteral("Start/Start to login window") + Direct;
        o << "set title '" << p.title << "'\n";
        QStringList plots;
        // Block names $d0, $d1 and so on repeat in every panel. Each block is written just before
        // the plot command that reads it.
        for (int i = 0; i < keys.size(); ++i) {
            const auto s = summary(small, keys[i]);
            const auto f = summary(full, keys[i]);
            if (!s || !f)
                continue;
            // The line title is the action without its window, such as "Search".
            QString title = keys[i].section(QLatin1Char('/'), 1);
            if (title.endsWith(Direct))
                title = QStringLiteral("bare Qt window (floor)");
            o << "$d" << i << " << EOD\n"
              << small.records << ' ' << s->median << '\n'
              << full.records << ' ' << f->median << "\nEOD\n";
            plots << QStringLiteral("$d%1 using 1:2 with linespoints lw 2 pt 7 title '%2'")
                         .arg(i)
                         .arg(title);
        }
        // The target is drawn as a constant. For example, 1000 gives "target 1 ms" and 50000 gives
        // "target 50 ms".
        if (p.target > 0)
            plots << QStringLiteral("%1 with lines dt 2 lc rgb 'black' title 'target %2'")
                         .arg(p.target)
                         .arg(p.target >= 1000 ? QStringLiteral("%1 ms").arg(p.target / 1000)
                                               : QStringLiteral("%1 µs").arg(p.target));
        // The entries are joined with a comma and a backslash line continuation, so each plot
        // entry stands on its own line of the script.
        o << "plot " << plots.join(QStringLiteral(", \\\n     ")) << "\n";
    }
    o << "unset multiplot\n";
    return gp;
}

} // namespace

// Makes the folder and any parents, then writes results.json, results.csv, plot.gp and table.md in
// that order. The machine description is built once and shared by the JSON and the table.
QString write(const QString& folder, const SizeResult& small, const SizeResult& full,
              QStringList* missed) {
    QDir().mkpath(folder);
    const QString machine =
        QStringLiteral("%1 × %2, %3 RAM; %4; Qt %5, SQLite %6; load average at start %7")
            .arg(QThread::idealThreadCount())
            .arg(cpuModel(), memTotal(), QSysInfo::prettyProductName(),
                 QString::fromLatin1(qVersion()), sqliteVersion(), loadAverage());

    // JSON: everything, summaries of both sizes.
    QJsonObject root{
        {QStringLiteral("machine"), machine},
        {QStringLiteral("date"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("small"), sizeJson(small)},
        {QStringLiteral("full"), sizeJson(full)}};
    writeFile(folder + QStringLiteral("/results.json"),
              QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));

    // CSV: one line per action, size and kind (window or direct floor).
    QString csv = QStringLiteral(
        "action,measure,size,records,bills,n,median_us,p10_us,p90_us,min_us,max_us\n");
    // The CSV covers both sizes, small first, so a key gives up to two lines.
    for (const SizeResult* r : {&small, &full})
        for (auto it = r->samples.cbegin(); it != r->samples.cend(); ++it) {
            const Summary s = Summary::of(it.value());
            // The measure is whatever follows the first '#', and the action is what comes before
            // it. For example, "Customer/First#cpu" gives the action "Customer/First" and the
            // measure "cpu", and a key without '#' gives "window".
            const QString measure = it.key().contains(QLatin1Char('#'))
                                        ? it.key().section(QLatin1Char('#'), 1)
                                        : QStringLiteral("window");
            const QString action = it.key().section(QLatin1Char('#'), 0, 0);
            // The action is quoted because some names hold commas, such as "Month: takings per
            // day, best sellers".
            csv += QStringLiteral("\"%1\",%2,%3,%4,%5,%6,%7,%8,%9,%10,%11\n")
                       .arg(action, measure, r->label)
                       .arg(r->records)
                       .arg(r->bills)
                       .arg(s.n)
                       .arg(s.median, 0, 'f', 2)
                       .arg(s.p10, 0, 'f', 2)
                       .arg(s.p90, 0, 'f', 2)
                       .arg(s.min, 0, 'f', 2)
                       .arg(s.max, 0, 'f', 2);
        }
    writeFile(folder + QStringLiteral("/results.csv"), csv);
    writeFile(folder + QStringLiteral("/plot.gp"), gnuplotScript(small, full));

    // The Markdown block for BENCHMARKS.md.
    QString md;
    QTextStream o(&md);
    o << "Measured " << QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
      << " UTC on " << machine << ".\n\n";
    o << "Small: " << small.records << " rows per record table, " << small.bills
      << " bills. Full: " << full.records << " rows per record table, " << full.bills
      << " bills. Medians; the spread is the 10th to 90th percentile at full size. A window action "
         "is "
         "timed from the click to the end of the repaint it caused; \"handler only\" stops when "
         "the "
         "click returns; \"CPU\" is the CPU time the program's thread (for start-up, the whole "
         "process) spent, which a busy machine does not inflate. The floor is the same database "
         "work done directly (prepared statements, no "
         "windows) in the same run, or for start-up a bare Qt program.\n\n";
    o << "| Action | small | full | full/small | full p10–p90 | full, handler only | full, CPU | "
         "floor (full) | ratio to floor | target | met? |\n";
    o << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---|\n";
    // Counts every check plus the memory rows, for the closing "Targets met" line.
    int met = 0, total = 0;
    // An action missing at either size is left out completely, together with its checks.
    for (const Action& a : actionsIn(full)) {
        const auto s = summary(small, a.key);
        const auto f = summary(full, a.key);
        if (!s || !f)
            continue;
        const auto floorFull = summary(full, a.key + Direct);
        const auto handlerFull = summary(full, a.key + Handler);
        const auto cpuFull = summary(full, a.key + QStringLiteral("#cpu"));
        const auto cpuFloorFull = summary(full, a.key + QStringLiteral("#direct-cpu"));
        const QList<Check> cs = checks(a, *s, *f, floorFull, handlerFull);
        QStringList targets, verdicts;
        for (const Check& c : cs) {
            targets << c.text;
            ++total;
            if (c.met)
                ++met;
            else if (missed) {
                // A handler's target names the handler's times, not the repaint's.
                const auto handlerSmall = summary(small, a.key + Handler);
                // When a missed target is about the handler and handler samples exist at both
                // sizes, the missed line quotes the handler-only medians instead of the window's.
                const bool ofHandler =
                    c.text.startsWith(QLatin1String("handler")) && handlerSmall && handlerFull;
                missed->append(
                    QStringLiteral("%1: %2 (%3small %4, full %5%6)")
                        .arg(actionLabel(a.key), c.text,
                             ofHandler ? QStringLiteral("handler only: ") : QString(),
                             timeText(ofHandler ? handlerSmall->median : s->median),
                             timeText(ofHandler ? handlerFull->median : f->median),
                             floorFull
                                 ? QStringLiteral(", floor %1").arg(timeText(floorFull->median))
                                 : QString()));
            }
            verdicts << (c.met ? QStringLiteral("yes") : QStringLiteral("**no**"));
        }
        // The columns are: label, the small and full medians, their ratio, full p10–p90, handler,
        // CPU with its floor, floor, ratio to the floor (with the handler's), targets, and
        // verdicts. A "–" marks a figure the run lacks.
        o << "| " << actionLabel(a.key) << " | " << timeText(s->median) << " | "
          << timeText(f->median) << " | " << ratioText(f->median / s->median) << " | "
          << timeText(f->p10) << "–" << timeText(f->p90) << " | "
          << (handlerFull ? timeText(handlerFull->median) : QStringLiteral("–")) << " | "
          << (cpuFull ? timeText(cpuFull->median) : QStringLiteral("–"))
          << (cpuFloorFull ? QStringLiteral(" (floor %1)").arg(timeText(cpuFloorFull->median))
                           : QString())
          << " | " << (floorFull ? timeText(floorFull->median) : QStringLiteral("–")) << " | "
          << (!floorFull    ? QStringLiteral("–")
              : handlerFull ? QStringLiteral("%1 (handler %2)")
                                  .arg(ratioText(f->median / floorFull->median),
                                       ratioText(handlerFull->median / floorFull->median))
                            : ratioText(f->median / floorFull->median))
          << " | " << targets.join(QStringLiteral("; ")) << " | "
          << verdicts.join(QStringLiteral("; ")) << " |\n";
    }
    // Only the full run's figure decides whether this row is shown.
    if (full.listGrowthKb >= 0) {
        // The list's own peak: what opening, scrolling, sorting and filtering it added.
        const double listSmall = double(small.listGrowthKb) / 1024;
        const double listFull = double(full.listGrowthKb) / 1024;
        const bool listMet = listFull <= 10;
        ++total;
        if (listMet)
            ++met;
        else if (missed)
            missed->append(QStringLiteral("Memory added by the customer list: ≤ 10 MB (small %1 "
                                          "MB, full %2 MB)")
                               .arg(listSmall, 0, 'f', 1)
                               .arg(listFull, 0, 'f', 1));
        o << "| Peak memory added by the customer list (opened, 250 screenfuls scrolled, sorted, "
             "filtered) | "
          << QString::number(listSmall, 'f', 1) << " MB | " << QString::number(listFull, 'f', 1)
          << " MB | – | – | – | – | – | – | full ≤ 10 MB | " << (listMet ? "yes" : "**no**")
          << " |\n";
    }
    // VmHWM figures are in kB and are turned into MB the same way.
    const double smallMb = double(small.vmhwmKb) / 1024, fullMb = double(full.vmhwmKb) / 1024;
    // Without both peaks there is no memory row, but the count line and table.md are still
    // written.
    if (small.vmhwmKb < 0 || full.vmhwmKb < 0) { // not measured in this run
        o << "\nTargets met: " << met << " of " << total << ".\n";
        writeFile(folder + QStringLiteral("/table.md"), md);
        return md;
    }
    // The target is on growth alone. For example, small 80.0 MB and full 99.5 MB is met, and full
    // 101.0 MB is not.
    const bool memoryMet = fullMb - smallMb <= 20;
    ++total;
    if (memoryMet)
        ++met;
    else if (missed)
        missed->append(QStringLiteral("Peak memory: full ≤ small + 20 MB (small %1 MB, full %2 MB)")
                           .arg(smallMb, 0, 'f', 1)
                           .arg(fullMb, 0, 'f', 1));
    o << "| Peak memory (VmHWM of a whole session) | " << QString::number(smallMb, 'f', 1)
      << " MB | " << QString::number(fullMb, 'f', 1) << " MB | +"
      << QString::number(fullMb - smallMb, 'f', 1)
      << " MB | – | – | – | – | – | full ≤ small + 20 MB | " << (memoryMet ? "yes" : "**no**")
      << " |\n";
    o << "\nTargets met: " << met << " of " << total << ".\n";
    writeFile(folder + QStringLiteral("/table.md"), md);
    return md;
}

} // namespace Report
