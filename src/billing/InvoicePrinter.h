#pragma once

#include "data/AppSettings.h"

#include "ui/PrintSystem.h"

#include <QImage>
#include <cstdint>
#include <functional>

#include "data/BillStore.h"
#include "data/CustomerStore.h"

#include <optional>

class Bill;
class Dialogs;
class QPagedPaintDevice;
class QWidget;

// Printing a bill on the default printer, into a PDF file the clerk chooses
// when there is none, or in a print preview: the invoice as it looks on screen
// on an A4 page, or a receipt for an 80 mm roll printer, as the settings say.
// Both are drawn as text and lines, never as a picture of the window.
class InvoicePrinter {
public:
    // Boxes and the preview open over `owner`.
    InvoicePrinter(Dialogs& dialogs, PrinterSource printers, QWidget* owner);

    // Where the layout and the currency symbol come from; the settings file
    // unless a test sets them.
    struct Options {
        AppSettings::PrintLayout layout = AppSettings::PrintLayout::A4;
        QString symbol;
    };
    using OptionSource = std::function<Options()>;
    static Options fromSettings();
    void setOptions(OptionSource options) { m_options = std::move(options); }

    // Prints `bill`, shown in `invoice`; tells the clerk what failed.
    void print(QWidget* invoice, const Bill& bill);
    // Prints the credit note of a return as Print prints a bill: on the
    // default printer, or into a PDF file when there is none.
    void printCreditNote(const BillReturn& credit, const std::optional<Customer>& customer);
    void preview(QWidget* invoice, const Bill& bill);

    // Paints `invoice` on one page of `device`, as large as fits with its
    // proportions kept, centred across the page and from its top; false when
    // it cannot be painted on (no such printer, unwritable file). A printer
    // is set to `invoice`'s resolution (dpiFor) before; a PDF writer here.
    static bool printOn(QWidget* invoice, QPagedPaintDevice& device);
    // The bill in the layout of `options`.
    static bool printOn(QWidget* invoice, const Bill& bill, const Options& options,
                        QPagedPaintDevice& device);
    // The resolution a printer is set to for the bill in `options`' layout
    // (0: its own): the invoice at the screen's, so that the labels' fonts
    // measure on paper as they do in the window and no text outgrows its label.
    static int dpiFor(QWidget* invoice, const Options& options);

    // The widget as drawn on screen, at `scale` times its size so the printed
    // text stays sharp.
    static QImage capture(QWidget* widget, qreal scale = 3.0);

private:
    void saveAsPdf(QWidget* invoice, const Bill& bill);

    Dialogs& m_dialogs;
    PrinterSource m_printers;
    OptionSource m_options = &InvoicePrinter::fromSettings;
    QWidget* m_owner;
};
