#pragma once

// Pictures of many pixels in small files, made a row at a time: the test
// never holds the whole picture decoded, only the program reading it might.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QtEndian>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace TestPictures {

// An RGB PNG, `top` over `bottom`, of 8 or 16 bits a channel, Adam7
// interlaced or not (Qt decodes interlaced and 16-bit ones whole).
inline QByteArray png(QSize size, QColor top, QColor bottom, int depth = 8,
                      bool interlaced = false) {
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&out](const char* type, const QByteArray& data) {
        const QByteArray body = QByteArray(type, 4) + data;
        char number[4];
        qToBigEndian<quint32>(quint32(data.size()), number);
        out.append(number, 4);
        out.append(body);
        qToBigEndian<quint32>(
            quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
            number);
        out.append(number, 4);
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = char(depth);
    header[9] = 2; // truecolour
    header[12] = char(interlaced ? 1 : 0);
    chunk("IHDR", header);

    const auto pixel = [depth](QColor c) {
        QByteArray bytes;
        for (const int v : {c.red(), c.green(), c.blue()})
            bytes.append(depth / 8, char(v)); // 16 bits: v * 257
        return bytes;
    };
    const QByteArray upper = pixel(top), lower = pixel(bottom);

    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    QByteArray idat, buffer(1 << 16, '\0');
    const auto feed = [&](QByteArray raw, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(raw.data());
        z.avail_in = uInt(raw.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            idat.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    };
    struct Pass {
        int row, column, rowStep, columnStep;
    };
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                       {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    for (const Pass& p : passes) {
        const int width = (size.width() - p.column + p.columnStep - 1) / p.columnStep;
        if (width <= 0)
            continue;
        for (int y = p.row; y < size.height(); y += p.rowStep)
            feed(QByteArray(1, '\0') + (y < size.height() / 2 ? upper : lower).repeated(width),
                 Z_NO_FLUSH);
    }
    feed({}, Z_FINISH);
    deflateEnd(&z);
    chunk("IDAT", idat);
    chunk("IEND", {});
    return out;
}

// A colour JPEG, `top` over `bottom`, written from one byte a pixel.
inline QByteArray jpeg(QSize size, QColor top, QColor bottom) {
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable({top.rgb(), bottom.rgb()});
    for (int y = 0; y < size.height(); ++y)
        std::memset(image.scanLine(y), y < size.height() / 2 ? 0 : 1, size_t(size.width()));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    if (!writer.write(image))
        qFatal("cannot write a JPEG: %s", qPrintable(writer.errorString()));
    return bytes;
}

// `picture` with a comment segment holding a whole small JPEG, end marker
// and all, as an Exif thumbnail does.
inline QByteArray withThumbnail(const QByteArray& picture) {
    const QByteArray thumbnail = jpeg(QSize(16, 16), Qt::black, Qt::white);
    QByteArray segment("\xFF\xFE", 2);
    char length[2];
    qToBigEndian<quint16>(quint16(thumbnail.size() + 2), length);
    segment.append(length, 2).append(thumbnail);
    return picture.left(2) + segment + picture.mid(2);
}

} // namespace TestPictures
