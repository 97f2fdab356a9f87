#pragma once

#include <QTableView>

// A table view that draws its grid lines as filled one-pixel rectangles, at
// the very pixels QTableView strokes them with its pen. The pen draws each
// line a pixel at a time, and the grid was a fifth of the time a screenful
// of a list or a report takes to paint.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawGrid(QPainter& painter, const QRegion& region) const;
};
