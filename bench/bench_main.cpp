// Benchmarks the real program on a small and a full shop database.
//   greenbook-bench --small FILE --full FILE --out FOLDER [--runs N] [--nav-runs N]
//                   [--starts N] [--logins N] [--rounds N]
// Each size runs in processes of its own: start-ups of the program and of a
// bare Qt window, several first logins, one long session of window actions
// beside their direct floors, and one session without floors whose peak
// memory is reported. The figures go to FOLDER (see Report.h).
#include "Report.h"
#include "Session.h"
#include "Stats.h"
#include "app/LoginAccount.h"
#include "data/AppSettings.h"
#include "data/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's environment, which startOnce copies entry by entry, so the spawned program
// inherits every variable main sets here.
extern char** environ;

namespace {

// Prints the reason after the tool's name and ends the whole benchmark with exit code 2; no
// figures are written.
[[noreturn]] void die(const QString& what) {
    std::fprintf(stderr, "greenbook-bench: %s\n", qPrintable(what));
    std::exit(2);
}

// Wall time from spawning `program` until its first window has been painted,
// and the CPU time it spent until then; the program prints both at that
// moment and quits, so what it draws after its first frame is not counted.
struct StartTime {
    // Nanoseconds from just before posix_spawn until the child's own monotonic clock reading at
    // its first frame.
    qint64 wall = 0;
    // The child's process CPU time in nanoseconds at that same moment, counted from the child's
    // own start.
    qint64 cpu = 0;
};

// Runs program once with the quit switch set to report, captures its stdout through a pipe, waits
// for it and parses its one shown line. Any failure ends the benchmark through die rather than
// returning a bad sample.
StartTime startOnce(const QString& program) {
    const QByteArray path = program.toLocal8Bit();
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    // The till reads this switch from its environment; it is no option of the program.
    static char quitWhenShown[] = "GREENBOOK_QUIT_WHEN_SHOWN=report";
    // Drops any inherited copy of the switch before adding the one set to report, so the child's
    // environment holds exactly one.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GREENBOOK_QUIT_WHEN_SHOWN=", 26) != 0)
            env.push_back(*e);
    env.push_back(quitWhenShown);
    env.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        die(QStringLiteral("cannot make a pipe"));
    // Its warnings (the offscreen platform's) go nowhere, as a desktop's would.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, fd 2 is reopened on /dev/null and the pipe's write end becomes fd 1. The read
    // end is closed there, so only the parent reads.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    timespec t0{};
    // Taken just before the spawn, so the wall time includes creating and loading the process, not
    // only the program's own start-up.
    clock_gettime(CLOCK_MONOTONIC, &t0);
    // posix_spawn returns an error number instead of setting errno. The file actions are destroyed
    // either way, before the result is checked.
    const int failed = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop below would never see end of file once
    // the child exits.
    close(out[1]);
    if (failed)
        die(QStringLiteral("cannot start ") + program);
    QByteArray printed;
    char buffer[256];
    // Reads until end of file. A read interrupted by a signal is retried; any other error stops
    // reading and leaves what was read to the checks below.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            printed.append(buffer, n);
        else if (errno != EINTR)
            break;
    close(out[0]);
    int status = 0;
    // Reaped only after the pipe has closed, so the exit status is read once all output has been
    // collected.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die(program + QStringLiteral(" did not end cleanly after its first frame"));
    // Expects exactly "shown WALL CPU", as the bare window's reportShown prints it. trimmed
    // removes the newline, so the split gives three parts.
    const QList<QByteArray> shown = printed.trimmed().split(' ');
    if (shown.size() != 3 || shown[0] != "shown")
        die(program + QStringLiteral(" did not say when its first frame was shown"));
    // Both readings come from CLOCK_MONOTONIC on the same machine, so subtracting the spawn time
    // gives the wall time. For example, 5.000 s and 5.180 s give 180 000 000 ns.
    const qint64 start = qint64(t0.tv_sec) * 1000000000 + t0.tv_nsec;
    return {shown[1].toLongLong() - start, shown[2].toLongLong()};
}

// Runs this same executable in --child mode with args, passes its stderr through and waits with no
// time limit. It returns the JSON object on the last line of the child's stdout; earlier lines are
// ignored.
QJsonObject child(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        die(QStringLiteral("a benchmark session failed: ") + args.join(u' '));
    const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
    const QJsonDocument doc = QJsonDocument::fromJson(lines.back());
    if (!doc.isObject())
        die(QStringLiteral("a benchmark session printed no figures"));
    return doc.object();
}

// Adds one child's figures to a size's totals. Each array under samples is appended to the list of
// the same name, so samples from all rounds and processes pool together, while list_growth_kb
// keeps the largest value any child reported.
void merge(SizeResult& r, const QJsonObject& figures) {
    const QJsonObject samples = figures.value(QStringLiteral("samples")).toObject();
    for (auto it = samples.begin(); it != samples.end(); ++it)
        for (const QJsonValue v : it.value().toArray())
            r.samples[it.key()].append(qint64(v.toDouble()));
    if (figures.contains(QStringLiteral("list_growth_kb")))
        r.listGrowthKb =
            qMax(r.listGrowthKb, long(figures.value(QStringLiteral("list_growth_kb")).toDouble()));
}

// Entry point for the processes that child() spawns. argv[1] is --child, so options start at index
// 2. Unknown options are skipped, and a value option given last reads an empty value.
int childMain(int argc, char* argv[]) {
    Session::Options o;
    QString mode;
    for (int i = 2; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const QString next = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        if (a == QLatin1String("--db"))
            o.database = next, ++i;
        else if (a == QLatin1String("--mode"))
            mode = next, ++i;
        else if (a == QLatin1String("--runs"))
            o.runs = next.toInt(), ++i;
        else if (a == QLatin1String("--nav-runs"))
            o.navigationRuns = next.toInt(), ++i;
        else if (a == QLatin1String("--reports-only"))
            o.reportsOnly = true;
        else if (a == QLatin1String("--find-only"))
            o.findOnly = true;
        else if (a == QLatin1String("--corrections-only"))
            o.correctionsOnly = true;
    }
    // Mode first turns the window actions off and mode memory turns the direct floors off; any
    // other mode, such as actions, keeps both.
    o.actions = mode != QLatin1String("first");
    o.direct = mode != QLatin1String("memory");
    // Qt would take the child's own options for its own; it sees none.
    int qtArgc = 1;
    return Session::run(qtArgc, argv, o);
}

// What main's options ask for, shared by every round. runs, navRuns, starts and logins are totals
// that measureRound splits across the rounds.
struct Plan {
    int runs, navRuns, starts, logins, rounds;
    bool reportsOnly = false;
    bool findOnly = false;
    bool correctionsOnly = false;
    // One part of the actions alone: no start-up, logins or session memory.
    bool onePart() const { return reportsOnly || findOnly || correctionsOnly; }
    // When several part options are set, find wins over reports and reports over corrections, so a
    // child is only ever given one of them.
    QString partOption() const {
        return findOnly      ? QStringLiteral("--find-only")
               : reportsOnly ? QStringLiteral("--reports-only")
                             : QStringLiteral("--corrections-only");
    }
};

// Opens the file only to count its cust and bill rows into the size's result. The file is closed
// again when db leaves scope, before any child starts.
SizeResult prepared(const QString& label, const QString& file) {
    SizeResult r;
    r.label = label;
    Database db(file);
    r.records = db.scalar(QStringLiteral("SELECT count(*) FROM cust")).toInt();
    r.bills = db.scalar(QStringLiteral("SELECT count(*) FROM bill")).toLongLong();
    return r;
}

// One share of every measurement for one size. The sizes take turns, round
// after round, so a machine that gets busier meanwhile weighs on both alike.
void measureRound(SizeResult& r, const QString& file, const Plan& plan, int round) {
    // Points the saved database path at this size's file and syncs the settings before spawning,
    // because the programs started below run in processes of their own.
    AppSettings::setDatabasePath(file);
    QSettings().sync();
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = dir + QStringLiteral("/greenbook");
    const QString bare = dir + QStringLiteral("/greenbook-bare");
    // Splits a total across rounds so that the shares add up to it exactly. For example, 7 logins
    // over 3 rounds give (7+2)/3=3, (7+1)/3=2 and 7/3=2.
    const auto share = [&](int total) { return (total + plan.rounds - 1 - round) / plan.rounds; };
    std::fprintf(stderr, "[%s, round %d of %d] start-up, first login, window actions ...\n",
                 qPrintable(r.label), round + 1, plan.rounds);
    // A single-part run starts one actions child per round, with its share of runs and the part
    // option. It skips start-ups, logins and navigation runs.
    if (plan.onePart()) {
        merge(r, child({QStringLiteral("--mode"), QStringLiteral("actions"), QStringLiteral("--db"),
                        file, QStringLiteral("--runs"), QString::number(share(plan.runs)),
                        plan.partOption()}));
        return;
    }
    startOnce(program); // the first start after a while fills the system's caches: not counted
    startOnce(bare);
    const QString start = QStringLiteral("Start/Start to login window");
    // Each pass starts the program and then the bare window, so both meet the machine in the same
    // state. The bare window's times go under the #direct keys as the floor.
    for (int i = 0; i < share(plan.starts); ++i) {
        const StartTime p = startOnce(program), b = startOnce(bare);
        r.samples[start].append(p.wall);
        r.samples[start + QStringLiteral("#cpu")].append(p.cpu);
        r.samples[start + QStringLiteral("#direct")].append(b.wall);
        r.samples[start + QStringLiteral("#direct-cpu")].append(b.cpu);
    }
    for (int i = 0; i < share(plan.logins); ++i)
        merge(r, child({QStringLiteral("--mode"), QStringLiteral("first"), QStringLiteral("--db"),
                        file}));
    merge(r, child({QStringLiteral("--mode"), QStringLiteral("actions"), QStringLiteral("--db"),
                    file, QStringLiteral("--runs"), QString::number(share(plan.runs)),
                    QStringLiteral("--nav-runs"), QString::number(share(plan.navRuns))}));
}

// Runs one memory-mode child per size, after all rounds, with fewer repetitions than the timed
// session. The defaults of 40 and 200 become 10 and 50, never fewer than 5 and 20.
void measureMemory(SizeResult& r, const QString& file, const Plan& plan) {
    AppSettings::setDatabasePath(file);
    QSettings().sync();
    std::fprintf(stderr, "[%s] peak memory ...\n", qPrintable(r.label));
    const QJsonObject memory =
        child({QStringLiteral("--mode"), QStringLiteral("memory"), QStringLiteral("--db"), file,
               QStringLiteral("--runs"), QString::number(qMax(5, plan.runs / 4)),
               QStringLiteral("--nav-runs"), QString::number(qMax(20, plan.navRuns / 4))});
    // Keys the child did not print read as 0 here rather than failing.
    r.vmhwmKb = long(memory.value(QStringLiteral("vmhwm_kb")).toDouble());
    r.maxrssKb = long(memory.value(QStringLiteral("maxrss_kb")).toDouble());
}

} // namespace

int main(int argc, char* argv[]) {
    // Checked before this process builds its own application or parses options, so a child goes
    // straight to childMain.
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the program's actions on a small and a full database."));
    parser.addHelpOption();
    const QCommandLineOption smallOpt(
        QStringLiteral("small"), QStringLiteral("small database file"), QStringLiteral("FILE"));
    const QCommandLineOption fullOpt(QStringLiteral("full"), QStringLiteral("full database file"),
                                     QStringLiteral("FILE"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("folder for the figures"),
                                    QStringLiteral("FOLDER"), QStringLiteral("docs/bench"));
    const QCommandLineOption runsOpt(QStringLiteral("runs"),
                                     QStringLiteral("repetitions of writes and invoice actions"),
                                     QStringLiteral("N"), QStringLiteral("40"));
    const QCommandLineOption navOpt(QStringLiteral("nav-runs"),
                                    QStringLiteral("repetitions of moves and searches"),
                                    QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption startsOpt(QStringLiteral("starts"),
                                       QStringLiteral("process starts of each program"),
                                       QStringLiteral("N"), QStringLiteral("15"));
    const QCommandLineOption loginsOpt(QStringLiteral("logins"),
                                       QStringLiteral("first-login processes"), QStringLiteral("N"),
                                       QStringLiteral("7"));
    const QCommandLineOption roundsOpt(QStringLiteral("rounds"),
                                       QStringLiteral("turns the two sizes take"),
                                       QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption homeOpt(
        QStringLiteral("home"),
        QStringLiteral("keep the settings in FOLDER (to profile a child by hand)"),
        QStringLiteral("FOLDER"));
    const QCommandLineOption reportsOpt(
        QStringLiteral("reports-only"),
        QStringLiteral("time only the owner's reports and CSV (no start-up, record windows, "
                       "invoice or memory)"));
    const QCommandLineOption findOpt(
        QStringLiteral("find-only"),
        QStringLiteral("time only the id prompts' suggestions and the record lists (no start-up, "
                       "record windows, invoice, reports or session memory)"));
    const QCommandLineOption correctionsOpt(
        QStringLiteral("corrections-only"),
        QStringLiteral("time only voids and the stock journal (no start-up, record windows, "
                       "invoice, reports or session memory)"));
    const QCommandLineOption onlyOpt(
        QStringLiteral("only-setup"),
        QStringLiteral("write the settings for the small database and stop"));
    parser.addOptions({smallOpt, fullOpt, outOpt, runsOpt, navOpt, startsOpt, loginsOpt, roundsOpt,
                       homeOpt, onlyOpt, reportsOpt, findOpt, correctionsOpt});
    parser.process(app);
    // Both database files are required; without them, the help is shown and the process exits with
    // code 2.
    if (!parser.isSet(smallOpt) || !parser.isSet(fullOpt))
        parser.showHelp(2);

    // Settings and data folders of our own: the clerk's real ones are never touched.
    QTemporaryDir temporary;
    // With --home the settings stay in a folder that lasts; otherwise the temporary folder and
    // everything in it are removed when main returns.
    const QString home = parser.isSet(homeOpt) ? QFileInfo(parser.value(homeOpt)).absoluteFilePath()
                                               : temporary.path();
    // Set with qputenv in this process, so every program started later inherits them: startOnce
    // copies environ, and QProcess passes the environment on by default.
    qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral("data")).toLocal8Bit());
    const QString runtime = QDir(home).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Restricted to the owner alone, since Qt warns about a runtime folder with wider permissions.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // A till's screen of 1366 × 768: the windows open maximized, so their
    // size, and what painting them costs, follow the screen.
    const QString screen = QDir(home).filePath(QStringLiteral("screen.json"));
    {
        QFile f(screen);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            die(QStringLiteral("cannot write ") + screen);
        f.write(R"({"screens": [{"name": "till", "x": 0, "y": 0, "width": 1366, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    // Every Qt program started from here uses the offscreen platform with the screen described in
    // that file.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // QSettings in this process files its values under these names, inside the config folder set
    // above.
    QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
    QCoreApplication::setApplicationName(QStringLiteral("greenbook"));
    // The account as shipped: the default password under the standard cost.
    LoginAccount().setPassword(QStringLiteral("24680"));

    // Values that are not numbers read as 0. Only rounds is raised to at least 1 below, because
    // share divides by it.
    const int runs = parser.value(runsOpt).toInt();
    const int navRuns = parser.value(navOpt).toInt();
    const int starts = parser.value(startsOpt).toInt();
    const int logins = parser.value(loginsOpt).toInt();
    const QString smallFile = QFileInfo(parser.value(smallOpt)).absoluteFilePath();
    const QString fullFile = QFileInfo(parser.value(fullOpt)).absoluteFilePath();

    // Writes only the small database's path into the settings and stops, leaving a home ready for
    // running a child by hand. Both files must still be given.
    if (parser.isSet(onlyOpt)) {
        AppSettings::setDatabasePath(smallFile);
        return 0;
    }
    const Plan plan{runs,
                    navRuns,
                    starts,
                    logins,
                    qMax(1, parser.value(roundsOpt).toInt()),
                    parser.isSet(reportsOpt),
                    parser.isSet(findOpt),
                    parser.isSet(correctionsOpt)};
    SizeResult small = prepared(QStringLiteral("small"), smallFile);
    SizeResult full = prepared(QStringLiteral("full"), fullFile);
    for (int round = 0; round < plan.rounds; ++round) {
        measureRound(small, smallFile, plan, round);
        measureRound(full, fullFile, plan, round);
    }
    // Memory is measured only in full runs, after all timing is done.
    if (!plan.onePart()) {
        measureMemory(small, smallFile, plan);
        measureMemory(full, fullFile, plan);
    }

    QStringList missed;
    // Report::write gets the output folder and the pooled results of both sizes. It returns the
    // table printed here and fills missed with the targets it finds missed.
    const QString table = Report::write(parser.value(outOpt), small, full, &missed);
    std::fputs(qPrintable(table), stdout);
    if (!missed.isEmpty()) {
        std::fputs("\nTargets missed:\n", stdout);
        for (const QString& m : missed)
            std::fprintf(stdout, "- %s\n", qPrintable(m));
    }
    return 0;
}
