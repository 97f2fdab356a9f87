#include "LoginAccount.h"
#include "LoginWindow.h"
#include "QtDialogs.h"
#include "SetPasswordCommand.h"

#include <QApplication>
#include <QTextStream>
#include <cstring>

#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
    QCoreApplication::setApplicationName(QStringLiteral("greenbook"));

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--set-password") == 0) {
            // No window: this runs from a terminal or a script, without a display.
            QCoreApplication app(argc, argv);
            QTextStream in(stdin);
            QTextStream err(stderr);
            LoginAccount account;
            return setPasswordCommand(in, err, account, isatty(STDIN_FILENO) != 0);
        }
    }

    QApplication app(argc, argv);
    // The database is first touched at the first successful login.
    QtDialogs dialogs;
    LoginWindow login(dialogs);
    login.present();
    return app.exec();
}
