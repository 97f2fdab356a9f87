#pragma once

#include <QLabel>

// A label whose text the mouse can select, as a QLabel with
// Qt::TextSelectableByMouse, that holds its text as plain text until the
// pointer comes over it. A selectable label lays its text out as a document
// at every change and measures it through that document; a report changes a
// dozen of them at every day shown. The pointer's arrival makes it
// selectable, so a press there selects as before; it goes back to plain text
// when the pointer leaves with nothing selected.
class SelectableLabel : public QLabel {
    Q_OBJECT
public:
    explicit SelectableLabel(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
