/*
 * Paints a one-line label from a cached picture of its letters, and falls back to QLabel whenever
 * drawsItself says no. paintEvent takes the foreground colour, asks line for the picture and
 * places it by the label's alignment inside the contents rectangle less the margin. line rebuilds
 * the picture only when the text, the font or the colour changes. It keeps the laid-out size in
 * m_lineSize and stores the padding as the image's offset, which paintEvent then takes away.
 */
#include "ui/HeadingLabel.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

namespace {

// Qt's limit for letters drawn from its glyph cache rather than as outlines.
constexpr int LargestCachedGlyph = 64;

} // namespace

HeadingLabel::HeadingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Plain text only, so markup is never read as rich text; drawsItself still checks the rest
    // before every paint.
    setTextFormat(Qt::PlainText);
}

bool HeadingLabel::drawsItself() const {
    // No mnemonic to underline, no selection, no frame nor indent to keep
    // the text from: QLabel's own drawing is only the line, aligned.
    constexpr auto selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    // A scaled screen is excluded because the picture is built at one device pixel per unit; fonts
    // of the cache limit or smaller stay with QLabel.
    return !text().isEmpty() && !wordWrap() && pixmap().isNull() && !buddy() &&
           !(textInteractionFlags() & selectable) && frameWidth() == 0 && indent() <= 0 &&
           !text().contains(QLatin1Char('\n')) && devicePixelRatioF() == 1.0 &&
           QFontInfo(font()).pixelSize() > LargestCachedGlyph;
}

const QImage& HeadingLabel::line(const QColor& color) {
    // Text, font key and ARGB colour are joined with a separator character; moving or resizing the
    // label leaves the key, and so the picture, unchanged.
    const QString key = text() + QLatin1Char('\x1f') + font().key() + QLatin1Char('\x1f') +
                        color.name(QColor::HexArgb);
    if (key == m_lineKey)
        return m_line;
    m_lineKey = key;
    QTextLayout layout(text(), font());
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    m_lineSize = QSizeF(textLine.naturalTextWidth(), textLine.height());
    // Room for letters that reach past their advance, as italics and serifs do.
    const int pad = int(std::ceil(textLine.height() / 2));
    // For example, a 300.4 by 80 line gives pad 40 and an image of 381 by 160.
    m_line =
        QImage(int(std::ceil(m_lineSize.width())) + 2 * pad,
               int(std::ceil(m_lineSize.height())) + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    // Cleared to transparency so the gaps between letters show what lies under the label.
    m_line.fill(Qt::transparent);
    QPainter p(&m_line);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Each glyph's antialiased coverage mask; a glyph without one is skipped.
            const QImage alpha = font.alphaMapForGlyph(glyphs[i], QRawFont::PixelAntialiasing);
            if (alpha.isNull())
                continue;
            QImage letter(alpha.size(), QImage::Format_ARGB32_Premultiplied);
            // Filled with the colour, then DestinationIn keeps it only as far as the mask covers,
            // which gives the tinted, smoothed letter.
            letter.fill(color);
            {
                QPainter tint(&letter);
                tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                tint.drawImage(0, 0, alpha);
            }
            // The mask starts at the glyph's bounding-box corner relative to its pen position on
            // the baseline; both are rounded to whole pixels and moved in by pad.
            const QRectF bounds = font.boundingRect(glyphs[i]);
            p.drawImage(
                QPoint(pad + int(std::lround(positions[i].x())) + int(std::floor(bounds.x())),
                       pad + int(std::lround(positions[i].y())) + int(std::floor(bounds.y()))),
                letter);
        }
    }
    // The offset records pad so paintEvent can subtract it and put the layout's origin where the
    // text belongs.
    m_line.setOffset(QPoint(pad, pad));
    return m_line;
}

void HeadingLabel::paintEvent(QPaintEvent* event) {
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    // A disabled label takes the disabled colour, which changes the key and so the picture.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    const QImage& image = line(palette().color(group, foregroundRole()));
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Placed as QPainter::drawText places an aligned line in its rectangle.
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal x = room.left();
    // A room of 0 to 499 and a width of 300.4 give x 199.6 for right alignment, drawn at 199 after
    // floor.
    if (a & Qt::AlignRight)
        x = room.right() + 1 - m_lineSize.width();
    else if (a & Qt::AlignHCenter)
        x = room.left() + (room.width() - m_lineSize.width()) / 2;
    qreal y = room.top();
    if (a & Qt::AlignBottom)
        y = room.bottom() + 1 - m_lineSize.height();
    else if (a & Qt::AlignVCenter)
        y = room.top() + (room.height() - m_lineSize.height()) / 2;
    // The clip keeps the padding and any letter wider than the label inside the room.
    p.setClipRect(room);
    p.drawImage(
        QPoint(int(std::floor(x)) - image.offset().x(), int(std::floor(y)) - image.offset().y()),
        image);
}
