#include "app/BackgroundBackup.h"
#include "app/BackupNotices.h"
#include "app/CommandLine.h"
#include "app/DemoMode.h"
#include "app/LoginWindow.h"
#include "core/CoreDumps.h"
#include "data/AppSettings.h"
#include "data/DbError.h"
#include "data/PrivateFiles.h"
#include "demo/DemoShop.h"
#include "ui/Artwork.h"
#include "ui/FirstFrame.h"
#include "ui/QtDialogs.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// "shown MONOTONIC_NS CPU_NS": when the first frame was on screen, and the CPU
// time spent until then, so work that follows the frame is not counted.
void reportShown() {
    timespec now{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("shown %lld %lld\n", qint64(now.tv_sec) * 1000000000LL + now.tv_nsec,
                qint64(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stdout);
}

// Ends the run once the first frame has been painted, for the start-up
// benchmark; it sets GREENBOOK_QUIT_WHEN_SHOWN (to "report" for the time of
// the frame), no option offers this.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            // Posted: runs once the frame has been painted and flushed.
            QTimer::singleShot(0, qApp, [] {
                if (qgetenv("GREENBOOK_QUIT_WHEN_SHOWN") == "report")
                    reportShown();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Before anything could hold a password.
    CoreDumps::switchOff();
    QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
    QCoreApplication::setApplicationName(QStringLiteral("greenbook"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GREENBOOK_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Request request = CommandLine::parse(arguments);
    // The shop's data and the account's hash are the owner's alone, whatever
    // the umask the program was started with (PDFs of bills included).
    PrivateFiles::restrictNewFiles();
    if (request.kind == CommandLine::Request::Kind::Run ||
        request.kind == CommandLine::Request::Kind::Till)
        AppSettings::protectFile();
    switch (request.kind) {
    case CommandLine::Request::Kind::Print:
        std::fputs(qPrintable(request.text), stdout);
        return 0;
    case CommandLine::Request::Kind::Refused:
        std::fputs(qPrintable(request.text), stderr);
        return CommandLine::exitRefused;
    case CommandLine::Request::Kind::Run: {
        // No window: these run from a terminal or a script, without a display.
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return request.task(request.value, out, err);
    }
    case CommandLine::Request::Kind::Till:
        break;
    }

    QApplication app(argc, argv);
    Typography::setUpApplicationFont();
    // The database is first touched at the first successful login.
    QtDialogs dialogs;
    LoginWindow login(dialogs);
    // The emblem as the windows' icon, drawn once the first window is on screen.
    FirstFrame::after(&login, [] {
        QIcon icon;
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            icon.addPixmap(Artwork::plantEmblem(QSize(side, side)));
        QApplication::setWindowIcon(icon);
    });
    // The sample shop lives in a folder of its own; the settings are not changed.
    if (request.demo && !DemoMode::start(login, dialogs, DemoShop::defaultFolder()))
        return 1;
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("GREENBOOK_QUIT_WHEN_SHOWN"))
        app.installEventFilter(&quitAfterFirstPaint);
    login.present();
    // Today's copies of the database are made while the clerk logs in; a
    // failure is told after the login.
    BackupNotices notices(dialogs);
    notices.follow(login);
    BackgroundBackup backup;
    QObject::connect(&backup, &BackgroundBackup::outcome, &notices, &BackupNotices::add);
    if (!request.demo) {
        // Started once the login window is on screen, so its first frame
        // shares the machine with nothing else.
        FirstFrame::after(&login, [&backup] {
            // Settings that name no usable database are reported at the login.
            try {
                backup.start(AppSettings::databasePath(), AppSettings::secondBackupFolder());
            } catch (const DbError&) {
            }
        });
    }
    const int code = app.exec();
    // A hung second folder (a share gone away) holds the exit a few seconds at most.
    if (!backup.finish(std::chrono::seconds(5))) {
        std::fprintf(stderr, "greenbook: the copy in the second backup folder was not finished; "
                             "it is made again at the next start.\n");
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }
    return code;
}
