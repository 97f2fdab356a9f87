/*
 * Builds the about window: a frame of plain-text labels, a heading and then three caption and
 * value pairs, stacked in one column over a painted background. The constructor fills the three
 * value labels with dashes, and Form_Load later puts in the founders, address and contact text
 * from Business, so the dashes show until it runs. paintEvent draws the background picture made at
 * the window's size, copying only the part Qt asks to repaint.
 */
#include "app/AboutWindow.h"
#include "ui/Typography.h"

#include "core/Business.h"
#include "ui/Artwork.h"

#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Makes a label owned by `parent`, with its object name, font and ink. Plain-text format keeps any
// markup in the business text from being read as rich text. The ink is set through the label's
// palette as its WindowText colour.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font,
              const QColor& color) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : ChildWindow(parent) {
    setObjectName(QStringLiteral("aboutfrm"));
    setWindowTitle(QStringLiteral("About Us"));

    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);

    const QColor headingInk(0x1b, 0x43, 0x32), captionInk(0x2d, 0x6a, 0x4f),
        textInk(0x1c, 0x1f, 0x1d);
    const QFont caption = Typography::sans(14.25, QFont::DemiBold);
    const QFont value = Typography::sans(14.25, QFont::Normal);
    const QString dashes = QStringLiteral("--");
    auto* Label1 = label(Frame1, "Label1", QStringLiteral("AMBERLEAF NURSERY"),
                         Typography::sans(21.75, QFont::Bold), headingInk);
    auto* Label2 = label(Frame1, "Label2", QStringLiteral("Founders :"), caption, captionInk);
    // The three value labels are kept as members because Form_Load fills them after construction;
    // the heading and captions stay local.
    Label3 = label(Frame1, "Label3", dashes, value, textInk);
    auto* Label6 = label(Frame1, "Label6", QStringLiteral("Address :"), caption, captionInk);
    Label5 = label(Frame1, "Label5", dashes, value, textInk);
    auto* Label4 = label(Frame1, "Label4", QStringLiteral("Contact Us :"), caption, captionInk);
    Label7 = label(Frame1, "Label7", dashes, value, textInk);
    // The value labels can be selected with the mouse so an address or number can be copied, and
    // their minimum width holds the frame at its designed width.
    for (QLabel* l : {Label3, Label5, Label7}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(667); // design width, 10005 twips
    }

    auto* stack = new QVBoxLayout(Frame1);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(Label1);
    stack->addSpacing(28);
    // Each caption sits directly above its value, with 22 pixels before the next pair. The order
    // is founders, address, contact, even though the label numbers do not run in that order.
    for (auto [captionLabel, valueLabel] :
         {std::pair{Label2, Label3}, std::pair{Label6, Label5}, std::pair{Label4, Label7}}) {
        stack->addWidget(captionLabel);
        stack->addWidget(valueLabel);
        stack->addSpacing(22);
    }
    // The stretch keeps the text at the top when the window is taller than its content.
    stack->addStretch();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(56, 40, 40, 24);
    page->addWidget(Frame1);
}

// Runs after construction and replaces the dashes. Each text from Business goes through
// Typography::displayLines first.
void AboutWindow::Form_Load() {
    Label3->setText(Typography::displayLines(Business::aboutFounders()));
    Label5->setText(Typography::displayLines(Business::aboutAddress()));
    Label7->setText(Typography::displayLines(Business::aboutContact()));
}

void AboutWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // The source and target rectangles are the same, so the picture is asked for at the window's
    // current size and only the damaged area is copied.
    p.drawPixmap(r, Artwork::aboutBackground(size()), r);
}
