#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

// A report as it is printed: a title, a few figures, a chart as it is shown
// on screen, and a table that runs over as many pages as it needs. All of it
// is drawn as text and lines, so a PDF of it can be read and searched.
struct ReportPage {
    QString title;
    QString subtitle;
    QList<QPair<QString, QString>> figures; // caption, value
    // Draws the chart into the given place at the top of the first page.
    std::function<void(QPainter&, const QRectF&)> chart{};
    QStringList header;
    QList<QStringList> rows;
    QList<QStringList> plainRows{}; // the rows as exported: amounts without a symbol
    QList<int> numberColumns{};     // set against the right edge of their column

    // Draws the report on `device`, an A4 page or more; false when the
    // device cannot be painted on. A printer is set to Dpi before, a PDF
    // writer here: at the screen's resolution the chart's labels measure on
    // paper as they do on screen, so none is cut short.
    bool print(QPagedPaintDevice& device) const;
    static constexpr int Dpi = 96;
};
