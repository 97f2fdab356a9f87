/*
 * The shop's main frame: a multiple-document area whose child windows are built on demand from
 * factories registered with m_windows, and a bar of menu entries that each pick one child. The
 * connection factory and printer source are handed on to every child. The first present() opens a
 * connection and warns of low stock; logging out hides the children, greys the menu and emits
 * loggedOut. Closing asks once about unsaved work and then emits closed. The area's background
 * stays white until the first frame, with a picture drawn beforehand for a guessed size standing
 * in meanwhile.
 */
#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/ScreenFill.h"
#include "billing/InvoiceWindow.h"
#include "data/Database.h"
#include "data/StockStore.h"
#include "records/CustomerWindow.h"
#include "records/EmployeeWindow.h"
#include "records/PlantWindow.h"
#include "records/StockWindow.h"
#include "reports/ReportsWindow.h"
#include "ui/Artwork.h"
#include "ui/Dialogs.h"
#include "ui/FirstFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMenuBar>

namespace {

// The order in which loadAndHideChildren visits the children, and so loads them.
const char* const ChildOrder[] = {"custfrm",  "plantfrm", "aboutfrm",
                                  "stockfrm", "empfrm",   "invoicefrm"};

// Made on its first choice, not with the six at the first menu choice.
const QString ReportsName = QStringLiteral("reportsfrm");

} // namespace

MainWindow::MainWindow(Dialogs& dialogs, ConnectionFactory connections, PrinterSource printers,
                       QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_connect(std::move(connections)),
      m_printers(std::move(printers)), m_area(new QMdiArea(this)) {
    setObjectName(QStringLiteral("mainfrm"));
    setWindowTitle(QStringLiteral("Main"));
    resize(1350, 709); // design size, for when the window is restored

    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every resize of the viewport redraws the background picture at the new size (see
    // eventFilter).
    m_area->viewport()->installEventFilter(this);
    // The picture's own white ground until the picture is drawn at the area's size.
    m_area->setBackground(QBrush(Qt::white));
    setCentralWidget(m_area);
    // From the first frame on, updateBackground always draws the picture at the viewport's real
    // size.
    FirstFrame::after(this, [this] {
        m_framed = true;
        updateBackground();
    });

    m_windows.setMdiArea(m_area);
    // Each window is built inside its frame in the area (see WindowRegistry::window).
    m_windows.registerWindow(QStringLiteral("custfrm"), [this](QWidget* frame) {
        return new CustomerWindow(m_dialogs, m_connect, frame);
    });
    m_windows.registerWindow(QStringLiteral("plantfrm"), [this](QWidget* frame) {
        return new PlantWindow(m_dialogs, m_connect, frame);
    });
    m_windows.registerWindow(QStringLiteral("aboutfrm"),
                             [](QWidget* frame) { return new AboutWindow(frame); });
    m_windows.registerWindow(QStringLiteral("stockfrm"), [this](QWidget* frame) {
        return new StockWindow(m_dialogs, m_connect, frame);
    });
    m_windows.registerWindow(QStringLiteral("empfrm"), [this](QWidget* frame) {
        return new EmployeeWindow(m_dialogs, m_connect, frame);
    });
    m_windows.registerWindow(QStringLiteral("invoicefrm"), [this](QWidget* frame) {
        return new InvoiceWindow(m_dialogs, m_connect, m_printers, frame);
    });

    // A bill picked in the reports window is opened in the invoice window.
    m_windows.registerWindow(ReportsName, [this](QWidget* frame) {
        auto* reports = new ReportsWindow(m_dialogs, m_connect, m_printers, frame);
        connect(reports, &ReportsWindow::billChosen, this, &MainWindow::showStoredBill);
        return reports;
    });

    // Entries sit directly on the bar: no sub-menus, no shortcuts.
    addMenuEntry(QStringLiteral("billfrm"), QStringLiteral("BILLING INFO"),
                 &MainWindow::billfrm_Click);
    addMenuEntry(QStringLiteral("customer"), QStringLiteral("CUSTOMER DETAILS"),
                 &MainWindow::customer_Click);
    addMenuEntry(QStringLiteral("plants"), QStringLiteral("PLANTS DETAILS"),
                 &MainWindow::plants_Click);
    addMenuEntry(QStringLiteral("stock"), QStringLiteral("STOCK DETAILS"),
                 &MainWindow::stock_Click);
    addMenuEntry(QStringLiteral("employee"), QStringLiteral("EMPLOYEE DETAILS"),
                 &MainWindow::employee_Click);
    addMenuEntry(QStringLiteral("logout"), QStringLiteral("LOG OUT"), &MainWindow::logout_Click);
    addMenuEntry(QStringLiteral("about"), QStringLiteral("ABOUT US"), &MainWindow::about_Click);
    addMenuEntry(QStringLiteral("reports"), QStringLiteral("REPORTS"), &MainWindow::reports_Click);
}

MainWindow::~MainWindow() = default;

// Polishing and activating the layout here gives the area its final geometry at the guessed size,
// so the picture is drawn for that size before the window is ever shown.
void MainWindow::prepareFirstFrame(const QSize& shownSize) {
    resize(shownSize);
    ensurePolished();
    layout()->activate();
    // The viewport fills the area (no frame, no scroll bars).
    m_prepared = Artwork::mainBackground(m_area->contentsRect().size());
}

void MainWindow::updateBackground() {
    const QSize size = m_area->viewport()->size();
    // Before the first frame a picture is only drawn here if one at this size already exists;
    // otherwise the prepared one is shown, so showing the window does not wait on drawing.
    if (m_framed || Artwork::isDrawn(&Artwork::mainBackground, size)) {
        m_area->setBackground(QBrush(Artwork::mainBackground(size)));
        m_prepared = QPixmap();
    } else if (!m_prepared.isNull()) {
        // The window came out a little other than guessed: the picture made
        // for the guess stands in until the first frame is on screen.
        m_area->setBackground(QBrush(m_prepared));
    }
}

QAction* MainWindow::addMenuEntry(const QString& name, const QString& caption,
                                  void (MainWindow::*slot)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    menuBar()->addAction(action);
    // Kept so present() and logout_Click() can enable or disable every entry together.
    m_entries << action;
    return action;
}

void MainWindow::present() {
    // Undoes the greying done by logout_Click().
    for (QAction* entry : std::as_const(m_entries))
        entry->setEnabled(true);
    fillScreen(this);
    showMaximized();
    raise();
    activateWindow();
    // The stock check runs on the first present() only; a later login after a logout brings up no
    // second alert.
    if (!m_loaded) {
        m_loaded = true;
        MDIForm_Load();
    }
}

// For sids {3, 12} the text is "3,12 Has Less than 6 Quanties Left!"; an empty list gives an empty
// string, which means no alert.
QString MainWindow::lowStockAlertText(const QList<int>& sids) {
    if (sids.isEmpty())
        return {};
    QStringList ids;
    ids.reserve(sids.size());
    for (int sid : sids)
        ids << QString::number(sid);
    return ids.join(QLatin1Char(',')) + QStringLiteral(" Has Less than 6 Quanties Left!");
}

void MainWindow::MDIForm_Load() {
    try {
        // The connection is kept in m_db for the life of the window.
        m_db = m_connect();
        // Lots with quantities from 0 to 5, the range the alert calls less than 6.
        const auto lots = StockStore(*m_db).lotsWithPlantsBetween(0, 5);
        QList<int> sids;
        QStringList details;
        for (const auto& lot : lots) {
            sids << lot.id;
            // What to reorder, one lot a line.
            details << QStringLiteral("Lot %1: %2 (plant %3), %4 left")
                           .arg(lot.id)
                           .arg(lot.plantName.isEmpty() ? QStringLiteral("plant not on record")
                                                        : lot.plantName.simplified())
                           .arg(lot.plantId)
                           .arg(lot.quantity);
        }
        const QString alert = lowStockAlertText(sids);
        // With no such lots no dialog is shown.
        if (!alert.isEmpty())
            m_dialogs.informationWithDetails(this, alert, details.join(QLatin1Char('\n')),
                                             QStringLiteral("ALERT!"));
    } catch (const DbError& e) {
        // A failed check is reported but the window stays up and usable.
        m_dialogs.error(this, QStringLiteral("The stock could not be checked.\n\n") + e.message());
    }
}

void MainWindow::loadAndHideChildren() {
    // Each choice first makes sure all six children exist and are hidden, so only the chosen one
    // is ever visible.
    for (const char* name : ChildOrder) {
        // A child that cannot reach the database says so; the others still load.
        try {
            m_windows.hideWindow(QLatin1String(name));
        } catch (const DbError& e) {
            m_dialogs.error(this, e.message());
        }
    }
    // The reports window is hidden only if it already exists, so it is not built before its own
    // first choice.
    if (m_windows.existing(ReportsName))
        m_windows.hideWindow(ReportsName);
}

void MainWindow::choose(const QString& name) {
    loadAndHideChildren();
    m_windows.showWindow(name);
}

void MainWindow::billfrm_Click() {
    choose(QStringLiteral("invoicefrm"));
}
void MainWindow::customer_Click() {
    choose(QStringLiteral("custfrm"));
}
void MainWindow::plants_Click() {
    choose(QStringLiteral("plantfrm"));
}
void MainWindow::stock_Click() {
    choose(QStringLiteral("stockfrm"));
}
void MainWindow::employee_Click() {
    choose(QStringLiteral("empfrm"));
}
void MainWindow::about_Click() {
    choose(QStringLiteral("aboutfrm"));
}

void MainWindow::reports_Click() {
    const ChildWindow* before = m_windows.existing(ReportsName);
    // Captured before choose(), so a reports window made by this click is not refreshed straight
    // away.
    const bool shownBefore = before && before->isLoaded();
    choose(ReportsName);
    // Shown again, it reads the shop afresh: sales were made meanwhile.
    if (auto* reports = qobject_cast<ReportsWindow*>(m_windows.existing(ReportsName));
        reports && shownBefore)
        reports->refresh();
}

void MainWindow::showStoredBill(qint64 number) {
    choose(QStringLiteral("invoicefrm"));
    // If the invoice window cannot be found, the stored bill is silently not shown.
    if (auto* invoice =
            qobject_cast<InvoiceWindow*>(m_windows.existing(QStringLiteral("invoicefrm"))))
        invoice->showStoredBill(number);
}

void MainWindow::logout_Click() {
    // Hiding the children on logout leaves nothing on screen for the next clerk until a menu
    // choice.
    loadAndHideChildren();
    // Logged out, the frame stays open behind the login window but takes no
    // menu choice until the next login.
    for (QAction* entry : std::as_const(m_entries))
        entry->setEnabled(false);
    emit loggedOut();
}

// The reports window is not in ChildOrder, so it is never asked about unsaved work.
QStringList MainWindow::unsavedWork() const {
    QStringList what;
    for (const char* name : ChildOrder)
        if (const ChildWindow* w = m_windows.existing(QLatin1String(name)))
            what << w->unsavedWork();
    return what;
}

bool MainWindow::mayClose(QWidget* asker) {
    // A yes is remembered: when the login window asks and then closes this one, closeEvent calls
    // mayClose again and gets true without a second question. A no is not remembered, so the next
    // close asks again.
    if (!m_closeAgreed)
        m_closeAgreed = ChildWindow::mayDiscard(m_dialogs, asker, unsavedWork());
    return m_closeAgreed;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mayClose(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // closed is emitted only when the close really goes ahead, which the login window takes as the
    // end of the run.
    if (event->isAccepted())
        emit closed();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        updateBackground();
    // The event is passed on unchanged; the filter only watches.
    return QMainWindow::eventFilter(watched, event);
}
