#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints a cell of plain text as QStyledItemDelegate does, pixel for pixel,
// with one text layout instead of the three the style makes for every cell
// (its size, its elision, its drawing): a screenful of a long list is
// repainted at every page scrolled. A cell with anything else (an icon, a
// check box, several lines, the focus frame, text cut off on its left) is
// left to QStyledItemDelegate.
class PlainTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints `view`'s cells the cheap way: their text with this delegate,
    // their panels through PanelCache (which draws unselected ones itself).
    static void paintCellsOf(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
