#pragma once

#include <QString>

class QTextStream;

// `greenbook --restore FILE`: puts back a copy (a daily backup) after the
// data layer has checked it. What happened goes to `out`, refusals and
// failures to `err`. Returns the exit code: 0 restored, 2 the file was
// refused, 3 the database could not be replaced.
int restoreCommand(const QString& file, const QString& databasePath, QTextStream& out,
                   QTextStream& err);
