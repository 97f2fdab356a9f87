/*
 * Parses the program's arguments into a Request and supplies the windowless tasks that the options
 * run. options() holds one table pairing each QCommandLineOption with its task, or with null for
 * --demo. parse() registers help, version and the table with QCommandLineParser. It settles parse
 * errors, help, version and stray arguments first, then walks the table to pick at most one
 * option, refusing repeats and combinations. Each task except set-password first asks AppSettings
 * for the live database path.
 */
#include "app/CommandLine.h"

#include "app/CheckCommand.h"
#include "app/LoginAccount.h"
#include "app/RestoreCommand.h"
#include "app/SetPasswordCommand.h"
#include "app/WalkInCommand.h"
#include "data/AppSettings.h"
#include "data/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <unistd.h>

#include <vector>

namespace CommandLine {
namespace {

int restore(const QString& file, QTextStream& out, QTextStream& err) {
    QString live;
    try {
        live = AppSettings::databasePath();
    } catch (const DbError& e) { // settings that name no usable shop server
        err << e.message() << Qt::endl;
        return 3;
    }
    return restoreCommand(file, live, out, err);
}

int walkIn(const QString& id, QTextStream& out, QTextStream& err) {
    QString live;
    try {
        live = AppSettings::databasePath();
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        return 3;
    }
    return walkInCommand(id, live, out, err);
}

// The option has no value, so the argument is ignored and the database comes from the settings.
int check(const QString&, QTextStream& out, QTextStream& err) {
    QString live;
    try {
        live = AppSettings::databasePath();
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        return 3;
    }
    return checkCommand(live, out, err);
}

// The option's value and out are unused. The new password comes from standard input, and the
// command is told whether that input is a terminal.
int setPassword(const QString&, QTextStream&, QTextStream& err) {
    QTextStream in(stdin);
    LoginAccount account;
    return setPasswordCommand(in, err, account, isatty(STDIN_FILENO) != 0);
}

struct Option {
    QCommandLineOption option;
    // A null task means the option does not run a command but changes how the till starts.
    Task task; // null: the option shapes how the till starts
};

const QString demoName = QStringLiteral("demo");

// The one list of options; --help and --version come with every parse.
const std::vector<Option>& options() {
    // The table is built on first use and shared by both walks in parse(), so help text and option
    // handling come from the same rows.
    static const std::vector<Option> table = {
        {QCommandLineOption(demoName,
                            QStringLiteral("Open the demo shop: a sample nursery with plants, "
                                           "stock, customers and bills, kept in a folder of its "
                                           "own. The shop's database and settings are not "
                                           "touched.")),
         nullptr},
        {QCommandLineOption(QStringLiteral("restore"),
                            QStringLiteral("Put back a copy of the shop's database, such as a "
                                           "daily backup, after checking it. The database it "
                                           "replaces is kept beside it. Runs without a window "
                                           "while the till is closed."),
                            QStringLiteral("FILE")),
         restore},
        {QCommandLineOption(QStringLiteral("set-password"),
                            QStringLiteral("Set the login password: read the new password twice "
                                           "from standard input and store only its hash. Runs "
                                           "without a window.")),
         setPassword},
        {QCommandLineOption(QStringLiteral("walk-in-customer"),
                            QStringLiteral("Name the customer that stands for walk-in buyers, by "
                                           "its Customer ID: Add Plant on a fresh bill then "
                                           "bills to it without asking (Add Customer still "
                                           "names another). 0 clears it. Runs without a "
                                           "window."),
                            QStringLiteral("ID")),
         walkIn},
        {QCommandLineOption(QStringLiteral("check"),
                            QStringLiteral("Look the shop's database over without changing it: "
                                           "the file's integrity, each lot's quantity against "
                                           "its stock journal, each bill's totals against its "
                                           "lines, each void and return against the stock "
                                           "journal. Lists every difference; exits with 2 when "
                                           "there is one, 3 when the database cannot be read. "
                                           "Runs without a window.")),
         check},
    };
    return table;
}

// The reason is followed by a pointer to --help. The header's Refused kind goes with standard
// error and exitRefused.
Request refused(const QString& why) {
    Request r;
    r.kind = Request::Kind::Refused;
    r.text =
        QStringLiteral("greenbook: %1\nTry 'greenbook --help' for more information.\n").arg(why);
    return r;
}

Request printed(const QString& text) {
    Request r;
    r.kind = Request::Kind::Print;
    r.text = text;
    return r;
}

} // namespace

Request parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Till and back office for a retail plant nursery. Without options it "
                       "opens the login window on the shop's database."));
    // "-demo" is then one unknown option, not the letters d, e, m, o.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help option would also offer Qt's options, which this program refuses.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const Option& o : options())
        parser.addOption(o.option);

    // Unknown options and missing values fail here, and the parser's own error text is the reason
    // given.
    if (!parser.parse(arguments))
        return refused(parser.errorText());
    if (parser.isSet(help)) {
        // The program is always called greenbook here, however it was started.
        QString text = parser.helpText();
        // mid(firstLineEnd) keeps everything from the first newline on, so only the usage line is
        // replaced.
        const qsizetype firstLineEnd = text.indexOf(u'\n');
        const QString usage = QStringLiteral("Usage: greenbook [options]");
        return printed(usage + text.mid(firstLineEnd));
    }
    if (parser.isSet(version))
        return printed(
            QStringLiteral("greenbook %1\n").arg(QCoreApplication::applicationVersion()));
    // Nothing is accepted without an option name, and only the first stray argument is named.
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("Unexpected argument '%1'.")
                           .arg(parser.positionalArguments().constFirst()));

    Request request;
    QStringList given;
    for (const Option& o : options()) {
        // Each table option is looked up by its first name, which is also the name printed back to
        // the user.
        const QString name = o.option.names().constFirst();
        if (!parser.isSet(name))
            continue;
        // optionNames lists every occurrence, so "--restore a --restore b" counts two and is
        // refused.
        if (parser.optionNames().count(name) > 1)
            return refused(QStringLiteral("'--%1' was given more than once.").arg(name));
        given << QStringLiteral("--") + name;
        // --demo has no task and leaves the kind as Till. Given with a task it still counts, so
        // "--demo --check" is refused as "Give one of --demo, --check, not several."
        if (o.task) {
            request.kind = Request::Kind::Run;
            request.task = o.task;
            request.value = parser.value(name);
        }
    }
    if (given.size() > 1)
        return refused(QStringLiteral("Give one of %1, not several.").arg(given.join(u", ")));
    // Reached only with zero or one option, so demo is set only when --demo stands alone.
    request.demo = parser.isSet(demoName);
    return request;
}

} // namespace CommandLine
