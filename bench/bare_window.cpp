// The floor for start-up: a Qt program that shows one empty window, maximized
// like the login window, and ends once that window has been painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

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
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("GREENBOOK_QUIT_WHEN_SHOWN"))
        app.installEventFilter(&quitAfterFirstPaint);
    window.showMaximized();
    return app.exec();
}
