#include "Backdrop.h"

#include <QPaintEvent>
#include <QPainter>

Backdrop::Backdrop(Art art, QWidget* parent) : QWidget(parent), m_art(art) {
    // The picture covers every pixel, so Qt need not clear underneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    p.drawPixmap(r, m_art(size()), r);
}
