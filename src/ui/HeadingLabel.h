#pragma once

#include <QImage>
#include <QLabel>

// A one-line label of large plain text. Above 64 pixels Qt fills each letter
// as an outline through its own rasterizer (a 50 pt heading took a quarter of
// the login window's first frame); this label draws the same letters from
// FreeType's rendering of each glyph, once, and afterwards from that picture.
// Anything else (a smaller font, a scaled screen, rich text, wrapping, a
// mnemonic, selectable text, a frame or an indent) is painted by QLabel.
class HeadingLabel : public QLabel {
    Q_OBJECT
public:
    explicit HeadingLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawsItself() const;
    // The line's letters in `color` on transparency, with its size as laid out.
    const QImage& line(const QColor& color);

    QImage m_line;
    QSizeF m_lineSize;
    QString m_lineKey;
};
