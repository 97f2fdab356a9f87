#pragma once

#include <QImage>

class QPagedPaintDevice;
class QWidget;

// Printing the invoice as it looks on screen.
namespace InvoicePrinter {

// The widget as drawn on screen, at `scale` times its size so the printed
// text stays sharp.
QImage capture(QWidget* widget, qreal scale = 3.0);

// Draws `image` on one page of `device`, as large as fits with its
// proportions kept, centred across the page and from its top.
// False when the device cannot be painted on (no such printer, unwritable file).
bool printImage(const QImage& image, QPagedPaintDevice& device);

} // namespace InvoicePrinter
