#pragma once

#include <QString>

class QTextStream;

// `greenbook --walk-in-customer ID`: names the customer that walk-in buyers
// are billed to in the shop's database at `databasePath`; 0 clears it.
// Returns the exit code: 0 done, 1 not an id, 2 no such customer, 3 the
// database could not be used.
int walkInCommand(const QString& value, const QString& databasePath, QTextStream& out,
                  QTextStream& err);
