#include "core/Csv.h"

#include <QSaveFile>
#include <cstring>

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

// A field's text. QString::fromUtf8 drops a byte order mark at the start; in
// a field it is a character like any other.
QString decoded(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QChar(0xFEFF) + decoded(bytes.sliced(3));
    return QString::fromUtf8(bytes);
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
    Reader reader(data);
    QList<QStringList> out;
    QStringList record;
    while (reader.next(&record))
        out << record;
    if (reader.error().isEmpty())
        return out;
    if (error)
        *error = reader.error();
    return {};
}

Reader::Reader(QByteArrayView document) : m_data(document) {
    // Checked whole first: a file that is not text is refused at its first line.
    if (!document.isValidUtf8())
        fail(1, QStringLiteral("the file is not UTF-8 text."));
    else if (document.startsWith("\xEF\xBB\xBF"))
        m_at = 3; // the byte order mark
}

Reader::Reader(QByteArrayView document, qsizetype from) : m_data(document), m_at(from) {}

QStringList Reader::recordAt(QByteArrayView document, qsizetype begin) {
    Reader reader(document, begin);
    QStringList out;
    reader.next(&out);
    return out;
}

bool Reader::fail(int line, const QString& why) {
    m_error = QStringLiteral("Line %1: %2").arg(line).arg(why);
    return false;
}

bool Reader::next(QStringList* fields) {
    if (!m_error.isEmpty())
        return false;
    if (fields)
        fields->clear();
    const char* text = m_data.data();
    const qsizetype n = m_data.size();
    qsizetype i = m_at;
    // CR LF, LF or CR: the length of the line end at `at`, 0 if there is none.
    const auto lineEnd = [&](qsizetype at) -> qsizetype {
        if (at >= n || (text[at] != '\r' && text[at] != '\n'))
            return 0;
        return text[at] == '\r' && at + 1 < n && text[at + 1] == '\n' ? 2 : 1;
    };
    // An empty line holds no record.
    for (qsizetype end = lineEnd(i); end > 0; end = lineEnd(i)) {
        i += end;
        ++m_line;
    }
    m_at = i;
    if (i >= n)
        return false;
    m_recordLine = m_line;
    m_begin = i;
    for (;;) {
        if (i < n && text[i] == '"') {
            ++i;
            m_quoted.clear();
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(text + i, '"', n - i));
                const qsizetype stop = quote ? quote - text : n;
                for (qsizetype k = i; k < stop; ++k)
                    if (text[k] == '\n' || (text[k] == '\r' && (k + 1 >= n || text[k + 1] != '\n')))
                        ++m_line;
                if (fields)
                    m_quoted.append(text + i, stop - i);
                i = stop;
                if (i >= n)
                    return fail(m_recordLine, QStringLiteral("a quoted field does not end."));
                if (i + 1 < n && text[i + 1] == '"') {
                    if (fields)
                        m_quoted.append('"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            if (i < n && text[i] != ',' && lineEnd(i) == 0)
                return fail(m_line, QStringLiteral("text follows a closing quote."));
            if (fields)
                *fields << unguarded(decoded(m_quoted));
        } else {
            const qsizetype start = i;
            for (; i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n'; ++i)
                if (text[i] == '"')
                    return fail(m_line,
                                QStringLiteral("a quote inside a field that is not quoted."));
            if (fields)
                *fields << unguarded(decoded(QByteArrayView(text + start, i - start)));
        }
        if (i < n && text[i] == ',') {
            ++i;
            continue;
        }
        break;
    }
    m_end = i;
    if (const qsizetype end = lineEnd(i); end > 0) {
        i += end;
        ++m_line;
    }
    m_at = i;
    return true;
}

} // namespace Csv
