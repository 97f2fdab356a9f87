#include "AppTestSupport.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <memory>

// Through the real QMessageBox, as the clerk sees it.
class TestRealDialogs : public QObject {
    Q_OBJECT

    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    };

    // Answers the next message box with OK once it is up, noting what it showed.
    static std::unique_ptr<QTimer> answerNextBox(QList<Seen>& seen) {
        auto timer = std::make_unique<QTimer>();
        QTimer* t = timer.get();
        QObject::connect(t, &QTimer::timeout, t, [&seen, t] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.append({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())});
            box->button(QMessageBox::Ok)->click();
            t->stop();
        });
        t->start(20);
        return timer;
    }

private slots:
    void cleanup() {
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    void loginAnswersTheRealAlert() {
        LoginFixture fx;
        fx.addLot(9, 5);
        fx.addLot(4, 0);
        fx.addLot(6, 6);
        QtDialogs dialogs;
        LoginWindow login(dialogs);
        login.present();
        QVERIFY(QTest::qWaitForWindowExposed(&login));

        QList<Seen> seen;
        const auto timer = answerNextBox(seen);
        logIn(login);

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("ALERT!"));
        QCOMPARE(seen[0].text, QStringLiteral("4,9 Has Less than 6 Quanties Left!"));
        QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(seen[0].buttons, 1);
        QVERIFY(login.mainWindow() && login.mainWindow()->isVisible());
        QVERIFY(!login.isVisible());
    }

    void refusalShowsTheRealWarning() {
        LoginFixture fx;
        QtDialogs dialogs;
        LoginWindow login(dialogs);
        login.present();
        QVERIFY(QTest::qWaitForWindowExposed(&login));

        QList<Seen> seen;
        const auto timer = answerNextBox(seen);
        logIn(login, QStringLiteral("clerk"), QStringLiteral("13579"));

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Warning!"));
        QCOMPARE(seen[0].text, QStringLiteral(" Username or Password is incorrect "));
        QCOMPARE(seen[0].icon, QMessageBox::Warning);
        QVERIFY(!login.mainWindow());
        QCOMPARE(box(login, "Text2")->text(), QStringLiteral("13579"));
    }
};

QTEST_MAIN(TestRealDialogs)
#include "tst_realdialogs.moc"
