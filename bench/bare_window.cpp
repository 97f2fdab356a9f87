// The floor for start-up: a Qt program that shows one window, maximized like
// the login window, holding a label and a text box, so that its fonts are
// loaded and text is drawn as in any real first window; it ends once that
// window has been painted.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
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
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Username"), &window);
    auto* box = new QLineEdit(&window);
    label->setBuddy(box);
    layout->addStretch();
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addStretch();
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("GREENBOOK_QUIT_WHEN_SHOWN"))
        app.installEventFilter(&quitAfterFirstPaint);
    window.showMaximized();
    box->setFocus();
    return app.exec();
}
