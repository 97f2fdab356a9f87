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

// Settings of the application's own font, made once before the first window:
// Latin text is not sent through the shaper (the windows' boxes and labels
// are refilled on every move; skipping it takes a third off that). Scripts
// that need shaping (Arabic, Devanagari) are still shaped, and kerning stays.
void setUpApplicationFont();

// The program's texts break lines with CR LF; a label or message box breaks
// on LF alone and would draw the CR as a stray mark.
QString displayLines(QString text);

} // namespace Typography
