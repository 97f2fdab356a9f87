/*
 * Drives the program's own windows in-process and times each user action, with every dialog box
 * answered from a script, then prints all samples as one JSON line on stdout. Session::run sets up
 * the application and runs Bench::run. That logs in and then, by the options, works through the
 * record windows and invoice, the reports, the suggestions and lists, or the corrections.
 * Bench::action stores for each timed click the wall time up to a quiet event queue, the
 * handler-only time and the thread's CPU time under suffixed keys. The "#direct" floors run
 * equivalent SQL through Direct, which keeps each statement prepared on a connection of its own.
 * Rows the bench writes are put back or deleted afterwards, and any unexpected state ends the
 * process with exit code 3.
 */
#include "Session.h"

#include "app/LoginAccount.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "billing/Bill.h"
#include "billing/InvoiceWindow.h"
#include "core/PasswordHash.h"
#include "core/Secret.h"
#include "data/Database.h"
#include "data/FindIndex.h"
#include "data/RecordStore.h"
#include "data/TableCsv.h"
#include "data/TableDef.h"
#include "records/JournalWindow.h"
#include "records/RecordForm.h"
#include "records/RecordListWindow.h"
#include "records/StockWindow.h"
#include "reports/ReportsWindow.h"
#include "ui/IdPrompt.h"
#include "ui/QtDialogs.h"
#include "ui/RecordListModel.h"
#include "ui/ScriptedDialogs.h"
#include "ui/Typography.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <sys/resource.h>
#include <time.h>

namespace Session {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Ends the process at once with exit code 3. _Exit runs no destructors or atexit handlers, so
// stderr is flushed by hand first.
[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "greenbook-bench: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(3);
}

// Stops the run when the program did not reach the expected state, so no time is recorded for an
// action that did something else.
void expect(bool ok, const QString& what) {
    if (!ok)
        fail(QStringLiteral("unexpected result: ") + what);
}

// Lets Qt deliver what the action posted: layout requests and the repaint of
// what changed. A user sees the action done only after that. One pass leaves
// what was posted during it (a layout asking its children to lay out again),
// which the next action would be charged for: pass again until a pass
// delivers nothing. A window opened for the first time is done at its first
// frame (FirstFrame: one pass); its artwork is drawn after that, on purpose.
enum class Until { Quiet, FirstFrame };

// FirstFrame runs a single pass. Quiet repeats passes until one delivers no event, stopping after
// 16 so a source that keeps posting cannot hold the bench.
void settle(Until until = Until::Quiet) {
    if (until == Until::FirstFrame) {
        QCoreApplication::processEvents();
        return;
    }
    // Counts every event the application delivers and returns false, so it only counts and never
    // blocks an event.
    struct Counter : QObject {
        int delivered = 0;
        bool eventFilter(QObject*, QEvent*) override {
            ++delivered;
            return false;
        }
    };
    // The static initialiser installs the counter once, on the first Quiet settle, and it stays
    // installed for the process.
    static Counter* counter = [] {
        auto* c = new Counter;
        qApp->installEventFilter(c);
        return c;
    }();
    for (int pass = 0; pass < 16; ++pass) {
        counter->delivered = 0;
        QCoreApplication::processEvents();
        if (counter->delivered == 0)
            break;
    }
}

// Nanoseconds since t0 on the steady clock, which a change of the wall clock does not move.
qint64 since(SteadyClock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - t0).count();
}

// A window action: the handler, then the events it left behind.
template <class F> qint64 timedAction(F&& f) {
    const auto t0 = SteadyClock::now();
    f();
    settle();
    return since(t0);
}

// CPU time of the calling thread alone, in nanoseconds, computed as seconds × 1e9 plus the
// nanosecond part.
qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Processes no events, so a floor measures the database work alone.
template <class F> qint64 timedDirect(F&& f) {
    const auto t0 = SteadyClock::now();
    f();
    return since(t0);
}

// Nanosecond samples per key, in the order they were taken. The JSON holds them as doubles, which
// stay exact up to 2^53 ns, about 104 days.
class Samples {
public:
    void add(const QString& key, qint64 ns) { m_samples[key].append(ns); }
    QJsonObject json() const {
        QJsonObject o;
        for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it) {
            QJsonArray a;
            for (qint64 v : it.value())
                a.append(double(v));
            o.insert(it.key(), a);
        }
        return o;
    }

private:
    QMap<QString, QList<qint64>> m_samples;
};

// The floor: the same statements on its own connection to the same file,
// each prepared once and kept, values read without turning them into text.
class Direct {
public:
    // Opens a Database connection of its own on the same file, apart from the ones the program's
    // windows use.
    explicit Direct(const QString& path) : m_db(path) {}

    Database& database() { return m_db; }

    // Prepares each distinct SQL text once, keyed by the text, and reuses it. Values are bound by
    // position. A failed prepare or exec ends the run. The returned query stays valid while Direct
    // lives, because the map holds it by pointer, but the next exec of the same text rebinds and
    // reruns it.
    QSqlQuery& exec(const QString& sql, const QVariantList& values = {}) {
        auto it = m_queries.find(sql);
        if (it == m_queries.end()) {
            auto q = std::make_unique<QSqlQuery>(m_db.handle());
            // Forward-only: the rows can be read only once, in order, as the floors read them.
            q->setForwardOnly(true);
            if (!q->prepare(sql))
                fail(QStringLiteral("prepare failed: ") + sql);
            it = m_queries.emplace(sql, std::move(q)).first;
        }
        QSqlQuery& q = *it->second;
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            fail(QStringLiteral("direct statement failed: ") + sql + QStringLiteral(": ") +
                 q.lastError().text());
        return q;
    }

    // The first row's values (empty when none); the statement is done after.
    QVariantList one(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery& q = exec(sql, values);
        // Returns an empty list when the statement yields no row. The value count comes from the
        // cached column count.
        QVariantList row;
        if (q.next()) {
            const int n = columns(sql, q);
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
        }
        // Finishing releases the statement's result, so its read ends before the next statement
        // and the same text can run again.
        q.finish();
        return row;
    }

    // Fetches every value of every row and discards it, so the floor pays for reading the rows as
    // a window would. It returns the row count.
    int all(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery& q = exec(sql, values);
        int rows = 0;
        while (q.next()) {
            const int n = columns(sql, q);
            for (int i = 0; i < n; ++i)
                q.value(i);
            ++rows;
        }
        q.finish();
        return rows;
    }

    void write(const QString& sql, const QVariantList& values = {}) { exec(sql, values).finish(); }

    // Gives an invalid QVariant when there is no row. randomKey and the History customer search
    // test for that.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        const QVariantList row = one(sql, values);
        return row.isEmpty() ? QVariant() : row.front();
    }

private:
    // Asking Qt for the record builds it anew each time: count once.
    int columns(const QString& sql, QSqlQuery& q) {
        // Counted from the record of the first row read, then kept per SQL text.
        auto it = m_columns.find(sql);
        if (it == m_columns.end())
            it = m_columns.emplace(sql, q.record().count()).first;
        return it->second;
    }

    Database m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
    std::map<QString, int> m_columns;
};

// Reads one "Field:" line of the process's status file and returns its number in kB. For example,
// "VmHWM:  123456 kB" gives 123456. It returns -1 when the file cannot be read or the field is
// absent.
long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toLong();
    return -1;
}

// Runs one login session and every timed step of it. The scripted dialogs answer each box the
// program shows from answers queued before the click that asks. m_direct supplies random keys,
// floors and the putting back of written rows.
class Bench {
public:
    // A fixed seed gives the same sequence of random numbers on every run.
    Bench(const Options& o) : m_options(o), m_rng(20261213) {
        // The suggestions are looked up while the clerk types, before the
        // box is answered: timed under Find, not charged to the click.
        m_dialogs.lookUpSuggestions = false;
    }

    int run();

private:
    // Times a window action twice over: the handler alone ("#handler") and
    // the handler with the repaint it caused.
    // The thread's CPU time ("#cpu") shows what a busy machine added to the wall time.
    template <class F> void action(const QString& key, F&& f, Until until = Until::Quiet) {
        // The handler time is taken before the events are settled. The wall time with the repaint
        // and the CPU time are taken after, and all three samples share the same start.
        const qint64 cpu0 = threadCpuNs();
        const auto t0 = SteadyClock::now();
        f();
        const qint64 handler = since(t0);
        settle(until);
        m_samples.add(key, since(t0));
        m_samples.add(key + QStringLiteral("#cpu"), threadCpuNs() - cpu0);
        m_samples.add(key + QStringLiteral("#handler"), handler);
    }

    void firstLogin();
    void recordWindow(const char* menu, const char* form);
    void invoice();
    void reports();
    void suggestions();
    void lists();
    long listMemory();
    void corrections();

    // A bill's customer and plants, each plant with a lot it can take from.
    struct Pick {
        int cid = 0;
        QList<int> plants, lots;
    };
    // What the shop held before the bench wrote to it.
    struct Mark {
        qint64 bills = 0, links = 0, moves = 0;
        QMap<int, int> lots; // sid -> squantity
    };
    Mark mark();
    Pick pickBill(Mark& before);
    InvoiceWindow* invoiceWindow();
    // Makes out `pick` in the invoice window and stores it; its number.
    qint64 purchase(InvoiceWindow* inv, const Pick& pick);
    void putBack(const Mark& before);

    // Ends the run when the button is missing, so callers never see null.
    QPushButton* buttonOf(QWidget* w, const QString& name) {
        auto* b = w->findChild<QPushButton*>(name);
        if (!b)
            fail(QStringLiteral("no button ") + name);
        return b;
    }
    // Triggers a main-window menu entry by object name and settles without timing, so opening a
    // window is never charged to the next action.
    void choose(const char* menu) {
        auto* action = m_main->findChild<QAction*>(QLatin1String(menu));
        if (!action)
            fail(QStringLiteral("no menu entry ") + QLatin1String(menu));
        action->trigger();
        settle();
    }
    // Floors are recorded only when the options ask for them and the direct connection exists.
    bool direct() const { return m_options.direct && m_direct; }
    QString lastText() const {
        return m_dialogs.shown.isEmpty() ? QString() : m_dialogs.last().text;
    }
    // Searches from index mark onward, because a success box may be followed by others, so the
    // last text alone cannot be relied on.
    bool shownSince(int mark, const QString& text) const {
        for (int i = mark; i < m_dialogs.shown.size(); ++i)
            if (m_dialogs.shown[i].text == text)
                return true;
        return false;
    }
    // A box left unanswered means the script's queued answers and the program's questions fell out
    // of step, so the timings after it would be wrong.
    void answered(const QString& what) {
        if (m_dialogs.unanswered != 0)
            fail(QStringLiteral("a box went unanswered during ") + what + QStringLiteral(": ") +
                 lastText());
    }
    // Picks a value uniformly in [low, high] and returns the first existing key at or above it, or
    // the smallest key when none is. For example, with keys 1, 2 and 10 and a draw of 5 the result
    // is 10, so keys after gaps come up more often.
    int randomKey(const QString& table, const QString& key, int low, int high) {
        const int r = low + int(m_rng.bounded(quint32(high - low + 1)));
        QVariant k = m_direct->scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? ORDER BY %1 LIMIT 1").arg(key, table),
            {r});
        if (!k.isValid())
            k = m_direct->scalar(QStringLiteral("SELECT min(%1) FROM %2").arg(key, table));
        return k.toInt();
    }

    Options m_options;
    QRandomGenerator m_rng;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<LoginWindow> m_login;
    MainWindow* m_main = nullptr;
    std::unique_ptr<Direct> m_direct;
    Samples m_samples;
    long m_listGrowthKb = -1;
};

// Times the login and the first menu choice through the real windows. With direct measurement on,
// it then times the password check and the database work of those two steps on fresh connections.
void Bench::firstLogin() {
    m_login = std::make_unique<LoginWindow>(m_dialogs);
    m_login->present();
    // These untimed passes let the login window finish showing, so its setup is not charged to the
    // login click.
    for (int i = 0; i < 5; ++i)
        settle();
    m_login->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("clerk"));
    m_login->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("24680"));
    QPushButton* login = buttonOf(m_login.get(), QStringLiteral("Command1"));
    // The password is checked on a thread of its own: the login ends when
    // its outcome (the main window, after the alert) has been shown.
    action(
        QStringLiteral("Session/First login"),
        [&] {
            login->click();
            // Blocks until an event arrives instead of spinning while the password is checked on
            // its thread.
            while (m_login->isCheckingLogin())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        },
        Until::FirstFrame);
    settle(); // the artwork, not timed
    // The main window is taken from the login window only after the login has finished.
    m_main = m_login->mainWindow();
    expect(m_main && m_main->isVisible(), QStringLiteral("the main window is shown after login"));
    expect(!m_login->isVisible(), QStringLiteral("the login window is hidden after login"));

    // Prints a per-window breakdown to stderr, outside the samples. With the variable set, every
    // window exists and is loaded before the timed first menu choice below, so that choice then
    // measures less.
    if (qEnvironmentVariableIsSet("GREENBOOK_BENCH_BREAKDOWN")) {
        // Where the first menu choice spends its time, window by window.
        for (const char* name :
             {"custfrm", "plantfrm", "aboutfrm", "stockfrm", "empfrm", "invoicefrm"}) {
            ChildWindow* w = nullptr;
            const qint64 made =
                timedDirect([&] { w = m_main->windows().window(QLatin1String(name)); });
            const qint64 loaded =
                timedDirect([&] { m_main->windows().hideWindow(QLatin1String(name)); });
            std::fprintf(stderr, "%-10s create %8.2f ms  load+hide %8.2f ms\n", name, made / 1e6,
                         loaded / 1e6);
        }
        const qint64 shown =
            timedAction([&] { m_main->windows().showWindow(QStringLiteral("custfrm")); });
        std::fprintf(stderr, "show custfrm and paint %8.2f ms\n", shown / 1e6);
    }
    action(
        QStringLiteral("Session/First menu choice"),
        [&] { m_main->findChild<QAction*>(QStringLiteral("customer"))->trigger(); },
        Until::FirstFrame);
    settle(); // the artwork, not timed
    // Checks that all six child windows are loaded by the first menu choice, which is what makes
    // later menu choices cheap.
    for (const char* name : {"custfrm", "plantfrm", "aboutfrm", "stockfrm", "empfrm", "invoicefrm"})
        expect(m_main->windows().existing(QLatin1String(name)) &&
                   m_main->windows().existing(QLatin1String(name))->isLoaded(),
               QStringLiteral("every child window is loaded by the first menu choice"));
    answered(QStringLiteral("login"));

    if (!m_options.direct)
        return;
    // The password hash's own part: one check of the stored hash, as the login makes it.
    const QString stored = LoginAccount().storedHash();
    // Three samples of a single verify of the stored hash.
    for (int i = 0; i < 3; ++i)
        m_samples.add(QStringLiteral("Session/Password hash"), timedDirect([&] {
                          expect(PasswordHash::verify(Secret::fromText(u"24680"), stored),
                                 QStringLiteral("the stored hash verifies"));
                      }));
    // The database work of the same two steps, on fresh connections as they use.
    m_samples.add(QStringLiteral("Session/First login#direct"), timedDirect([&] {
                      // The login's floor: one connection reads user_version, and a second runs
                      // the low-stock query for quantities 0 to 5 and reads every id.
                      Database db(m_options.database);
                      db.scalar(QStringLiteral("PRAGMA user_version"));
                      Database alert(m_options.database);
                      QSqlQuery q =
                          alert.run(QStringLiteral("SELECT sid FROM stock WHERE squantity "
                                                   "BETWEEN ? AND ? ORDER BY sid"),
                                    {0, 5});
                      while (q.next())
                          q.value(0);
                  }));
    m_samples.add(QStringLiteral("Session/First menu choice#direct"), timedDirect([&] {
                      // The first menu choice's floor: the first row of each of the four record
                      // tables on a fresh connection each, then the highest bill number on
                      // another.
                      for (const TableDef* def : {&TableDef::cust(), &TableDef::plant(),
                                                  &TableDef::stock(), &TableDef::emp()}) {
                          Database db(m_options.database);
                          RecordStore(db, *def).first();
                      }
                      Database db(m_options.database);
                      db.scalar(QStringLiteral("SELECT max(bid) FROM bill"));
                  }));
}

// For one record window: a navigation loop (navigationRuns) times Search, First, Next, Last and
// Prev, then a write loop (runs) times Delete, Add and Edit. The floor statements are built from
// the window's table definition.
void Bench::recordWindow(const char* menu, const char* formName) {
    choose(menu);
    auto* form = qobject_cast<RecordForm*>(m_main->windows().existing(QLatin1String(formName)));
    expect(form && form->isVisible(),
           QStringLiteral("record window shown: ") + QLatin1String(formName));
    const TableDef& def = *form->params().table;
    // The key prefix is the heading's first word, lowercased and then capitalised. For example, a
    // heading starting "CUSTOMER" gives "Customer".
    const QString group = form->params().heading.section(u' ', 0, 0).toLower();
    const QString name = group.left(1).toUpper() + group.mid(1); // "Customer", "Plant", ...
    const QString t = def.table, k = def.key(), cols = def.selectList();
    const QString select = QStringLiteral("SELECT %1 FROM %2 ").arg(cols, t);
    const QString sqlFirst = select + QStringLiteral("ORDER BY %1 LIMIT 1").arg(k);
    const QString sqlLast = select + QStringLiteral("ORDER BY %1 DESC LIMIT 1").arg(k);
    const QString sqlAfter = select + QStringLiteral("WHERE %1 > ? ORDER BY %1 LIMIT 1").arg(k);
    const QString sqlBefore =
        select + QStringLiteral("WHERE %1 < ? ORDER BY %1 DESC LIMIT 1").arg(k);
    const QString sqlFind = select + QStringLiteral("WHERE %1 = ?").arg(k);
    // The Add floor checks that the key is free before inserting, as a separate read.
    const QString sqlExists = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t, k);
    QStringList marks;
    for (int i = 0; i < def.columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sqlInsert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(t, cols, marks.join(QStringLiteral(", ")));
    const QString sqlDelete = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, k);
    // The UPDATE sets the editable columns in this order, then binds the key. For example, boxes
    // {1, 2} give "UPDATE t SET a = ?, b = ? WHERE k = ?".
    const QList<int> editable = form->params().editableBoxes;
    QStringList sets;
    for (int c : editable)
        sets << QStringLiteral("%1 = ?").arg(def.columns[c].name);
    const QString sqlUpdate =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(t, sets.join(QStringLiteral(", ")), k);
    // Used only to turn box texts into bound values, so the restoring UPDATE binds the same kinds
    // of value the window writes.
    RecordStore convert(m_direct->database(), def); // only turns texts into bound values

    // Read once. The write loop puts each row it deletes back, so the same key range holds
    // throughout.
    const int low = m_direct->scalar(QStringLiteral("SELECT min(%1) FROM %2").arg(k, t)).toInt();
    const int high = m_direct->scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(k, t)).toInt();
    QPushButton* cmdfirst = buttonOf(form, QStringLiteral("cmdfirst"));
    QPushButton* cmdlast = buttonOf(form, QStringLiteral("cmdlast"));
    QPushButton* cmdnext = buttonOf(form, QStringLiteral("cmdnext"));
    QPushButton* cmdprev = buttonOf(form, QStringLiteral("cmdprev"));
    QPushButton* cmdSearch = buttonOf(form, QStringLiteral("cmdSearch"));
    QPushButton* cmdadd = buttonOf(form, QStringLiteral("cmdadd"));
    QPushButton* cmddel = buttonOf(form, form->params().deleteButtonName);
    // A window with no editable boxes gets no Edit samples.
    QPushButton* cmdedit = editable.isEmpty() ? nullptr : buttonOf(form, QStringLiteral("cmdedit"));
    auto key = [&](const char* action) { return name + QLatin1Char('/') + QLatin1String(action); };
    auto keyDirect = [&](const char* action) { return key(action) + QStringLiteral("#direct"); };
    const bool withDirect = direct();

    // Moves and look-ups: cheap, so many samples.
    for (int run = 0; run < m_options.navigationRuns; ++run) {
        const int x = randomKey(t, k, low, high);
        // The reset clears earlier answers, and the typed key answers the Search prompt.
        m_dialogs.reset();
        m_dialogs.type(QString::number(x));
        action(key("Search"), [&] { cmdSearch->click(); });
        // Checks that the window landed on the searched row, so the sample times a real find.
        expect(form->box(0)->text() == QString::number(x), QStringLiteral("Search shows the row"));
        if (withDirect)
            m_samples.add(keyDirect("Search"), timedDirect([&] { m_direct->one(sqlFind, {x}); }));

        action(key("First"), [&] { cmdfirst->click(); });
        // First and Last are checked against the minimum and maximum read before the loop. Next
        // and Prev are checked only by direction.
        const int firstKey = form->box(0)->text().toInt();
        expect(firstKey == low, QStringLiteral("First shows the first row"));
        if (withDirect)
            m_samples.add(keyDirect("First"), timedDirect([&] { m_direct->one(sqlFirst); }));
        action(key("Next"), [&] { cmdnext->click(); });
        expect(form->box(0)->text().toInt() > firstKey, QStringLiteral("Next moves on"));
        if (withDirect)
            m_samples.add(keyDirect("Next"),
                          timedDirect([&] { m_direct->one(sqlAfter, {firstKey}); }));
        action(key("Last"), [&] { cmdlast->click(); });
        const int lastKey = form->box(0)->text().toInt();
        expect(lastKey == high, QStringLiteral("Last shows the last row"));
        if (withDirect)
            m_samples.add(keyDirect("Last"), timedDirect([&] { m_direct->one(sqlLast); }));
        action(key("Prev"), [&] { cmdprev->click(); });
        expect(form->box(0)->text().toInt() < lastKey, QStringLiteral("Prev moves back"));
        if (withDirect)
            m_samples.add(keyDirect("Prev"),
                          timedDirect([&] { m_direct->one(sqlBefore, {lastKey}); }));
        answered(QStringLiteral("browsing"));
    }

    // Writes: the window deletes a row and adds it again, so the table keeps
    // its size; the floor does the same on another row beside it.
    for (int run = 0; run < m_options.runs; ++run) {
        // x is for the window and y, a different key, for the floor. Each side deletes and re-adds
        // its own row, so neither disturbs the other.
        const int x = randomKey(t, k, low, high);
        int y = x;
        while (y == x)
            y = randomKey(t, k, low, high);
        const QString xs = QString::number(x);
        m_dialogs.reset();
        m_dialogs.type(xs);
        // This untimed search loads x into the form, and texts copies every box, which is what Add
        // puts back.
        cmdSearch->click();
        settle();
        QStringList texts;
        for (int i = 0; i < form->boxCount(); ++i)
            texts << form->box(i)->text();
        // Both rows are read before any delete, because these values restore them.
        const QVariantList xRow = m_direct->one(sqlFind, {x});
        const QVariantList yRow = m_direct->one(sqlFind, {y});
        expect(!xRow.isEmpty() && !yRow.isEmpty() && texts.front() == xs,
               QStringLiteral("rows to change exist"));

        // The count of boxes before the click, so shownSince looks only at boxes this action
        // raised.
        int mark = m_dialogs.shown.size();
        // The queued "yes" answers the confirmation the delete asks for.
        m_dialogs.yes();
        action(key("Delete"), [&] { cmddel->click(); });
        expect(shownSince(mark, QStringLiteral("Record Deleted")),
               QStringLiteral("Delete: ") + lastText());
        if (withDirect)
            m_samples.add(keyDirect("Delete"), timedDirect([&] {
                              // The floor deletes y and then reads the first row, a read after the
                              // write.
                              m_direct->write(sqlDelete, {y});
                              m_direct->one(sqlFirst);
                          }));

        // The first, untimed click readies the form. The boxes are refilled with x's texts, and
        // the timed second click stores them.
        cmdadd->click();
        settle();
        for (int i = 0; i < form->boxCount(); ++i)
            form->box(i)->setText(texts[i]);
        mark = m_dialogs.shown.size();
        m_dialogs.yes();
        if (def.boxCount < def.columns.size()) // the plant asks for its picture's address
            m_dialogs.type(xRow.value(def.boxCount).toString());
        action(key("Add"), [&] { cmdadd->click(); });
        expect(shownSince(mark, QStringLiteral("New Record Added!")),
               QStringLiteral("Add: ") + lastText());
        if (withDirect)
            m_samples.add(keyDirect("Add"), timedDirect([&] {
                              m_direct->one(sqlExists, {y});
                              // Re-inserts y's full row as it was read, restoring it.
                              m_direct->write(sqlInsert, yRow);
                              m_direct->one(sqlFirst);
                          }));
        answered(QStringLiteral("Add and Delete"));

        if (!cmdedit)
            continue;
        // The search and the first Edit click are untimed and put x in the form for editing. The
        // timed click saves.
        m_dialogs.type(xs);
        cmdSearch->click();
        cmdedit->click();
        settle();
        QVariantList changed, original;
        for (int c : editable) {
            QString text = texts[c];
            // Only text columns are changed, by appending " *". Other editable columns are written
            // back with the values they had.
            if (def.columns[c].kind == ColumnDef::Kind::Text)
                text += QStringLiteral(" *");
            form->box(c)->setText(text);
            changed << convert.valueFor(c, text);
            original << convert.valueFor(c, texts[c]);
        }
        mark = m_dialogs.shown.size();
        action(key("Edit"), [&] { cmdedit->click(); });
        expect(shownSince(mark, QStringLiteral("Changes Saved!")),
               QStringLiteral("Edit: ") + lastText());
        // Restores x directly and untimed, so later runs and windows see the original row.
        m_direct->write(sqlUpdate, QVariantList(original) << x);
        if (withDirect) {
            // The floor makes the same change to y, timed, and then restores it untimed. The
            // values bind the editable columns first and the key last, in sqlUpdate's order.
            QVariantList yChanged, yOriginal;
            for (int c : editable) {
                yOriginal << yRow[c];
                yChanged << (def.columns[c].kind == ColumnDef::Kind::Text
                                 ? QVariant(yRow[c].toString() + QStringLiteral(" *"))
                                 : yRow[c]);
            }
            m_samples.add(keyDirect("Edit"), timedDirect([&] {
                              m_direct->write(sqlUpdate, QVariantList(yChanged) << y);
                          }));
            m_direct->write(sqlUpdate, yOriginal << y);
        }
        answered(QStringLiteral("Edit"));
    }
}

// A plant's lot count and its stock, with negative quantities counted as 0. For example, lots
// holding 3, -1 and 2 give (3, 5).
const QString StockOfPlant = QStringLiteral(
    "SELECT count(*), coalesce(sum(CASE WHEN squantity > 0 THEN squantity ELSE 0 END), 0) "
    "FROM stock WHERE pid = ?");

// Opens the invoice window through its menu entry and ends the run unless it is shown.
InvoiceWindow* Bench::invoiceWindow() {
    choose("billfrm");
    auto* inv =
        qobject_cast<InvoiceWindow*>(m_main->windows().existing(QStringLiteral("invoicefrm")));
    expect(inv && inv->isVisible(), QStringLiteral("invoice window shown"));
    return inv;
}

// The journal may be empty, hence the coalesce to 0. The database must already hold a bill.
Bench::Mark Bench::mark() {
    Mark m;
    m.bills = m_direct->scalar(QStringLiteral("SELECT max(bid) FROM bill")).toLongLong();
    m.links = m_direct->scalar(QStringLiteral("SELECT max(cpid) FROM custplant")).toLongLong();
    m.moves = m_direct->scalar(QStringLiteral("SELECT coalesce(max(jid), 0) FROM stockjournal"))
                  .toLongLong();
    expect(m.bills > 0, QStringLiteral("the database holds bills"));
    return m;
}

// Seven plants with stock, each with the first lot that holds some; the lots'
// quantities are kept in `before` to be put back.
Bench::Pick Bench::pickBill(Mark& before) {
    // Repeats until Bill::MaxLines different plants are found whose positive stock totals at least
    // 4. Each lot of a chosen plant has its quantity recorded the first time it is seen, before
    // any purchase of it, so putBack can restore it.
    const int cLow = m_direct->scalar(QStringLiteral("SELECT min(cid) FROM cust")).toInt();
    const int cHigh = m_direct->scalar(QStringLiteral("SELECT max(cid) FROM cust")).toInt();
    const int pLow = m_direct->scalar(QStringLiteral("SELECT min(pid) FROM plant")).toInt();
    const int pHigh = m_direct->scalar(QStringLiteral("SELECT max(pid) FROM plant")).toInt();
    Pick pick;
    pick.cid = randomKey(QStringLiteral("cust"), QStringLiteral("cid"), cLow, cHigh);
    while (pick.plants.size() < Bill::MaxLines) {
        const int pid = randomKey(QStringLiteral("plant"), QStringLiteral("pid"), pLow, pHigh);
        if (pick.plants.contains(pid))
            continue;
        const QVariantList stock = m_direct->one(StockOfPlant, {pid});
        if (stock.value(1).toLongLong() < 4)
            continue;
        QSqlQuery& q = m_direct->exec(
            QStringLiteral("SELECT sid, squantity FROM stock WHERE pid = ? ORDER BY sid"), {pid});
        int lot = 0;
        while (q.next()) {
            const int sid = q.value(0).toInt(), quantity = q.value(1).toInt();
            if (!before.lots.contains(sid))
                before.lots.insert(sid, quantity);
            // The first lot by sid that holds stock is the one the purchase floor takes from.
            if (lot == 0 && quantity > 0)
                lot = sid;
        }
        q.finish();
        pick.plants << pid;
        pick.lots << lot;
    }
    return pick;
}

// Untimed. The answers are queued in the order the window asks: the customer id, then each plant's
// id and a quantity of 1, then "yes" to the purchase.
qint64 Bench::purchase(InvoiceWindow* inv, const Pick& pick) {
    m_dialogs.reset();
    buttonOf(inv, QStringLiteral("NewBill_BTN"))->click();
    settle();
    m_dialogs.type(QString::number(pick.cid));
    buttonOf(inv, QStringLiteral("AddCust_BTN"))->click();
    for (int pid : pick.plants) {
        m_dialogs.type(QString::number(pid)).type(QStringLiteral("1"));
        buttonOf(inv, QStringLiteral("AddPlant_BTN"))->click();
    }
    m_dialogs.yes();
    buttonOf(inv, QStringLiteral("Purchase_BTN"))->click();
    settle();
    expect(inv->bill().state() == Bill::State::Committed &&
               inv->bill().lines().size() == pick.plants.size(),
           QStringLiteral("a bill made out: ") + lastText());
    answered(QStringLiteral("making out a bill"));
    return inv->bill().number();
}

// Puts the shop back as it was: the bills, their days, lines, voids, links
// and journal rows made since `before` go, the lots get their quantities back.
void Bench::putBack(const Mark& before) {
    // Runs in one immediate transaction. Lines, days, tokens and voids go before their bills, and
    // return lines go through their returns before the returns themselves.
    m_direct->write(QStringLiteral("BEGIN IMMEDIATE"));
    for (const char* table : {"billitem", "billday", "billtoken", "billvoid"})
        m_direct->write(QStringLiteral("DELETE FROM %1 WHERE bid > ?").arg(QLatin1String(table)),
                        {before.bills});
    m_direct->write(QStringLiteral("DELETE FROM billreturnitem WHERE rid IN (SELECT rid FROM "
                                   "billreturn WHERE bid > ?)"),
                    {before.bills});
    m_direct->write(QStringLiteral("DELETE FROM billreturn WHERE bid > ?"), {before.bills});
    // Sets the return counter back to the highest return left, so new return numbers follow on
    // from the rows that remain.
    m_direct->write(QStringLiteral("UPDATE returncounter SET lastrid = (SELECT coalesce(max(rid), "
                                   "0) FROM billreturn)"));
    m_direct->write(QStringLiteral("DELETE FROM stockjournal WHERE jid > ?"), {before.moves});
    m_direct->write(QStringLiteral("DELETE FROM bill WHERE bid > ?"), {before.bills});
    m_direct->write(QStringLiteral("DELETE FROM custplant WHERE cpid > ?"), {before.links});
    // Every lot a pick touched gets its first-seen quantity back, which also covers the floors'
    // stock updates.
    for (auto it = before.lots.cbegin(); it != before.lots.cend(); ++it)
        m_direct->write(QStringLiteral("UPDATE stock SET squantity = ? WHERE sid = ?"),
                        {it.value(), it.key()});
    m_direct->write(QStringLiteral("COMMIT"));
}

// Each run times a floor purchase first, then the window's New Bill, Add Customer, one Add Plant
// per plant, Purchase, Bill recall and History. Everything written is put back once the runs end.
void Bench::invoice() {
    InvoiceWindow* inv = invoiceWindow();
    QPushButton* addCust = buttonOf(inv, QStringLiteral("AddCust_BTN"));
    QPushButton* addPlant = buttonOf(inv, QStringLiteral("AddPlant_BTN"));
    QPushButton* purchase = buttonOf(inv, QStringLiteral("Purchase_BTN"));
    QPushButton* search = buttonOf(inv, QStringLiteral("cmdSearch"));
    QPushButton* newBill = buttonOf(inv, QStringLiteral("NewBill_BTN"));
    const bool withDirect = direct();

    Mark before = mark();
    // The highest bill number before the bench wrote anything. Bill recall draws from 1 to this
    // value.
    const qint64 bills = before.bills;
    const int cLow = m_direct->scalar(QStringLiteral("SELECT min(cid) FROM cust")).toInt();
    const int cHigh = m_direct->scalar(QStringLiteral("SELECT max(cid) FROM cust")).toInt();

    const QString custFind =
        QStringLiteral("SELECT %1 FROM cust WHERE cid = ?").arg(TableDef::cust().selectList());
    const QString plantFind =
        QStringLiteral("SELECT %1 FROM plant WHERE pid = ?").arg(TableDef::plant().selectList());

    for (int run = 0; run < m_options.runs; ++run) {
        const Pick pick = pickBill(before);
        const int cid = pick.cid;
        const QList<int>& plants = pick.plants;
        const QList<int>& lots = pick.lots;

        // The floor: the commit's writes in one durable transaction, under a
        // number of its own taken before the window takes its next one.
        if (withDirect) {
            // The next number after the highest bill, taken before the window's purchase in the
            // same run, so the floor's bill and the window's bill get different numbers.
            const qint64 bid =
                m_direct->scalar(QStringLiteral("SELECT max(bid) FROM bill")).toLongLong() + 1;
            // Read outside the timing. Columns 1 and 5 of each plant row are bound below as the
            // line's name and unit cost.
            QList<QVariantList> lines;
            for (int pid : plants)
                lines.append(m_direct->one(plantFind, {pid}));
            m_samples.add(
                QStringLiteral("Invoice/Purchase (7 lines)#direct"), timedDirect([&] {
                    // The rows the till writes: stock, links, bill, its day,
                    // lines, journal rows and token, several rows to a statement.
                    m_direct->write(QStringLiteral("BEGIN IMMEDIATE"));
                    // The token is looked up before anything is written, as the first statement of
                    // the transaction.
                    const QString token = QStringLiteral("bench-%1").arg(bid);
                    m_direct->scalar(QStringLiteral("SELECT bid FROM billtoken WHERE token = ?"),
                                     {token});
                    qint64 amount = 0;
                    QVariantList links, items, moves;
                    for (int i = 0; i < plants.size(); ++i) {
                        m_direct->write(QStringLiteral("UPDATE stock SET squantity = "
                                                       "squantity - ? WHERE sid = ?"),
                                        {1, lots[i]});
                        links << cid << plants[i];
                        amount += lines[i].value(5).toLongLong();
                        const QVariantList& p = lines[i];
                        // Seven values per line, in billitem's column order: bill, 1-based line,
                        // plant, name, unit cost, quantity 1, and an amount equal to the unit
                        // cost.
                        items << bid << i + 1 << plants[i] << p.value(1) << p.value(5) << 1
                              << p.value(5);
                        moves << QStringLiteral("2026-12-12 10:00:00") << lots[i] << plants[i] << -1
                              << QStringLiteral("sale") << bid << QString() << QString();
                    }
                    // rows(3, "(?, ?)") gives "(?, ?), (?, ?), (?, ?)", a multi-row VALUES list,
                    // so each table takes one statement.
                    const auto rows = [](int n, const QString& row) {
                        return QStringList(n, row).join(QStringLiteral(", "));
                    };
                    const int n = int(plants.size());
                    m_direct->write(QStringLiteral("INSERT INTO custplant (cid, pid) VALUES ") +
                                        rows(n, QStringLiteral("(?, ?)")),
                                    links);
                    m_direct->write(
                        QStringLiteral("INSERT INTO bill (bid, cid, amount, "
                                       "purdate, purquantity) VALUES (?, ?, ?, ?, ?)"),
                        {bid, cid, amount, QStringLiteral("12-12-2026"), int(plants.size())});
                    m_direct->write(QStringLiteral("INSERT INTO billday (bid, day) VALUES (?, ?)"),
                                    {bid, QStringLiteral("2026-12-12")});
                    m_direct->write(QStringLiteral("INSERT INTO billitem (bid, line, pid, pname, "
                                                   "unitcost, qty, amount) VALUES ") +
                                        rows(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?)")),
                                    items);
                    m_direct->write(QStringLiteral("INSERT INTO stockjournal (movedat, sid, pid, "
                                                   "delta, kind, bid, reason, account) VALUES ") +
                                        rows(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)")),
                                    moves);
                    m_direct->write(
                        QStringLiteral("INSERT INTO billtoken (token, bid) VALUES (?, ?)"),
                        {token, bid});
                    m_direct->write(QStringLiteral("COMMIT"));
                }));
        }

        m_dialogs.reset();
        newBill->click();
        settle();
        answered(QStringLiteral("New Bill"));
        // Checks that New Bill left an empty bill without a customer, so Add Customer and Add
        // Plant start from nothing.
        expect(inv->bill().lines().isEmpty() && !inv->bill().hasCustomer(),
               QStringLiteral("a new bill"));

        m_dialogs.type(QString::number(cid));
        action(QStringLiteral("Invoice/Add Customer"), [&] { addCust->click(); });
        expect(inv->bill().hasCustomer() && inv->bill().customer()->id == cid,
               QStringLiteral("Add Customer: ") + lastText());
        if (withDirect)
            m_samples.add(QStringLiteral("Invoice/Add Customer#direct"),
                          timedDirect([&] { m_direct->one(custFind, {cid}); }));

        for (int i = 0; i < plants.size(); ++i) {
            m_dialogs.type(QString::number(plants[i])).type(QStringLiteral("1"));
            action(QStringLiteral("Invoice/Add Plant"), [&] { addPlant->click(); });
            // After the i-th plant the bill must hold i + 1 lines, which confirms the stock check
            // let the plant through.
            expect(inv->bill().lines().size() == i + 1, QStringLiteral("Add Plant: ") + lastText());
            if (withDirect)
                m_samples.add(QStringLiteral("Invoice/Add Plant#direct"), timedDirect([&] {
                                  m_direct->one(plantFind, {plants[i]});
                                  m_direct->one(StockOfPlant, {plants[i]});
                              }));
        }

        m_dialogs.yes();
        action(QStringLiteral("Invoice/Purchase (7 lines)"), [&] { purchase->click(); });
        expect(inv->bill().state() == Bill::State::Committed &&
                   lastText() == QStringLiteral("Purchase Successfull!"),
               QStringLiteral("Purchase: ") + lastText());
        answered(QStringLiteral("Purchase"));

        // For example, 1000 bills give bounded(1000), from 0 to 999, which gives recall numbers 1
        // to 1000.
        const qint64 recall = 1 + qint64(m_rng.bounded(quint64(bills)));
        // The first answer picks the kind of search, "1" here, and the second answer gives the
        // bill number.
        m_dialogs.type(QStringLiteral("1")).type(QString::number(recall));
        action(QStringLiteral("Invoice/Bill recall"), [&] { search->click(); });
        expect(inv->bill().state() == Bill::State::Recalled && inv->bill().number() == recall &&
                   !inv->bill().lines().isEmpty(),
               QStringLiteral("Bill recall: ") + lastText());
        if (withDirect)
            m_samples.add(QStringLiteral("Invoice/Bill recall#direct"), timedDirect([&] {
                              const QVariantList b = m_direct->one(
                                  QStringLiteral("SELECT bid, cid, amount, purdate, purquantity "
                                                 "FROM bill WHERE bid = ?"),
                                  {recall});
                              m_direct->all(
                                  QStringLiteral("SELECT pid, pname, unitcost, qty, amount "
                                                 "FROM billitem WHERE bid = ? ORDER BY line"),
                                  {recall});
                              m_direct->one(custFind, {b.value(1)});
                          }));

        // Draws until the customer has at least one plant link, so History has something to show.
        int who = 0;
        do
            who = randomKey(QStringLiteral("cust"), QStringLiteral("cid"), cLow, cHigh);
        while (!m_direct
                    ->scalar(QStringLiteral("SELECT 1 FROM custplant WHERE cid = ? LIMIT 1"), {who})
                    .isValid());
        m_dialogs.type(QStringLiteral("2")).type(QString::number(who));
        action(QStringLiteral("Invoice/History"), [&] { search->click(); });
        expect(lastText().startsWith(QStringLiteral("Customer Details")),
               QStringLiteral("History: ") + lastText());
        answered(QStringLiteral("Search"));
        if (withDirect)
            m_samples.add(QStringLiteral("Invoice/History#direct"), timedDirect([&] {
                              // History's floor: the customer's latest plant link, that plant's
                              // row and the customer's row.
                              const QVariant pid = m_direct->scalar(
                                  QStringLiteral("SELECT pid FROM custplant WHERE cid = ? "
                                                 "ORDER BY cpid DESC LIMIT 1"),
                                  {who});
                              m_direct->one(plantFind, {pid});
                              m_direct->one(custFind, {who});
                          }));
    }

    putBack(before);
}

// A key typed into `w` as the keyboard sends it.
void typeKey(QWidget* w, int key, const QString& text = {}) {
    // Both events are sent synchronously, so the widget has handled the key when this returns. The
    // text is what the key types.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void typeLetter(QWidget* w, QChar c) {
    // Maps a letter to Qt's key code by its offset from 'a'. For example, 'C' gives Key_A + 2 with
    // the text "c". Only the letters a to z map this way.
    typeKey(w, Qt::Key_A + (c.toLower().unicode() - 'a'), QString(c.toLower()));
}

// Lets a window closed with WA_DeleteOnClose go.
void dropClosed() {
    settle();
    // Posted deletions are not carried out by processEvents outside an event loop. Sending
    // DeferredDelete frees the closed window here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The id prompts' suggestions: the real input box of "Enter Customer ID", a
// prefix of a customer's name typed into it; timed is the keystroke that
// makes the prefix 1, 2 or 3 letters long, until the list under the box is
// shown and painted. The floor is the index query the suggestions make.
void Bench::suggestions() {
    const bool withDirect = direct();
    // At least 10 names, otherwise a quarter of navigationRuns. For example, 200 gives 50.
    const int runs = qMax(10, m_options.navigationRuns / 4);
    QStringList names;
    const int low = m_direct->scalar(QStringLiteral("SELECT min(cid) FROM cust")).toInt();
    const int high = m_direct->scalar(QStringLiteral("SELECT max(cid) FROM cust")).toInt();
    // The prefixes come from existing customers' names, so each prefix has at least one match.
    for (int i = 0; i < runs; ++i) {
        const int cid = randomKey(QStringLiteral("cust"), QStringLiteral("cid"), low, high);
        names << m_direct->scalar(QStringLiteral("SELECT cname FROM cust WHERE cid = ?"), {cid})
                     .toString();
    }
    // The suggestions' index query: a kind, a lead flag and words in [prefix, past prefix),
    // ordered and limited. The floor binds the same bounds the prompt would use.
    const QString findSql = QStringLiteral(
        "SELECT k.id, c.cname, '' FROM findkey k JOIN cust c ON c.cid = k.id WHERE k.kind = ? "
        "AND k.lead = ? AND k.word >= ? AND k.word < ? ORDER BY k.word, k.id LIMIT ?");
    // A connection of the bench's own for the prompt's finder.
    Database db(m_options.database);
    const IdPrompt::Finder finder =
        IdPrompt::finder([&db]() -> Database& { return db; }, FindIndex::Of::Customers);
    QtDialogs real;
    bool typed = false;
    // ask blocks in the prompt's own event loop, so the timing runs in this zero-delay callback
    // once the box is up. It ends by rejecting the box, which returns ask.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        expect(box != nullptr, QStringLiteral("the prompt is shown"));
        auto* edit = box->findChild<QLineEdit*>();
        expect(edit && edit->completer(), QStringLiteral("the prompt suggests"));
        // The completer shows its list only under a box that has the focus:
        // wait until the box is the active window, as it is for the clerk.
        box->activateWindow();
        edit->setFocus();
        // Waits up to 200 rounds of up to 10 ms of events plus a 5 ms sleep, about 3 s at most.
        for (int i = 0; i < 200 && QApplication::focusWidget() != edit; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        expect(QApplication::focusWidget() == edit, QStringLiteral("the prompt has the focus"));
        QAbstractItemView* popup = edit->completer()->popup();
        for (int letters = 1; letters <= 3; ++letters) {
            // For example, letters = 2 gives "Find/Suggestions, 2 letters", matching the key the
            // report expects.
            const QString key = QStringLiteral("Find/Suggestions, %1 letter%2")
                                    .arg(letters)
                                    .arg(letters > 1 ? QStringLiteral("s") : QString());
            for (const QString& name : names) {
                const QString prefix = name.left(letters);
                // Each sample starts from an empty box with the list hidden. The leading letters
                // are typed untimed, and only the last keystroke is timed.
                edit->clear();
                popup->hide();
                settle();
                for (int i = 0; i + 1 < letters; ++i) {
                    typeLetter(edit, prefix[i]);
                    settle();
                }
                action(key, [&] { typeLetter(edit, prefix[letters - 1]); });
                // The sample counts only when the list is visible with rows. Otherwise the run
                // ends with the prefix, the box text and the list state.
                expect(popup->isVisible() && edit->completer()->completionModel()->rowCount() > 0,
                       QStringLiteral("suggestions shown for %1 (box \"%2\", %3 suggested, "
                                      "list %4)")
                           .arg(prefix, edit->text())
                           .arg(edit->completer()->completionModel()->rowCount())
                           .arg(popup->isVisible() ? QStringLiteral("shown")
                                                   : QStringLiteral("hidden")));
                if (withDirect) {
                    const QString folded = FindIndex::prefixOf(prefix);
                    // past is the exclusive upper bound of the words that start with the folded
                    // prefix.
                    const QString past = FindIndex::pastPrefix(folded);
                    m_samples.add(
                        key + QStringLiteral("#direct"), timedDirect([&] {
                            const int first = m_direct->all(findSql, {1, 0, folded, past, 28});
                            // A second query, with the lead flag 1, runs only when the first gave
                            // fewer than a screenful.
                            if (first < IdPrompt::Screenful)
                                m_direct->all(findSql, {1, 1, folded, past, 28});
                        }));
                }
            }
        }
        typed = true;
        popup->hide();
        box->reject();
    });
    IdPrompt::ask(real, m_main, QStringLiteral("Enter Customer ID"), finder);
    expect(typed, QStringLiteral("the suggestions were timed"));
}

// Each record window's List: opened (until its first page is painted), then
// scrolled a screenful at a time with Page Down, the next page read as the
// end comes into sight. The floors read the first page and a page further on
// directly.
void Bench::lists() {
    const bool withDirect = direct();
    // runs / 4, kept between 5 and 20. For example, runs of 40 give 10 opens.
    const int opens = qBound(5, m_options.runs / 4, 20);
    const int pagesEach = 40;
    struct Window {
        const char* menu;
        const char* form;
        const char* label;
    };
    for (const Window& w :
         {Window{"customer", "custfrm", "Customer"}, Window{"plants", "plantfrm", "Plant"},
          Window{"stock", "stockfrm", "Stock"}, Window{"employee", "empfrm", "Employee"}}) {
        choose(w.menu);
        auto* form = qobject_cast<RecordForm*>(m_main->windows().existing(QLatin1String(w.form)));
        expect(form && form->isVisible(), QStringLiteral("record window ") + w.form);
        const TableDef& def = *form->params().table;
        const QString open = QStringLiteral("List/%1: open").arg(QLatin1String(w.label));
        const QString page = QStringLiteral("List/%1: page scrolled").arg(QLatin1String(w.label));
        const QString firstPage = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT ?")
                                      .arg(def.selectList(), def.table, def.key());
        const QString nextPage =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 > ? ORDER BY %3 LIMIT ?")
                .arg(def.selectList(), def.table, def.key());
        for (int run = 0; run < opens; ++run) {
            RecordListWindow* list = nullptr;
            // Each open gives one open sample and 40 scrolled-page samples, each Page Down timed
            // on its own.
            action(open, [&] { list = form->cmdlist_Click(); });
            expect(list && list->isVisible() && list->model()->rowCount() > 0,
                   QStringLiteral("the list opened: ") + w.label);
            QTableView* table = list->table();
            table->setFocus();
            for (int p = 0; p < pagesEach; ++p)
                action(page, [&] { typeKey(table, Qt::Key_PageDown); });
            // The list must have read past its first page, so the scrolled samples include page
            // reads.
            expect(list->model()->rowCount() > RecordListModel::PageRows,
                   QStringLiteral("the list read further pages: ") + w.label);
            if (withDirect) {
                m_samples.add(open + QStringLiteral("#direct"), timedDirect([&] {
                                  m_direct->all(firstPage, {RecordListModel::PageRows});
                              }));
                // The key of the last loaded row, where the page floor starts reading the next
                // page.
                const int from = list->model()->keyAt(list->model()->rowCount() - 1);
                m_samples.add(page + QStringLiteral("#direct"), timedDirect([&] {
                                  m_direct->all(nextPage, {from, RecordListModel::PageRows});
                              }));
            }
            // The list is closed and deleted before the next open, so lists do not pile up.
            list->close();
            dropClosed();
        }
    }
}

// The peak memory the customer list adds: opened, 200 screenfuls scrolled,
// sorted by name and filtered. The kernel's peak is set back to what the
// process holds first (/proc/self/clear_refs), so the peak read after is the
// list's own.
long Bench::listMemory() {
    // Writing "5" to clear_refs sets the kernel's peak resident size back to the current one, so
    // the peak read after is what the list added on top of the RSS before it. It returns -1 when
    // that file cannot be written.
    choose("customer");
    auto* form = qobject_cast<RecordForm*>(m_main->windows().existing(QStringLiteral("custfrm")));
    expect(form != nullptr, QStringLiteral("the customer window"));
    // Windows closed earlier are freed first, so their memory is not left in the starting figure.
    dropClosed();
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const long before = statusKb("VmRSS");
    RecordListWindow* list = form->cmdlist_Click();
    expect(list != nullptr, QStringLiteral("the customer list"));
    settle();
    list->table()->setFocus();
    // 200 Page Downs before the sort and 50 after, with each key settled.
    for (int p = 0; p < 200; ++p) {
        typeKey(list->table(), Qt::Key_PageDown);
        settle();
    }
    // Sorts by column 1, ascending, through the header's sort indicator, as a click on the header
    // would.
    list->table()->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    settle();
    for (int p = 0; p < 50; ++p) {
        typeKey(list->table(), Qt::Key_PageDown);
        settle();
    }
    list->filterBox()->setText(QStringLiteral("pri"));
    settle();
    const long peak = statusKb("VmHWM");
    list->close();
    dropClosed();
    return peak - before;
}

// Putting things right: a 7-line bill voided from the invoice window, beside
// the void's statements run directly on a bill of its own; one of each line of
// a 7-line bill returned to stock, beside the return's statements; then the journal
// of a lot holding 100 000 movements, and of its plant, opened from the stock
// window, beside the page's query.
void Bench::corrections() {
    // Three parts: a void loop and a return loop, each beside its floor on a bill of its own, and
    // then the journal of a lot given 100 000 movements. The bills and stock are put back between
    // the return loop and the journal.
    InvoiceWindow* inv = invoiceWindow();
    QPushButton* voidBill = buttonOf(inv, QStringLiteral("VoidBill_BTN"));
    const bool withDirect = direct();
    Mark before = mark();
    const QString account = QStringLiteral("clerk");
    const QString movedAt = QStringLiteral("2026-12-12 10:00:00");
    const auto rows = [](int n, const QString& row) {
        return QStringList(n, row).join(QStringLiteral(", "));
    };

    for (int run = 0; run < m_options.runs; ++run) {
        if (withDirect) {
            // The floor: what a void does in one durable transaction, as few
            // statements as it can be said in.
            const qint64 bid = purchase(inv, pickBill(before));
            QList<int> plants;
            for (const BillLine& line : inv->bill().lines())
                plants << line.plantId;
            m_samples.add(
                QStringLiteral("Corrections/Void Bill (7 lines)#direct"), timedDirect([&] {
                    m_direct->write(QStringLiteral("BEGIN IMMEDIATE"));
                    m_direct->one(QStringLiteral("SELECT bid FROM bill WHERE bid = ?"), {bid});
                    m_direct->one(
                        QStringLiteral("SELECT voidedat, account FROM billvoid WHERE bid = ?"),
                        {bid});
                    QVariantList taken;
                    QSqlQuery& q = m_direct->exec(
                        QStringLiteral("SELECT sid, pid, delta FROM stockjournal WHERE bid = ? "
                                       "ORDER BY jid"),
                        {bid});
                    // Each journal row gives (sid, pid, -delta), so a sale of -1 is given back as
                    // +1.
                    while (q.next())
                        taken << q.value(0) << q.value(1) << -q.value(2).toLongLong();
                    q.finish();
                    QVariantList pids;
                    for (int pid : plants)
                        pids << pid;
                    m_direct->all(
                        QStringLiteral("SELECT sid, squantity FROM stock WHERE pid IN (") +
                            QStringList(plants.size(), QStringLiteral("?"))
                                .join(QStringLiteral(", ")) +
                            QStringLiteral(") ORDER BY pid, sid"),
                        pids);
                    QVariantList moves;
                    // Each lot gets its quantity back, and each gets a "void" journal row carrying
                    // the same delta.
                    for (qsizetype i = 0; i + 2 < taken.size(); i += 3) {
                        m_direct->write(
                            QStringLiteral(
                                "UPDATE stock SET squantity = squantity + ? WHERE sid = ?"),
                            {taken[i + 2], taken[i]});
                        moves << movedAt << taken[i] << taken[i + 1] << taken[i + 2]
                              << QStringLiteral("void") << bid << QStringLiteral("died") << account;
                    }
                    // Eight values per journal row, so seven sold lines give seven rows in one
                    // statement.
                    const int n = int(moves.size() / 8);
                    m_direct->write(QStringLiteral("INSERT INTO stockjournal (movedat, sid, pid, "
                                                   "delta, kind, bid, reason, account) VALUES ") +
                                        rows(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)")),
                                    moves);
                    m_direct->write(QStringLiteral("INSERT INTO billvoid (bid, voidedat, reason, "
                                                   "account) VALUES (?, ?, ?, ?)"),
                                    {bid, movedAt, QStringLiteral("died"), account});
                    m_direct->write(QStringLiteral("COMMIT"));
                }));
        }
        purchase(inv, pickBill(before));
        m_dialogs.reset();
        // The queued answers are the reason text, then "yes" to the void.
        m_dialogs.type(QStringLiteral("died")).yes();
        action(QStringLiteral("Corrections/Void Bill (7 lines)"), [&] { voidBill->click(); });
        expect(inv->bill().voided().has_value(), QStringLiteral("Void Bill: ") + lastText());
        answered(QStringLiteral("Void Bill"));
    }
    QPushButton* returnLines = buttonOf(inv, QStringLiteral("ReturnLines_BTN"));
    for (int run = 0; run < m_options.runs; ++run) {
        if (withDirect) {
            // The floor: what a return does in one durable transaction, as few
            // statements as it can be said in.
            const qint64 bid = purchase(inv, pickBill(before));
            QVariantList pids;
            for (const BillLine& line : inv->bill().lines())
                pids << line.plantId;
            const QString marks =
                QStringList(pids.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            m_samples.add(
                QStringLiteral("Corrections/Return (7 lines)#direct"), timedDirect([&] {
                    m_direct->write(QStringLiteral("BEGIN IMMEDIATE"));
                    m_direct->one(QStringLiteral("SELECT bid FROM bill WHERE bid = ?"), {bid});
                    m_direct->one(
                        QStringLiteral("SELECT voidedat, account FROM billvoid WHERE bid = ?"),
                        {bid});
                    QList<QVariantList> lines;
                    QSqlQuery& sold = m_direct->exec(
                        QStringLiteral("SELECT line, pid, unitcost FROM billitem WHERE bid = ?"),
                        {bid});
                    while (sold.next())
                        lines.append({sold.value(0), sold.value(1), sold.value(2)});
                    sold.finish();
                    m_direct->all(
                        QStringLiteral("SELECT i.line, sum(i.qty) FROM billreturn r JOIN "
                                       "billreturnitem i ON i.rid = r.rid WHERE r.bid = ? "
                                       "GROUP BY i.line"),
                        {bid});
                    QVariantList taken;
                    QSqlQuery& q = m_direct->exec(
                        QStringLiteral(
                            "SELECT sid, pid FROM stockjournal WHERE bid = ? ORDER BY jid"),
                        {bid});
                    while (q.next())
                        taken << q.value(0) << q.value(1);
                    q.finish();
                    m_direct->all(
                        QStringLiteral("SELECT j.pid, j.sid, sum(j.delta) FROM billreturn r "
                                       "JOIN stockjournal j ON j.rid = r.rid WHERE r.bid = ? "
                                       "GROUP BY j.pid, j.sid"),
                        {bid});
                    m_direct->all(
                        QStringLiteral("SELECT sid, squantity FROM stock WHERE pid IN (") + marks +
                            QStringLiteral(") ORDER BY pid, sid"),
                        pids);
                    // The next return number comes from the counter plus one, and the counter is
                    // advanced in the same transaction.
                    const qint64 rid =
                        m_direct
                            ->one(QStringLiteral("SELECT lastrid FROM returncounter WHERE one = 1"))
                            .value(0)
                            .toLongLong() +
                        1;
                    m_direct->one(QStringLiteral("SELECT max(rid) FROM billreturn"));
                    m_direct->write(
                        QStringLiteral("UPDATE returncounter SET lastrid = ? WHERE one = 1"),
                        {rid});
                    m_direct->write(QStringLiteral("INSERT INTO billreturn (rid, bid, returnedat, "
                                                   "account, restocked) VALUES (?, ?, ?, ?, 1)"),
                                    {rid, bid, movedAt, account});
                    QVariantList items, moves;
                    for (const QVariantList& l : lines)
                        items << rid << l[0] << l[1] << 1 << l[2];
                    m_direct->write(
                        QStringLiteral("INSERT INTO billreturnitem (rid, line, pid, qty, "
                                       "amount) VALUES ") +
                            rows(int(lines.size()), QStringLiteral("(?, ?, ?, ?, ?)")),
                        items);
                    // taken holds (sid, pid) pairs. Each sold lot gets one unit back and a
                    // "return" journal row tied to the return.
                    for (qsizetype i = 0; i + 1 < taken.size(); i += 2) {
                        m_direct->write(
                            QStringLiteral(
                                "UPDATE stock SET squantity = squantity + 1 WHERE sid = ?"),
                            {taken[i]});
                        moves << movedAt << taken[i] << taken[i + 1] << 1
                              << QStringLiteral("return") << QVariant() << QStringLiteral("Return")
                              << account << rid;
                    }
                    m_direct->write(
                        QStringLiteral("INSERT INTO stockjournal (movedat, sid, pid, "
                                       "delta, kind, bid, reason, account, rid) VALUES ") +
                            rows(int(moves.size() / 9),
                                 QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)")),
                        moves);
                    m_direct->write(QStringLiteral("COMMIT"));
                }));
        }
        purchase(inv, pickBill(before));
        m_dialogs.reset();
        // One unit per line, then "yes" and then "no" for the boxes the return asks, in that
        // order.
        m_dialogs.count(QList<int>(inv->bill().lines().size(), 1)).yes().no();
        action(QStringLiteral("Corrections/Return (7 lines)"), [&] { returnLines->click(); });
        expect(inv->bill().returns().size() == 1, QStringLiteral("Return: ") + lastText());
        answered(QStringLiteral("Return"));
    }
    // Removes the corrections' bills, voids, returns and journal rows and restores the lots,
    // before the journal rows below are added.
    putBack(before);

    // A lot with 100 000 movements (deliveries and losses that cancel out),
    // among the other lots' few.
    const QVariantList lotRow =
        m_direct->one(QStringLiteral("SELECT sid, pid FROM stock WHERE squantity > 0 ORDER BY "
                                     "sid LIMIT 1 OFFSET ?"),
                      {int(m_rng.bounded(50u))});
    expect(!lotRow.isEmpty(), QStringLiteral("a lot to give a history"));
    const int sid = lotRow[0].toInt(), pid = lotRow[1].toInt();
    // 1000 statements of 100 rows each, in one transaction. The rows alternate between a +1
    // receipt and a -1 write-off, and the stock row itself is left unchanged.
    constexpr int Movements = 100000, PerStatement = 100;
    m_direct->write(QStringLiteral("BEGIN IMMEDIATE"));
    {
        QVariantList values;
        // The values are built once and reused for every statement, since all the rows repeat the
        // same pair.
        for (int i = 0; i < PerStatement; ++i)
            values << movedAt << sid << pid << (i % 2 ? -1 : 1)
                   << (i % 2 ? QStringLiteral("writeoff") : QStringLiteral("receipt")) << QVariant()
                   << (i % 2 ? QStringLiteral("died") : QString(QLatin1String(""))) << account;
        const QString insert = QStringLiteral("INSERT INTO stockjournal (movedat, sid, pid, delta, "
                                              "kind, bid, reason, account) VALUES ") +
                               rows(PerStatement, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < Movements / PerStatement; ++i)
            m_direct->write(insert, values);
    }
    m_direct->write(QStringLiteral("COMMIT"));

    choose("stock");
    auto* stock =
        qobject_cast<StockWindow*>(m_main->windows().existing(QStringLiteral("stockfrm")));
    expect(stock && stock->isVisible(), QStringLiteral("stock window shown"));
    // Selects the lot in the stock window, passed as a 16-bit id, so the journal opens on it.
    stock->showListed(std::int16_t(sid));
    settle();
    const auto page = [](const char* column) {
        return QStringLiteral("SELECT jid, movedat, sid, pid, delta, kind, bid, reason, account "
                              "FROM stockjournal WHERE %1 = ? ORDER BY jid DESC LIMIT %2")
            .arg(QLatin1String(column))
            .arg(JournalWindow::PageRows);
    };
    const QString older = QStringLiteral("SELECT jid, movedat, sid, pid, delta, kind, bid, reason, "
                                         "account FROM stockjournal WHERE pid = ? AND jid < ? "
                                         "ORDER BY jid DESC LIMIT %1")
                              .arg(JournalWindow::PageRows);
    // The runs count, kept between 5 and 40.
    const int journalRuns = qBound(5, m_options.runs, 40);
    for (int run = 0; run < journalRuns; ++run) {
        JournalWindow* journal = nullptr;
        // Three timed steps on the same journal window: opened on the lot, switched to the plant's
        // movements, then the older page.
        action(QStringLiteral("Journal/Lot with 100 000 movements: open"),
               [&] { journal = stock->cmdjournal_Click(); });
        expect(journal && journal->rows().size() == JournalWindow::PageRows,
               QStringLiteral("the journal opened: ") + lastText());
        action(QStringLiteral("Journal/Its plant's movements"), [&] { journal->showPlant(true); });
        action(QStringLiteral("Journal/Older page"), [&] { journal->cmdolder_Click(); });
        expect(journal->rows().size() == JournalWindow::PageRows,
               QStringLiteral("an older page of the journal"));
        if (withDirect) {
            m_samples.add(QStringLiteral("Journal/Lot with 100 000 movements: open#direct"),
                          timedDirect([&] {
                              m_direct->one(QStringLiteral("SELECT %1 FROM stock WHERE sid = ?")
                                                .arg(TableDef::stock().selectList()),
                                            {sid});
                              m_direct->all(page("sid"), {sid});
                          }));
            m_samples.add(QStringLiteral("Journal/Its plant's movements#direct"),
                          timedDirect([&] { m_direct->all(page("pid"), {pid}); }));
            // The bound for the older-page floor is the first listed row's id plus one.
            const qint64 last = journal->rows().front().id + 1;
            m_samples.add(QStringLiteral("Journal/Older page#direct"), timedDirect([&] {
                              m_direct->all(older, {pid, last});
                          }));
        }
        journal->close();
        dropClosed();
    }
    // Deletes the 100 000 movements, which are every journal row above the mark that putBack left.
    m_direct->write(QStringLiteral("DELETE FROM stockjournal WHERE jid > ?"), {before.moves});
}

// The reports' statements as ReportStore runs them, for the floors.
const QString TakingsPerDaySql =
    QStringLiteral("SELECT d.day, count(*), CAST(sum(b.purquantity) AS BIGINT), "
                   "CAST(sum(b.amount) AS BIGINT) FROM billday d JOIN bill b ON b.bid = d.bid "
                   "WHERE d.day BETWEEN ? AND ? GROUP BY d.day ORDER BY d.day");
// A day's bills with each one's void and returns: the end-of-day report.
const QString DayReportSql = QStringLiteral(
    "SELECT b.bid, b.cid, c.cname, b.purquantity, b.amount, "
    "CASE WHEN EXISTS (SELECT 1 FROM billvoid v WHERE v.bid = d.bid) THEN 1 ELSE 0 END, "
    "(SELECT CAST(sum(i.amount) AS BIGINT) FROM billreturn r JOIN billreturnitem i ON "
    "i.rid = r.rid WHERE r.bid = d.bid) "
    "FROM billday d JOIN bill b ON b.bid = d.bid LEFT JOIN cust c ON c.cid = b.cid "
    "WHERE d.day = ? ORDER BY d.bid");
// The top plants by quantity sold in a date range, with ties broken by amount and then plant id. A
// plant without a plant row is named from its latest bill line.
const QString BestSellersSql =
    QStringLiteral("SELECT s.pid, coalesce(p.pcnm, (SELECT x.pname FROM billitem x WHERE "
                   "x.pid = s.pid ORDER BY x.bid DESC LIMIT 1)), s.q, s.a FROM ("
                   "SELECT i.pid AS pid, CAST(sum(i.qty) AS BIGINT) AS q, "
                   "CAST(sum(i.amount) AS BIGINT) AS a FROM billday d JOIN billitem i ON "
                   "i.bid = d.bid WHERE d.day BETWEEN ? AND ? GROUP BY i.pid "
                   "ORDER BY q DESC, a DESC, pid LIMIT ?) s LEFT JOIN plant p ON p.pid = s.pid "
                   "ORDER BY q DESC, a DESC, s.pid");

// The owner's desk: a day's takings, a month's and a year's takings per day
// with the best sellers, each beside its statements run directly; the
// customers out to CSV and back in with every address changed.
void Bench::reports() {
    // Times a day's takings, a month and a year of takings per day with best sellers, the reorder
    // list, and the customers' CSV export and import, each beside its statements.
    choose("reports");
    auto* rw =
        qobject_cast<ReportsWindow*>(m_main->windows().existing(QStringLiteral("reportsfrm")));
    expect(rw && rw->isVisible(), QStringLiteral("reports window shown"));
    answered(QStringLiteral("opening the reports"));
    auto* day = rw->findChild<QDateEdit*>(QStringLiteral("TakingsDay"));
    auto* from = rw->findChild<QDateEdit*>(QStringLiteral("SalesFrom"));
    auto* to = rw->findChild<QDateEdit*>(QStringLiteral("SalesTo"));
    auto* records = rw->findChild<QComboBox*>(QStringLiteral("RecordTable"));
    expect(day && from && to && records, QStringLiteral("the reports' boxes"));
    QPushButton* show = buttonOf(rw, QStringLiteral("Show_BTN"));
    QPushButton* exportCsv = buttonOf(rw, QStringLiteral("ExportCsv_BTN"));
    QPushButton* importCsv = buttonOf(rw, QStringLiteral("ImportCsv_BTN"));
    QPushButton* importConfirm = buttonOf(rw, QStringLiteral("ImportConfirm_BTN"));
    const bool withDirect = direct();
    // The first and last bill days, as ISO text, bound the dates the reports are asked for.
    const QString first =
        m_direct->scalar(QStringLiteral("SELECT min(day) FROM billday")).toString();
    const QString last =
        m_direct->scalar(QStringLiteral("SELECT max(day) FROM billday")).toString();
    const QDate firstDay = QDate::fromString(first, Qt::ISODate);
    const QDate lastDay = QDate::fromString(last, Qt::ISODate);
    expect(firstDay.isValid() && lastDay.isValid(), QStringLiteral("the bills have days"));
    // runs / 8, kept between 3 and 10.
    const int runs = qBound(3, m_options.runs / 8, 10);
    const auto iso = [](const QDate& d) { return d.toString(Qt::ISODate); };

    rw->showReport(ReportsWindow::Report::Takings);
    settle();
    // A day costs a few milliseconds: as many samples as the other actions.
    for (int run = 0; run < qMax(runs, m_options.runs); ++run) {
        QDate d;
        // The day must differ from the one shown, since only a changed date makes the edit signal
        // a change and show a new report.
        do
            d = firstDay.addDays(qint64(m_rng.bounded(quint32(firstDay.daysTo(lastDay) + 1))));
        while (d == day->date());
        action(QStringLiteral("Reports/Day's takings"), [&] { day->setDate(d); });
        answered(QStringLiteral("a day's takings"));
        if (withDirect)
            m_samples.add(QStringLiteral("Reports/Day's takings#direct"),
                          timedDirect([&] { m_direct->all(DayReportSql, {iso(d)}); }));
    }

    // A month, then a year, of takings per day and best sellers; the chart
    // of takings per day is the tab shown.
    rw->showReport(ReportsWindow::Report::PerDay);
    settle();
    // The year is drawn from the second year up to the one before the last. The first and last
    // years may be only partly covered by bills. With a span of 5, the offsets run from 1 to 4.
    const int years = lastDay.year() - firstDay.year();
    for (const bool wholeYear : {false, true}) {
        const QString key = wholeYear
                                ? QStringLiteral("Reports/Year: takings per day, best sellers")
                                : QStringLiteral("Reports/Month: takings per day, best sellers");
        for (int run = 0; run < runs; ++run) {
            // Whole months and years that lie within the bills' days.
            const int year = firstDay.year() + 1 + int(m_rng.bounded(quint32(qMax(1, years - 1))));
            const QDate start =
                wholeYear ? QDate(year, 1, 1) : QDate(year, 1 + int(m_rng.bounded(12u)), 1);
            // The month's end is the start plus one month minus one day.
            const QDate end = wholeYear ? QDate(year, 12, 31) : start.addMonths(1).addDays(-1);
            from->setDate(start);
            to->setDate(end);
            action(key, [&] { show->click(); });
            answered(key);
            if (withDirect)
                m_samples.add(key + QStringLiteral("#direct"), timedDirect([&] {
                                  m_direct->all(TakingsPerDaySql, {iso(start), iso(end)});
                                  m_direct->all(BestSellersSql, {iso(start), iso(end), 10});
                              }));
        }
    }

    // The plants to reorder: read when the tab is shown.
    const QString reorderSql = QStringLiteral(
        "SELECT x.pid, x.pcnm, x.stock, x.lvl, "
        "(SELECT d.day FROM billday d WHERE d.bid = x.lastbid), "
        "(SELECT b.purdate FROM bill b WHERE b.bid = x.lastbid) FROM ("
        "SELECT p.pid AS pid, p.pcnm AS pcnm, CAST(coalesce((SELECT sum(CASE WHEN s.squantity > 0 "
        "THEN s.squantity ELSE 0 END) FROM stock s WHERE s.pid = p.pid), 0) AS BIGINT) AS stock, "
        "coalesce(r.level, 6) AS lvl, "
        "(SELECT max(i.bid) FROM billitem i WHERE i.pid = p.pid) AS lastbid "
        "FROM plant p LEFT JOIN reorderlevel r ON r.pid = p.pid) x "
        "WHERE x.stock <= x.lvl ORDER BY x.pid");
    for (int run = 0; run < runs; ++run) {
        // Switching to Takings untimed each run means the timed switch to Reorder shows the tab
        // anew.
        rw->showReport(ReportsWindow::Report::Takings);
        settle();
        action(QStringLiteral("Reports/Reorder list"),
               [&] { rw->showReport(ReportsWindow::Report::Reorder); });
        answered(QStringLiteral("the reorder list"));
        if (withDirect)
            m_samples.add(QStringLiteral("Reports/Reorder list#direct"),
                          timedDirect([&] { m_direct->all(reorderSql); }));
    }

    // Every customer out to CSV, and back in with every address changed, then
    // as it was: each import changes every row.
    rw->showReport(ReportsWindow::Report::Records);
    records->setCurrentIndex(0);
    settle();
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("out.csv"));
    const QString asWas = folder.filePath(QStringLiteral("as-was.csv"));
    const QString changed = folder.filePath(QStringLiteral("changed.csv"));
    Database& db = m_direct->database();
    // Prepared outside the timing: the table as it was, and a copy with " *" appended to every
    // address. The table is then stripped of those two characters again. rows, the exported count,
    // is checked in both the export and the import messages.
    const auto rows = TableCsv::exportTable(db, TableDef::cust(), asWas);
    m_direct->write(QStringLiteral("UPDATE cust SET cadd = cadd || ' *'"));
    TableCsv::exportTable(db, TableDef::cust(), changed);
    m_direct->write(QStringLiteral("UPDATE cust SET cadd = substr(cadd, 1, length(cadd) - 2)"));
    // The same keys at both sizes: every customer, 1 000 or 65 536 of them.
    const QString csvKey = QStringLiteral("Reports/CSV export, every customer");
    const QString importKey = QStringLiteral("Reports/CSV import, every customer changed");
    const QString select =
        QStringLiteral("SELECT %1 FROM cust ORDER BY cid").arg(TableDef::cust().selectList());
    for (int run = 0; run < runs; ++run) {
        m_dialogs.reset();
        m_dialogs.file(out);
        action(csvKey, [&] { exportCsv->click(); });
        expect(lastText().startsWith(QString::number(rows)),
               QStringLiteral("Export: ") + lastText());
        answered(QStringLiteral("CSV export"));
        if (withDirect)
            m_samples.add(csvKey + QStringLiteral("#direct"),
                          timedDirect([&] { m_direct->all(select); }));
    }
    const QString findSql =
        QStringLiteral("SELECT %1 FROM cust WHERE cid = ?").arg(TableDef::cust().selectList());
    const QString updateSql =
        QStringLiteral("UPDATE cust SET cadd = ?, ccont = ?, cmail = ? WHERE cid = ?");
    // An even number of imports, alternating the changed file and the file as it was, so the table
    // ends as it began. For example, runs of 3 give 4 imports.
    for (int run = 0; run < 2 * ((runs + 1) / 2); ++run) {
        m_dialogs.reset();
        m_dialogs.file(run % 2 ? asWas : changed).yes();
        // The file chosen and its preview read, then the import confirmed.
        action(importKey, [&] {
            importCsv->click();
            importConfirm->click();
        });
        expect(lastText() == QStringLiteral("0 records were added and %1 changed.").arg(rows),
               QStringLiteral("Import: ") + lastText());
        answered(QStringLiteral("CSV import"));
        if (withDirect) {
            // Each row looked up by key and written, in one transaction.
            QList<QVariantList> all;
            // Columns 2, 3 and 4 and then column 0 of the select are bound in updateSql's order,
            // so the floor writes each row's current values back.
            QSqlQuery& q = m_direct->exec(select);
            while (q.next())
                all.append({q.value(2), q.value(3), q.value(4), q.value(0)});
            q.finish();
            m_samples.add(importKey + QStringLiteral("#direct"), timedDirect([&] {
                              m_direct->write(QStringLiteral("BEGIN IMMEDIATE"));
                              for (const QVariantList& r : all) {
                                  m_direct->one(findSql, {r[3]});
                                  m_direct->write(updateSql, r);
                              }
                              m_direct->write(QStringLiteral("COMMIT"));
                          }));
        }
    }
}

// The login is always timed. The other steps run only when actions are asked for, choosing
// corrections alone, find alone, or the windows and reports. The JSON line ends with the process's
// peak VmHWM, getrusage's maxrss and, when measured, the list's growth.
int Bench::run() {
    firstLogin();
    if (m_options.actions) {
        m_direct = std::make_unique<Direct>(m_options.database);
        if (!m_options.direct) // a helper connection only: keep its cache out of the peak
            m_direct->write(QStringLiteral("PRAGMA cache_size = -64"));
        const std::pair<const char*, const char*> windows[] = {{"customer", "custfrm"},
                                                               {"plants", "plantfrm"},
                                                               {"stock", "stockfrm"},
                                                               {"employee", "empfrm"}};
        if (m_options.correctionsOnly) {
            corrections();
        } else if (m_options.findOnly) {
            suggestions();
            lists();
            m_listGrowthKb = listMemory();
        } else {
            if (!m_options.reportsOnly) {
                for (const auto& [menu, form] : windows)
                    recordWindow(menu, form);
                invoice();
            }
            reports();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QJsonObject out;
    out.insert(QStringLiteral("samples"), m_samples.json());
    out.insert(QStringLiteral("vmhwm_kb"), double(statusKb("VmHWM")));
    out.insert(QStringLiteral("maxrss_kb"), double(usage.ru_maxrss));
    if (m_listGrowthKb >= 0)
        out.insert(QStringLiteral("list_growth_kb"), double(m_listGrowthKb));
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

// Filters the offscreen platform's warning about raising windows and passes every other message to
// the previous handler. The organisation and application names are set before the bench starts,
// because the settings are found through them.
int run(int argc, char* argv[], const Options& options) {
    // The offscreen platform says at every window that it cannot raise it.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
            return;
        previous(type, context, text);
    });
    QApplication app(argc, argv);
    // As the program sets itself up before its first window.
    Typography::setUpApplicationFont();
    // The settings (database path, account) come from XDG_CONFIG_HOME, which
    // the parent process points at a folder of its own.
    QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
    QCoreApplication::setApplicationName(QStringLiteral("greenbook"));
    // A DbError thrown anywhere in the bench ends the run through fail with code 3. On success,
    // _Exit ends the process without running any destructor.
    try {
        Bench bench(options);
        const int rc = bench.run();
        // The windows and connections go with the process; nothing to tidy.
        std::fflush(stdout);
        std::_Exit(rc);
    } catch (const DbError& e) {
        fail(e.message());
    }
}

} // namespace Session
