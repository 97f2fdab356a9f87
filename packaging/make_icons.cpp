// Build-time tool: draws the emblem the windows show as the menu icons, so the
// two cannot drift apart. Usage: greenbook-icons OUTDIR SIZE...
// Writes OUTDIR/greenbook.svg and OUTDIR/greenbook-SIZE.png for each SIZE.
#include "ui/Artwork.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: greenbook-icons OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    // The scalable icon; its drawing units are the 256-pixel icon's.
    const int side = 256;
    QSvgGenerator svg;
    svg.setFileName(out.filePath(QStringLiteral("greenbook.svg")));
    svg.setSize(QSize(side, side));
    svg.setViewBox(QRect(0, 0, side, side));
    svg.setTitle(QStringLiteral("Greenbook"));
    svg.setDescription(QStringLiteral("A potted plant on a green disc"));
    {
        QPainter p(&svg);
        p.setRenderHint(QPainter::Antialiasing);
        // The emblem has no text, but every group states a font: without an
        // application object the default one would be written with size -1.
        QFont font(QStringLiteral("sans-serif"));
        font.setPointSize(10);
        p.setFont(font);
        Artwork::paintPlantEmblem(p, QSizeF(side, side));
    }

    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0)
            return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            Artwork::paintPlantEmblem(p, QSizeF(size, size));
        }
        const QString file = out.filePath(QStringLiteral("greenbook-%1.png").arg(size));
        if (!image.save(file)) {
            std::fprintf(stderr, "greenbook-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
