#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Fonts and label text shared by the windows.
namespace Typography {

// Arial where installed, else the desktop's own sans-serif.
QFont sans(qreal points, QFont::Weight weight = QFont::Normal);
// Georgia where installed, else the desktop's own serif; bold.
QFont serifBold(qreal points);

// The program's texts break lines with CR LF; a label or message box breaks
// on LF alone and would draw the CR as a stray mark.
QString displayLines(QString text);

} // namespace Typography
