#pragma once

#include <QString>

#include <functional>

class Dialogs;
class QPagedPaintDevice;
class QWidget;

// Saving a window's work to a file the clerk names: one way to ask for the
// path, and one way to save a PDF and say how it went.
namespace SaveAs {

// The path the clerk picks, suggested as `name` in the user's documents
// folder and given `.extension` when typed without it; empty when cancelled.
QString askPath(Dialogs& dialogs, QWidget* parent, const QString& caption, const QString& name,
                const QString& extension, const QString& filter);

// Asks for a PDF path ("Save <What> as PDF"), paints the document there with
// `paint` and tells the clerk where it went, or that it could not be saved.
// `what` names the document in the texts ("Invoice", "Report").
void pdf(Dialogs& dialogs, QWidget* parent, const QString& what, const QString& name,
         const QString& docName, const std::function<bool(QPagedPaintDevice&)>& paint);

} // namespace SaveAs
