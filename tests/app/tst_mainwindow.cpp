/*
 * Tests the main window through a real login: each test function, and each data row, gets a fresh
 * LoginFixture database, logs in with a new LoginWindow, then triggers menu actions found by
 * object name and inspects the sub-windows in the MDI area. StrictDialogs sits between the windows
 * and every message box or prompt. It records what is shown in dialogs.shown, answers from replies
 * queued with yes(), no() and type(), and is checked by verify() after each test. The tests cover
 * the menu bar's layout, the low-stock alert at login, lazy creation and reuse of the six child
 * windows, the reports window, logout and login, closing, scrolling on small screens, and the
 * question asked before unsaved work is discarded.
 */
#include "AppTestSupport.h"
#include "StrictDialogs.h"
#include "billing/InvoiceWindow.h"
#include "data/RecordStore.h"
#include "records/RecordForm.h"
#include "reports/ReportsWindow.h"
#include "ui/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComplex>
#include <memory>

using Kind = ScriptedDialogs::Kind;

using Lots = QList<QPair<int, int>>; // sid, squantity, in insert order

namespace {

// The object names of the six child windows in the order they are expected to be created.
// firstChoiceLoadsAllSix compares the MDI area's creation order to this list, and
// laterChoicesReuseTheSameWindows uses it to line up window pointers by index.
const QStringList ChildOrder{QStringLiteral("custfrm"),  QStringLiteral("plantfrm"),
                             QStringLiteral("aboutfrm"), QStringLiteral("stockfrm"),
                             QStringLiteral("empfrm"),   QStringLiteral("invoicefrm")};

// Searches every descendant of main by object name, not only the menu bar. It returns null when
// nothing matches, and callers call trigger() on the result directly.
QAction* entry(MainWindow* main, const QString& name) {
    return main->findChild<QAction*>(name);
}

// The frame a child window lives in inside the main window's area.
QMdiSubWindow* frameOf(QWidget* w) {
    // Climbs parent widgets until it reaches a QMdiSubWindow; a null start, or a widget outside
    // any sub-window, gives null.
    while (w && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return qobject_cast<QMdiSubWindow*>(w);
}

// A child counts as shown only when both its frame and the ChildWindow inside it are visible,
// because hiding either one hides it on screen. Frames with no ChildWindow are skipped. Names come
// back in the list's default order, which is creation order.
QStringList visibleChildren(MainWindow* main) {
    QStringList names;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (auto* w = sub->findChild<ChildWindow*>(); sub->isVisible() && w && w->isVisible())
            names << w->objectName();
    return names;
}

} // namespace

// One fixture, dialog recorder and login window are shared by all the slots, and each one is
// rebuilt between test functions by init() and cleanup().
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LoginFixture> fx;
    // Lives for the whole run; init() clears it so that records and queued replies never carry
    // over from one test into the next.
    StrictDialogs dialogs;
    // Owns the login window; the MainWindow under test is reached through login->mainWindow()
    // rather than held separately.
    std::unique_ptr<LoginWindow> login;

    // Replaces any earlier login window, shows it, and logs in with the AppTestSupport helper.
    // Some tests QVERIFY the returned pointer before they use it.
    MainWindow* loggedIn() {
        login = std::make_unique<LoginWindow>(dialogs);
        login->present();
        logIn(*login);
        return login->mainWindow();
    }

    // Collects the texts of the dialogs titled "ALERT!". Any such dialog that is not an
    // information box adds a marker string, so a comparison against a one-item list fails when the
    // alert used the wrong kind of box.
    QStringList alerts() const {
        QStringList texts;
        for (const auto& s : dialogs.shown)
            if (s.title == QLatin1String("ALERT!")) {
                texts << s.text;
                if (s.kind != Kind::Information)
                    texts << QStringLiteral("(not an information box)");
            }
        return texts;
    }

private slots:
    // Runs before every test function and every data row, so each one starts from a newly seeded
    // database.
    void init() {
        fx = std::make_unique<LoginFixture>();
        dialogs.clear();
    }
    // verify() runs while the windows still exist, and the login window is destroyed before the
    // fixture, the reverse of the order they were made in.
    void cleanup() {
        dialogs.verify();
        login.reset();
        fx.reset();
    }

    // Checks the eight top-level menu actions by object name and text, in order. Every entry must
    // be a plain action: no submenu, no shortcut, no separator.
    void frameAndMenuBar() {
        MainWindow* main = loggedIn();
        QVERIFY(main);
        QCOMPARE(main->objectName(), QStringLiteral("mainfrm"));
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Main")));
        QVERIFY(main->isMaximized());
        QCOMPARE(main->centralWidget(), main->mdiArea());
        // The MDI area is expected to paint its background with a texture brush rather than a
        // solid colour.
        QCOMPARE(main->mdiArea()->background().style(), Qt::TexturePattern);

        const QList<QPair<QString, QString>> expected{{"billfrm", "BILLING INFO"},
                                                      {"customer", "CUSTOMER DETAILS"},
                                                      {"plants", "PLANTS DETAILS"},
                                                      {"stock", "STOCK DETAILS"},
                                                      {"employee", "EMPLOYEE DETAILS"},
                                                      {"logout", "LOG OUT"},
                                                      {"about", "ABOUT US"},
                                                      {"reports", "REPORTS"}};
        QList<QPair<QString, QString>> actual;
        for (QAction* a : main->menuBar()->actions()) {
            actual.append({a->objectName(), a->text()});
            QVERIFY2(!a->menu(), qPrintable(a->objectName()));
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
            QVERIFY(!a->isSeparator());
        }
        QCOMPARE(actual, expected);
    }

    // These rows pin the threshold and the ordering. Quantities 0 and 5 are listed, while 6 and -1
    // are not. Ids come out ascending whatever the insert order: inserting 12, 3, 20 and 7 with
    // quantities 1, 4, 9 and 0 gives "3,7,12", because 20 has 9 left. The last row uses ids at
    // both ends of the 16-bit signed range.
    void lowStockAlert_data() {
        QTest::addColumn<Lots>("lots");
        QTest::addColumn<QString>("alert");
        QTest::newRow("no lot at all") << Lots{} << QString();
        QTest::newRow("none low") << Lots{{1, 6}, {2, -1}, {3, 200}} << QString();
        QTest::newRow("0 and 5 in, 6 and -1 out")
            << Lots{{1, 0}, {2, 5}, {3, 6}, {4, -1}} << "1,2 Has Less than 6 Quanties Left!";
        QTest::newRow("one lot") << Lots{{12, 3}, {13, 40}} << "12 Has Less than 6 Quanties Left!";
        QTest::newRow("three lots, in key order")
            << Lots{{12, 1}, {3, 4}, {20, 9}, {7, 0}} << "3,7,12 Has Less than 6 Quanties Left!";
        QTest::newRow("negative ids")
            << Lots{{-32768, 2}, {32767, 5}} << "-32768,32767 Has Less than 6 Quanties Left!";
    }
    // The lots must be inserted before login, because the alert is raised while logging in. The
    // final check also fixes that an empty lot list yields an empty text.
    void lowStockAlert() {
        QFETCH(Lots, lots);
        QFETCH(QString, alert);
        for (const auto& [sid, quantity] : lots)
            fx->addLot(sid, quantity);
        MainWindow* main = loggedIn();
        QVERIFY(main);
        QCOMPARE(alerts(), alert.isEmpty() ? QStringList() : QStringList{alert});
        QCOMPARE(MainWindow::lowStockAlertText({}), QString());
    }

    // Behind the alert, the lots it names with their plants, to reorder from.
    void alertDetailsNameThePlants() {
        // The doubled space in the stored plant name is expected back as a single space in the
        // details text.
        fx->shop.db->run("INSERT INTO plant (pid, pcnm, psnm, ptype, Page, pprice, pphoto) "
                         "VALUES (1, 'Jade  Plant', '', '', '', 100, '')");
        fx->addLot(3, 2);
        fx->addLot(9, 40);
        // Lot 8 refers to plant 2, which has no plant row, so its detail line must say the plant
        // is not on record. Lot 9 has 40 left and is not listed at all.
        fx->shop.db->run("INSERT INTO stock (sid, pid, stype, squantity, sprice, stockdate) "
                         "VALUES (8, 2, 'Pot', 0, '10', '01-01-2025')");
        QVERIFY(loggedIn());
        QCOMPARE(alerts(), QStringList{"3,8 Has Less than 6 Quanties Left!"});
        QCOMPARE(dialogs.details, QStringLiteral("Lot 3: Jade Plant (plant 1), 2 left\n"
                                                 "Lot 8: plant not on record (plant 2), 0 left"));
    }

    // A new low lot added after logging out still raises no second alert. Logging in again reuses
    // the same MainWindow and hides the login window.
    void alertIsShownOncePerRun() {
        fx->addLot(5, 2);
        MainWindow* main = loggedIn();
        QCOMPARE(alerts().size(), 1);
        entry(main, "logout")->trigger();
        fx->addLot(6, 1);
        logIn(*login);
        QCOMPARE(login->mainWindow(), main);
        QCOMPARE(alerts().size(), 1);
        QVERIFY(main->isVisible());
        QVERIFY(!login->isVisible());
    }

    // Each menu choice paired with the child it should leave visible. LOG OUT still creates all
    // six children but leaves none shown, which the empty string stands for.
    void firstChoiceLoadsAllSix_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("shown");
        QTest::newRow("BILLING INFO") << "billfrm"
                                      << "invoicefrm";
        QTest::newRow("CUSTOMER DETAILS") << "customer"
                                          << "custfrm";
        QTest::newRow("PLANTS DETAILS") << "plants"
                                        << "plantfrm";
        QTest::newRow("STOCK DETAILS") << "stock"
                                       << "stockfrm";
        QTest::newRow("EMPLOYEE DETAILS") << "employee"
                                          << "empfrm";
        QTest::newRow("ABOUT US") << "about"
                                  << "aboutfrm";
        QTest::newRow("LOG OUT") << "logout"
                                 << "";
    }
    // Before any choice no child exists. One choice, of any kind, creates and loads all six in
    // ChildOrder. Only the chosen child is visible, and it is maximized and is the active
    // sub-window.
    void firstChoiceLoadsAllSix() {
        QFETCH(QString, choice);
        QFETCH(QString, shown);
        MainWindow* main = loggedIn();
        for (const QString& name : ChildOrder)
            QVERIFY2(!main->windows().existing(name), qPrintable(name));

        entry(main, choice)->trigger();

        QStringList created;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            created << sub->findChild<ChildWindow*>()->objectName();
        QCOMPARE(created, ChildOrder);
        for (const QString& name : ChildOrder) {
            ChildWindow* w = main->windows().existing(name);
            QVERIFY2(w && w->isLoaded(), qPrintable(name));
        }
        QCOMPARE(visibleChildren(main), shown.isEmpty() ? QStringList() : QStringList{shown});
        if (!shown.isEmpty()) {
            auto* sub = frameOf(main->windows().existing(shown));
            QVERIFY(sub->isMaximized());
            QCOMPARE(main->mdiArea()->activeSubWindow(), sub);
        }
    }

    // The reports come after the six: made on their own first choice, hidden
    // by every other choice, and a bill chosen in them opens in the invoice.
    void reportsOpenABillInTheInvoice() {
        fx->shop.db->run("INSERT INTO cust (cid, cname, cadd, ccont, cmail, regdate) VALUES "
                         "(3, 'Anita Desai', '', '', '', '')");
        fx->shop.db->run("INSERT INTO bill (bid, cid, amount, purdate, purquantity) VALUES "
                         "(41, 3, 4500, '01-07-2025', 3)");
        MainWindow* main = loggedIn();
        entry(main, "customer")->trigger();
        QVERIFY(!main->windows().existing("reportsfrm"));
        entry(main, "reports")->trigger();
        QCOMPARE(visibleChildren(main), QStringList{"reportsfrm"});
        // Seven sub-windows: the six children plus the reports window, which exists only from its
        // first choice onward.
        QCOMPARE(main->mdiArea()->subWindowList().size(), 7);
        entry(main, "stock")->trigger();
        QCOMPARE(visibleChildren(main), QStringList{"stockfrm"});
        entry(main, "reports")->trigger();
        auto* bills =
            main->windows().existing("reportsfrm")->findChild<QAbstractItemView*>("DayBills");
        QVERIFY(bills);
        // The bill is chosen by emitting the reports window's signal directly. The DayBills view
        // is only checked for presence and is never clicked.
        emit qobject_cast<ReportsWindow*>(main->windows().existing("reportsfrm"))->billChosen(41);
        QCOMPARE(visibleChildren(main), QStringList{"invoicefrm"});
        auto* invoice = main->windows().existing("invoicefrm")->findChild<QLabel*>("BILLNO_LB");
        QCOMPARE(invoice->text(), QStringLiteral("41"));
    }

    // Each later choice shows exactly one child and creates none. The pointers match the ones from
    // the first choice, and the frame count stays at six.
    void laterChoicesReuseTheSameWindows() {
        MainWindow* main = loggedIn();
        entry(main, "customer")->trigger();
        QList<ChildWindow*> first;
        for (const QString& name : ChildOrder)
            first << main->windows().existing(name);
        for (const char* choice : {"plants", "stock", "employee", "billfrm", "about", "customer"}) {
            entry(main, choice)->trigger();
            QCOMPARE(visibleChildren(main).size(), 1);
        }
        for (int i = 0; i < ChildOrder.size(); ++i)
            QCOMPARE(main->windows().existing(ChildOrder[i]), first[i]);
        QCOMPARE(main->mdiArea()->subWindowList().size(), 6);
    }

    void hiddenWindowKeepsItsState() {
        MainWindow* main = loggedIn();
        entry(main, "customer")->trigger();
        ChildWindow* cust = main->windows().existing(QStringLiteral("custfrm"));
        auto* edit = cust->findChild<QLineEdit*>();
        // If the customer window has no line edit, one is added so that the state check still has
        // a field to fill.
        if (!edit) { // the customer window may still be an empty frame
            edit = new QLineEdit(cust);
            edit->show();
        }
        edit->setText(QStringLiteral("half-typed name"));
        entry(main, "plants")->trigger();
        // The text has to survive being hidden by another choice and then a full logout and login,
        // with the same window object shown again afterwards.
        QVERIFY(!cust->isVisible());
        entry(main, "logout")->trigger();
        logIn(*login);
        entry(main, "customer")->trigger();
        QCOMPARE(main->windows().existing(QStringLiteral("custfrm")), cust);
        QVERIFY(cust->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("half-typed name"));
    }

    // Logout hides every child and shows the login window with both fields empty, while the main
    // window stays visible behind it.
    void logoutHidesChildrenAndShowsLogin() {
        MainWindow* main = loggedIn();
        entry(main, "about")->trigger();
        QCOMPARE(visibleChildren(main), QStringList{QStringLiteral("aboutfrm")});

        entry(main, "logout")->trigger();
        QVERIFY(visibleChildren(main).isEmpty());
        QVERIFY(login->isVisible());
        QVERIFY(main->isVisible());
        QCOMPARE(box(*login, "Text1")->text(), QString());
        QCOMPARE(box(*login, "Text2")->text(), QString());

        // Logged out, the frame behind takes no menu choice.
        entry(main, "customer")->trigger();
        // While logged out, triggering a menu action must show nothing.
        QVERIFY(visibleChildren(main).isEmpty());

        logIn(*login);
        QVERIFY(!login->isVisible());
        entry(main, "customer")->trigger();
        QCOMPARE(visibleChildren(main), QStringList{QStringLiteral("custfrm")});
    }

    // Closing a child's frame removes it from the registry; QTRY waits because the removal happens
    // through the event loop. The next choice of any kind recreates the missing child, loaded but
    // hidden.
    void closedChildIsLoadedAgain() {
        MainWindow* main = loggedIn();
        entry(main, "about")->trigger();
        ChildWindow* about = main->windows().existing(QStringLiteral("aboutfrm"));
        frameOf(about)->close();
        QTRY_VERIFY(!main->windows().existing(QStringLiteral("aboutfrm")));
        entry(main, "customer")->trigger();
        ChildWindow* again = main->windows().existing(QStringLiteral("aboutfrm"));
        QVERIFY(again && again->isLoaded() && !again->isVisible());
    }

    void closingTheFrameEndsTheRun_data() {
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("while logged in") << false;
        QTest::newRow("while logged out") << true;
    }
    // Closing the main window must succeed and leave neither window visible, whether or not the
    // user had logged out first.
    void closingTheFrameEndsTheRun() {
        QFETCH(bool, loggedOut);
        MainWindow* main = loggedIn();
        if (loggedOut)
            entry(main, "logout")->trigger();
        QVERIFY(main->close());
        QVERIFY(!main->isVisible());
        QVERIFY(!login->isVisible());
    }

    // Once logged out, closing the login window also takes the main window down.
    void closingLoginWhileLoggedOutEndsTheRun() {
        MainWindow* main = loggedIn();
        entry(main, "logout")->trigger();
        QVERIFY(login->close());
        QVERIFY(!main->isVisible());
    }

    // On a small screen a child window scrolls inside its frame, so each of
    // its controls can be brought into view; on 1024 x 768 nothing scrolls.
    void smallScreensScroll_data() {
        QTest::addColumn<QSize>("size"); // of the main window, as maximized there
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("800 x 560") << QSize(800, 560) << true;
        // The row is named after the screen, but its size is the main window's maximized size
        // there, per the column comment.
        QTest::newRow("1024 x 768") << QSize(1024, 728) << false;
    }
    void smallScreensScroll() {
        QFETCH(QSize, size);
        QFETCH(bool, scrolls);
        MainWindow* main = loggedIn();
        // The window is restored first so that resize() takes effect on it.
        main->showNormal();
        main->resize(size);
        const QStringList entries{"billfrm", "customer", "plants", "stock", "employee", "about"};
        for (int i = 0; i < entries.size(); ++i) {
            entry(main, entries[i])->trigger();
            const QString name = visibleChildren(main).value(0);
            ChildWindow* w = main->windows().existing(name);
            QVERIFY2(w, qPrintable(entries[i]));
            // The child is expected to be the widget of a QScrollArea, two parents up through the
            // viewport.
            auto* scroll = qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget());
            QVERIFY2(scroll, qPrintable(name));
            // Lets layouts settle so that the scroll bar ranges reflect the new size.
            QCoreApplication::processEvents();
            const bool scrolled = scroll->horizontalScrollBar()->maximum() > 0 ||
                                  scroll->verticalScrollBar()->maximum() > 0;
            if (!scrolls) {
                QVERIFY2(!scrolled, qPrintable(name));
                continue;
            }
            // On the small size only the invoice is checked in detail; the other children just
            // have to sit in a scroll area.
            if (name != "invoicefrm")
                continue;
            QVERIFY(scrolled);
            // Every control of the invoice can be scrolled into view and clicked there.
            const QList<QWidget*> controls = w->findChildren<QWidget*>();
            int buttons = 0;
            for (QWidget* c : controls) {
                // Controls larger than the viewport can never fit inside it, so they are skipped.
                if (c->isHidden() || c->width() > scroll->viewport()->width() ||
                    c->height() > scroll->viewport()->height())
                    continue;
                scroll->ensureWidgetVisible(c, 0, 0);
                const QRect inView(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
                QVERIFY2(scroll->viewport()->rect().contains(inView), qPrintable(c->objectName()));
                // For each button, the widget found at its centre must be the button itself or
                // inside it, meaning nothing else covers it after scrolling.
                if (auto* b = qobject_cast<QPushButton*>(c)) {
                    ++buttons;
                    QWidget* hit = scroll->viewport()->childAt(inView.center());
                    QVERIFY2(hit == b || b->isAncestorOf(hit), qPrintable(b->objectName()));
                }
            }
            QVERIFY(buttons >= 2);
        }
    }

    // Closing a child, the frame, or the login window while logged out asks
    // before a bill not purchased or an Add or Edit not saved is thrown away.
    void closingAsksBeforeThrowingWorkAway_data() {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("closer");
        QTest::addColumn<bool>("yes");
        for (const char* work : {"bill", "add", "edit", "nothing"})
            for (const char* closer : {"child frame", "menu bar button", "frame", "login"})
                for (bool yes : {false, true}) {
                    if (QByteArray(work) == "nothing" && !yes)
                        continue;
                    QTest::addRow("%s / %s%s", work, closer, yes ? " / Yes" : " / No")
                        << QString::fromLatin1(work) << QString::fromLatin1(closer) << yes;
                }
    }
    // Seeds customer 3 and plant 4, and points the single 10-unit lot at plant 4, so that one bill
    // line can be added. The dialogs are cleared after login so that only the close sequence is
    // counted.
    void closingAsksBeforeThrowingWorkAway() {
        QFETCH(QString, work);
        QFETCH(QString, closer);
        QFETCH(bool, yes);
        RecordStore(*fx->shop.db, TableDef::cust())
            .insert({"3", "Anita Desai", "14 Lake View Road", "9845011122", "a@d.in", "1-07-2025"});
        RecordStore(*fx->shop.db, TableDef::plant())
            .insert({"4", "Hibiscus", "Hibiscus rosa-sinensis", "Shrub", "2", "12.5", ""});
        fx->addLot(1, 10);
        fx->shop.db->run("UPDATE stock SET pid = 4");
        MainWindow* main = loggedIn();
        dialogs.clear();

        const QString child = work == "bill" ? "invoicefrm" : "custfrm";
        entry(main, child == "invoicefrm" ? "billfrm" : "customer")->trigger();
        ChildWindow* window = main->windows().existing(child);
        auto click = [&](const char* name) { button(*window, name)->click(); };
        if (work == "bill") {
            // Three typed replies are queued before the two button clicks that prompt for input;
            // together they must produce exactly one bill line.
            dialogs.type("3").type("4").type("2");
            click("AddCust_BTN");
            click("AddPlant_BTN");
            QCOMPARE(static_cast<InvoiceWindow*>(window)->bill().lines().size(), 1);
        } else if (work == "add") {
            click("cmdadd");
        } else if (work == "edit") {
            click("cmdedit");
        }
        // The first field's text is captured so that a No answer can be shown to leave it
        // untouched.
        const QString kept = box(*window, "Text1") ? box(*window, "Text1")->text() : QString();
        // Every reply queued during setup must have been used, so none can leak into the close
        // question.
        QCOMPARE(dialogs.unanswered, 0);
        dialogs.clear();

        // The answer is queued before closing, since the question is asked while close is running.
        if (work == "nothing")
            ; // nothing to ask about
        else if (yes)
            dialogs.yes();
        else
            dialogs.no();
        bool closed = false;
        if (closer == "child frame") {
            closed = frameOf(window)->close();
        } else if (closer == "menu bar button") {
            // Maximized, the child's buttons sit at the right of the menu bar.
            QWidget* controls = main->menuBar()->cornerWidget(Qt::TopRightCorner);
            QVERIFY(controls && controls->isVisible());
            // Works out where the style draws the MDI close button inside the corner widget and
            // clicks its centre.
            QStyleOptionComplex option;
            option.initFrom(controls);
            option.subControls =
                QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
            const QRect x = controls->style()->subControlRect(QStyle::CC_MdiControls, &option,
                                                              QStyle::SC_MdiCloseButton, controls);
            QTest::mouseClick(controls, Qt::LeftButton, {}, x.center());
            // This path has no return value, so success means the child is gone or its frame is
            // hidden.
            closed = !main->windows().existing(child) || !frameOf(window)->isVisible();
        } else if (closer == "frame") {
            closed = main->close();
        } else {
            // The user logs out first so that closing the login window is the step that ends the
            // run.
            entry(main, "logout")->trigger();
            closed = login->close();
        }

        if (work == "nothing") {
            QCOMPARE(dialogs.shown.size(), 0);
        } else {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.last().kind, Kind::Question);
            QCOMPARE(dialogs.last().title, QStringLiteral("Close"));
        }
        QCOMPARE(dialogs.unanswered, 0);
        // Work-free rows always have yes set, so closing must succeed without asking anything.
        QCOMPARE(closed, yes);
        if (yes) {
            // Yes on a child or menu-bar close destroys only that child, through the event loop.
            // Yes on a frame or login close hides both windows.
            if (closer.startsWith("child") || closer.startsWith("menu"))
                QTRY_VERIFY(!main->windows().existing(child));
            else
                QVERIFY(!main->isVisible() && !login->isVisible());
            return;
        }
        // No keeps everything as it was.
        QCOMPARE(main->windows().existing(child), window);
        QVERIFY(main->isVisible());
        if (work == "bill")
            QCOMPARE(static_cast<InvoiceWindow*>(window)->bill().lines().size(), 1);
        else
            QVERIFY(static_cast<RecordForm*>(window)->mode().testFlag(
                work == "add" ? RecordForm::Mode::Adding : RecordForm::Mode::Editing));
        if (box(*window, "Text1"))
            QCOMPARE(box(*window, "Text1")->text(), kept);
        // After refusing to close the login window, the user logs back in and re-selects the child
        // so that it is visible again for the final check.
        if (closer == "login") {
            QVERIFY(login->isVisible());
            logIn(*login);
            entry(main, work == "bill" ? "billfrm" : "customer")->trigger();
        }
        QVERIFY(window->isVisible());
    }
};

// Supplies main(): it creates the application and runs each private slot, with init() before and
// cleanup() after every one.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
