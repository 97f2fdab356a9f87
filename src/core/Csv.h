#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated values as RFC 4180 has them: records end in CR LF, a field
// holding a comma, a quote, a line break or blanks at its ends is quoted, a
// quote inside is doubled. Files are UTF-8 with a header record.
namespace Csv {

// A text a spreadsheet would run as a formula (=, +, -, @, a tab or CR first,
// and not a number) is written with a ' before it, as spreadsheets mark text;
// so is one that already starts with ' before such a text. Reading takes
// exactly that ' away again, so what goes out comes back unchanged.
QString guarded(const QString& text);
QString unguarded(const QString& text);

// The field as written: guarded, then quoted where needed.
QString field(const QString& text);
QString record(const QStringList& fields);
// The header and the rows, each row a record.
QByteArray document(const QStringList& header, const QList<QStringList>& rows);

// Writes the document to `path` whole or not at all; the reason in `error`.
bool write(const QString& path, const QStringList& header, const QList<QStringList>& rows,
           QString* error);

// The records of a document, in order. A byte order mark is skipped; CR LF,
// LF or CR end a record; an empty last line is no record. On a malformed
// document (a quote inside an unquoted field, text after a closing quote, a
// quoted field that never closes, bytes that are not UTF-8) it returns nothing
// and says where in `error`.
QList<QStringList> parse(const QByteArray& data, QString* error);

} // namespace Csv
