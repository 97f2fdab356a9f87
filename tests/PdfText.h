#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What poppler's tools read from a PDF file: its text as pdftotext lays it
// out, and the size of its first page. Empty when the file cannot be read.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text with every run of blanks made one space, so a test can look for
// "TOTAL Rs. 1350.00" whatever the columns' widths.
inline QString pdfWords(const QString& path) {
    return pdfText(path).replace(QRegularExpression(QStringLiteral("[ \\t]+")),
                                 QStringLiteral(" "));
}

// The first page's size in millimetres, as pdfinfo reports it in points.
inline QSizeF pdfPageSizeMm(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch())
        return {};
    constexpr double MmPerPoint = 25.4 / 72.0;
    return {m.captured(1).toDouble() * MmPerPoint, m.captured(2).toDouble() * MmPerPoint};
}

// Pictures placed in the PDF, as pdfimages lists them; -1 when it cannot be read.
inline int pdfImageCount(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    // Two header lines, then one line per picture.
    const QStringList lines =
        QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return int(lines.size()) - 2;
}
