#include "ui/ContainedFrame.h"

#include <QEvent>
#include <QLayout>

ContainedFrame::ContainedFrame(QWidget* parent) : QFrame(parent) {}

// The layout goes before the children it refers to.
ContainedFrame::~ContainedFrame() = default;

void ContainedFrame::setContents(QLayout* layout) {
    Q_ASSERT(layout && !layout->parent());
    m_contents.reset(layout);
    updateGeometry();
}

QSize ContainedFrame::outside(QSize inside) const {
    const QMargins m = contentsMargins();
    return inside + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize ContainedFrame::sizeHint() const {
    if (!m_contents)
        return QFrame::sizeHint();
    ensurePolished();
    return outside(m_contents->sizeHint());
}

QSize ContainedFrame::minimumSizeHint() const {
    if (!m_contents)
        return QFrame::minimumSizeHint();
    ensurePolished();
    return outside(m_contents->minimumSize());
}

bool ContainedFrame::hasHeightForWidth() const {
    return m_contents ? m_contents->hasHeightForWidth() : QFrame::hasHeightForWidth();
}

int ContainedFrame::heightForWidth(int width) const {
    if (!m_contents || !m_contents->hasHeightForWidth())
        return QFrame::heightForWidth(width);
    const QMargins m = contentsMargins();
    return m_contents->heightForWidth(width - m.left() - m.right()) + m.top() + m.bottom();
}

ContainedFrame::Hints ContainedFrame::hints() const {
    Hints h{sizeHint(), minimumSizeHint(), -1};
    if (hasHeightForWidth())
        h.height = heightForWidth(width());
    return h;
}

bool ContainedFrame::parentNeeds(const Hints& now) const {
    const Hints& was = m_told;
    if (now.size.height() != was.size.height() || now.minimum.height() != was.minimum.height() ||
        now.height != was.height)
        return true;
    const int w = width();
    const auto matters = [this, w](int before, int after) {
        return before != after && (!m_widthFromParent || before >= w || after >= w);
    };
    return matters(was.size.width(), now.size.width()) ||
           matters(was.minimum.width(), now.minimum.width());
}

void ContainedFrame::relayout() {
    place(true);
}

void ContainedFrame::place(bool climb) {
    if (!m_contents)
        return;
    // The children's own size caches were cleared when they changed; the
    // layout's is cleared here.
    m_contents->invalidate();
    const Hints now = hints();
    if (parentNeeds(now)) {
        m_told = now;
        updateGeometry();
        // The layouts above run now, each making room for the one below,
        // rather than one at each later pass of the event loop: a frame
        // painted in between would show the children squeezed into the old
        // size. A layout that had nothing to do ends the climb. Not when
        // the parent's layout is what resized this frame: it is running.
        for (QWidget* w = parentWidget(); climb && w && w->layout() && w->layout()->activate();
             w = w->parentWidget()) {
        }
    }
    m_contents->setGeometry(contentsRect());
}

bool ContainedFrame::event(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest) {
        relayout();
        return true;
    }
    return QFrame::event(e);
}

void ContainedFrame::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    place(false);
}

void ContainedFrame::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    relayout();
}
