#pragma once

#include <QString>
#include <QStringList>

class Bill;
class QPagedPaintDevice;

// A bill laid out for an 80 mm roll printer: the shop, the bill's number and
// date, the customer, one entry per line and the total, in text drawn
// straight onto the page so it prints sharp at any resolution.
namespace Receipt {

constexpr double PaperWidthMm = 80.0;

// One printed row: `left` from the left margin, `right` against the right
// one; a heading row is centred and bold; a row without text is a rule.
struct Row {
    QString left;
    QString right{};
    bool heading = false;
};

// The rows of `bill`, amounts with two decimals after `symbol`.
QList<Row> rows(const Bill& bill, const QString& symbol);

// The page the rows need: 80 mm wide, as long as the receipt.
double pageLengthMm(int rowCount);

// Sets `device` to a roll page of the receipt's length and draws it; false
// when the device cannot be painted on.
bool print(const Bill& bill, const QString& symbol, QPagedPaintDevice& device);

// Draws `rows` as the receipt draws its own: on a roll page of their length,
// or with `onA4` down an A4 page in larger text (at most a page of rows).
bool printRows(const QList<Row>& rows, QPagedPaintDevice& device, bool onA4 = false);

} // namespace Receipt
