#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// The records of a document one at a time, by the rules of parse, so a large
// file is never held as text whole. The document must outlive the reader.
class Reader {
public:
    explicit Reader(QByteArrayView document);

    // The next record, into `fields` unless it is null (then it is only
    // checked); false at the end of the document, or where it is malformed
    // (error() then says where, as parse does).
    bool next(QStringList* fields = nullptr);
    const QString& error() const { return m_error; }
    // Where the record last read lies in the document: its first byte, and
    // the byte after its last (its line end is not part of it).
    qsizetype begin() const { return m_begin; }
    qsizetype end() const { return m_end; }
    // The line of the document the record last read starts on, the first
    // line being 1, as a text editor counts them: a record with a quoted line
    // break covers more than one, and empty lines count too.
    int line() const { return m_recordLine; }

    // The fields of the record a reader found at `begin` in the same document,
    // read again on their own.
    static QStringList recordAt(QByteArrayView document, qsizetype begin);

private:
    Reader(QByteArrayView document, qsizetype from);
    bool fail(int line, const QString& why);

    QByteArrayView m_data;
    qsizetype m_at = 0;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    int m_line = 1;
    int m_recordLine = 0;
    QString m_error;
    QByteArray m_quoted; // a quoted field's bytes, its doubled quotes made single
};

} // namespace Csv
