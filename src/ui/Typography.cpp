#include "ui/Typography.h"

namespace Typography {

QFont sans(qreal points, QFont::Weight weight) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setWeight(weight);
    return f;
}

QFont serifBold(qreal points) {
    QFont f;
    f.setFamilies({QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif"),
                   QStringLiteral("Nimbus Roman")});
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

QString displayLines(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace Typography
