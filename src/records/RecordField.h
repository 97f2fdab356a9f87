#pragma once

#include "ui/OpaqueWidget.h"

#include <QLineEdit>
#include <QPixmap>
#include <QStyle>

// A record window's text box. Its panel (black, a one-pixel border with
// rounded corners) was drawn by the style sheet at every repaint, its corners
// as antialiased arcs, and the corners let the frame and the window's artwork
// under the box be painted first. The box now paints the panel from a picture
// made once for each size and state, on the black of the frame it stands in,
// so a new record repaints the boxes alone.
//
// The window's style sheet gives the box a transparent panel of the same
// border and padding, so the text stands where it stood.
class RecordField : public OpaqueWidget<QLineEdit> {
public:
    // How the panel looks, as style sheet rules for a QLineEdit; the field
    // panel these are drawn on is black.
    static const char* panelRules();

    explicit RecordField(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap panel() const;

    mutable QPixmap m_panel; // the picture last painted, and its state
    mutable QStyle::State m_panelState = QStyle::State_None;
};
