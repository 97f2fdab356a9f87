#pragma once

#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn at run time so they fit any window size.
namespace Artwork {

QPixmap loginBackground(const QSize& size);
QPixmap mainBackground(const QSize& size);
// Behind the four record windows and the about window.
QPixmap recordBackground(const QSize& size);
// Shown in a plant's photo box when its picture cannot be loaded.
QPixmap noPicture(const QSize& size);

} // namespace Artwork
