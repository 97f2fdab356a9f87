#include "ui/ContainedFrame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Counts the layout requests that reach a widget.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

// A column 300 pixels wide (set by its other child) holding a row: a caption
// and a value. The row is a ContainedFrame, or for comparison a plain widget
// with an installed layout.
struct Page {
    QWidget page;
    QWidget* row = nullptr;
    QLabel* value = nullptr;
    LayoutRequests requests;

    Page(bool contained, bool widthFromParent) {
        auto* column = new QVBoxLayout(&page);
        auto* other = new QLabel(QStringLiteral("sets the width"), &page);
        other->setMinimumWidth(300);
        column->addWidget(other);
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        if (contained) {
            auto* frame = new ContainedFrame(&page);
            frame->setWidthFromParent(widthFromParent);
            row = frame;
        } else {
            row = new QWidget(&page);
            row->setLayout(layout);
        }
        layout->addWidget(new QLabel(QStringLiteral("Number:"), row));
        value = new QLabel(row);
        layout->addWidget(value);
        layout->addStretch();
        if (contained)
            static_cast<ContainedFrame*>(row)->setContents(layout);
        column->addWidget(row);
        column->addStretch();
        page.installEventFilter(&requests);
    }
    bool show() {
        page.show();
        const bool shown = QTest::qWaitForWindowExposed(&page);
        settle();
        return shown;
    }
    void settle() {
        for (int i = 0; i < 8; ++i)
            QCoreApplication::processEvents();
    }
    void setText(const QString& text) {
        value->setText(text);
        settle();
    }
};

} // namespace

class TestContainedFrame : public QObject {
    Q_OBJECT

private slots:
    // A value that changes inside the frame is placed as an installed layout
    // would place it; the page hears of it only when its own layout could
    // come out differently.
    void changesReachTheParentOnlyWhenTheyMatter_data() {
        QTest::addColumn<bool>("widthFromParent");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("told");
        const QString longText(80, u'W');
        QTest::newRow("fits the column") << true << "12"
                                         << "12345" << false;
        QTest::newRow("own width follows the text") << false << "12"
                                                    << "12345" << true;
        QTest::newRow("outgrows the column") << true << "12" << longText << true;
        QTest::newRow("gives back the width it took") << true << longText << "12" << true;
        QTest::newRow("a second line") << true << "12"
                                       << "12\n34" << true;
        QTest::newRow("unchanged") << true << "12"
                                   << "12" << false;
    }
    void changesReachTheParentOnlyWhenTheyMatter() {
        QFETCH(bool, widthFromParent);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, told);
        Page contained(true, widthFromParent);
        Page plain(false, false);
        for (Page* p : {&contained, &plain}) {
            p->value->setText(before);
            QVERIFY(p->show());
        }
        contained.requests.count = 0;
        for (Page* p : {&contained, &plain})
            p->setText(after);
        QCOMPARE(contained.requests.count > 0, told);
        QCOMPARE(contained.value->geometry(), plain.value->geometry());
        QCOMPARE(contained.page.size(), plain.page.size());
    }

    // A narrower page wraps a paragraph onto more lines: the frame grows as a
    // plain layout's widget would, and the page makes room for it.
    void aNarrowerPageMakesRoomForMoreLines() {
        struct Wrapped {
            QWidget page;
            QLabel* value = nullptr;
            QLabel* under = nullptr;
            explicit Wrapped(bool contained) {
                auto* column = new QVBoxLayout(&page);
                auto* layout = new QVBoxLayout;
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(4);
                QWidget* row = contained ? new ContainedFrame(&page) : new QWidget(&page);
                if (!contained)
                    row->setLayout(layout);
                value = new QLabel(QString(40, u' ').replace(u' ', QStringLiteral("word ")), row);
                value->setWordWrap(true);
                layout->addWidget(value);
                if (auto* frame = qobject_cast<ContainedFrame*>(row)) {
                    frame->setWidthFromParent(true);
                    frame->setContents(layout);
                }
                column->addWidget(row);
                under = new QLabel(QStringLiteral("under it"), &page);
                column->addWidget(under);
                column->addStretch();
                page.resize(600, 400);
            }
        };
        Wrapped contained(true);
        Wrapped plain(false);
        for (Wrapped* w : {&contained, &plain}) {
            w->page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w->page));
            w->page.resize(220, 400);
            for (int i = 0; i < 8; ++i)
                QCoreApplication::processEvents();
        }
        QVERIFY(contained.value->height() >=
                contained.value->heightForWidth(contained.value->width()));
        QCOMPARE(contained.value->geometry(), plain.value->geometry());
        QCOMPARE(contained.under->geometry(), plain.under->geometry());
    }

    // Qt asks only a visible parent to lay out: what changed while the page
    // was hidden is placed when it is shown again.
    void changesWhileHiddenArePlacedOnShow() {
        Page contained(true, true);
        Page plain(false, false);
        for (Page* p : {&contained, &plain}) {
            p->value->setText(QStringLiteral("1"));
            QVERIFY(p->show());
            p->page.hide();
            p->value->setText(QStringLiteral("123456789"));
            QVERIFY(p->show());
        }
        QCOMPARE(contained.value->geometry(), plain.value->geometry());
        QVERIFY(contained.value->width() >= contained.value->sizeHint().width());
    }
};

QTEST_MAIN(TestContainedFrame)
#include "tst_containedframe.moc"
