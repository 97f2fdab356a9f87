#include "reports/ReportTable.h"

#include "core/Money.h"
#include "core/MoneyText.h"
#include "ui/GridTableView.h"
#include "ui/PlainTextDelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <memory>

namespace {

// Rows measured at each end of a table when its columns are sized.
constexpr int SampleRows = 48;
// No column is sized wider than this; its cells show the rest as a tip.
constexpr int MostWidth = 420;
// A text longer than this is also given as the cell's tip, in case it is cut.
constexpr int TipChars = 32;

// A number or amount with every digit made `digit`: its width is the most
// any number of that pattern (sign, currency, separators) can take.
QString shapeOf(QString text, QChar digit) {
    for (QChar& c : text)
        if (c >= u'0' && c <= u'9')
            c = digit;
    return text;
}

bool sameShape(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(a[i] >= u'0' && a[i] <= u'9' && b[i] >= u'0' && b[i] <= u'9'))
            return false;
    return true;
}

} // namespace

ReportTable::ReportTable(const QStringList& header, const QList<int>& numberColumns,
                         QObject* parent)
    : QAbstractTableModel(parent), m_header(header), m_numbers(numberColumns) {}

void ReportTable::setRows(int count, Cell cell) {
    beginResetModel();
    m_count = std::max(count, 0);
    m_cell = std::move(cell);
    endResetModel();
}

void ReportTable::setRows(QList<QStringList> rows, const QList<int>& moneyColumns,
                          const QString& symbol) {
    auto held = std::make_shared<const QList<QStringList>>(std::move(rows));
    const int count = int(held->size());
    setRows(count, [held, moneyColumns, symbol](int row, int column, bool plain) {
        const QString& text = (*held)[row].value(column);
        if (plain || !moneyColumns.contains(column))
            return text;
        const auto amount = Money::parse(text);
        return amount ? MoneyText::withSymbol(*amount, symbol) : text;
    });
}

void ReportTable::clear() {
    if (m_count == 0 && !m_cell)
        return;
    setRows(0, {});
}

QString ReportTable::text(int row, int column) const {
    return row >= 0 && row < m_count && column >= 0 && column < m_header.size() && m_cell
               ? m_cell(row, column, false)
               : QString();
}

QString ReportTable::plain(int row, int column) const {
    return row >= 0 && row < m_count && column >= 0 && column < m_header.size() && m_cell
               ? m_cell(row, column, true)
               : QString();
}

QList<QStringList> ReportTable::rows(bool plain) const {
    QList<QStringList> out;
    out.reserve(m_count);
    for (int r = 0; r < m_count; ++r) {
        QStringList cells;
        cells.reserve(m_header.size());
        for (int c = 0; c < m_header.size(); ++c)
            cells << m_cell(r, c, plain);
        out << cells;
    }
    return out;
}

int ReportTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

int ReportTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_header.size());
}

QVariant ReportTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_count)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::UserRole:
        return plain(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (m_numbers.contains(index.column()))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case Qt::ToolTipRole: {
        const QString t = text(index.row(), index.column());
        return t.size() > TipChars ? QVariant(t) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ReportTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_header.size())
        return m_header[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QTableView* reportView(const QString& name, ReportTable* model, int stretch, QWidget* parent) {
    auto* v = new GridTableView(parent);
    v->setObjectName(name);
    v->setModel(model);
    model->setParent(v);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setWordWrap(false);
    // A screenful of cells is painted again at every day or range shown.
    PlainTextDelegate::paintCellsOf(v);
    v->verticalHeader()->setVisible(false);
    // Rows of one height: the view never measures a row's contents.
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = v->horizontalHeader();
    header->setStretchLastSection(false);
    if (stretch >= 0)
        header->setSectionResizeMode(stretch, QHeaderView::Stretch);
    fitColumns(v);
    return v;
}

ReportTable* reportTableOf(const QTableView* view) {
    return qobject_cast<ReportTable*>(view->model());
}

void fitColumns(QTableView* view, bool growOnly) {
    const ReportTable* model = reportTableOf(view);
    if (!model)
        return;
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics metrics(view->font());
    // As the item delegate pads a text, with a little air.
    const int pad =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 10;
    // Numbers and amounts are measured by their shapes: a column of them
    // costs a measurement per pattern (a sign, a longer number) rather than
    // one per row. A column of many patterns is measured text by text.
    QChar widest = u'0';
    int most = metrics.horizontalAdvance(widest);
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (const int w = metrics.horizontalAdvance(QChar(d)); w > most) {
            widest = QChar(d);
            most = w;
        }
    constexpr qsizetype MostShapes = 8;
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (header->sectionResizeMode(c) == QHeaderView::Stretch)
            continue;
        int width = header->sectionSizeHint(c);
        const bool numbers = model->numberColumns().contains(c);
        QStringList shapes;
        const auto measure = [&](int r) {
            const QString text = model->text(r, c);
            if (!numbers || shapes.size() == MostShapes) {
                width = std::max(width, metrics.horizontalAdvance(text) + pad);
                return;
            }
            if (std::any_of(shapes.cbegin(), shapes.cend(),
                            [&](const QString& s) { return sameShape(text, s); }))
                return;
            shapes << text;
            width = std::max(width, metrics.horizontalAdvance(shapeOf(text, widest)) + pad);
        };
        for (int r = 0; r < std::min(rows, SampleRows); ++r)
            measure(r);
        for (int r = std::max(SampleRows, rows - SampleRows); r < rows; ++r)
            measure(r);
        width = std::min(width, MostWidth);
        if (growOnly)
            width = std::max(width, header->sectionSize(c));
        header->resizeSection(c, width);
    }
}

void layOutNow(QTableView* view) {
    // The row header first: laying it out asks the table for another layout.
    view->verticalHeader()->doItemsLayout();
    view->doItemsLayout();
}
