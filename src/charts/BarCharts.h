#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;
class QWidget;

// Bar charts drawn by Qt Charts. They are a module of their own
// (greenbook-charts.so) that the reports load when they are first made, so a
// till that is only started never loads Qt Charts and OpenGL.
class BarCharts {
public:
    virtual ~BarCharts() = default;

    // An empty chart, to be given bars later.
    virtual QWidget* makeView(QWidget* parent) = 0;
    // The chart on screen is kept and given the new bars, so a change of
    // days redraws the chart rather than building a new one.
    virtual void showBars(QWidget* view, const QString& title, const QString& setName,
                          const QStringList& categories, const QList<double>& values,
                          bool horizontal) = 0;
    virtual void clear(QWidget* view) = 0;
    // Draws the chart of `view` laid out for `target`, whatever its size on
    // screen, through `painter`: bars, axes and labels stay lines and text.
    virtual void render(QWidget* view, QPainter& painter, const QRectF& target) = 0;
};

// The module's one export, a function taking nothing and returning the
// BarCharts, looked up by this name (Modules::object).
inline constexpr char BarChartsEntryName[] = "greenbook_bar_charts";
