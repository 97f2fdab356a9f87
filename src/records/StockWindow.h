#pragma once

#include "records/RecordForm.h"

class JournalWindow;

// Stock lots: browse, add, delete and look up; no Edit, boxes always open.
// After the window's own buttons: Receive a delivery into the lot shown,
// Write Off plants lost from it, and its Journal.
class StockWindow : public RecordForm {
    Q_OBJECT
public:
    StockWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent = nullptr);

    void cmddelete_Click() { deleteRecord(); }
    void cmdreceive_Click();
    void cmdwriteoff_Click();
    // Opens the journal of the lot shown (null when none is shown); the
    // window closes itself and goes when the clerk closes it.
    JournalWindow* cmdjournal_Click();

    // The reasons a write off offers, as stored.
    static QStringList writeOffReasons();

private:
    // The quantity typed for `what` on the lot shown; nullopt when cancelled
    // or refused (the clerk was told why).
    std::optional<std::int64_t> askQuantity(std::int16_t lot, const QString& prompt,
                                            const QString& title);
    std::optional<std::int16_t> lotShown(const QString& action);

    ConnectionFactory m_journalConnections;
};
