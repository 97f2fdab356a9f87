#include "core/Csv.h"

#include <QSaveFile>
#include <QStringDecoder>

namespace Csv {
namespace {

// A spreadsheet runs a cell that starts with one of these as a formula; a
// name like "=HYPERLINK(..)" in a record must stay text when the file is opened.
bool runsAsFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c == u'\'')
        return runsAsFormula(text.mid(1));
    if (c != u'=' && c != u'+' && c != u'-' && c != u'@' && c != u'\t' && c != u'\r')
        return false;
    bool number = false;
    text.toDouble(&number); // -5 and +3.50 are numbers, not formulas
    return !number;
}

} // namespace

QString guarded(const QString& text) {
    return runsAsFormula(text) ? u'\'' + text : text;
}

QString unguarded(const QString& text) {
    return text.startsWith(u'\'') && runsAsFormula(text.mid(1)) ? text.mid(1) : text;
}

QString field(const QString& raw) {
    const QString text = guarded(raw);
    // A byte order mark first would be taken for the file's own at the start.
    const bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\r') ||
                        text.contains(u'\n') ||
                        (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace() ||
                                             text.front() == QChar(0xFEFF)));
    if (!quoted)
        return text;
    QString out = text;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString record(const QStringList& fields) {
    // A lone empty field written bare would be an empty line, which holds no record.
    if (fields.size() == 1 && fields.front().isEmpty())
        return QStringLiteral("\"\"\r\n");
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << field(f);
    return out.join(u',') + QStringLiteral("\r\n");
}

QByteArray document(const QStringList& header, const QList<QStringList>& rows) {
    QString text = record(header);
    for (const QStringList& r : rows)
        text += record(r);
    return text.toUtf8();
}

bool write(const QString& path, const QStringList& header, const QList<QStringList>& rows,
           QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document(header, rows)) < 0 ||
        !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QList<QStringList> parse(const QByteArray& data, QString* error) {
    const auto fail = [error](int line, const QString& why) {
        if (error)
            *error = QStringLiteral("Line %1: %2").arg(line).arg(why);
        return QList<QStringList>{};
    };
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(data);
    if (decode.hasError())
        return fail(1, QStringLiteral("the file is not UTF-8 text."));
    QList<QStringList> out;
    QStringList current;
    QString value;
    int line = 1;
    int recordLine = 1;
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const qsizetype n = text.size();
    bool atFieldStart = true;
    bool anything = false; // the record has a character or a separator
    const auto endField = [&] {
        current << unguarded(value);
        value.clear();
        atFieldStart = true;
    };
    const auto endRecord = [&] {
        endField();
        out << current;
        current.clear();
        anything = false;
    };
    while (i < n) {
        const QChar c = text[i];
        if (atFieldStart && c == u'"') {
            anything = true;
            ++i;
            for (;;) {
                if (i >= n)
                    return fail(recordLine, QStringLiteral("a quoted field does not end."));
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        value += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= n || text[i + 1] != u'\n')))
                    ++line;
                value += text[i++];
            }
            if (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
                return fail(line, QStringLiteral("text follows a closing quote."));
            atFieldStart = false;
            continue;
        }
        if (c == u',') {
            anything = true;
            endField();
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            if (anything || !value.isEmpty())
                endRecord();
            else
                current.clear(); // an empty line holds no record
            ++line;
            recordLine = line;
            atFieldStart = true;
            continue;
        }
        if (c == u'"')
            return fail(line, QStringLiteral("a quote inside a field that is not quoted."));
        anything = true;
        value += c;
        atFieldStart = false;
        ++i;
    }
    if (anything || !value.isEmpty())
        endRecord();
    return out;
}

} // namespace Csv
