/*
 * Implements BarCharts with Qt Charts and exports it as one static object. showBars reuses the
 * view's chart when it still has one bar series and one category and one value axis in the
 * expected orientations, changing only title, bars and axes. Otherwise it builds a chart with
 * barChart and swaps it in through putChart. render draws a view's chart at a size the caller
 * picks.
 */
#include "charts/BarCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A value axis from zero past `top`, its ticks on round numbers, labelled
// with as many decimals as its step has.
void niceAxis(QValueAxis* axis, double top) {
    // An empty or all-zero chart still gets a 0 to 1 axis rather than one of zero width.
    axis->setRange(0, top > 0 ? top : 1);
    axis->applyNiceNumbers();
    // Decimals follow the tick step: 5 gets none, 0.2 gets one (it is whole times ten), 0.25 gets
    // two.
    const double step = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
    axis->setLabelFormat(whole(step)        ? QStringLiteral("%.0f")
                         : whole(step * 10) ? QStringLiteral("%.1f")
                                            : QStringLiteral("%.2f"));
}

// Never below zero, so negative bars do not lower the top; an empty list gives 0.
double top(const QList<double>& values) {
    double out = 0;
    for (double v : values)
        out = std::max(out, v);
    return out;
}

QChart* barChart(const QString& title, const QString& setName, const QStringList& categories,
                 const QList<double>& values, bool horizontal) {
    auto* set = new QBarSet(setName);
    for (double v : values)
        *set << v;
    QAbstractBarSeries* series = horizontal
                                     ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
    series->append(set);
    // The chart owns the series and axes, and the series owns the set, so deleting the chart frees
    // them all.
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(series);
    chart->legend()->setVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    if (categories.size() > 14 && !horizontal)
        names->setLabelsAngle(-90);
    auto* amounts = new QValueAxis;
    niceAxis(amounts, top(values));
    chart->addAxis(names, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(amounts, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(names);
    series->attachAxis(amounts);
    return chart;
}

void putChart(QChartView* view, QChart* chart) {
    // QChartView::setChart releases the previous chart without deleting it, so it is deleted here.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

class QtBarCharts final : public BarCharts {
public:
    QWidget* makeView(QWidget* parent) override {
        auto* v = new QChartView(parent);
        v->setRenderHint(QPainter::Antialiasing);
        return v;
    }

    void showBars(QWidget* widget, const QString& title, const QString& setName,
                  const QStringList& categories, const QList<double>& values,
                  bool horizontal) override {
        auto* view = qobject_cast<QChartView*>(widget);
        if (!view)
            return;
        QChart* chart = view->chart();
        const QList<QAbstractSeries*> series = chart->series();
        auto* bars =
            series.size() == 1 ? qobject_cast<QAbstractBarSeries*>(series.front()) : nullptr;
        const Qt::Orientation across = horizontal ? Qt::Vertical : Qt::Horizontal;
        const QList<QAbstractAxis*> nameAxes = chart->axes(across);
        const QList<QAbstractAxis*> valueAxes =
            chart->axes(horizontal ? Qt::Horizontal : Qt::Vertical);
        auto* names =
            nameAxes.size() == 1 ? qobject_cast<QBarCategoryAxis*>(nameAxes.front()) : nullptr;
        auto* amounts =
            valueAxes.size() == 1 ? qobject_cast<QValueAxis*>(valueAxes.front()) : nullptr;
        // Any other shape, such as the empty chart from makeView or clear, is replaced outright.
        if (!bars || !names || !amounts) {
            putChart(view, barChart(title, setName, categories, values, horizontal));
            return;
        }
        chart->setTitle(title);
        bars->clear();
        auto* set = new QBarSet(setName);
        set->append(values);
        bars->append(set);
        names->clear();
        names->append(categories);
        // Set either way, so rotated labels straighten again when 14 or fewer categories follow.
        names->setLabelsAngle(categories.size() > 14 && !horizontal ? -90 : 0);
        niceAxis(amounts, top(values));
    }

    void clear(QWidget* widget) override {
        auto* view = qobject_cast<QChartView*>(widget);
        // Only a chart with series or a title is replaced, so clearing an empty view does nothing.
        if (view && (!view->chart()->series().isEmpty() || !view->chart()->title().isEmpty()))
            putChart(view, new QChart);
    }

    void render(QWidget* widget, QPainter& painter, const QRectF& target) override {
        auto* view = qobject_cast<QChartView*>(widget);
        if (!view)
            return;
        QChart* chart = view->chart();
        const QSizeF before = chart->size();
        // Resized to the target so its layout fits it, then given back its screen size.
        chart->resize(target.size());
        chart->scene()->render(&painter, target, QRectF(chart->pos(), target.size()));
        chart->resize(before);
    }
};

} // namespace

// C linkage keeps the symbol named as BarChartsEntryName. The static is made on the first call and
// shared by every caller.
extern "C" Q_DECL_EXPORT BarCharts* greenbook_bar_charts() {
    static QtBarCharts charts;
    return &charts;
}
