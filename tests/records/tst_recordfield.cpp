// A record window's boxes paint their panel from a picture: each must look
// exactly as the style sheet drew the same box before, in every state, and a
// new record must repaint the boxes alone.

#include "RecordTestKit.h"
#include "records/RecordField.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPaintEvent>
#include <QSet>
#include <QVBoxLayout>

namespace {

// A box as the window's style sheet drew it before: on the black field panel,
// its panel drawn by the style sheet.
struct Reference {
    QFrame frame;
    QLineEdit* edit = new QLineEdit(&frame);
    QLineEdit* other = new QLineEdit(&frame); // takes the focus away
    explicit Reference(QSize size) {
        frame.setStyleSheet(QStringLiteral("QFrame { background-color: black; }"
                                           "QLineEdit { color: white; font-weight: bold;"
                                           " selection-background-color: #3b6e45; }"
                                           "QLineEdit:disabled { color: #dcdcdc; }") +
                            QLatin1String(RecordField::panelRules()));
        auto* layout = new QVBoxLayout(&frame);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setFixedSize(size);
    }
};

struct PaintSpy : QObject {
    QSet<QObject*> painted;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted.insert(o);
        return false;
    }
};

QImage shown(QWidget& window, QLineEdit* edit, QLineEdit* other, bool focused, bool enabled,
             bool selected) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    window.activateWindow();
    edit->setEnabled(enabled);
    (focused ? edit : other)->setFocus();
    edit->setCursorPosition(int(edit->text().size()));
    if (selected)
        edit->setSelection(0, 1);
    edit->update();
    QApplication::processEvents();
    return edit->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestRecordField : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Typography::setUpApplicationFont();
        // A cursor that never blinks, so both boxes show it alike.
        QApplication::setCursorFlashTime(0);
    }

    void looksAsTheStyleSheetDrewIt_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("selected");
        for (const char* w : {"custfrm", "plantfrm", "stockfrm", "empfrm"}) {
            QTest::addRow("%s, a row shown", w) << w << false << true << false;
            QTest::addRow("%s, focused", w) << w << true << true << false;
            QTest::addRow("%s, part selected", w) << w << true << true << true;
            QTest::addRow("%s, disabled", w) << w << false << false << false;
        }
    }
    void looksAsTheStyleSheetDrewIt() {
        QFETCH(QString, window);
        QFETCH(bool, focused);
        QFETCH(bool, enabled);
        QFETCH(bool, selected);
        RecordDesk desk(window);
        desk.addRows({7});
        RecordForm& form = desk.open();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        desk.click(QStringLiteral("cmdfirst"));
        // Every box, the id's and a text one; twice, so the second is painted
        // from the picture the first made.
        for (const int i : {0, firstTextBox(desk.def())}) {
            QLineEdit* box = desk.box(i);
            QVERIFY(dynamic_cast<RecordField*>(box));
            QLineEdit* other = desk.box(i == 0 ? 1 : 0);
            Reference ref(box->size());
            ref.edit->setText(box->text());
            const QImage expected =
                shown(ref.frame, ref.edit, ref.other, focused, enabled, selected);
            QVERIFY(!expected.isNull());
            for (int round = 0; round < 2; ++round) {
                const QImage got = shown(form, box, other, focused, enabled, selected);
                QCOMPARE(got.size(), expected.size());
                QVERIFY2(got == expected,
                         qPrintable(
                             QStringLiteral("box %1, round %2").arg(box->objectName()).arg(round)));
            }
            box->setEnabled(true);
        }
    }

    // Another row repaints the boxes whose text changed and nothing under
    // them: not the field panel, not the window's artwork.
    void anotherRowRepaintsTheBoxesAlone() {
        RecordDesk desk(QStringLiteral("custfrm"));
        desk.addRows({7, 8});
        RecordForm& form = desk.open();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        desk.click(QStringLiteral("cmdfirst"));
        QApplication::processEvents();
        PaintSpy spy;
        qApp->installEventFilter(&spy);
        desk.click(QStringLiteral("cmdnext"));
        QApplication::processEvents();
        qApp->removeEventFilter(&spy);
        QCOMPARE(desk.shownId(), QStringLiteral("8"));
        QVERIFY(spy.painted.contains(desk.box(0)));
        for (QObject* o : spy.painted)
            QVERIFY2(
                dynamic_cast<RecordField*>(o) || !o->isWidgetType() ||
                    qobject_cast<QWidget*>(o)->isWindow(),
                qPrintable(QStringLiteral("%1 %2 painted")
                               .arg(QLatin1String(o->metaObject()->className()), o->objectName())));
    }
};

QTEST_MAIN(TestRecordField)
#include "tst_recordfield.moc"
