#include "app/SetPasswordCommand.h"

#include "app/LoginAccount.h"
#include "core/Secret.h"

#include <QTextStream>
#include <optional>

#include <termios.h>
#include <unistd.h>

namespace {

// Turns off the terminal's echo while a password is typed.
class EchoOff {
public:
    explicit EchoOff(bool active) {
        if (!active || tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

// The line typed, or nullopt at the end of the input. Only the line end
// goes; blanks belong to the password, as at the login.
std::optional<Secret> readSecret(QTextStream& in, QTextStream& err, const QString& prompt,
                                 bool terminal) {
    err << prompt << Qt::flush;
    QString line;
    bool got = false;
    {
        EchoOff quiet(terminal);
        got = in.readLineInto(&line);
    }
    // On a terminal the Enter key was not echoed; from a pipe nothing was.
    err << Qt::endl;
    if (!got)
        return std::nullopt;
    qsizetype length = line.size();
    if (length > 0 && line.at(length - 1) == QLatin1Char('\r'))
        --length;
    Secret secret = Secret::fromText(QStringView(line).first(length));
    Secret::wipe(line);
    return secret;
}

} // namespace

int setPasswordCommand(QTextStream& in, QTextStream& err, LoginAccount& account, bool terminal) {
    const auto first = readSecret(in, err, QStringLiteral("New password: "), terminal);
    if (!first || first->isEmpty()) {
        err << "The password may not be empty; nothing was changed." << Qt::endl;
        return 1;
    }
    const auto second = readSecret(in, err, QStringLiteral("Type it again: "), terminal);
    if (!second || !second->equals(*first)) {
        err << "The two passwords differ; nothing was changed." << Qt::endl;
        return 1;
    }
    if (const QString problem = account.setPassword(*first); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 1;
    }
    err << "The password of \"" << account.userName() << "\" was changed." << Qt::endl;
    return 0;
}
