#pragma once

#include <QPixmap>
#include <QSize>

class QPainter;
class QRect;
class QSizeF;
class QWidget;

// The program's own pictures, drawn at run time so they fit any window size.
// Each keeps the last size it drew, so a window that repaints without
// resizing gets the same pixmap back at no cost.
namespace Artwork {

// Deep forest green with foliage at the sides; white headings read well on it.
QPixmap loginBackground(const QSize& size);
// White with pale foliage and the nursery's emblem, behind the main frame.
QPixmap mainBackground(const QSize& size);
// Behind the four record windows: dark green, white headings and black panels sit on it.
QPixmap recordBackground(const QSize& size);
// Behind the about window: light, with foliage at the right, so dark text reads well.
QPixmap aboutBackground(const QSize& size);
// The square emblem on the login panel: a potted plant on a green disc.
QPixmap plantEmblem(const QSize& size);
// The same emblem painted on any device (the menu icons are made with it).
void paintPlantEmblem(QPainter& painter, const QSizeF& size);
// Shown in a plant's photo box when its picture cannot be loaded.
QPixmap noPicture(const QSize& size);

using Art = QPixmap (*)(const QSize& size);

// True when `art` at `size` is drawn already, so asking for it costs nothing.
bool isDrawn(Art art, const QSize& size);

// For a widget's paintEvent: paints `rect` of the picture `art` drawn at the
// widget's size. Drawing a picture anew takes longer than showing a window, so
// a widget's first frame gets the picture's plain ground instead and the
// picture follows as soon as the window is on screen.
void paint(QPainter& painter, QWidget* widget, Art art, const QRect& rect);

} // namespace Artwork
