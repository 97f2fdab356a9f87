#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The program's options. Each option is one row of the table in
// CommandLine.cpp: its names, its paragraph in --help (from which the manual
// page is made) and, for a task that runs without a window, what runs it.
namespace CommandLine {

// Runs a windowless task with the option's value (empty for a switch);
// returns the exit code.
using Task = int (*)(const QString& value, QTextStream& out, QTextStream& err);

// What one start of the program was asked to do.
struct Request {
    enum class Kind {
        Till,    // open the login window
        Run,     // run `task` with `value`, no window
        Print,   // write `text` to standard output and end (help, version)
        Refused, // write `text` to standard error and end with exitRefused
    };
    Kind kind = Kind::Till;
    bool demo = false; // the till opens the demo shop
    Task task = nullptr;
    QString value;
    QString text;
};

// Exit code for a command line that was refused.
inline constexpr int exitRefused = 1;

// `arguments` starts with the program's name, as argv does. Needs no
// application object, so asking for help never opens a display.
Request parse(const QStringList& arguments);

} // namespace CommandLine
