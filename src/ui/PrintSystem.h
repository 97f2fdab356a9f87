#pragma once

#include <QString>
#include <functional>

class Dialogs;
class QPagedPaintDevice;
class QWidget;

// Where Print finds the printer: its name, empty when there is none (a till
// without a print system, and a test).
using PrinterSource = std::function<QString()>;

// Printers and the print preview, through Qt Print Support. They are a module
// of their own (greenbook-print.so), loaded when the till first prints:
// linking Qt Print Support cost every start its loading before the login
// window's first frame. PDF files are written without it (SaveAs::pdf).
class PrintSystem {
public:
    using Paint = std::function<bool(QPagedPaintDevice&)>;

    virtual ~PrintSystem() = default;

    // The name of the system's default printer; empty when none is installed.
    virtual QString defaultPrinter() = 0;
    // Paints a document named `docName` on `printer` with `paint`, at `dpi`
    // dots per inch (0: the printer's own high resolution); false when the
    // printer is gone or could not be painted on.
    virtual bool print(const QString& printer, const QString& docName, int dpi,
                       const Paint& paint) = 0;
    // A print preview over `owner` (object name "printPreview"), for
    // `printer` or the default one when empty, until the clerk closes it.
    virtual void preview(QWidget* owner, const QString& printer, const QString& docName,
                         const QString& title, int dpi, const Paint& paint) = 0;

    // The module, loaded the first time it is asked for. Null when it can't
    // be loaded, `problem` then saying why.
    static PrintSystem* get(QString* problem = nullptr);
    // The module, or null after telling the clerk over `owner` why printing
    // is not available.
    static PrintSystem* available(Dialogs& dialogs, QWidget* owner);
    // The system's default printer, through the module; empty without one.
    static PrinterSource systemPrinter();
};

// The module's one export, a function taking nothing and returning the
// PrintSystem, looked up by this name (Modules::object).
inline constexpr char PrintSystemEntryName[] = "greenbook_print_system";
