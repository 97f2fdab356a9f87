#pragma once

#include <QStringList>
#include <QWidget>

class Dialogs;

// A working window of the main frame. Its load handler runs once, the first
// time it is hidden or shown; a closed window is created and loaded anew.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr) : QWidget(parent) {}

    bool isLoaded() const { return m_loaded; }
    void ensureLoaded() {
        if (m_loaded)
            return;
        m_loaded = true;
        Form_Load();
    }

    // What closing the window would throw away, a line each; empty when nothing.
    virtual QStringList unsavedWork() const { return {}; }

    // Asks whether `what` may be thrown away; true for Yes. No keeps it all.
    static bool mayDiscard(Dialogs& dialogs, QWidget* parent, const QStringList& what);

protected:
    virtual void Form_Load() {}
    // Each time a loaded window is shown (again): what it shows may have
    // changed meanwhile, in another window or at another till.
    virtual void shownAgain() {}
    // Asks before unsaved work is closed away; true when the window may close.
    virtual bool mayClose() { return true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_loaded = false;
};
