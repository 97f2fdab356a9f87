#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

// The rows of a report's table, made into text only as the view asks for a
// cell: a day of hundreds of bills or an import of tens of thousands of lines
// costs little more to show than a screenful. Read-only.
class ReportTable : public QAbstractTableModel {
    Q_OBJECT
public:
    // The text of a cell as shown, or as exported when `plain` (amounts
    // without a currency symbol, so spreadsheets read them as numbers).
    using Cell = std::function<QString(int row, int column, bool plain)>;

    ReportTable(const QStringList& header, const QList<int>& numberColumns,
                QObject* parent = nullptr);

    void setRows(int count, Cell cell);
    // Rows of plain text; the cells of `moneyColumns` hold MoneyText::fixed
    // amounts and are shown with `symbol`.
    void setRows(QList<QStringList> rows, const QList<int>& moneyColumns, const QString& symbol);
    void clear();

    QString text(int row, int column) const;
    QString plain(int row, int column) const;
    const QStringList& header() const { return m_header; }
    const QList<int>& numberColumns() const { return m_numbers; }
    // Every row, as shown or as exported.
    QList<QStringList> rows(bool plain) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_header;
    QList<int> m_numbers;
    int m_count = 0;
    Cell m_cell;
};

// A read-only view of `model` that selects whole rows. Column `stretch` takes
// the width left over (none when -1); the others are sized by fitColumns.
QTableView* reportView(const QString& name, ReportTable* model, int stretch, QWidget* parent);

// Sizes the columns to their header and the texts of the first and last rows
// (bill numbers and amounts grow down a report), never by reading every row.
// With `growOnly` a column keeps a width it had that was larger.
void fitColumns(QTableView* view, bool growOnly = false);

// Lays `view` out at once after its rows were replaced. Left to Qt, the
// layout runs after the first repaint and paints the whole table again.
void layOutNow(QTableView* view);

// The model of a view made by reportView.
ReportTable* reportTableOf(const QTableView* view);
