/*
 * Checks WindowRegistry's lazy creation by name. A factory is registered per key, and hideWindow
 * or showWindow builds the window on first use; the Probe subclass counts Form_Load calls. With an
 * MDI area set, a shown window sits in a maximized, active subwindow and is rebuilt after that
 * frame closes.
 */
#include "ui/WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {
// Shared by every Probe; init resets it before each test so the counts belong to that test alone.
int loads = 0;
class Probe : public ChildWindow {
protected:
    void Form_Load() override { ++loads; }
};
} // namespace

class TestWindowRegistry : public QObject {
    Q_OBJECT
private slots:
    void init() { loads = 0; }

    void hidingAWindowLoadsItOnce() {
        WindowRegistry reg;
        // Counts factory calls apart from loads, so one construction can be told from one load.
        int created = 0;
        reg.registerWindow("custfrm", [&] {
            ++created;
            return new Probe;
        });
        QVERIFY(!reg.existing("custfrm"));
        reg.hideWindow("custfrm");
        QCOMPARE(loads, 1);
        QVERIFY(!reg.window("custfrm")->isVisible());
        reg.hideWindow("custfrm");
        reg.showWindow("custfrm");
        QCOMPARE(loads, 1);
        QCOMPARE(created, 1);
        QVERIFY(reg.window("custfrm")->isVisible());
        delete reg.window("custfrm");
    }

    void mdiChildOpensMaximizedAndIsRebuiltAfterClosing() {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        WindowRegistry reg;
        reg.setMdiArea(&area);
        reg.registerWindow("aboutfrm", [] { return new Probe; });
        reg.showWindow("aboutfrm");
        ChildWindow* first = reg.window("aboutfrm");
        QWidget* frame = first->parentWidget();
        // Walks up the parents because the subwindow need not be the direct parent.
        while (frame && !qobject_cast<QMdiSubWindow*>(frame))
            frame = frame->parentWidget();
        auto* sub = qobject_cast<QMdiSubWindow*>(frame);
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(area.activeSubWindow(), sub);
        sub->close();
        // QTRY_VERIFY polls until the registry drops the closed window; the next hideWindow then
        // builds a fresh Probe, bringing loads to 2.
        QTRY_VERIFY(!reg.existing("aboutfrm"));
        reg.hideWindow("aboutfrm");
        QCOMPARE(loads, 2);
    }
};

QTEST_MAIN(TestWindowRegistry)
#include "tst_windowregistry.moc"
