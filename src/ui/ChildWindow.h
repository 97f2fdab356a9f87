#pragma once

#include <QWidget>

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

protected:
    virtual void Form_Load() {}

private:
    bool m_loaded = false;
};
