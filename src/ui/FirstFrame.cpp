#include "ui/FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace FirstFrame {
namespace {

// Watches every paint of the application until one lands in its window.
class Watcher : public QObject {
public:
    Watcher(QWidget* window, std::function<void()> work)
        : QObject(window), m_window(window), m_work(std::move(work)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_done) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == m_window || m_window->isAncestorOf(w)) {
                m_done = true;
                qApp->removeEventFilter(this);
                // Posted, so the frame being painted is finished and shown first.
                QTimer::singleShot(0, m_window, [this] {
                    const std::function<void()> work = std::move(m_work);
                    deleteLater();
                    work();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    std::function<void()> m_work;
    bool m_done = false;
};

} // namespace

void after(QWidget* window, std::function<void()> work) {
    new Watcher(window, std::move(work));
}

} // namespace FirstFrame
