#include "billing/InvoicePrinter.h"

#include <QLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>

namespace InvoicePrinter {

QImage capture(QWidget* widget, qreal scale) {
    // A window that was never shown has not been laid out yet.
    if (!widget->isVisible())
        if (QLayout* layout = widget->window()->layout())
            layout->activate();
    const QSize size = widget->size();
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

bool printImage(const QImage& image, QPagedPaintDevice& device) {
    if (image.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page(0, 0, device.width(), device.height());
    QSize fitted = image.size();
    fitted.scale(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.left() + (page.width() - fitted.width()) / 2, page.top(),
                       fitted.width(), fitted.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}

} // namespace InvoicePrinter
