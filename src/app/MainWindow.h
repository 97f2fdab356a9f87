#pragma once

#include "billing/InvoicePrinter.h"
#include "data/Database.h"
#include "ui/WindowRegistry.h"

#include <QMainWindow>
#include <QPixmap>
#include <memory>

class Dialogs;
class QAction;
class QMdiArea;

// `mainfrm`: the frame holding the six working windows, one shown at a time,
// chosen from the menu bar, and the reports window of its eighth entry.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The windows connect through `connections`; the invoice prints on `printers`.
    MainWindow(Dialogs& dialogs, ConnectionFactory connections, PrinterSource printers,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the frame maximized and unlocks the menu. The first time it also
    // runs MDIForm_Load, before returning.
    void present();
    bool isLoaded() const { return m_loaded; }

    // Lays the hidden frame out at `shownSize`, the size it is expected to
    // have once shown maximized, and draws its picture, so present() finds
    // them done; for the time the password is checked. Touches no database.
    void prepareFirstFrame(const QSize& shownSize);

    // The child windows, by object name.
    WindowRegistry& windows() { return m_windows; }
    QMdiArea* mdiArea() const { return m_area; }

    // Hides every child window, loading those never loaded, in a fixed order.
    void loadAndHideChildren();

    // What closing the program would throw away: a bill not purchased, an Add
    // or Edit not saved, a line each.
    QStringList unsavedWork() const;
    // Asks over `asker` whether that may go; the answer Yes holds for the
    // rest of the run, so the program is not asked twice while it ends.
    bool mayClose(QWidget* asker);

    // The alert for the given low-stock lots; empty when there are none.
    static QString lowStockAlertText(const QList<int>& sids);

public slots:
    void billfrm_Click();
    void customer_Click();
    void plants_Click();
    void stock_Click();
    void employee_Click();
    void logout_Click();
    void about_Click();
    // The owner's reports, after the seven entries of the till.
    void reports_Click();
    // Opens the invoice window on stored bill `number`.
    void showStoredBill(qint64 number);

signals:
    // LOG OUT was chosen: the login window takes over.
    void loggedOut();
    // The frame was closed: the run is over.
    void closed();

protected:
    void MDIForm_Load();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QString& name);
    // The picture behind the children at the area's size; until the first
    // frame is shown a picture not drawn yet waits for it.
    void updateBackground();
    QAction* addMenuEntry(const QString& name, const QString& caption, void (MainWindow::*slot)());

    Dialogs& m_dialogs;
    ConnectionFactory m_connect;
    PrinterSource m_printers;
    QMdiArea* m_area;
    WindowRegistry m_windows;
    QList<QAction*> m_entries;
    std::unique_ptr<Database> m_db;
    bool m_loaded = false;
    bool m_closeAgreed = false;
    bool m_framed = false; // the first frame has been shown
    QPixmap m_prepared;    // the picture drawn by prepareFirstFrame, until then
};
