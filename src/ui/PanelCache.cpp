/*
 * A proxy style that shortcuts two kinds of primitive. Item and row panels that are neither
 * selected nor hovered are drawn directly by plainItemPanel. Line edit panels painted on a raster
 * device are drawn once into a pixmap and then copied. That pixmap is kept in QPixmapCache under a
 * key built from the option's size, state, palette, direction, frame widths, features and the
 * device pixel ratio. All other elements go to the base style.
 */
#include "ui/PanelCache.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>

PanelCache::PanelCache(QStyle* base) : QProxyStyle(base) {}

PanelCache* PanelCache::shared() {
    // QPointer clears itself if the style is deleted, so a later call builds a new one instead of
    // returning a dangling pointer.
    static QPointer<PanelCache> style;
    if (!style) {
        // A fresh style is made from the current style's name because the proxy takes ownership of
        // its base; parenting it to qApp ends it with the application.
        style = new PanelCache(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

namespace {

// Draws a cell's or a row's panel as the common style does when it is not
// selected: nothing, or a row's alternate ground. False for anything else.
bool plainItemPanel(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                    const QWidget* widget) {
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    // Selected or hovered items are left to the style, which paints their highlight.
    if (!item || (item->state & (QStyle::State_Selected | QStyle::State_MouseOver)))
        return false;
    // An item panel without a background brush draws nothing; one with a brush goes to the style.
    if (element == QStyle::PE_PanelItemViewItem)
        return item->backgroundBrush.style() == Qt::NoBrush;
    if (element != QStyle::PE_PanelItemViewRow)
        return false;
    // Alternate rows are filled with AlternateBase in the group the style would pick: Disabled,
    // else Inactive when the window is not active, else Normal. Plain rows draw nothing and still
    // count as drawn.
    if (item->features & QStyleOptionViewItem::Alternate) {
        const bool enabled =
            widget ? widget->isEnabled() : bool(item->state & QStyle::State_Enabled);
        QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(item->state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->fillRect(item->rect, item->palette.brush(group, QPalette::AlternateBase));
    }
    return true;
}

} // namespace

void PanelCache::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (plainItemPanel(element, option, painter, widget))
        return;
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Only on screen: a printer or a PDF gets the style's own drawing.
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty() ||
        !painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The ratio enters the key and sizes the pixmap: a 200 by 30 box at 1.5 gives a 300 by 45
    // pixmap, shown at 200 by 30.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString key = QStringLiteral("greenbook-panel:%1x%2:%3:%4:%5:%6:%7:%8:%9")
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(int(option->state))
                            .arg(option->palette.cacheKey())
                            .arg(int(option->direction))
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(int(frame->features))
                            .arg(ratio);
    QPixmap picture;
    // On a miss the panel is drawn into a transparent pixmap; if QPixmapCache later evicts it, the
    // next paint simply draws it again.
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        // Drawn at the origin, because the key holds no position and one picture serves a box
        // wherever it sits.
        at.rect.moveTo(0, 0);
        QPainter p(&picture);
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        // The painter is ended before the pixmap is stored.
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(option->rect.topLeft(), picture);
}
