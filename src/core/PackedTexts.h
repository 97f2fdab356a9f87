#pragma once

#include <QByteArray>
#include <QString>

// Many short texts kept one after another in one byte array, each as its
// length (in 7-bit groups) and its UTF-8: tens of thousands of names or
// addresses cost their bytes, not a string each.
class PackedTexts {
public:
    // Adds `text`; returns where it begins, for next().
    qsizetype add(const QString& text);
    // The text that begins at `at`; `at` then points past it, at the text
    // added after it.
    QString next(qsizetype& at) const;
    // Where the next text added will begin.
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};
