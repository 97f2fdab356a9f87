/*
 * Draws a table's grid itself instead of through the base view's pen. The constructor sets the pen
 * to Qt::NoPen but leaves showGrid as it is, so the cells still leave the line's pixel free.
 * paintEvent lets QTableView paint the cells first, then draws the lines on top. drawGrid takes
 * each rectangle of the damaged region and cuts it to the rows and columns that exist. It then
 * finds the visual range of sections the rectangle spans and fills one line for each shown row and
 * column.
 */
#include "ui/GridTableView.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {
    // The cells keep the pixel the grid takes; only the pen draws nothing.
    setGridStyle(Qt::NoPen);
}

void GridTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // Returns before opening a painter when the grid is off or there is no model or delegate.
    if (!showGrid() || !itemDelegate() || !model())
        return;
    // A second painter on the viewport, opened after the base view has finished, so the lines
    // cover the cell backgrounds.
    QPainter painter(viewport());
    drawGrid(painter, event->region());
}

// The lines QTableView::paintEvent draws for each part of the region: one
// under every row shown, one at the end of every column shown, and the top
// and left lines the style may ask for when a header is hidden.
void GridTableView::drawGrid(QPainter& painter, const QRegion& region) const {
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    // With no sections there is nothing to draw, and the index lookups below need at least one.
    if (rows->count() == 0 || columns->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool edges =
        style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    // The content's last pixel in the viewport is the header length less the scroll offset, less
    // one. Columns 300 wide scrolled by 40 give 259; right to left keeps 260 because the cut there
    // is measured from the viewport's width.
    const int right = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    // For example, 20 rows of 25 pixels scrolled by 100 give a last row pixel of 399.
    const int bottom = rows->length() - rows->offset() - 1;
    // Both ends are inclusive: hLine(10, 19, y) fills 10 pixels.
    const auto hLine = [&](int x1, int x2, int y) {
        painter.fillRect(QRect(x1, y, x2 - x1 + 1, 1), color);
    };
    const auto vLine = [&](int x, int y1, int y2) {
        painter.fillRect(QRect(x, y1, 1, y2 - y1 + 1), color);
    };
    for (QRect area : region) {
        // Parts of the region past the last row or column get no lines; an area wholly past them
        // becomes invalid and is skipped.
        area.setBottom(qMin(area.bottom(), bottom));
        if (rightToLeft)
            area.setLeft(qMax(area.left(), viewport()->width() - right));
        else
            area.setRight(qMin(area.right(), right));
        if (!area.isValid())
            continue;
        // visualIndexAt returns -1 beyond either end; right to left, the leftmost pixel holds the
        // last visual column, hence the swap.
        int first = columns->visualIndexAt(area.left());
        int last = columns->visualIndexAt(area.right());
        if (rightToLeft)
            std::swap(first, last);
        if (first == -1)
            first = 0;
        if (last == -1)
            last = columns->count() - 1;
        int top = rows->visualIndexAt(area.top());
        int end = rows->visualIndexAt(area.bottom());
        if (end == -1)
            end = rows->count() - 1;
        // A top of -1 means the area starts below every row, so it gets no lines.
        if (top == -1 || top > end)
            continue;
        // Trailing hidden rows are dropped so end names a shown row; hidden rows in between are
        // skipped by the loop.
        while (end > top && rows->isSectionHidden(rows->logicalIndex(end)))
            --end;
        for (int visual = top; visual <= end; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            // For a row with top 50 and height 25, the line is at 74, its bottom pixel.
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            hLine(area.left(), area.right(), y);
        }
        for (int visual = first; visual <= last; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            // Left to right the line is the column's last pixel; right to left it is the column's
            // left edge, its end in that direction.
            int x = columnViewportPosition(column);
            if (!rightToLeft)
                x += columnWidth(column) - 1;
            vLine(x, area.top(), area.bottom());
        }
        // With the column header hidden, the style may want a line one pixel above the first row
        // drawn.
        if (edges && columns->isHidden())
            hLine(area.left(), area.right(), rowViewportPosition(rows->logicalIndex(top)) - 1);
        if (edges && rows->isHidden())
            vLine(columnViewportPosition(columns->logicalIndex(first)) - 1, area.top(),
                  area.bottom());
    }
}
