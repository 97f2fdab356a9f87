#pragma once

#include <QEvent>
#include <QWidget>

#include <utility>

// A widget that paints every one of its pixels, so Qt paints nothing under
// it. A style sheet clears Qt::WA_OpaquePaintEvent whenever it polishes a
// widget (a label with padding, a line edit, a frame with a border), so the
// attribute is set again after each polish.
template <class Base> class OpaqueWidget : public Base {
public:
    template <class... Args>
    explicit OpaqueWidget(Args&&... args) : Base(std::forward<Args>(args)...) {
        this->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    bool event(QEvent* e) override {
        const bool done = Base::event(e);
        if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange)
            this->setAttribute(Qt::WA_OpaquePaintEvent);
        return done;
    }
};
