#pragma once

#include "data/RecordPages.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>
#include <QString>
#include <cstdint>

class Database;
class Thumbnails;

// One record table as a list view reads it: a page of rows at first, the
// next as the view scrolls to the end of those it has (fetchMore), sorted by
// a column header and filtered by name. Only what was scrolled through is
// ever held. A table with a picture column shows it first, small, read off
// the GUI thread.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 64;
    static constexpr int PictureSide = 32;

    RecordListModel(Database& db, const TableDef& def, QObject* parent = nullptr,
                    int fewMatches = RecordPages::FewMatches);
    ~RecordListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Refused (nothing changes) for a column without an index.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    bool isSortable(int column) const;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Keeps the records whose names match `text` as the id prompts do; all
    // when it holds no letter or digit.
    void setFilter(const QString& text);
    const QString& filter() const { return m_filter; }
    // A filter that matches many lists the best matches first, not by the column.
    bool listedByMatch() const { return m_pages.byMatch(); }
    // Reads the first page again, as the table is now.
    void reload();

    std::int16_t keyAt(int row) const;
    // Why the last read failed; empty when it did not.
    const QString& problem() const { return m_problem; }
    // The column of the TableDef shown in `column`.
    int tableColumn(int column) const { return m_columns.at(column); }
    // The view column showing the picture; -1 when the table has none.
    int pictureColumn() const { return m_pictureColumn; }
    Thumbnails* thumbnails() const { return m_thumbnails; }

signals:
    // The database refused a read; the list stops growing until reloaded.
    void failed(const QString& message);

private:
    void pictureReady();
    void restart();

    const TableDef& m_def;
    RecordPages m_pages;
    QList<int> m_columns;
    int m_pictureColumn = -1;
    int m_photo = -1; // the TableDef column of the picture's path
    QList<RecordPages::Row> m_rows;
    QString m_filter;
    int m_sortColumn = 1; // view column; the key's
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_broken = false;
    QString m_problem;
    Thumbnails* m_thumbnails = nullptr;
    QPixmap m_noPicture;
};
