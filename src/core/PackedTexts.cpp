#include "core/PackedTexts.h"

#include <QStringDecoder>

qsizetype PackedTexts::add(const QString& text) {
    const qsizetype at = m_bytes.size();
    const QByteArray bytes = text.toUtf8();
    auto n = quint64(bytes.size());
    for (; n >= 0x80; n >>= 7)
        m_bytes.append(char(0x80 | (n & 0x7F)));
    m_bytes.append(char(n));
    m_bytes.append(bytes);
    return at;
}

QString PackedTexts::next(qsizetype& at) const {
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(m_bytes.at(at++));
        n |= quint64(byte & 0x7F) << shift;
        if (byte < 0x80)
            break;
    }
    // QString::fromUtf8 would drop a byte order mark at the start; here it
    // is a character like any other.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString out = decode(QByteArrayView(m_bytes.constData() + at, qsizetype(n)));
    at += qsizetype(n);
    return out;
}
