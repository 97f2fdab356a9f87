/*
 * Turns a bill into paper, a PDF file or a print preview. Print asks the printer source for a name
 * and, when it is empty, offers a PDF file through saveAsPdf instead; preview goes to the print
 * system's preview. Each path reads the options once and hands over a painting callback, and
 * printOn's layout choice then draws either a receipt through Receipt or the invoice widget scaled
 * onto one page. Credit notes take the same printer-or-PDF path but are drawn by CreditNote.
 * capture renders a widget into an image rather than onto a page.
 */
#include "billing/InvoicePrinter.h"

#include "billing/Bill.h"
#include "billing/CreditNote.h"
#include "billing/Receipt.h"
#include "ui/ContainedFrame.h"
#include "ui/Dialogs.h"
#include "ui/SaveAs.h"

#include <QLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QWidget>

namespace {

// Ends the first line of the two-line questions that offer a PDF file.
const QString Crlf = QStringLiteral("\r\n");

QString docName(std::int64_t number) {
    return QStringLiteral("Invoice %1").arg(number);
}

// A window that was never shown has not been laid out yet, and frames that
// lay themselves out hear of their children's changes only when shown.
void layOut(QWidget* widget) {
    if (widget->isVisible())
        return;
    for (auto* frame : widget->findChildren<ContainedFrame*>())
        frame->relayout();
    // The frames are relaid first, then the window's own layout is activated, both only for a
    // widget that is not on screen.
    if (QLayout* layout = widget->window()->layout())
        layout->activate();
}

} // namespace

InvoicePrinter::InvoicePrinter(Dialogs& dialogs, PrinterSource printers, QWidget* owner)
    : m_dialogs(dialogs), m_printers(std::move(printers)), m_owner(owner) {}

InvoicePrinter::Options InvoicePrinter::fromSettings() {
    return {AppSettings::printLayout(), AppSettings::currencySymbol()};
}

void InvoicePrinter::print(QWidget* invoice, const Bill& bill) {
    // An empty name from the printer source is taken to mean no printer is installed.
    const QString printer = m_printers();
    if (printer.isEmpty()) {
        saveAsPdf(invoice, bill);
        return;
    }
    // A null print system ends the print here with no message from this method.
    PrintSystem* system = PrintSystem::available(m_dialogs, m_owner);
    if (!system)
        return;
    // Read once, so the resolution and the painting below use the same layout even if the settings
    // change meanwhile.
    const Options options = m_options();
    if (!system->print(
            printer, docName(bill.number()), dpiFor(invoice, options),
            [&](QPagedPaintDevice& device) { return printOn(invoice, bill, options, device); }))
        m_dialogs.error(m_owner,
                        QStringLiteral("The invoice could not be printed on \"%1\".").arg(printer));
}

void InvoicePrinter::printCreditNote(const BillReturn& credit,
                                     const std::optional<Customer>& customer) {
    const Options options = m_options();
    // Every layout other than Receipt80 prints the credit note on A4.
    const bool onA4 = options.layout != AppSettings::PrintLayout::Receipt80;
    const QString name = QStringLiteral("Credit Note %1").arg(credit.number);
    const auto paint = [&](QPagedPaintDevice& device) {
        return CreditNote::print(credit, customer, options.symbol, onA4, device);
    };
    const QString printer = m_printers();
    if (printer.isEmpty()) {
        if (!m_dialogs.question(m_owner,
                                QStringLiteral("No printer is installed.") + Crlf +
                                    QStringLiteral("Save the credit note as a PDF file instead?"),
                                QStringLiteral("Print")))
            return;
        SaveAs::pdf(m_dialogs, m_owner, QStringLiteral("Credit Note"),
                    QStringLiteral("CreditNote-%1").arg(credit.number), name, paint);
        return;
    }
    PrintSystem* system = PrintSystem::available(m_dialogs, m_owner);
    // A resolution of 0 leaves the printer at its own, as dpiFor gives for receipts.
    if (system && !system->print(printer, name, 0, paint))
        m_dialogs.error(
            m_owner,
            QStringLiteral("The credit note could not be printed on \"%1\".").arg(printer));
}

void InvoicePrinter::saveAsPdf(QWidget* invoice, const Bill& bill) {
    const std::int64_t number = bill.number();
    QWidget* window = m_owner;
    if (!m_dialogs.question(window,
                            QStringLiteral("No printer is installed.") + Crlf +
                                QStringLiteral("Save the invoice as a PDF file instead?"),
                            QStringLiteral("Print")))
        return;
    const Options options = m_options();
    SaveAs::pdf(m_dialogs, window, QStringLiteral("Invoice"),
                QStringLiteral("Invoice-%1").arg(number), docName(number),
                [&](QPagedPaintDevice& device) { return printOn(invoice, bill, options, device); });
}

// Unlike print, preview does not check for an empty printer name; it passes whatever m_printers
// returns on to the print system.
void InvoicePrinter::preview(QWidget* invoice, const Bill& bill) {
    PrintSystem* system = PrintSystem::available(m_dialogs, m_owner);
    if (!system)
        return;
    const Options options = m_options();
    system->preview(
        m_owner, m_printers(), docName(bill.number()),
        QStringLiteral("Invoice %1 - Print Preview").arg(bill.number()), dpiFor(invoice, options),
        [&](QPagedPaintDevice& device) { return printOn(invoice, bill, options, device); });
}

int InvoicePrinter::dpiFor(QWidget* invoice, const Options& options) {
    // A4 prints at the invoice's logical resolution, for example 96; Receipt80 gives 0, the
    // printer's own.
    return options.layout == AppSettings::PrintLayout::Receipt80 ? 0 : invoice->logicalDpiY();
}

bool InvoicePrinter::printOn(QWidget* invoice, const Bill& bill, const Options& options,
                             QPagedPaintDevice& device) {
    if (options.layout == AppSettings::PrintLayout::Receipt80)
        return Receipt::print(bill, options.symbol, device);
    return printOn(invoice, device);
}

bool InvoicePrinter::printOn(QWidget* invoice, QPagedPaintDevice& device) {
    layOut(invoice);
    const QSize size = invoice->size();
    // A zero width or height would divide by zero in the scale below, so nothing is painted.
    if (size.isEmpty())
        return false;
    // At the screen's resolution the labels' fonts measure on paper as they
    // do in the window, so no text outgrows its label (a printer was set so).
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device))
        pdf->setResolution(invoice->logicalDpiY());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF page(0, 0, device.width(), device.height());
    // The smaller ratio keeps proportions: a 794x1123 page and a 500x1000 widget give scale
    // min(1.588, 1.123) = 1.123, so the widget is 561.5 wide and shifted (794 - 561.5) / 2 =
    // 116.25 to the right.
    const qreal scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate((page.width() - size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    // Qt renders a widget into a printer through a picture of it; recorded
    // into a QPicture first and replayed on the printer, the labels stay text
    // and the frames stay lines in the PDF and on paper.
    QPicture drawing;
    {
        QPainter recorder(&drawing);
        // White under the widget, so parts it leaves unpainted print as white paper.
        recorder.fillRect(QRect(QPoint(), size), Qt::white);
        invoice->render(&recorder, QPoint(), QRegion(),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter.drawPicture(0, 0, drawing);
    // The result of end tells whether the device accepted the page.
    return painter.end();
}

QImage InvoicePrinter::capture(QWidget* widget, qreal scale) {
    layOut(widget);
    const QSize size = widget->size();
    // The image holds scale times the pixels, and its device pixel ratio lets render draw at the
    // widget's own size: an 860x600 widget at 3 gives a 2580x1800 image.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}
