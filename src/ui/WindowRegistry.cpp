#include "ui/WindowRegistry.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>

namespace {

// A window that scrolls inside its frame: closing the frame asks the window,
// which may keep itself open (unsaved work).
class ScrollingFrame : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (widget() && !widget()->close()) {
            event->ignore();
            return;
        }
        QScrollArea::closeEvent(event);
    }
};

} // namespace

void WindowRegistry::registerWindow(const QString& name, Factory factory) {
    m_factories.emplace(name, [factory = std::move(factory)](QWidget*) { return factory(); });
}

void WindowRegistry::registerWindow(const QString& name, FactoryIn factory) {
    m_factories.emplace(name, std::move(factory));
}

ChildWindow* WindowRegistry::existing(const QString& name) const {
    return m_windows.value(name).data();
}

ChildWindow* WindowRegistry::window(const QString& name) {
    if (ChildWindow* w = existing(name))
        return w;
    const auto factory = m_factories.constFind(name);
    Q_ASSERT_X(factory != m_factories.constEnd(), "WindowRegistry", "unknown window");
    ChildWindow* w = nullptr;
    if (m_area) {
        // The frame joins the area first and the window is built inside it:
        // moving a finished window into the area would work out the style,
        // font and palette of every one of its widgets a second time.
        auto* sub = new QMdiSubWindow;
        sub->setObjectName(name + QStringLiteral("_frame"));
        // Closing a child destroys it; the next menu choice builds and loads a new one.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        m_area->addSubWindow(sub);
        sub->hide();
        // On a small screen the window scrolls inside its frame rather than
        // cutting off its controls; where it fits, no scroll bar shows.
        auto* scroll = new ScrollingFrame(sub);
        scroll->setObjectName(name + QStringLiteral("_scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        w = (*factory)(scroll->viewport());
        scroll->setWidget(w);
        sub->setWidget(scroll);
    } else {
        w = (*factory)(nullptr);
    }
    m_windows.insert(name, w);
    return w;
}

QWidget* WindowRegistry::frameOf(ChildWindow* w) const {
    if (m_area)
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
                return sub;
    return w;
}

void WindowRegistry::hideWindow(const QString& name) {
    ChildWindow* w = window(name);
    w->ensureLoaded();
    frameOf(w)->hide();
}

void WindowRegistry::showWindow(const QString& name) {
    ChildWindow* w = window(name);
    w->ensureLoaded();
    QWidget* frame = frameOf(w);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        w->show();
        sub->showMaximized();
        m_area->setActiveSubWindow(sub);
    } else {
        frame->show();
    }
    frame->raise();
    frame->activateWindow();
}
