#include "AppTestSupport.h"
#include "StrictDialogs.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <memory>

using Kind = ScriptedDialogs::Kind;

using Lots = QList<QPair<int, int>>; // sid, squantity, in insert order

namespace {

const QStringList ChildOrder{QStringLiteral("custfrm"),  QStringLiteral("plantfrm"),
                             QStringLiteral("aboutfrm"), QStringLiteral("stockfrm"),
                             QStringLiteral("empfrm"),   QStringLiteral("invoicefrm")};

QAction* entry(MainWindow* main, const QString& name) {
    return main->findChild<QAction*>(name);
}

QStringList visibleChildren(MainWindow* main) {
    QStringList names;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (sub->isVisible() && sub->widget()->isVisible())
            names << sub->widget()->objectName();
    return names;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LoginFixture> fx;
    StrictDialogs dialogs;
    std::unique_ptr<LoginWindow> login;

    MainWindow* loggedIn() {
        login = std::make_unique<LoginWindow>(dialogs);
        login->present();
        logIn(*login);
        return login->mainWindow();
    }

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
    void init() {
        fx = std::make_unique<LoginFixture>();
        dialogs.clear();
    }
    void cleanup() {
        dialogs.verify();
        login.reset();
        fx.reset();
    }

    void frameAndMenuBar() {
        MainWindow* main = loggedIn();
        QVERIFY(main);
        QCOMPARE(main->objectName(), QStringLiteral("mainfrm"));
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Main")));
        QVERIFY(main->isMaximized());
        QCOMPARE(main->centralWidget(), main->mdiArea());
        QCOMPARE(main->mdiArea()->background().style(), Qt::TexturePattern);

        const QList<QPair<QString, QString>> expected{{"billfrm", "BILLING INFO"},
                                                      {"customer", "CUSTOMER DETAILS"},
                                                      {"plants", "PLANTS DETAILS"},
                                                      {"stock", "STOCK DETAILS"},
                                                      {"employee", "EMPLOYEE DETAILS"},
                                                      {"logout", "LOG OUT"},
                                                      {"about", "ABOUT US"}};
        QList<QPair<QString, QString>> actual;
        for (QAction* a : main->menuBar()->actions()) {
            actual.append({a->objectName(), a->text()});
            QVERIFY2(!a->menu(), qPrintable(a->objectName()));
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
            QVERIFY(!a->isSeparator());
        }
        QCOMPARE(actual, expected);
    }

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
    void firstChoiceLoadsAllSix() {
        QFETCH(QString, choice);
        QFETCH(QString, shown);
        MainWindow* main = loggedIn();
        for (const QString& name : ChildOrder)
            QVERIFY2(!main->windows().existing(name), qPrintable(name));

        entry(main, choice)->trigger();

        QStringList created;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            created << sub->widget()->objectName();
        QCOMPARE(created, ChildOrder);
        for (const QString& name : ChildOrder) {
            ChildWindow* w = main->windows().existing(name);
            QVERIFY2(w && w->isLoaded(), qPrintable(name));
        }
        QCOMPARE(visibleChildren(main), shown.isEmpty() ? QStringList() : QStringList{shown});
        if (!shown.isEmpty()) {
            auto* sub =
                qobject_cast<QMdiSubWindow*>(main->windows().existing(shown)->parentWidget());
            QVERIFY(sub->isMaximized());
            QCOMPARE(main->mdiArea()->activeSubWindow(), sub);
        }
    }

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
        if (!edit) { // the customer window may still be an empty frame
            edit = new QLineEdit(cust);
            edit->show();
        }
        edit->setText(QStringLiteral("half-typed name"));
        entry(main, "plants")->trigger();
        QVERIFY(!cust->isVisible());
        entry(main, "logout")->trigger();
        logIn(*login);
        entry(main, "customer")->trigger();
        QCOMPARE(main->windows().existing(QStringLiteral("custfrm")), cust);
        QVERIFY(cust->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("half-typed name"));
    }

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
        QVERIFY(visibleChildren(main).isEmpty());

        logIn(*login);
        QVERIFY(!login->isVisible());
        entry(main, "customer")->trigger();
        QCOMPARE(visibleChildren(main), QStringList{QStringLiteral("custfrm")});
    }

    void closedChildIsLoadedAgain() {
        MainWindow* main = loggedIn();
        entry(main, "about")->trigger();
        ChildWindow* about = main->windows().existing(QStringLiteral("aboutfrm"));
        about->parentWidget()->close();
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
    void closingTheFrameEndsTheRun() {
        QFETCH(bool, loggedOut);
        MainWindow* main = loggedIn();
        if (loggedOut)
            entry(main, "logout")->trigger();
        QVERIFY(main->close());
        QVERIFY(!main->isVisible());
        QVERIFY(!login->isVisible());
    }

    void closingLoginWhileLoggedOutEndsTheRun() {
        MainWindow* main = loggedIn();
        entry(main, "logout")->trigger();
        QVERIFY(login->close());
        QVERIFY(!main->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
