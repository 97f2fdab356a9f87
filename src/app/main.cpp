#include "app/DemoMode.h"
#include "app/LoginAccount.h"
#include "app/LoginWindow.h"
#include "app/RestoreCommand.h"
#include "app/SetPasswordCommand.h"
#include "data/AppSettings.h"
#include "data/Backup.h"
#include "demo/DemoShop.h"
#include "ui/Artwork.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <QTimer>
#include <cstring>

#include <unistd.h>

namespace {

// Ends the run once the first frame has been painted (for the start-up benchmark).
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
    QCoreApplication::setApplicationName(QStringLiteral("greenbook"));

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--restore") == 0) {
            // Puts back a copy (a daily backup) after checking it; no window.
            QCoreApplication app(argc, argv);
            QTextStream out(stdout);
            QTextStream err(stderr);
            if (i + 1 >= argc) {
                err << "Usage: greenbook --restore FILE" << Qt::endl;
                return 1;
            }
            return restoreCommand(QString::fromLocal8Bit(argv[i + 1]), AppSettings::databasePath(),
                                  out, err);
        }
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
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Artwork::plantEmblem(QSize(side, side)));
    QApplication::setWindowIcon(icon);
    // The database is first touched at the first successful login.
    QtDialogs dialogs;
    LoginWindow login(dialogs);
    // The sample shop lives in a folder of its own; the settings are not changed.
    if (app.arguments().contains(QStringLiteral("--demo")) &&
        !DemoMode::start(login, dialogs, DemoShop::defaultFolder()))
        return 1;
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (app.arguments().contains(QStringLiteral("--quit-when-shown")))
        app.installEventFilter(&quitAfterFirstPaint);
    login.present();
    // Today's copy of the database is made while the clerk logs in.
    std::thread backup;
    if (!app.arguments().contains(QStringLiteral("--demo")))
        backup = Backup::makeDailyInBackground(AppSettings::databasePath());
    const int code = app.exec();
    if (backup.joinable())
        backup.join();
    return code;
}
