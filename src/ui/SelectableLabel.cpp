/*
 * Makes the label selectable when the pointer enters and plain again when it leaves.
 */
#include "ui/SelectableLabel.h"

#include <QEnterEvent>

SelectableLabel::SelectableLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void SelectableLabel::enterEvent(QEnterEvent* event) {
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel::enterEvent(event);
}

void SelectableLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    // Stays selectable while text is selected, so the selection survives.
    if (!hasSelectedText())
        setTextInteractionFlags(Qt::NoTextInteraction);
}
