/*
 * Turns one table's records into view rows read a page at a time from RecordPages. restart begins
 * a new read for the current sort and filter and loads the first page, and fetchMore appends the
 * following pages as the view asks. A DbError marks the model broken and is reported through
 * failed; fetching stops until the next restart. Picture cells get pixmaps from Thumbnails, and
 * each finished thumbnail marks the picture column changed.
 */
#include "ui/RecordListModel.h"

#include "data/DbError.h"
#include "ui/Artwork.h"
#include "ui/Thumbnails.h"

using Kind = ColumnDef::Kind;

RecordListModel::RecordListModel(Database& db, const TableDef& def, QObject* parent, int fewMatches)
    : QAbstractTableModel(parent), m_def(def), m_pages(db, def, fewMatches) {
    // When the table has a "pphoto" column, it is shown first, as view column 0.
    m_photo = def.indexOf(QStringLiteral("pphoto"));
    if (m_photo >= 0) {
        m_pictureColumn = 0;
        m_columns << m_photo;
        m_thumbnails = new Thumbnails(QSize(PictureSide, PictureSide), this);
        connect(m_thumbnails, &Thumbnails::ready, this, &RecordListModel::pictureReady);
        m_noPicture = Artwork::noPicture(QSize(PictureSide, PictureSide));
    }
    for (int i = 0; i < def.boxCount; ++i)
        m_columns << i;
    // The view column showing TableDef column 0. With pphoto at column 5 and boxCount 3, m_columns
    // is [5,0,1,2], giving 1; without a picture, 0.
    m_sortColumn = int(m_columns.indexOf(0));
    restart();
}

RecordListModel::~RecordListModel() = default;

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const RecordPages::Row& row = m_rows.at(index.row());
    const int c = m_columns.at(index.column());
    // A picture cell's value is a file path, given only as a pixmap and a tooltip, never as
    // display text.
    if (index.column() == m_pictureColumn) {
        const QString path = row.value(c);
        switch (role) {
        case Qt::DecorationRole: {
            if (path.isEmpty())
                return m_noPicture;
            const auto picture = m_thumbnails->picture(path);
            // Until it comes, and when it cannot be read, the placeholder.
            return picture && !picture->isNull() ? *picture : m_noPicture;
        }
        case Qt::ToolTipRole:
            return path;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.value(c);
    case Qt::TextAlignmentRole: {
        // Text columns align left; every other kind aligns right.
        const Kind kind = m_def.columns.at(c).kind;
        return kind == Kind::Text ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                  : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers, other roles and out-of-range sections fall back to QAbstractTableModel.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == m_pictureColumn)
        return QStringLiteral("Picture");
    return m_def.columns.at(m_columns.at(section)).label;
}

bool RecordListModel::canFetchMore(const QModelIndex& parent) const {
    // After a failed read this stays false until restart clears m_broken.
    return !parent.isValid() && !m_broken && !m_pages.atEnd();
}

void RecordListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    QList<RecordPages::Row> rows;
    try {
        rows = m_pages.next(PageRows);
    } catch (const DbError& e) {
        m_broken = true;
        m_problem = e.message();
        emit failed(e.message());
        return;
    }
    // An empty page has nothing to insert, and beginInsertRows must not get an empty range.
    if (rows.isEmpty())
        return;
    // With 64 rows held and a page of 64, this inserts rows 64 to 127.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows << rows;
    endInsertRows();
}

bool RecordListModel::isSortable(int column) const {
    return column >= 0 && column < m_columns.size() && column != m_pictureColumn &&
           RecordPages::sortable(m_def, m_columns.at(column));
}

void RecordListModel::sort(int column, Qt::SortOrder order) {
    // An unsortable column, or the same column and order, keeps the rows without a new read.
    if (!isSortable(column) || (column == m_sortColumn && order == m_sortOrder))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    restart();
}

void RecordListModel::setFilter(const QString& text) {
    // An unchanged filter reads nothing again.
    if (text == m_filter)
        return;
    m_filter = text;
    restart();
}

void RecordListModel::reload() {
    restart();
}

std::int16_t RecordListModel::keyAt(int row) const {
    // The key is the row's first value, read as a 16-bit number.
    return std::int16_t(m_rows.at(row).front().toShort());
}

void RecordListModel::restart() {
    QString problem;
    beginResetModel();
    m_rows.clear();
    // Clearing the failure lets fetchMore grow the list again.
    m_broken = false;
    m_problem.clear();
    try {
        m_pages.start({m_columns.at(m_sortColumn), m_sortOrder == Qt::DescendingOrder}, m_filter);
        // The first page comes with the list, so it opens with rows in sight.
        m_rows = m_pages.next(PageRows);
    } catch (const DbError& e) {
        m_broken = true;
        problem = e.message();
    }
    endResetModel();
    // failed is emitted only after the reset ends, so a handler sees the emptied list, and
    // problem() already holds the message.
    m_problem = problem;
    if (!problem.isEmpty())
        emit failed(problem);
}

// pictureReady takes no path, so every held row's picture cell is marked changed.
void RecordListModel::pictureReady() {
    if (m_rows.isEmpty())
        return;
    // Only the rows in sight are painted again.
    emit dataChanged(index(0, m_pictureColumn), index(int(m_rows.size()) - 1, m_pictureColumn),
                     {Qt::DecorationRole});
}
