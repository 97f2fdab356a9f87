#include "billing/InvoicePrinter.h"

#include "ui/Dialogs.h"

#include <QDir>
#include <QLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QString Crlf = QStringLiteral("\r\n");

QString docName(std::int64_t number) {
    return QStringLiteral("Invoice %1").arg(number);
}

} // namespace

InvoicePrinter::InvoicePrinter(Dialogs& dialogs, PrinterSource printers, QWidget* owner)
    : m_dialogs(dialogs), m_printers(std::move(printers)), m_owner(owner) {}

PrinterSource InvoicePrinter::systemPrinter() {
    return [] { return QPrinterInfo::defaultPrinter(); };
}

void InvoicePrinter::print(QWidget* invoice, std::int64_t number) {
    const QPrinterInfo info = m_printers();
    if (info.isNull()) {
        saveAsPdf(invoice, number);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(docName(number));
    if (!printOn(invoice, printer))
        m_dialogs.error(
            m_owner,
            QStringLiteral("The invoice could not be printed on \"%1\".").arg(info.printerName()));
}

void InvoicePrinter::saveAsPdf(QWidget* invoice, std::int64_t number) {
    QWidget* window = m_owner;
    if (!m_dialogs.question(window,
                            QStringLiteral("No printer is installed.") + Crlf +
                                QStringLiteral("Save the invoice as a PDF file instead?"),
                            QStringLiteral("Print")))
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path =
        m_dialogs.saveFileName(window, QStringLiteral("Save Invoice as PDF"),
                               QDir(folder).filePath(QStringLiteral("Invoice-%1.pdf").arg(number)),
                               QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(docName(number));
    if (!printOn(invoice, printer))
        m_dialogs.error(window, QStringLiteral("The invoice could not be saved as \"%1\".")
                                    .arg(QDir::toNativeSeparators(path)));
    else
        m_dialogs.information(
            window,
            QStringLiteral("The invoice was saved as \"%1\".").arg(QDir::toNativeSeparators(path)));
}

void InvoicePrinter::preview(QWidget* invoice, std::int64_t number) {
    const QPrinterInfo info = m_printers();
    QPrinter printer(QPrinter::HighResolution);
    if (!info.isNull())
        printer.setPrinterName(info.printerName());
    printer.setDocName(docName(number));
    const QImage image = capture(invoice);
    QPrintPreviewDialog preview(&printer, m_owner);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Invoice %1 - Print Preview").arg(number));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&image](QPrinter* p) { printImage(image, *p); });
    preview.exec();
}

bool InvoicePrinter::printOn(QWidget* invoice, QPagedPaintDevice& device) {
    return printImage(capture(invoice), device);
}

QImage InvoicePrinter::capture(QWidget* widget, qreal scale) {
    // A window that was never shown has not been laid out yet.
    if (!widget->isVisible())
        if (QLayout* layout = widget->window()->layout())
            layout->activate();
    const QSize size = widget->size();
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

bool InvoicePrinter::printImage(const QImage& image, QPagedPaintDevice& device) {
    if (image.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page(0, 0, device.width(), device.height());
    QSize fitted = image.size();
    fitted.scale(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.left() + (page.width() - fitted.width()) / 2, page.top(),
                       fitted.width(), fitted.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}
