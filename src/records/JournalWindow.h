#pragma once

#include "data/Database.h"
#include "data/StockJournal.h"

#include <QDialog>
#include <memory>
#include <optional>

class Dialogs;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// `journalfrm`: the stock journal of one lot, or of every lot of its plant,
// newest first, a page at a time. It reads by keyset, so a page opens at once
// however long the history is.
class JournalWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int PageRows = 50;

    JournalWindow(Dialogs& dialogs, ConnectionFactory connections, int lot, int plant,
                  QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Which movements are listed: the lot's (false) or the plant's (true).
    void showPlant(bool plant);
    void cmdnewest_Click();
    void cmdnewer_Click();
    void cmdolder_Click();

    QTableWidget* table() const { return m_table; }
    // The movements listed, top to bottom.
    const QList<StockJournal::Movement>& rows() const { return m_rows; }

private:
    // Shows `rows` unless it is empty and a page is shown already.
    void load(const StockJournal::Page& which);
    StockJournal::Page base() const;
    bool any(StockJournal::Page which);
    Database& database();

    Dialogs& m_dialogs;
    ConnectionFactory m_connect;
    std::unique_ptr<Database> m_db;
    int m_lot;
    int m_plant;
    bool m_ofPlant = false;
    QList<StockJournal::Movement> m_rows;

    QLabel* m_heading = nullptr;
    QRadioButton* m_lotChoice = nullptr;
    QRadioButton* m_plantChoice = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_newest = nullptr;
    QPushButton* m_newer = nullptr;
    QPushButton* m_older = nullptr;
};
