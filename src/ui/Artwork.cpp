/*
 * Paints the program's pictures with QPainter: forest backgrounds for the login and record
 * windows, a light background for the main window and the about box, a potted-plant emblem and a
 * placeholder for a missing picture. Each picture is built from shared pieces (shaded leaves,
 * sprigs on curved stems, fans of leaves, soft light spots, a vignette), and pictures with random
 * scatter seed a fixed generator, so they come out the same on every repaint. Each public function
 * hands its name and painter to cached(), which paints once per name and size into QPixmapCache
 * and reuses the pixmap afterwards. paint() lets a widget show a plain ground on its first frame
 * and queue the full picture for the next pass; it finds cache entries through nameOf(), which
 * must list the same names as the public functions.
 */
#include "ui/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace Artwork {
namespace {

// One palette for every picture, so the windows look like one program.
const QColor Deep(0x0b, 0x24, 0x16);
const QColor Forest(0x1b, 0x43, 0x32);
const QColor Mid(0x2d, 0x6a, 0x4f);
const QColor Leaf(0x40, 0x91, 0x6c);
const QColor Light(0x52, 0xb7, 0x88);
const QColor Pale(0x95, 0xd5, 0xb2);
const QColor Mint(0xd8, 0xf3, 0xdc);
const QColor Amber(0xe2, 0xae, 0x3f);
const QColor Terracotta(0xc0, 0x6a, 0x3f);

// Takes the colour by value, so the named palette constants are never changed.
QColor alpha(QColor c, int a) {
    c.setAlpha(a);
    return c;
}

using Painter = void (*)(QPainter&, const QSizeF&);

// A full-screen background is several megabytes; room for a few of them.
constexpr int CacheKilobytes = 96 * 1024;

// Empty sizes are keyed as 1x1, the size cached() actually paints, so isDrawn() and paint() find
// the entry cached() stored; for example QSize(0, 300) gives a key ending in "-1x1".
QString cacheKey(const char* name, const QSize& wanted) {
    const QSize size = wanted.isEmpty() ? QSize(1, 1) : wanted;
    return QStringLiteral("greenbook-art-%1-%2x%3")
        .arg(QLatin1String(name))
        .arg(size.width())
        .arg(size.height());
}

// A pixmap of zero size cannot be painted on, hence the 1x1 fallback.
QPixmap cached(const char* name, const QSize& wanted, Painter paint) {
    const QSize size = wanted.isEmpty() ? QSize(1, 1) : wanted;
    const QString key = cacheKey(name, size);
    QPixmap pix;
    if (QPixmapCache::find(key, &pix))
        return pix;
    // Only raises the limit, to 96 MB, and never lowers a larger limit set elsewhere.
    if (QPixmapCache::cacheLimit() < CacheKilobytes)
        QPixmapCache::setCacheLimit(CacheKilobytes);
    pix = QPixmap(size);
    pix.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is stored, so the cached copy is
        // fully painted.
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, QSizeF(size));
    }
    QPixmapCache::insert(key, pix);
    return pix;
}

// A pointed leaf standing on `base`, turned `angle` degrees clockwise from upright.
void drawLeaf(QPainter& p, QPointF base, qreal length, qreal width, qreal angle,
              const QColor& color, bool veins = true) {
    // save() and restore() keep the translation, rotation, pen and brush local, so callers keep
    // drawing in their own coordinates.
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath blade;
    blade.moveTo(0, 0);
    // Two mirrored cubic curves run from the base to the tip at (0, -length); negative y is "up"
    // along the leaf after the rotation.
    blade.cubicTo(width * 0.75, -length * 0.2, width * 0.55, -length * 0.8, 0, -length);
    blade.cubicTo(-width * 0.55, -length * 0.8, -width * 0.75, -length * 0.2, 0, 0);
    QLinearGradient shade(-width / 2, 0, width / 2, -length);
    shade.setColorAt(0, color.darker(128));
    shade.setColorAt(1, color.lighter(118));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(blade);
    // Leaves of 14 px or less get no veins. The vein alpha scales the leaf's own: with alpha 235,
    // a 200 px leaf gets 235 × 0.22 = 51 and a 100 px leaf gets 105.
    if (veins && length > 14) {
        QColor vein = color.lighter(155);
        // Faint on big leaves, which would otherwise look like a diagram.
        vein.setAlpha(int(color.alpha() * (length > 150 ? 0.22 : 0.45)));
        // Vein width is 3% of the leaf width, kept between 0.8 and 2.5 px.
        p.setPen(QPen(vein, std::clamp(width * 0.03, 0.8, 2.5), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath rib;
        rib.moveTo(0, -length * 0.02);
        rib.quadTo(width * 0.06, -length * 0.5, 0, -length * 0.92);
        p.drawPath(rib);
        // Four pairs of side veins leave the midrib at 30%, 45%, 60% and 75% of the length,
        // reaching from 0.30 down to 0.13 of the width.
        for (int i = 1; i <= 4; ++i) {
            const qreal y = -length * (0.15 + 0.15 * i);
            const qreal reach = width * 0.36 * (1.0 - 0.16 * i);
            p.drawLine(QPointF(0, y), QPointF(reach, y - length * 0.09));
            p.drawLine(QPointF(0, y), QPointF(-reach, y - length * 0.09));
        }
    }
    p.restore();
}

// A curved stem with pairs of leaves along it and one at the tip.
void drawSprig(QPainter& p, QPointF base, qreal length, qreal angle, qreal bend, int pairs,
               const QColor& color) {
    // Angle 0 points straight up and grows clockwise on screen: 90 gives dir (1, 0). The normal is
    // dir turned a quarter clockwise, so a positive bend bows an upright stem to the right.
    const qreal rad = qDegreesToRadians(angle);
    const QPointF dir(std::sin(rad), -std::cos(rad));
    const QPointF normal(-dir.y(), dir.x());
    const QPointF tip = base + dir * length;
    QPainterPath stem;
    stem.moveTo(base);
    stem.quadTo(base + dir * (length * 0.5) + normal * (length * bend), tip);
    // The stem line is 1.2% of the length, at least 1 px.
    p.setPen(QPen(color.darker(135), std::max(1.0, length * 0.012), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    const qreal leafLength = length * 0.3;
    for (int i = 0; i < pairs; ++i) {
        // Leaf pairs spread from 16% along the stem to below 86%; with 4 pairs they sit at t =
        // 0.16, 0.335, 0.51 and 0.685.
        const qreal t = 0.16 + 0.7 * i / std::max(1, pairs);
        const QPointF at = stem.pointAtPercent(t);
        // angleAtPercent counts degrees counter-clockwise from the 3 o'clock direction, while
        // drawLeaf wants degrees clockwise from upright. A stem heading straight up gives 90, so
        // the leaf angle is 0, and each pair then splays 50° to either side.
        const qreal along = 90.0 - stem.angleAtPercent(t);
        // Leaves shrink toward the tip: scale 0.936 at t = 0.16 and 0.726 at t = 0.685.
        const qreal s = 1.0 - 0.4 * t;
        drawLeaf(p, at, leafLength * s, leafLength * 0.42 * s, along - 50, color);
        drawLeaf(p, at, leafLength * s, leafLength * 0.42 * s, along + 50, color.lighter(108));
    }
    drawLeaf(p, tip, leafLength * 0.7, leafLength * 0.3, 90.0 - stem.angleAtPercent(1.0),
             color.lighter(112));
}

// Broad leaves fanning out of one point, as from a plant just out of view.
void drawFan(QPainter& p, QPointF base, qreal length, qreal from, qreal to, int count,
             const QColor& color, QRandomGenerator& rng) {
    for (int i = 0; i < count; ++i) {
        // Angles step evenly from `from` to `to`, with up to ±5° of jitter; for example 8 to 82
        // with 7 leaves steps about 12.3°. A single leaf sits at `from`.
        const qreal a = from + (to - from) * i / std::max(1, count - 1) + rng.bounded(10.0) - 5.0;
        const qreal l = length * (0.7 + rng.bounded(0.4));
        // Alternate leaves are slightly lighter, so neighbours stay apart where they overlap.
        const QColor c = i % 2 ? color : color.lighter(112);
        drawLeaf(p, base, l, l * 0.38, a, c);
    }
}

// Soft out-of-focus spots of light, as through a canopy.
void drawBokeh(QPainter& p, const QRectF& area, int count, const QColor& color, qreal maxRadius,
               QRandomGenerator& rng) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Spots are centred anywhere in `area` with radius 30–100% of maxRadius. The centre alpha
        // is 14–39 (the upper bound is exclusive), falling to 10 at three quarters of the radius
        // and to clear at the edge.
        const QPointF c(area.left() + rng.bounded(area.width()),
                        area.top() + rng.bounded(area.height()));
        const qreal r = maxRadius * (0.3 + rng.bounded(0.7));
        QRadialGradient g(c, r);
        g.setColorAt(0, alpha(color, rng.bounded(14, 40)));
        g.setColorAt(0.75, alpha(color, 10));
        g.setColorAt(1, alpha(color, 0));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
}

void vignette(QPainter& p, const QSizeF& s, int strength) {
    // The centre sits a little above the middle. The radius is 62% of the diagonal, and the
    // gradient is clear inside half the radius, so only the outer parts and the corners darken
    // toward `strength`.
    QRadialGradient g(QPointF(s.width() / 2, s.height() * 0.45),
                      std::hypot(s.width(), s.height()) * 0.62);
    g.setColorAt(0.5, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, strength));
    p.fillRect(QRectF(QPointF(), s), g);
}

// Dark foliage framing an open middle: the login and record windows.
void paintForest(QPainter& p, const QSizeF& s, quint32 pattern, const QColor& top,
                 const QColor& middle) {
    // u is the shorter side, so shapes scale with the window without stretching on wide screens.
    const qreal w = s.width(), h = s.height(), u = std::min(w, h);
    const QRectF all(QPointF(), s);
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, top);
    ground.setColorAt(0.5, middle);
    ground.setColorAt(1, Deep.darker(130));
    p.fillRect(all, ground);

    // The glow is centred above the top edge, so only its lower part lights the top of the
    // picture.
    QRadialGradient glow(QPointF(w * 0.5, -h * 0.15), std::max(w, h) * 0.7);
    glow.setColorAt(0, QColor(0xb7, 0xe4, 0xa0, 60));
    glow.setColorAt(1, QColor(0xb7, 0xe4, 0xa0, 0));
    p.fillRect(all, glow);

    // Every draw below takes numbers from this generator in turn, so adding or reordering a call
    // changes all shapes drawn after it.
    QRandomGenerator rng(pattern);
    drawBokeh(p, QRectF(0, 0, w, h * 0.7), 28, QColor(0xd8, 0xf5, 0xc0), u * 0.08, rng);

    // Far layer: a low hedge of sprigs along the bottom.
    for (int i = 0; i < 12; ++i) {
        // Twelve sprigs sit evenly across the width with ±3% of u jitter, rooted just below the
        // bottom edge.
        const qreal x = w * (i + 0.5) / 12 + rng.bounded(u * 0.06) - u * 0.03;
        drawSprig(p, QPointF(x, h + u * 0.02), u * (0.22 + rng.bounded(0.16)),
                  rng.bounded(50.0) - 25.0, rng.bounded(0.3) - 0.15, 3, alpha(Forest, 170));
    }
    // Middle layer: broad leaves out of the two bottom corners.
    // A few amber leaves peek out behind, for the nursery's name.
    drawFan(p, QPointF(u * 0.1, h + u * 0.04), u * 0.5, 18, 34, 2, alpha(Amber, 150), rng);
    // The two corner fans mirror each other: positive angles lean in from the left and negative
    // ones lean in from the right.
    drawFan(p, QPointF(-u * 0.03, h + u * 0.03), u * 0.55, 8, 82, 7, alpha(Mid, 235), rng);
    drawFan(p, QPointF(w + u * 0.03, h + u * 0.03), u * 0.55, -82, -8, 7, alpha(Mid, 235), rng);
    // Front layer: sprigs reaching in from the sides and hanging from the top corners,
    // kept to the outer fifth so the headings stay on a calm ground.
    drawSprig(p, QPointF(-u * 0.02, h * 0.55), u * 0.42, 62, -0.18, 4, alpha(Leaf, 235));
    // The mirror of the previous sprig: angle and bend negated, base past the right edge.
    drawSprig(p, QPointF(w + u * 0.02, h * 0.5), u * 0.42, -62, 0.18, 4, alpha(Leaf, 235));
    // Angles 150 and 210 point down and inward, so these sprigs hang from the top corners.
    drawSprig(p, QPointF(w * 0.04, -u * 0.03), u * 0.34, 150, 0.2, 4, alpha(Light, 200));
    drawSprig(p, QPointF(w * 0.96, -u * 0.03), u * 0.34, 210, -0.2, 4, alpha(Light, 200));
    drawSprig(p, QPointF(-u * 0.02, h * 0.2), u * 0.26, 110, 0.15, 3, alpha(Mid, 220));
    drawSprig(p, QPointF(w + u * 0.02, h * 0.22), u * 0.26, 250, -0.15, 3, alpha(Mid, 220));

    // Drawn last, so the darkening lies over the foliage as well as the ground.
    vignette(p, s, 150);
}

void paintLogin(QPainter& p, const QSizeF& s) {
    // groundOf() repeats this picture's top and middle colours for the first frame; changing them
    // here without changing them there makes the first frame differ from the finished picture.
    paintForest(p, s, 20250705u, Deep, Forest);
}

void paintRecord(QPainter& p, const QSizeF& s) {
    // Lighter ground and a different seed than the login picture; groundOf() repeats these colours
    // too.
    paintForest(p, s, 4711u, Deep.lighter(110), Forest.lighter(112));
}

// The emblem: a potted plant on a green disc with an amber ring.
void paintEmblemAt(QPainter& p, const QPointF& c, qreal u, int opacity) {
    p.save();
    // Maps 0–255 onto the painter's opacity, applied to everything drawn until restore().
    p.setOpacity(opacity / 255.0);
    // The gradient centre is offset up and left, so the disc looks lit from that side.
    QRadialGradient disc(c - QPointF(u * 0.14, u * 0.18), u * 0.7);
    disc.setColorAt(0, Light);
    disc.setColorAt(0.55, Mid);
    disc.setColorAt(1, Forest.darker(115));
    p.setBrush(disc);
    p.setPen(QPen(Amber, u * 0.025));
    // The amber ring sits on the disc edge at 0.46 u, with a faint inner ring at 0.41 u.
    p.drawEllipse(c, u * 0.46, u * 0.46);
    p.setPen(QPen(alpha(Mint, 90), u * 0.008));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, u * 0.41, u * 0.41);

    const QPointF base(c.x(), c.y() + u * 0.1);
    struct Blade {
        qreal angle, length, width;
        QColor color;
    };
    // Angles are in degrees; lengths and widths are fractions of u. They are drawn in order, so
    // the centre blade and then the two amber ones lie on top.
    const Blade blades[] = {
        {-62, 0.26, 0.12, Pale},
        {62, 0.26, 0.12, Pale},
        {-38, 0.33, 0.14, Mint},
        {38, 0.33, 0.14, Mint},
        {-14, 0.38, 0.15, Pale},
        {14, 0.38, 0.15, Mint},
        {0, 0.42, 0.16, Mint.lighter(104)},
        {-48, 0.2, 0.09, Amber},
        {26, 0.22, 0.1, Amber},
    };
    for (const Blade& b : blades)
        drawLeaf(p, base, u * b.length, u * b.width, b.angle, b.color);

    // The pot: a tapered body under a rim.
    const qreal top = c.y() + u * 0.09, bottom = c.y() + u * 0.33;
    // The body starts just under the rim's top edge, and the rim drawn after it covers the join.
    QPainterPath body;
    body.moveTo(c.x() - u * 0.15, top + u * 0.05);
    body.lineTo(c.x() + u * 0.15, top + u * 0.05);
    body.lineTo(c.x() + u * 0.11, bottom);
    body.quadTo(c.x(), bottom + u * 0.02, c.x() - u * 0.11, bottom);
    body.closeSubpath();
    QLinearGradient clay(c.x() - u * 0.15, 0, c.x() + u * 0.15, 0);
    clay.setColorAt(0, Terracotta.lighter(120));
    clay.setColorAt(1, Terracotta.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(clay);
    p.drawPath(body);
    p.setBrush(Terracotta.lighter(108));
    p.drawRoundedRect(QRectF(c.x() - u * 0.175, top, u * 0.35, u * 0.065), u * 0.015, u * 0.015);
    p.restore();
}

void paintEmblem(QPainter& p, const QSizeF& s) {
    // Uses the shorter side, so the emblem fits inside a non-square size.
    const qreal u = std::min(s.width(), s.height());
    paintEmblemAt(p, QPointF(s.width() / 2, s.height() / 2), u, 255);
}

void paintMain(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height(), u = std::min(w, h);
    const QRectF all(QPointF(), s);
    p.fillRect(all, Qt::white);
    QLinearGradient wash(0, h * 0.55, 0, h);
    wash.setColorAt(0, alpha(Mint, 0));
    wash.setColorAt(1, alpha(Mint, 200));
    p.fillRect(all, wash);

    QRandomGenerator rng(1988u);
    drawFan(p, QPointF(-u * 0.03, h + u * 0.03), u * 0.42, 10, 80, 6, alpha(Pale, 120), rng);
    drawFan(p, QPointF(w + u * 0.03, h + u * 0.03), u * 0.42, -80, -10, 6, alpha(Pale, 120), rng);
    drawSprig(p, QPointF(w * 0.97, -u * 0.02), u * 0.36, 212, -0.2, 4, alpha(Pale, 110));
    drawSprig(p, QPointF(w * 0.03, -u * 0.02), u * 0.3, 148, 0.2, 3, alpha(Pale, 90));

    // A faint emblem and name in the middle, seen whenever no window is open on top.
    const qreal e = u * 0.34;
    const QPointF centre(w / 2, h * 0.44);
    // At 40 of 255, the emblem shows only faintly.
    paintEmblemAt(p, centre, e, 40);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    // Font size is 4.5% of u, at least 10 px; the serif style hint lets another serif face stand
    // in when DejaVu Serif is missing.
    font.setPixelSize(std::max(10, int(u * 0.045)));
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 112);
    p.setFont(font);
    p.setPen(alpha(Mid, 70));
    // The text box starts at 0.55 of the emblem size below its centre, just past the disc's radius
    // of 0.46.
    p.drawText(QRectF(0, centre.y() + e * 0.55, w, u * 0.1), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("AMBERLEAF NURSERY"));
}

void paintAbout(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height(), u = std::min(w, h);
    const QRectF all(QPointF(), s);
    QLinearGradient wash(0, 0, w, 0);
    wash.setColorAt(0, Qt::white);
    wash.setColorAt(0.55, Qt::white);
    wash.setColorAt(1, Mint);
    p.fillRect(all, wash);

    QRandomGenerator rng(31u);
    drawBokeh(p, QRectF(w * 0.6, 0, w * 0.4, h), 14, Pale, u * 0.08, rng);
    // Drawn before the green fan, so the amber leaves lie behind it.
    drawFan(p, QPointF(w - u * 0.02, h + u * 0.04), u * 0.7, -52, -22, 2, alpha(Amber, 150), rng);
    drawFan(p, QPointF(w + u * 0.04, h + u * 0.04), u * 0.62, -84, -6, 8, alpha(Leaf, 150), rng);
    drawSprig(p, QPointF(w * 0.93, -u * 0.03), u * 0.5, 200, -0.2, 5, alpha(Light, 150));
    drawSprig(p, QPointF(w + u * 0.02, h * 0.58), u * 0.36, -50, 0.12, 3, alpha(Light, 120));
    // A thin green rule along the left edge ties it to the other windows.
    QLinearGradient edge(0, 0, 0, h);
    edge.setColorAt(0, Leaf);
    edge.setColorAt(1, Forest);
    // The rule is at least 3 px wide on small windows.
    p.fillRect(QRectF(0, 0, std::max(3.0, u * 0.008), h), edge);
}

// Leaves are drawn without veins, for a flat, icon-like look.
void paintNoPicture(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height(), u = std::min(w, h);
    QLinearGradient card(0, 0, 0, h);
    card.setColorAt(0, QColor(0xf2, 0xf6, 0xf0));
    card.setColorAt(1, QColor(0xdf, 0xe8, 0xdb));
    p.fillRect(QRectF(QPointF(), s), card);
    p.setPen(QPen(QColor(0x9a, 0xaf, 0x9c), std::max(1.0, u * 0.01), Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // Inset 5% of the shorter side on every edge.
    const qreal m = u * 0.05;
    p.drawRoundedRect(QRectF(m, m, w - 2 * m, h - 2 * m), u * 0.04, u * 0.04);

    const QColor ink(0x86, 0x9c, 0x88);
    const QPointF c(w / 2, h * 0.44);
    drawLeaf(p, QPointF(c.x(), c.y()), u * 0.22, u * 0.1, -30, alpha(ink, 150), false);
    drawLeaf(p, QPointF(c.x(), c.y()), u * 0.26, u * 0.11, 4, alpha(ink, 170), false);
    drawLeaf(p, QPointF(c.x(), c.y()), u * 0.2, u * 0.09, 36, alpha(ink, 150), false);
    QPainterPath pot;
    pot.moveTo(c.x() - u * 0.12, c.y());
    pot.lineTo(c.x() + u * 0.12, c.y());
    pot.lineTo(c.x() + u * 0.09, c.y() + u * 0.17);
    pot.lineTo(c.x() - u * 0.09, c.y() + u * 0.17);
    pot.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(ink, 190));
    p.drawPath(pot);

    QFont font;
    font.setPixelSize(std::max(9, int(u * 0.07)));
    p.setFont(font);
    p.setPen(QColor(0x6b, 0x7f, 0x6d));
    p.drawText(QRectF(0, c.y() + u * 0.2, w, u * 0.12), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("no picture"));
}

} // namespace

// Each public picture passes a distinct cache name, and nameOf() must return the same name for it.
QPixmap loginBackground(const QSize& size) {
    return cached("login", size, paintLogin);
}
QPixmap mainBackground(const QSize& size) {
    return cached("main", size, paintMain);
}
QPixmap recordBackground(const QSize& size) {
    return cached("record", size, paintRecord);
}
QPixmap aboutBackground(const QSize& size) {
    return cached("about", size, paintAbout);
}
QPixmap plantEmblem(const QSize& size) {
    return cached("emblem", size, paintEmblem);
}
// Paints straight onto the caller's painter at the caller's size, without the cache.
void paintPlantEmblem(QPainter& painter, const QSizeF& size) {
    paintEmblem(painter, size);
}
QPixmap noPicture(const QSize& size) {
    return cached("nopicture", size, paintNoPicture);
}

namespace {

// Maps a picture function back to its cache name. Any other function gives null, and paint() then
// calls it directly on every paint.
const char* nameOf(Art art) {
    if (art == &loginBackground)
        return "login";
    if (art == &mainBackground)
        return "main";
    if (art == &recordBackground)
        return "record";
    if (art == &aboutBackground)
        return "about";
    if (art == &plantEmblem)
        return "emblem";
    if (art == &noPicture)
        return "nopicture";
    return nullptr;
}

// What a picture is painted on, without its foliage.
QBrush groundOf(Art art, const QSize& size) {
    // Repeats the first fill of each background painter. Pictures not listed here get plain white.
    QLinearGradient g(0, 0, 0, size.height());
    if (art == &loginBackground || art == &recordBackground) {
        const bool login = art == &loginBackground;
        g.setColorAt(0, login ? Deep : Deep.lighter(110));
        g.setColorAt(0.5, login ? Forest : Forest.lighter(112));
        g.setColorAt(1, Deep.darker(130));
        return g;
    }
    if (art == &aboutBackground) {
        g = QLinearGradient(0, 0, size.width(), 0);
        g.setColorAt(0, Qt::white);
        g.setColorAt(0.55, Qt::white);
        g.setColorAt(1, Mint);
        return g;
    }
    return QBrush(Qt::white);
}

} // namespace

// True only for a known picture already cached at exactly this size.
bool isDrawn(Art art, const QSize& size) {
    const char* name = nameOf(art);
    QPixmap drawn;
    return name && QPixmapCache::find(cacheKey(name, size), &drawn);
}

void paint(QPainter& painter, QWidget* widget, Art art, const QRect& rect) {
    const QSize size = widget->size();
    const char* name = nameOf(art);
    QPixmap drawn;
    // A dynamic property on the widget marks that its quick first frame is done, so later paints
    // that miss the cache paint in full at once, for example after a resize.
    static const char* const FirstFrame = "greenbook-art-first-frame-done";
    if (!name || QPixmapCache::find(cacheKey(name, size), &drawn) ||
        widget->property(FirstFrame).toBool()) {
        // The source rect equals the target because the pixmap is the widget's size, so only the
        // exposed part is copied. When the picture is not cached, art(size) paints it now and
        // caches it.
        painter.drawPixmap(rect, drawn.isNull() ? art(size) : drawn, rect);
        return;
    }
    widget->setProperty(FirstFrame, true);
    // The first paint fills the plain ground and returns at once; the costly picture comes on the
    // next pass.
    painter.fillRect(rect, groundOf(art, size));
    // A zero-delay timer runs after the current paint event; qOverload picks the no-argument
    // update(). The timer is tied to the widget, so it does not fire if the widget is gone.
    QTimer::singleShot(0, widget, qOverload<>(&QWidget::update));
}

} // namespace Artwork
