#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// Compares the schema of a SQLite file with the one this program makes at the
// same version: every table with its columns and constraints, every index,
// trigger and view. The expected schema is never written down here: it is
// built in a scratch database by the program's own migration steps.
namespace SchemaCheck {

// What the file open on `file` has that a file this program brought to
// `version` has not, or lacks, or has otherwise, each named in words
// ("an extra trigger \"x\" on table bill", "table billcounter is missing",
// "column pprice of plant differs: ..."). Empty when both agree. A failure to
// read the schema is given as one difference.
QStringList differences(sqlite3* file, int version);

} // namespace SchemaCheck
