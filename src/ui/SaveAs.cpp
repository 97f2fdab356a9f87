/*
 * Asks the clerk for a save path in the documents folder and makes sure it ends in the right
 * extension. pdf uses that path, writes the document through QPdfWriter, and reports the result.
 */
#include "ui/SaveAs.h"

#include "ui/Dialogs.h"

#include <QDir>
#include <QPdfWriter>
#include <QStandardPaths>

namespace SaveAs {

QString askPath(Dialogs& dialogs, QWidget* parent, const QString& caption, const QString& name,
                const QString& extension, const QString& filter) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString dotted = u'.' + extension;
    QString path =
        dialogs.saveFileName(parent, caption, QDir(folder).filePath(name + dotted), filter);
    // Given the extension "pdf", a typed "Invoice 12" becomes "Invoice 12.pdf", while "report.PDF"
    // is kept as it is, because the check ignores case.
    if (!path.isEmpty() && !path.endsWith(dotted, Qt::CaseInsensitive))
        path += dotted;
    return path;
}

void pdf(Dialogs& dialogs, QWidget* parent, const QString& what, const QString& name,
         const QString& docName, const std::function<bool(QPagedPaintDevice&)>& paint) {
    const QString path = askPath(dialogs, parent, QStringLiteral("Save %1 as PDF").arg(what), name,
                                 QStringLiteral("pdf"), QStringLiteral("PDF files (*.pdf)"));
    // Cancelled: nothing is written and nothing is said.
    if (path.isEmpty())
        return;
    // QPdfWriter is Qt GUI's own: saving a PDF needs no print system.
    QPdfWriter writer(path);
    writer.setTitle(docName);
    const QString shown = QDir::toNativeSeparators(path);
    // paint reports success. False brings an error naming the native path, and true an information
    // box with it.
    if (!paint(writer))
        dialogs.error(
            parent,
            QStringLiteral("The %1 could not be saved as \"%2\".").arg(what.toLower(), shown));
    else
        dialogs.information(
            parent, QStringLiteral("The %1 was saved as \"%2\".").arg(what.toLower(), shown));
}

} // namespace SaveAs
