#pragma once

#include "data/Database.h"
#include "data/RecordStore.h"
#include "ui/ChildWindow.h"
#include "ui/IdPrompt.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Database;
class DbError;
class Dialogs;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordListWindow;

// What sets one record window apart from the other three. Box numbers are
// zero-based here: box 0 is Text1 and always holds the table's key.
struct RecordFormParams {
    const TableDef* table = nullptr;
    QString objectName;
    QString title;
    QString heading;
    int dateBox = -1;           // filled with today's date by Add; -1: none
    bool lockBoxesOnAdd = true; // disable every box once Add's checks pass
    QList<int> editableBoxes;   // opened and stored by Edit; empty: no Edit button
    bool showFirstAfterDelete = false;
    QString searchPrompt;
    QString deleteButtonName; // "cmddel" or "cmddelete"
};

// The behaviour the four record windows share. The window keeps only the key
// of its browse position and reads one row per move, so it stays instant on a
// full table. Add and Edit each open a pending change that their next press
// saves; the buttons' captions show which are open.
class RecordForm : public ChildWindow {
    Q_OBJECT
public:
    RecordForm(RecordFormParams params, Dialogs& dialogs, ConnectionFactory connections,
               QWidget* parent = nullptr);
    ~RecordForm() override;

    // Browsing, or a change pending: a new record (Add pressed, its Save not
    // yet) or changes to the shown one (Edit pressed). Edit may be opened
    // while an Add is pending; each is saved by its own button.
    enum class Mode { Browsing = 0, Adding = 1, Editing = 2 };
    Q_DECLARE_FLAGS(Modes, Mode)
    Modes mode() const { return m_mode; }

    QStringList unsavedWork() const override;

    const RecordFormParams& params() const { return m_params; }
    int boxCount() const { return int(m_boxes.size()); }
    QLineEdit* box(int i) const { return m_boxes.at(i); }
    QPushButton* button(const QString& objectName) const;

    void cmdfirst_Click();
    void cmdlast_Click();
    void cmdprev_Click();
    void cmdnext_Click();
    void cmdSearch_Click();
    void cmdadd_Click();
    // Opens the list of every record beside the window (raises it when open).
    RecordListWindow* cmdlist_Click();
    // Shows the record `key` and makes it the browse position, as a move does.
    void showListed(std::int16_t key);

protected:
    void Form_Load() override;
    // Reads the shown row afresh, unless a change is pending or the clerk has
    // typed into the boxes since.
    void shownAgain() override;
    bool mayClose() override;

    // Only windows with an Edit button make these public.
    void cmdedit_Click();
    void enableEditableBoxesOnly();
    void enableAllBoxes();
    // The windows name it cmddel_Click or cmddelete_Click.
    void deleteRecord();

    // The show step: the row's columns into the boxes, or empty boxes when
    // there is no row. The boxes then show that row (Edit stores into it).
    virtual void showRow(const std::optional<RecordStore::Row>& row);
    // Last chance to fill the columns without a box, after the question and
    // before the row is stored.
    virtual void completeNewRow(RecordStore::Row& row) { Q_UNUSED(row); }
    // The row at the browse position as it is now in the table.
    std::optional<RecordStore::Row> rowAtPosition();

    Dialogs& dialogs() const { return m_dialogs; }

    // A button after the window's own, in the same row and style.
    QPushButton* addButton(const QString& objectName, const QString& caption);
    // The List button, after every other: each window adds it last and puts
    // it last in its focus order.
    QPushButton* addListButton();
    // The window's connection and store, opened on first use.
    RecordStore& store();
    Database& database();
    // Runs work that reads or writes the database; a failure is shown.
    void guarded(const std::function<void()>& work);
    void inform(const QString& text);
    // The key of the row the boxes show, if they show a stored one.
    std::optional<std::int16_t> shownKey() const { return m_shown; }

    // Layout helpers for the windows.
    QFrame* fieldPanel() const { return m_fieldPanel; }
    // The field panel's grid: label, box, a gap, label, box; the two box
    // columns at least `leftWidth` and `rightWidth` wide.
    QGridLayout* twoColumnGrid(int leftWidth, int rightWidth);
    QLabel* labelFor(int box);
    QLabel* dateHint(const QString& objectName);
    // Default: the boxes in order, then the buttons left to right.
    void setFocusOrder(const QList<QWidget*>& widgets);
    QList<QWidget*> buttonsLeftToRight() const;

    void paintEvent(QPaintEvent* event) override;

private:
    using Row = RecordStore::Row;

    // Finds this window's records by name.
    IdPrompt::Finder finder();
    void moveTo(const std::optional<Row>& row);
    std::optional<Row> restartBrowsing();
    void saveNewRecord();
    void saveChanges();
    void clearBoxes();
    void setAllBoxesEnabled(bool enabled);
    void setMode(Mode mode, bool on);
    QStringList boxTexts() const;
    QString keyLabel() const;
    QString changedElsewhere() const;
    static std::int16_t keyOf(const Row& row);

    RecordFormParams m_params;
    Dialogs& m_dialogs;
    ConnectionFactory m_connect;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<RecordStore> m_store;

    // Key of the browse position; empty when the table was empty.
    std::optional<std::int16_t> m_position;
    // Key of the row the boxes show; empty after Add, Delete or an empty move.
    std::optional<std::int16_t> m_shown;
    // That row as it was read (every column): Edit and Delete store only
    // while the table still holds it, so no other till's change is lost.
    std::optional<RecordStore::Row> m_shownRow;
    // The texts the last show step put into the boxes.
    QStringList m_shownTexts;

    Modes m_mode = Mode::Browsing;

    QList<QLineEdit*> m_boxes;
    QList<QPushButton*> m_buttons;
    QPushButton* m_cmdadd = nullptr;
    QPushButton* m_cmdedit = nullptr;
    QFrame* m_fieldPanel = nullptr;
    QFrame* m_buttonPanel = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QHBoxLayout* m_extraRow = nullptr;
    bool m_ownButtonsDone = false;
    QPointer<RecordListWindow> m_list;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordForm::Modes)
