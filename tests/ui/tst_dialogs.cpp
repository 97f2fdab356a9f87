/*
 * Checks the two Dialogs implementations: ScriptedDialogs, which answers boxes from a queue of
 * answers set up beforehand, and QtDialogs, which opens real Qt boxes. The scripted tests queue
 * answers with chained calls. They then compare each returned value, the record kept in shown, the
 * count in unanswered and any message passed to onMistake. A real box does not return until it is
 * closed, so the test cannot answer it from the calling code; whenModal is called first, and its
 * zero-delay timer fires inside the box's own event loop to inspect and answer it. cleanup closes
 * any box a failed test left open, so the next test starts with none.
 */
#include "core/Business.h"
#include "ui/QtDialogs.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `inspect` on the modal dialog as soon as it is open.
static void whenModal(std::function<void(QWidget*)> inspect) {
    // A zero-delay single shot runs on the next pass of the event loop, which is the modal box's
    // loop once the call after whenModal has opened it. QVERIFY in the lambda returns only from
    // the lambda, not from the test.
    QTimer::singleShot(0, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        inspect(modal);
    });
}

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        // Closing the top modal widget can leave another one active beneath it, so the loop
        // repeats until none is left.
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    void scriptedRecordsBoxesAndAnswersInOrder() {
        ScriptedDialogs d;
        // Answers are taken in order: Yes for the question, "7" for the first input, and Cancel
        // for the second. The information box takes none of them, since the question after it
        // still gets Yes.
        d.yes().type("7").cancel();
        d.information(nullptr, "Fill all Fields");
        QVERIFY(d.question(nullptr, "Are you sure to Add this record?", "ADD"));
        QCOMPARE(d.input(nullptr, "Enter Customer ID"), std::optional<QString>("7"));
        QCOMPARE(d.input(nullptr, "Enter Customer ID"), std::nullopt);
        QVERIFY(!d.question(nullptr, "Really?", "PURCHASE")); // nothing queued: No
        // Only the last question found the queue empty, so exactly one box went unanswered.
        QCOMPARE(d.unanswered, 1);
        // Given no title, information is expected to use Business::title().
        QCOMPARE(d.shown[0].title, Business::title());
        QCOMPARE(d.shown[1].title, QStringLiteral("ADD"));
        // shown keeps one entry per box in call order, so the first input sits at index 2, after
        // the information box and the question.
        QCOMPARE(int(d.shown[2].kind), int(ScriptedDialogs::Kind::Input));
    }

    // An answer of the wrong kind is a mistake of the script, told at once;
    // it stays queued for the box it fits.
    void scriptedTellsAnswersThatDoNotFit() {
        ScriptedDialogs d;
        QStringList mistakes;
        d.onMistake = [&](const QString& mistake) { mistakes << mistake; };
        d.type("7");
        // The queued "7" is text, not Yes or No, so the question returns false and reports one
        // mistake that names the box's text.
        QVERIFY(!d.question(nullptr, "Are you sure to Add this record?", "ADD"));
        QCOMPARE(mistakes.size(), 1);
        QVERIFY2(mistakes[0].contains("Are you sure to Add this record?"), qPrintable(mistakes[0]));
        QCOMPARE(d.input(nullptr, "Enter Customer ID"), std::optional<QString>("7"));
        // With the queue empty, saveFileName returns an empty string and adds to unanswered; it is
        // not reported as a mistake.
        QCOMPARE(d.saveFileName(nullptr, "Save Invoice as PDF", {}, {}), QString());
        QCOMPARE(mistakes.size(), 1); // nothing queued: unanswered, not a mistake
        QCOMPARE(d.unanswered, 1);
        // Two answers are queued and never used: leftovers describes them as non-empty text, and
        // dropAnswers returns how many it discarded.
        d.yes().file("/tmp/a.pdf");
        QVERIFY(!d.leftovers().isEmpty());
        QCOMPARE(d.dropAnswers(), 2);
        d.reset();
        QCOMPARE(d.leftovers(), QString());
    }

    // A box of counts takes counts that fit its spin boxes; more than an
    // item's most, or another number of counts, is a mistake of the script.
    void scriptedCountsFitTheirBox() {
        ScriptedDialogs d;
        QStringList mistakes;
        d.onMistake = [&](const QString& mistake) { mistakes << mistake; };
        const QList<Dialogs::Count> items{{"Line 1: Fern", 3}, {"Line 2: Rose", 0}};
        // Four scripted boxes: {2, 0} fits, and cancelCounts cancels. {4, 0} gives Fern 4 where
        // its most is 3, and {1} has one count for two items. Each of the last two is a mistake,
        // and that call returns nullopt.
        d.count({2, 0}).cancelCounts().count({4, 0}).count({1});
        QCOMPARE(d.counts(nullptr, "How many?", items, "Return"), (QList<int>{2, 0}));
        // The scripted box records the items it was shown, each with its most.
        QCOMPARE(d.countItems.size(), 2);
        QCOMPARE(d.countItems[0].most, 3);
        // A cancelled box returns nullopt without a mistake.
        QCOMPARE(d.counts(nullptr, "How many?", items), std::nullopt);
        QVERIFY(mistakes.isEmpty());
        QCOMPARE(d.counts(nullptr, "How many?", items), std::nullopt);
        QCOMPARE(d.counts(nullptr, "How many?", items), std::nullopt);
        QCOMPARE(mistakes.size(), 2);
        QVERIFY2(mistakes[0].contains("How many?"), qPrintable(mistakes[0]));
        // A box whose counts did not fit is still recorded as a box of counts.
        QCOMPARE(d.shown.last().kind, ScriptedDialogs::Kind::Counts);
        QCOMPARE(d.shown.first().title, QStringLiteral("Return"));
        // A Yes is the wrong kind of answer for a box of counts; the resulting third mistake names
        // the box of counts.
        d.yes();
        QCOMPARE(d.counts(nullptr, "How many?", items), std::nullopt);
        QCOMPARE(mistakes.size(), 3);
        QVERIFY2(mistakes[2].contains("box of counts"), qPrintable(mistakes[2]));
        // The mismatched Yes stays queued, so reset clears it.
        d.reset();
    }

    // The real box: a spin box per item, bounded by its most; OK gives the
    // counts in order, Cancel nothing.
    void realCountsBoxBoundsEachSpinBox() {
        QtDialogs dialogs;
        const QList<Dialogs::Count> items{{"Line 1: Fern", 3}, {"Line 2: Rose", 0}};
        // These start values fail the checks below if the callback never ran.
        int most = -1;
        bool secondEnabled = true;
        whenModal([&](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("countsBox"));
            // The spin boxes are found by object name, numbered from 1 in item order.
            auto* first = modal->findChild<QSpinBox*>("count1");
            auto* second = modal->findChild<QSpinBox*>("count2");
            QVERIFY(first && second);
            most = first->maximum();
            // Rose's most is 0, so its spin box is expected to be disabled.
            secondEnabled = second->isEnabled();
            first->setValue(9); // beyond its most: held at 3
            // OK is found by its text with any & mnemonic marker removed.
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text().remove(u'&') == QLatin1String("OK"))
                    b->click();
        });
        // {3, 0} holds the first count held at its most, and the disabled one left at 0.
        QCOMPARE(dialogs.counts(nullptr, "How many?", items), (QList<int>{3, 0}));
        QCOMPARE(most, 3);
        QVERIFY(!secondEnabled);
        // Closing the box without pressing OK must give nullopt, as Cancel does.
        whenModal([](QWidget* modal) { modal->close(); });
        QCOMPARE(dialogs.counts(nullptr, "How many?", items), std::nullopt);
    }

    void realInformationBoxShowsLinesAsPlainText() {
        QtDialogs d;
        QString seenTitle, seenText;
        // These start values differ from the expected ones, so a callback that never ran fails the
        // checks.
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::Warning;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            format = box->textFormat();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        // The text holds HTML tags and a \r\n break. The box must show the tags as they are and
        // turn \r\n into \n.
        d.information(nullptr, "3,7,12 <b>x</b>\r\nsecond", "ALERT!");
        QCOMPARE(seenTitle, QStringLiteral("ALERT!"));
        QCOMPARE(seenText, QStringLiteral("3,7,12 <b>x</b>\nsecond"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::NoIcon);
    }

    // Each row clicks one button; the enum travels as an int and is cast back to StandardButton in
    // the callback.
    void realQuestionAnswersYesOrNo_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }
    void realQuestionAnswersYesOrNo() {
        QFETCH(int, button);
        QFETCH(bool, expected);
        QtDialogs d;
        whenModal([button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QCOMPARE(box->icon(), QMessageBox::Question);
            box->button(QMessageBox::StandardButton(button))->click();
        });
        QCOMPARE(d.question(nullptr, "Are you sure to Delete this record?", "DELETE"), expected);
    }

    void realInputHasNoDefaultAndCancelGivesNothing() {
        QtDialogs d;
        whenModal([](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            QVERIFY(dialog);
            // The line edit starts empty: input offers no default text.
            QCOMPARE(dialog->textValue(), QString());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Quantity"));
            // Spaces around the number are typed to show that input returns the text as typed, not
            // trimmed.
            dialog->findChild<QLineEdit*>()->setText(" 12 ");
            dialog->accept();
        });
        QCOMPARE(d.input(nullptr, "Enter Quantity\r\nCurrent Quantity = 5", "Quantity"),
                 std::optional<QString>(" 12 "));
        // Rejecting the dialog makes input return nullopt.
        whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QCOMPARE(d.input(nullptr, "Enter Plant ID"), std::nullopt);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
