#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace Artwork {
namespace {

QPixmap gradient(const QSize& size, const QColor& top, const QColor& bottom) {
    QPixmap pix(size.isEmpty() ? QSize(1, 1) : size);
    QPainter p(&pix);
    QLinearGradient g(0, 0, 0, pix.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(pix.rect(), g);
    return pix;
}

} // namespace

QPixmap loginBackground(const QSize& size) {
    return gradient(size, QColor(0x2f, 0x5d, 0x3a), QColor(0x12, 0x2a, 0x18));
}

QPixmap mainBackground(const QSize& size) {
    return gradient(size, QColor(0xf4, 0xf8, 0xf1), QColor(0xdc, 0xea, 0xd5));
}

QPixmap recordBackground(const QSize& size) {
    return gradient(size, QColor(0x3b, 0x6e, 0x45), QColor(0x17, 0x33, 0x1e));
}

QPixmap noPicture(const QSize& size) {
    QPixmap pix = gradient(size, QColor(0xee, 0xee, 0xe8), QColor(0xd8, 0xd8, 0xd0));
    QPainter p(&pix);
    p.setPen(QColor(0x80, 0x80, 0x78));
    p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("no picture"));
    return pix;
}

} // namespace Artwork
