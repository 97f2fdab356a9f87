#include "app/Backdrop.h"

#include "ui/Artwork.h"

#include <QPaintEvent>
#include <QPainter>

Backdrop::Backdrop(Art art, QWidget* parent) : QWidget(parent), m_art(art) {
    // The picture covers every pixel, so Qt need not clear underneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    Artwork::paint(p, this, m_art, event->rect());
}
