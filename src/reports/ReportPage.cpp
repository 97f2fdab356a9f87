/*
 * Paints a report onto any paged device, on A4 portrait with 15 mm margins. It draws the title, an
 * optional subtitle, the caption and value figures, an optional chart 95 mm tall, then a table
 * whose header repeats on each new page. `y` holds the next free height in device units, and
 * dotsPerMm converts millimetres into those units. It returns false when painting cannot begin or
 * a new page fails; otherwise it returns the painter's end result.
 */
#include "reports/ReportPage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double MarginMm = 15.0;
constexpr double ChartHeightMm = 95.0;

QFont font(int points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

bool ReportPage::print(QPagedPaintDevice& device) const {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                     QPageLayout::Millimeter));
    // Only a PDF writer has its resolution set to Dpi; other devices keep their own.
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device))
        pdf->setResolution(Dpi);
    QPainter p;
    if (!p.begin(&device))
        return false;
    // For example, 300 logical dpi gives 300 / 25.4, about 11.8 dots per millimetre.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const double width = device.width();
    const double bottom = device.height();
    double y = 0;

    // Each line spans the full width and moves y down by 1.15 times the font's height.
    const auto line = [&](const QFont& f, const QString& text,
                          Qt::Alignment align = Qt::AlignLeft) {
        p.setFont(f);
        const QFontMetricsF m(f, &device);
        p.drawText(QRectF(0, y, width, m.height()), static_cast<int>(align | Qt::AlignVCenter),
                   text);
        y += m.height() * 1.15;
    };

    line(font(16, true), title);
    if (!subtitle.isEmpty())
        line(font(10), subtitle);
    y += 2 * dotsPerMm;
    // The caption fills the left 45% of the width and the value is right-aligned in the next 30%.
    for (const auto& [caption, value] : figures) {
        p.setFont(font(10));
        const QFontMetricsF m(p.font(), &device);
        p.drawText(QRectF(0, y, width * 0.45, m.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   caption);
        p.setFont(font(10, true));
        p.drawText(QRectF(width * 0.45, y, width * 0.3, m.height()),
                   Qt::AlignRight | Qt::AlignVCenter, value);
        y += m.height() * 1.2;
    }
    y += 3 * dotsPerMm;

    // The chart callback paints into a full-width band, and a 4 mm gap follows it.
    if (chart) {
        const double h = ChartHeightMm * dotsPerMm;
        chart(p, QRectF(0, y, width, h));
        y += h + 4 * dotsPerMm;
    }

    // A report without a header has no table.
    if (header.isEmpty())
        return p.end();
    const QFont plain = font(9);
    const QFont bold = font(9, true);
    const double rowHeight = QFontMetricsF(plain, &device).height() * 1.3;
    // Columns share the width by the longest text each holds, within reason.
    QList<double> share(header.size(), 0);
    const QFontMetricsF m(plain, &device);
    for (int c = 0; c < header.size(); ++c) {
        share[c] = m.horizontalAdvance(header[c]);
        for (const QStringList& r : rows)
            if (c < r.size())
                share[c] = std::max(share[c], std::min(m.horizontalAdvance(r[c]), width / 2));
    }
    double total = 0;
    // Every share gets 4 mm of padding, then all are scaled to fill the width. For example, shares
    // of 100 and 300 with 50 dots of padding give 150 and 350. On a width of 1000 the columns
    // become 300 and 700.
    for (double s : share)
        total += s + 4 * dotsPerMm;
    QList<double> left;
    QList<double> widths;
    double x = 0;
    for (double s : share) {
        const double w = (s + 4 * dotsPerMm) * width / std::max(total, 1.0);
        left << x;
        widths << w;
        x += w;
    }
    // Cells beyond the header's count are not drawn. Each cell is inset 1 mm on both sides,
    // right-aligned in the numberColumns, and cut with an ellipsis when too long.
    const auto drawRow = [&](const QStringList& cells, const QFont& f) {
        p.setFont(f);
        const QFontMetricsF fm(f, &device);
        for (int c = 0; c < header.size() && c < cells.size(); ++c) {
            const bool number = numberColumns.contains(c);
            const QRectF box(left[c] + dotsPerMm, y, widths[c] - 2 * dotsPerMm, rowHeight);
            p.drawText(
                box, static_cast<int>((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter),
                fm.elidedText(cells[c], Qt::ElideRight, box.width()));
        }
        y += rowHeight;
    };
    const auto drawHeader = [&] {
        drawRow(header, bold);
        p.drawLine(QPointF(0, y), QPointF(width, y));
    };
    // The header and one row must fit together, or the table starts on a new page.
    if (y + 2 * rowHeight > bottom) {
        device.newPage();
        y = 0;
    }
    drawHeader();
    for (const QStringList& r : rows) {
        // A row that would pass the bottom starts a new page, and the header is drawn again at its
        // top.
        if (y + rowHeight > bottom) {
            if (!device.newPage())
                return false;
            y = 0;
            drawHeader();
        }
        drawRow(r, plain);
    }
    return p.end();
}
