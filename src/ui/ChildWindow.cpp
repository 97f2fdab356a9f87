/*
 * Shared behaviour of the main frame's working windows: asking before unsaved work is thrown away,
 * refreshing a loaded window each time it is shown again, and refusing a close that mayClose()
 * turns down.
 */
#include "ui/ChildWindow.h"

#include "ui/Dialogs.h"

#include <QCloseEvent>

bool ChildWindow::mayDiscard(Dialogs& dialogs, QWidget* parent, const QStringList& what) {
    if (what.isEmpty())
        return true;
    // For two items the text is the heading, two "- " lines, a blank line and the question, each
    // line ended by CRLF.
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Closing throws away what has not been saved:") + crlf;
    for (const QString& line : what)
        text += QStringLiteral("- ") + line + crlf;
    text += crlf + QStringLiteral("Close anyway?");
    return dialogs.question(parent, text, QStringLiteral("Close"));
}

void ChildWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window shown before ensureLoaded() has run skips shownAgain(), since Form_Load() has not
    // filled it yet.
    if (m_loaded)
        shownAgain();
}

// Also reached from the frame's close button, in the menu bar when maximized.
void ChildWindow::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
