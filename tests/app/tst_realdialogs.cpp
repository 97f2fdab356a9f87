/*
 * Drives the real Qt dialogs behind QtDialogs and the login window with simulated keys and clicks,
 * then checks what was shown and what answer came back. Each dialog call blocks in its own event
 * loop, so a test first arms a QTimer that ticks every 20 ms. The timer's slot waits until the
 * expected modal box is active and visible, acts on it once and stops. answerNextBox records a
 * message box before pressing OK; onceUp runs any action on a box of a given type. cleanup closes
 * leftover modals so that one failed test cannot block the next.
 */
#include "AppTestSupport.h"
#include "ui/QtDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <memory>

// Through the real QMessageBox, as the clerk sees it.
class TestRealDialogs : public QObject {
    Q_OBJECT

    struct Seen {
        // What a message box showed; buttons keeps only how many buttons there were.
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        QString details;
    };

    // Answers the next message box with OK once it is up, noting what it showed.
    static std::unique_ptr<QTimer> answerNextBox(QList<Seen>& seen) {
        // Returned as unique_ptr so the caller keeps the timer alive while the box may appear. The
        // slot holds seen by reference, so seen must outlive the timer.
        auto timer = std::make_unique<QTimer>();
        QTimer* t = timer.get();
        QObject::connect(t, &QTimer::timeout, t, [&seen, t] {
            // Ticks before the box is up find no modal, or a hidden one, and wait for the next
            // tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.append({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                         box->detailedText()});
            // Recorded first, because the click closes the box; stopping afterwards means only one
            // box is answered.
            box->button(QMessageBox::Ok)->click();
            t->stop();
        });
        t->start(20);
        return timer;
    }

    // Runs `act` once on the modal box of type Box, as soon as it is up.
    template <class Box, class Act> static void onceUp(QTimer& timer, Act act) {
        // act is captured by value but timer by reference, so the caller's timer must outlive the
        // dialog call.
        QObject::connect(&timer, &QTimer::timeout, &timer, [&timer, act] {
            auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before act runs, so act runs once even if it takes longer than a tick.
            timer.stop();
            act(box);
        });
        timer.start(20);
    }

private slots:
    void cleanup() {
        // One close may uncover another modal underneath, hence the loop until none is active.
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    // Typing lists the suggestions under the box; arrows and Enter put the
    // chosen record's id in the box, Enter again answers with it.
    void suggestionsPutTheIdInTheBox() {
        QtDialogs dialogs;
        QStringList asked;
        // Notes each text it is asked about and always returns the same two suggestions, label
        // first and id second.
        const Dialogs::Suggester suggest = [&asked](const QString& typed) {
            asked << typed;
            return QList<Dialogs::Suggestion>{{"Priya Sharma (1)", "1"}, {"Pritam Singh (4)", "4"}};
        };
        int listed = -1;
        QTimer timer;
        onceUp<QInputDialog>(timer, [&](QInputDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            // One suggester call per keystroke, which is why asked ends up as "p" then "pr".
            QTest::keyClicks(edit, "pr");
            QAbstractItemView* popup = edit->completer()->popup();
            // A hidden popup counts as 0 rows.
            listed = popup->isVisible() ? popup->model()->rowCount() : 0;
            // The first Down picks Priya and the second picks Pritam; Return in the list puts id 4
            // in the box, and Return in the edit accepts the dialog.
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // Returns only after the timer's action has accepted the dialog.
        const auto answer = dialogs.inputWithSuggestions(nullptr, "Enter Customer ID", suggest);
        QCOMPARE(asked, (QStringList{"p", "pr"}));
        QCOMPARE(listed, 2);
        QCOMPARE(answer, std::optional<QString>("4"));
    }

    // Nothing in the list is taken until the clerk moves to it: a typed id
    // stays as typed even when another id starts with it.
    void aTypedTextIsKeptWithoutAMove_data() {
        QTest::addColumn<QString>("typed");
        // "1" is the start of "18", the other id in the list.
        QTest::addRow("an id another id starts with") << "1";
        QTest::addRow("an id in the list") << "18";
        QTest::addRow("a name") << "sp";
    }
    void aTypedTextIsKeptWithoutAMove() {
        QFETCH(QString, typed);
        QtDialogs dialogs;
        const Dialogs::Suggester suggest = [](const QString&) {
            return QList<Dialogs::Suggestion>{{"Spaces (18)", "18"}, {"Asha (1)", "1"}};
        };
        bool current = true;
        int listed = -1;
        QTimer timer;
        onceUp<QInputDialog>(timer, [&](QInputDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            QTest::keyClicks(edit, typed);
            QAbstractItemView* popup = edit->completer()->popup();
            listed = popup->isVisible() ? popup->model()->rowCount() : 0;
            // No arrow key was pressed, so no row is current and Return leaves the typed text
            // alone.
            current = popup->currentIndex().isValid();
            QTest::keyClick(popup, Qt::Key_Return); // closes the list
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto answer = dialogs.inputWithSuggestions(nullptr, "Enter Customer ID", suggest);
        QCOMPARE(listed, 2);
        QCOMPARE(answer, std::optional<QString>(typed));
        QVERIFY(!current);
    }

    // A text nothing matches hides the list; taking a letter back shows it again.
    void suggestionsFollowTheText() {
        QtDialogs dialogs;
        const Dialogs::Suggester suggest = [](const QString& typed) {
            // Only prefixes of "pr" get suggestions: pr shows 2 rows, prz shows none, and
            // Backspace back to pr shows 2 again.
            if (!QStringLiteral("pr").startsWith(typed))
                return QList<Dialogs::Suggestion>{};
            return QList<Dialogs::Suggestion>{{"Priya Sharma (1)", "1"}, {"Pritam Singh (4)", "4"}};
        };
        QList<int> listed; // rows in sight after each step; 0 when hidden
        QTimer timer;
        onceUp<QInputDialog>(timer, [&](QInputDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            QAbstractItemView* popup = edit->completer()->popup();
            const auto look = [&] {
                listed << (popup->isVisible() ? popup->model()->rowCount() : 0);
            };
            QTest::keyClicks(edit, "pr");
            look();
            QTest::keyClick(edit, Qt::Key_Z);
            look();
            QTest::keyClick(edit, Qt::Key_Backspace);
            look();
            // Escape closes the list first; reject then cancels the dialog, so the answer is
            // nullopt.
            QTest::keyClick(popup, Qt::Key_Escape);
            box->reject();
        });
        QCOMPARE(dialogs.inputWithSuggestions(nullptr, "Enter Customer ID", suggest), std::nullopt);
        QCOMPARE(listed, (QList<int>{2, 0, 2}));
    }

    void choiceIsMadeWithTheKeyboard() {
        QtDialogs dialogs;
        QTimer timer;
        onceUp<QInputDialog>(timer, [&](QInputDialog* box) {
            // One Down from the list's starting row lands on index 1, Ashok, and Return takes it.
            auto* list = box->findChild<QListView*>();
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        QCOMPARE(dialogs.choose(nullptr, "pick one", {"Asha (1)", "Ashok (2)", "Ashwin (3)"}),
                 std::optional<int>(1));
    }

    // However many lots the alert names, its box stays on the screen, and
    // the list behind Details holds every line.
    void longAlertStaysOnTheScreen() {
        QStringList ids, lines;
        // 400 ids, 1000 to 1399, joined by commas make a main text far wider than a screen on a
        // single line.
        for (int sid = 1000; sid < 1400; ++sid) {
            ids << QString::number(sid);
            lines << QStringLiteral("Lot %1: Fern, 1 left").arg(sid);
        }
        const QString text = ids.join(',') + " Has Less than 6 Quanties Left!";
        QtDialogs dialogs;
        int width = 0, screenWidth = 0;
        QString details;
        QTimer timer;
        onceUp<QMessageBox>(timer, [&](QMessageBox* box) {
            // frameGeometry includes the window frame, so the check covers the whole box.
            width = box->frameGeometry().width();
            screenWidth = box->screen()->availableGeometry().width();
            details = box->detailedText();
            box->button(QMessageBox::Ok)->click();
        });
        dialogs.informationWithDetails(nullptr, text, lines.join('\n'), "ALERT!");
        QVERIFY(width > 0);
        QVERIFY2(width <= screenWidth,
                 qPrintable(QStringLiteral("%1 > %2").arg(width).arg(screenWidth)));
        QCOMPARE(details, lines.join('\n'));
    }

    void loginAnswersTheRealAlert() {
        // Only two of the three lots end up in the alert, and they are listed in ascending order
        // as 4,9 though 9 was added first.
        LoginFixture fx;
        fx.addLot(9, 5);
        fx.addLot(4, 0);
        fx.addLot(6, 6);
        QtDialogs dialogs;
        LoginWindow login(dialogs);
        login.present();
        QVERIFY(QTest::qWaitForWindowExposed(&login));

        QList<Seen> seen;
        // Armed only after the login window is shown, so its first box is the one raised during
        // logIn.
        const auto timer = answerNextBox(seen);
        logIn(login);

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("ALERT!"));
        QCOMPARE(seen[0].text, QStringLiteral("4,9 Has Less than 6 Quanties Left!"));
        QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
        // OK, and the Details button that lists the lots with their plants.
        QCOMPARE(seen[0].buttons, 2);
        // One detail line per reported lot, the lowest lot first.
        QCOMPARE(seen[0].details.split('\n').size(), 2);
        QVERIFY2(seen[0].details.startsWith("Lot 4: "), qPrintable(seen[0].details));
        // A successful login hides the login window and leaves the main window showing.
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
        // This login is refused, so the only box is the warning.
        logIn(login, QStringLiteral("clerk"), QStringLiteral("13579"));

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Warning!"));
        // The leading and trailing spaces belong to the expected text.
        QCOMPARE(seen[0].text, QStringLiteral(" Username or Password is incorrect "));
        QCOMPARE(seen[0].icon, QMessageBox::Warning);
        QVERIFY(!login.mainWindow());
        // The field named Text2 still holds the typed 13579 after the refusal.
        QCOMPARE(box(login, "Text2")->text(), QStringLiteral("13579"));
    }
};

QTEST_MAIN(TestRealDialogs)
#include "tst_realdialogs.moc"
