#pragma once

#include "data/Database.h"
#include "data/TableDef.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class Dialogs;
class QLabel;
class QLineEdit;
class QTableView;
class RecordListModel;

// The list of every record of one table beside its record window: sorted by
// a column header, filtered by name as the id prompts find records, read a
// page at a time as it scrolls. Enter or a double click on a row shows that
// record in the record window.
class RecordListWindow : public QDialog {
    Q_OBJECT
public:
    // `record` names one record ("Customer"); the window is called after it.
    RecordListWindow(Dialogs& dialogs, const ConnectionFactory& connections, const TableDef& def,
                     const QString& record, QWidget* parent = nullptr);
    ~RecordListWindow() override;

    RecordListModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }
    QLineEdit* filterBox() const { return m_filter; }

    // Shows the current row in the record window.
    void cmdshow_Click();

signals:
    void chosen(std::int16_t key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRow(const QModelIndex& index);
    void filterTyped(const QString& text);
    void sortAsked(int column, Qt::SortOrder order);
    void updateNote();

    Dialogs& m_dialogs;
    std::unique_ptr<Database> m_db;
    RecordListModel* m_model = nullptr;
    QLineEdit* m_filter = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_note = nullptr;
};
