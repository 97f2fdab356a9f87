#include "ui/Typography.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace Typography {
namespace {

// The first of `families` that is installed, or all of them when none is.
// Chosen once: a missing family at the head of the list sends Qt's matching
// through fontconfig's slow fallbacks again for every new size and weight,
// which cost a third of the start-up.
QStringList installedFirst(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    return families;
}

} // namespace

QFont sans(qreal points, QFont::Weight weight) {
    static const QStringList families = installedFirst(
        {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans")});
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setWeight(weight);
    return f;
}

QFont serifBold(qreal points) {
    static const QStringList families =
        installedFirst({QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif"),
                        QStringLiteral("Nimbus Roman")});
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

void setUpApplicationFont() {
    QFont f = QGuiApplication::font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    QGuiApplication::setFont(f);
}

QString displayLines(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace Typography
