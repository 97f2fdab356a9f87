#include "ui/PlainTextDelegate.h"

#include "ui/PanelCache.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {

// No line break nor other control character (a tab aside): one line of text.
bool oneLine(const QString& text) {
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

} // namespace

void PlainTextDelegate::paintCellsOf(QAbstractItemView* view) {
    view->setItemDelegate(new PlainTextDelegate(view));
    view->setStyle(PanelCache::shared());
}

void PlainTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    constexpr auto others = QStyleOptionViewItem::HasCheckIndicator |
                            QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    if ((opt.features & others) || (opt.state & QStyle::State_Editing) || !oneLine(opt.text) ||
        opt.decorationPosition != QStyleOptionViewItem::Left ||
        (opt.state & QStyle::State_HasFocus)) { // one cell at most has the focus frame
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;

    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    layout.setTextOption(textOption);

    // The text's own size, as the style measures it for the cell, then the
    // same line laid out again in the room it gets (the shaping is kept).
    layout.beginLayout();
    QTextLine line = layout.createLine();
    qreal natural = 0;
    QSize textSize(0, 0);
    if (line.isValid()) {
        line.setLineWidth(1e6);
        natural = line.naturalTextWidth();
        textSize = QSize(int(std::ceil(natural)) + 2 * margin, int(std::ceil(line.height())));
    }
    if (textSize.height() == 0)
        textSize.setHeight(opt.fontMetrics.height());
    const QRect display = opt.rect;
    const QRect textRect = opt.showDecorationSelected
                               ? display
                               : QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                                     textSize.boundedTo(display.size()), display);
    const QRect inner = textRect.adjusted(margin, 0, -margin, 0);
    if (line.isValid()) {
        line.setLineWidth(inner.width());
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    const bool cut = natural > inner.width();
    // Text cut off on its right, when it starts at the left, is placed as the
    // style places it; anything else cut off is left to the style.
    const Qt::Alignment visual = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    if (cut && (!(visual & Qt::AlignLeft) || opt.textElideMode != Qt::ElideRight)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    painter->setClipRect(opt.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (!opt.text.isEmpty() && line.isValid()) {
        QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        const QRect placed =
            QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                QSize(int(line.width()), int(line.height())), inner);
        if (cut) {
            // Too long for the cell: an ellipsis ends what fits.
            const QString shown =
                QFontMetricsF(opt.font).elidedText(opt.text, opt.textElideMode, inner.width());
            painter->setFont(opt.font);
            painter->drawText(QPointF(placed.left(), placed.top() + line.ascent()), shown);
        } else {
            layout.draw(painter, placed.topLeft());
        }
    }
    painter->restore();
}
