#pragma once

#include <QString>
#include <QStringList>

// What a test expects a box to say: a text of the program's contract,
// compared whole, or naming(what) for a refusal the program words itself,
// checked only for naming what it refuses.
namespace Says {

inline QString naming(const QString& what) {
    return QStringLiteral("\u2026") + what;
}

inline bool matches(const QString& shown, const QString& expected) {
    if (expected.startsWith(QChar(0x2026)))
        return shown.contains(expected.mid(1));
    return shown == expected;
}

inline bool matches(const QStringList& shown, const QStringList& expected) {
    if (shown.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (!matches(shown[i], expected[i]))
            return false;
    return true;
}

} // namespace Says
