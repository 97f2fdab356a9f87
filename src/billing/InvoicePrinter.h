#pragma once

#include <QImage>
#include <QPrinterInfo>
#include <cstdint>
#include <functional>

class Dialogs;
class QPagedPaintDevice;
class QWidget;

// Where Print finds the default printer. A till without a print system, and
// a test, get a null QPrinterInfo.
using PrinterSource = std::function<QPrinterInfo()>;

// Printing the invoice as it looks on screen: on the default printer, into a
// PDF file the clerk chooses when there is none, or in a print preview.
class InvoicePrinter {
public:
    // Boxes and the preview open over `owner`.
    InvoicePrinter(Dialogs& dialogs, PrinterSource printers, QWidget* owner);

    // The system's default printer.
    static PrinterSource systemPrinter();

    // Prints `invoice` as bill `number`; tells the clerk what failed.
    void print(QWidget* invoice, std::int64_t number);
    void preview(QWidget* invoice, std::int64_t number);

    // Draws `invoice` on one page of `device`; false when it cannot be painted
    // on (no such printer, unwritable file).
    static bool printOn(QWidget* invoice, QPagedPaintDevice& device);

    // The widget as drawn on screen, at `scale` times its size so the printed
    // text stays sharp.
    static QImage capture(QWidget* widget, qreal scale = 3.0);

    // Draws `image` on one page of `device`, as large as fits with its
    // proportions kept, centred across the page and from its top.
    static bool printImage(const QImage& image, QPagedPaintDevice& device);

private:
    void saveAsPdf(QWidget* invoice, std::int64_t number);

    Dialogs& m_dialogs;
    PrinterSource m_printers;
    QWidget* m_owner;
};
