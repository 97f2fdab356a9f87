/*
 * Checks SelectableLabel in a two-column form row, with a plain QLabel caption beside the label
 * under test. Each test builds a Figures fixture, shows it and waits until it is exposed. It then
 * drives the label with synthetic enter and leave events and reads back its text interaction
 * flags, its grabbed pixels and its selection.
 */
#include "ui/SelectableLabel.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QTest>

// The reports' figures: plain text until the pointer comes, selectable while
// it is there or while something is selected, and drawn the same either way.
class TestSelectableLabel : public QObject {
    Q_OBJECT

    struct Figures {
        // Declared before value so that value's default initializer can parent the new label to
        // this window.
        QWidget window;
        SelectableLabel* value = new SelectableLabel(&window);
        explicit Figures(Qt::Alignment align, const QString& text) {
            auto* grid = new QGridLayout(&window);
            grid->addWidget(new QLabel(QStringLiteral("Takings :"), &window), 0, 0);
            value->setAlignment(align);
            value->setText(text);
            grid->addWidget(value, 0, 1);
            // Column 2 is empty and takes all the extra width, so the caption and the value keep
            // their natural widths.
            grid->setColumnStretch(2, 1);
            window.resize(360, 60);
        }
    };

    // Sends the event straight to the widget instead of moving the real cursor, so the test does
    // not depend on where the pointer is; the point is the widget's centre, given in local, window
    // and global coordinates.
    static void enter(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QEnterEvent e(at, w->mapTo(w->window(), at), w->mapToGlobal(at));
        QApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }

private slots:
    void initTestCase() { Typography::setUpApplicationFont(); }

    // Alignment travels as an int and is turned back into Qt::Alignment in the test; the rows
    // cover right, left and centred alignment plus non-ASCII text.
    void looksTheSameSelectableOrNot_data() {
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("text");
        QTest::newRow("money on the right")
            << int(Qt::AlignRight | Qt::AlignVCenter) << "Rs. 12,345.50";
        QTest::newRow("a count on the left") << int(Qt::AlignLeft | Qt::AlignVCenter) << "274";
        QTest::newRow("accents, centred") << int(Qt::AlignCenter) << "Ærøskøbing Ødegård";
    }
    void looksTheSameSelectableOrNot() {
        QFETCH(int, align);
        QFETCH(QString, text);
        Figures f(Qt::Alignment(align), text);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Leaving first makes the starting state plain wherever the real pointer sits.
        leave(f.value);
        QCOMPARE(f.value->textInteractionFlags(), Qt::NoTextInteraction);
        const QImage plain = f.value->grab().toImage();
        enter(f.value);
        QCOMPARE(f.value->textInteractionFlags(), Qt::TextSelectableByMouse);
        // The two grabs must match pixel for pixel, so turning selectable must not shift or
        // restyle the text.
        QCOMPARE(f.value->grab().toImage(), plain);
    }

    void selectableWhileThePointerIsThereOrTextIsSelected() {
        Figures f(Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1,234.00"));
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        leave(f.value); // wherever the pointer was at the start
        QCOMPARE(f.value->textInteractionFlags(), Qt::NoTextInteraction);
        enter(f.value);
        QCOMPARE(f.value->textInteractionFlags(), Qt::TextSelectableByMouse);
        leave(f.value);
        QCOMPARE(f.value->textInteractionFlags(), Qt::NoTextInteraction);
        enter(f.value);
        // Characters 0 to 5 of "1,234.00" are "1,234"; with that selection in place, leaving must
        // keep the label selectable and the selection intact.
        f.value->setSelection(0, 5);
        leave(f.value);
        QCOMPARE(f.value->textInteractionFlags(), Qt::TextSelectableByMouse);
        QCOMPARE(f.value->selectedText(), QStringLiteral("1,234"));
    }
};

QTEST_MAIN(TestSelectableLabel)
#include "tst_selectablelabel.moc"
