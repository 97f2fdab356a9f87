/*
 * Turns a bill into printed rows and paints them on a paged device, as a roll receipt or an A4
 * page. rows() fixes the content and order, pageLengthMm() sizes a roll page from the row count,
 * and printRows() sets the page layout before the painter begins. print() is rows() followed by
 * printRows() on roll paper.
 */
#include "billing/Receipt.h"

#include "billing/Bill.h"
#include "core/Business.h"
#include "core/MoneyText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace Receipt {
namespace {

// Also used top and bottom, so a roll page is 8 mm longer than its rows.
constexpr double MarginMm = 4.0; // roll printers leave about 72 mm printable
constexpr double RowMm = 4.0;    // one row of 8 pt text with a little air
constexpr int FontPoints = 8;

// An empty row is drawn as a rule across the paper.
Row rule() {
    return {};
}

} // namespace

QList<Row> rows(const Bill& bill, const QString& symbol) {
    const auto money = [&](std::optional<Money> m) {
        // A total past what a bill can hold is never stored; say so rather than print a wrong sum.
        return m ? MoneyText::withSymbol(*m, symbol) : QStringLiteral("(too large)");
    };
    QList<Row> out;
    out << Row{Business::name(), {}, true};
    for (const QString& line : Business::address())
        out << Row{line, {}, true};
    out << Row{Business::landline() + QStringLiteral("  ") + Business::mobile(), {}, true};
    out << rule();
    out << Row{QStringLiteral("Invoice %1").arg(bill.number()), bill.dateText()};
    if (bill.customer())
        out << Row{QStringLiteral("Customer %1").arg(bill.customer()->id), bill.customer()->name};
    // A void bill shows its reason, time and account right under the customer, so the VOID mark
    // comes before any line.
    if (const auto& v = bill.voided()) {
        out << Row{QStringLiteral("VOID"), {}, true};
        out << Row{v->reason};
        out << Row{v->at, v->account};
    }
    out << rule();
    // Each bill line takes two rows: the name with the plant id, then quantity times unit cost
    // with the line amount on the right.
    for (const BillLine& l : bill.lines()) {
        out << Row{QStringLiteral("%1 (%2)").arg(l.name).arg(l.plantId)};
        out << Row{QStringLiteral("  %1 x %2").arg(l.quantity).arg(money(l.unitCost)),
                   money(l.amount())};
    }
    out << rule();
    // What came back since, each return under its own number.
    for (const BillReturn& r : bill.returns()) {
        out << Row{QStringLiteral("RETURN %1").arg(r.number), r.at};
        for (const ReturnedLine& l : r.lines)
            out << Row{QStringLiteral("  %1 x %2 (%3)").arg(l.quantity).arg(l.name).arg(l.plantId),
                       QStringLiteral("-") + money(l.amount)};
    }
    // This rule is added only after returns, so a bill without returns has one rule before the
    // total, not two.
    if (!bill.returns().isEmpty())
        out << rule();
    // With no quantity total the count is left off, while the amount still goes through money()
    // and may read (too large).
    const auto plants = bill.totalQuantity();
    out << Row{plants ? QStringLiteral("Plants %1").arg(*plants) : QStringLiteral("Plants"),
               QStringLiteral("TOTAL ") + money(bill.totalAmount())};
    out << Row{QStringLiteral("Thank you"), {}, true};
    return out;
}

// Example: 20 rows give 2 × 4 + 20 × 4 = 88 mm of paper.
double pageLengthMm(int rowCount) {
    return 2 * MarginMm + rowCount * RowMm;
}

bool print(const Bill& bill, const QString& symbol, QPagedPaintDevice& device) {
    return printRows(rows(bill, symbol), device);
}

bool printRows(const QList<Row>& lines, QPagedPaintDevice& device, bool onA4) {
    // An A4 page keeps the receipt's look, with wide margins and larger text.
    const double marginMm = onA4 ? 20.0 : MarginMm;
    const double rowMm = onA4 ? 6.0 : RowMm;
    const double paperWidthMm = onA4 ? 210.0 : PaperWidthMm;
    if (onA4)
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    else
        device.setPageLayout(QPageLayout(
            QPageSize(QSizeF(PaperWidthMm, pageLengthMm(int(lines.size()))), QPageSize::Millimeter,
                      QStringLiteral("Receipt 80 mm"), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Millimetres become device units through the logical dpi: at 203 dpi one mm is about 8 units,
    // so a 4 mm margin or row is about 32.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPointSize(onA4 ? 11 : FontPoints);
    QFont bold = plain;
    bold.setBold(true);
    const double left = marginMm * dotsPerMm;
    const double width = (paperWidthMm - 2 * marginMm) * dotsPerMm;
    const double rowHeight = rowMm * dotsPerMm;
    double top = marginMm * dotsPerMm;
    for (const Row& row : lines) {
        painter.setFont(row.heading ? bold : plain);
        const QFontMetricsF metrics(painter.font(), &device);
        const QRectF box(left, top, width, rowHeight);
        // The empty test comes before the heading test, so a row without text is a rule, heading
        // or not.
        if (row.left.isEmpty() && row.right.isEmpty()) {
            painter.drawLine(QPointF(left, box.center().y()),
                             QPointF(left + width, box.center().y()));
        } else if (row.heading) {
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter,
                             metrics.elidedText(row.left, Qt::ElideRight, width));
        } else {
            // The right text is drawn in full, and the left is elided to the width left over less
            // one average character, never below zero. For example, 72 mm with a 20 mm right text
            // leaves the left just under 52 mm.
            const double rightWidth = metrics.horizontalAdvance(row.right);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, row.right);
            const double room = std::max(0.0, width - rightWidth - metrics.averageCharWidth());
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(row.left, Qt::ElideRight, room));
        }
        // Rows step down the same page; no new page is started.
        top += rowHeight;
    }
    // A device that fails to finish also reports false.
    return painter.end();
}

} // namespace Receipt
