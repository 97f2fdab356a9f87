/*
 * Implements PrintSystem with Qt's printing classes and hands out one static instance through an
 * exported C function. print() and preview() set up a QPrinter in the same way, with the document
 * name and an optional resolution, and then give it to the caller's Paint callback, which draws
 * the pages.
 */
#include "ui/PrintSystem.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class QtPrintSystem final : public PrintSystem {
public:
    QString defaultPrinter() override { return QPrinterInfo::defaultPrinter().printerName(); }

    // Returns false when no printer has the given name; otherwise it returns the result of the
    // callback.
    bool print(const QString& name, const QString& docName, int dpi, const Paint& paint) override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return false;
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(docName);
        // A dpi of zero or less keeps the resolution that HighResolution mode chose.
        if (dpi > 0)
            printer.setResolution(dpi);
        return paint(printer);
    }

    void preview(QWidget* owner, const QString& name, const QString& docName, const QString& title,
                 int dpi, const Paint& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        // An empty name leaves the printer that QPrinter picks by default.
        if (!name.isEmpty())
            printer.setPrinterName(name);
        printer.setDocName(docName);
        if (dpi > 0)
            printer.setResolution(dpi);
        QPrintPreviewDialog preview(&printer, owner);
        preview.setObjectName(QStringLiteral("printPreview"));
        preview.setWindowTitle(title);
        // The dialog emits paintRequested each time it needs the pages, so the callback may run
        // several times. Capturing by reference works because exec() blocks until the dialog
        // closes.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter* p) { paint(*p); });
        preview.exec();
    }
};

} // namespace

// extern "C" keeps the symbol name unmangled, so it can be looked up by name. The same static
// object is returned on every call.
extern "C" Q_DECL_EXPORT PrintSystem* greenbook_print_system() {
    static QtPrintSystem system;
    return &system;
}
