/*
 * Paints a square picture of one potted plant standing on a table in a tinted room, using only
 * QPainter vector drawing. draw() builds the image and maps a 100 x 100 canvas onto it. It paints
 * the room chosen by sceneFor, then, inside a Zoom scope, calls the one plant routine chosen by
 * the subject. Most plant routines lay down the shadow and soil first, then stems, leaves and
 * flowers through shared helpers such as blade, paintLeaf, bushFoliage and taperedPath, and the
 * pot body last so its front covers where the stems start. One Rng seeded from the variation feeds
 * every random choice in call order, so adding, removing or reordering any draw shifts every value
 * after it.
 */
#include "demo/DemoArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace DemoArtwork {
namespace {

// Everything is drawn on a 100 x 100 canvas and scaled to the picture.
constexpr qreal TableTop = 80; // where the wall meets the table
// potBody runs every pot down to this line, shadow centres its ellipse here, and Zoom scales about
// a point on it, so the foot of each pot stays put whatever the zoom.
constexpr qreal Floor = 89;    // where the pots stand
// The horizontal centre line: every pot, soil ellipse and shadow is centred on it, and most stems
// start near it.
constexpr qreal Middle = 50;

// A seeded random source giving a uniform value from low up to high; generateDouble yields [0, 1),
// so r(-5, 5) with a draw of 0.25 returns -2.5.
class Rng {
public:
    // Seeding with the variation makes the whole picture follow from that number and the order of
    // the calls that use it.
    explicit Rng(quint32 variation) : m_gen(variation) {}
    qreal operator()(qreal low, qreal high) { return low + (high - low) * m_gen.generateDouble(); }

private:
    QRandomGenerator m_gen;
};

// Angles follow the painter's y-down frame, so -90 points straight up: polar(-90, 10) is about (0,
// -10), and polar(0, 10) is (10, 0).
QPointF polar(qreal degrees, qreal length) {
    const qreal r = qDegreesToRadians(degrees);
    return {std::cos(r) * length, std::sin(r) * length};
}

// The inverse of polar: angleOf(QPointF(0, -1)) is -90. Tangents go through it to become the
// rotation a blade is drawn at.
qreal angleOf(QPointF v) {
    return qRadiansToDegrees(std::atan2(v.y(), v.x()));
}

// How far a leaf pointing at `degrees` bends towards the ground: a level leaf
// droops fully, an upright one not at all. In the leaf's own frame +y turns
// with it, so the sign follows the direction it points.
qreal droop(qreal degrees, qreal amount) {
    // Worked values: droop(0, 4) is 4, and in the unrotated leaf frame +y is down, so the tip
    // bends down. droop(180, 4) is -4, but rotating by 180 flips +y to point up, so -4 again bends
    // it down. droop(-90, 4) is 0 for an upright leaf.
    return amount * std::cos(qDegreesToRadians(degrees));
}

// A quadratic Bézier; the field order start, control, end matches the brace lists used to build
// fronds, stalks and vines, so reordering the fields would change every such curve.
struct Curve {
    QPointF a, c, b; // quadratic: start, control, end
    // t runs 0 to 1; t = 0.5 gives 0.25a + 0.5c + 0.25b.
    QPointF at(qreal t) const {
        const qreal u = 1 - t;
        return u * u * a + 2 * u * t * c + t * t * b;
    }
    // The derivative is not normalised; callers only take its direction through angleOf. At t = 1
    // it is 2(b - c), the direction the curve leaves its end point.
    QPointF tangent(qreal t) const { return 2 * (1 - t) * (c - a) + 2 * t * (b - c); }
    QPainterPath path() const {
        QPainterPath p(a);
        p.quadTo(c, b);
        return p;
    }
};

// ---- Leaves ------------------------------------------------------------------

struct LeafLook {
    // The fill gradient runs from base at the stalk (x = 0) to tip at x = len. Looks are mostly
    // written as positional brace lists in the order base, tip, vein, veinWidth, edge, edgeWidth,
    // gloss, so reordering these fields would silently change every look.
    QColor base;
    QColor tip;
    QColor vein = QColor(255, 255, 255, 70);
    qreal veinWidth = 0.3;
    // With zero alpha paintLeaf draws no outline at all and edgeWidth is not used.
    QColor edge = Qt::transparent;
    qreal edgeWidth = 0.4;
    // Zero skips the overlay; 0.2 becomes an alpha of int(255 * 0.2) = 51.
    qreal gloss = 0.16; // white laid over one half, as light on a folded leaf
};

// Drawn inside the leaf, in its frame (base at 0,0, tip at len,bend).
using Pattern = std::function<void(QPainter&, qreal len, qreal width, qreal bend)>;

// A blade from (0,0) to its tip at (len, bend). `fullness` 0 narrows towards
// the tip like a lance, 1 widens towards it like a fig leaf.
QPainterPath bladePath(qreal len, qreal width, qreal bend, qreal fullness) {
    // Half-widths of the control points near the base (w1) and near the tip (w2). fullness 0 gives
    // w1 = 1.05 width and w2 = 0.5 width; fullness 1 gives 0.65 and 1.25, so the widest part moves
    // towards the tip.
    const qreal w1 = width * (1.05 - 0.4 * fullness);
    const qreal w2 = width * (0.5 + 0.75 * fullness);
    QPainterPath p(QPointF(0, 0));
    // The upper edge runs out on the -y side and the lower edge mirrors it back to the base. bend
    // is added to both with the same 0.15 and 0.7 weights midrib uses, so the outline curves along
    // with its vein.
    p.cubicTo(len * 0.22, -w1 + bend * 0.15, len * 0.72, -w2 + bend * 0.7, len, bend);
    p.cubicTo(len * 0.72, w2 + bend * 0.7, len * 0.22, w1 + bend * 0.15, 0, 0);
    return p;
}

// A heart-shaped leaf whose lobes reach back past the stalk.
QPainterPath heartPath(qreal len, qreal width, qreal bend) {
    // The first control point lies at a negative x, so the outline swings behind the base before
    // heading for the tip; that backward swing makes the two lobes.
    QPainterPath p(QPointF(0, 0));
    p.cubicTo(-len * 0.22, -width * 0.95, len * 0.45, -width * 1.2 + bend * 0.5, len, bend);
    p.cubicTo(len * 0.45, width * 1.2 + bend * 0.5, -len * 0.22, width * 0.95, 0, 0);
    return p;
}

// The same centre line as bladePath's, stopped at 0.97 of the length and 0.98 of the bend so the
// vein ends just inside the tip.
QPainterPath midrib(qreal len, qreal bend) {
    QPainterPath p(QPointF(0, 0));
    p.cubicTo(len * 0.22, bend * 0.15, len * 0.72, bend * 0.7, len * 0.97, bend * 0.98);
    return p;
}

// Works in the leaf's own frame: translate to base, then rotate so +x runs along the leaf. It
// fills the shape, clips to it for the pattern and the gloss, drops the clip, then strokes the
// vein. The outer save and restore hand the painter back with its transform, pen, brush and clip
// as they were.
void paintLeaf(QPainter& p, QPointF base, qreal degrees, const QPainterPath& shape, qreal len,
               qreal width, qreal bend, const LeafLook& look, const Pattern& pattern = {}) {
    p.save();
    p.translate(base);
    p.rotate(degrees);
    QLinearGradient fill(0, 0, len, 0);
    fill.setColorAt(0, look.base);
    fill.setColorAt(1, look.tip);
    p.setPen(look.edge.alpha() > 0 ? QPen(look.edge, look.edgeWidth) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(shape);

    // A second save so the clip ends before the vein is drawn; otherwise the round cap of the vein
    // would be trimmed at the tip.
    p.save();
    p.setClipPath(shape);
    // Patterns draw in the leaf frame and are clipped, so marks that reach past the outline never
    // show.
    if (pattern)
        pattern(p, len, width, bend);
    if (look.gloss > 0) {
        // The region between the midrib and lines far out on the -y side covers the leaf's half on
        // that side; the clip trims it to the shape, so only that half is lightened.
        QPainterPath half = midrib(len, bend);
        half.lineTo(len * 1.1, -width * 3);
        half.lineTo(-len * 0.3, -width * 3);
        half.closeSubpath();
        p.fillPath(half, QColor(255, 255, 255, int(255 * look.gloss)));
    }
    p.restore();

    // A zero width skips the vein, as in the looks that pass 0 for it.
    if (look.veinWidth > 0) {
        p.setPen(QPen(look.vein, look.veinWidth, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(midrib(len, bend));
    }
    p.restore();
}

// Shortcut for the common case of a blade-shaped leaf; the default fullness of 0.4 sits between a
// lance and a fig leaf.
void blade(QPainter& p, QPointF base, qreal degrees, qreal len, qreal width, qreal bend,
           const LeafLook& look, qreal fullness = 0.4, const Pattern& pattern = {}) {
    paintLeaf(p, base, degrees, bladePath(len, width, bend, fullness), len, width, bend, look,
              pattern);
}

// QColor::lighter with a factor below 100 darkens instead. A spread of 10 gives factors from about
// 90 to 110; a draw of -3.7 truncates to -3, giving 97. Base and tip move by the same factor, so
// each leaf keeps its gradient but differs in tone.
LeafLook varied(LeafLook look, Rng& r, int spread = 10) {
    const int f = 100 + int(r(-spread, spread));
    look.base = look.base.lighter(f);
    look.tip = look.tip.lighter(f);
    return look;
}

// A stem or branch that narrows from `w0` to `w1`, through `points` (Catmull-Rom).
QPainterPath taperedPath(const QList<QPointF>& points, qreal w0, qreal w1) {
    // Samples a Catmull-Rom centre line, 12 samples per segment, then offsets each sample sideways
    // by half the local width and joins both sides into one closed outline. At the ends the first
    // and last points are repeated as their own neighbours through the max and min clamps. It
    // expects at least two points.
    QList<QPointF> centre;
    const int n = int(points.size());
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p0 = points[std::max(0, i - 1)];
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF p3 = points[std::min(n - 1, i + 2)];
        // t runs 0 to 11/12; the end of one segment is the start of the next, so no sample
        // repeats, and the final point is appended after the loop. Three points give 2 x 12 + 1 =
        // 25 samples.
        for (int s = 0; s < 12; ++s) {
            const qreal t = s / 12.0;
            const qreal t2 = t * t, t3 = t2 * t;
            // The uniform Catmull-Rom formula: at t = 0 it returns p1, so the line passes through
            // every given point.
            centre << 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                             (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
        }
    }
    centre << points.last();
    QList<QPointF> left, right;
    for (int i = 0; i < centre.size(); ++i) {
        // Direction from the neighbour before to the neighbour after, narrowing to a one-sided
        // difference at each end.
        const QPointF d =
            centre[std::min(int(centre.size()) - 1, i + 1)] - centre[std::max(0, i - 1)];
        const qreal len = std::hypot(d.x(), d.y());
        // The direction turned a quarter turn and made unit length; two samples at the same place
        // fall back to (1, 0) and avoid dividing by zero.
        const QPointF normal = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(1, 0);
        // Width falls linearly from w0 at the first sample to w1 at the last, halved for each
        // side. With 5.2 and 3.6 over 25 samples, sample 12 is 4.4 wide, so 2.2 each way.
        const qreal w = (w0 + (w1 - w0) * i / qreal(centre.size() - 1)) / 2;
        left << centre[i] + normal * w;
        right << centre[i] - normal * w;
    }
    // Out along the left offsets, back along the right ones in reverse, then closed: one polygon
    // around the whole stem.
    QPainterPath path(left.front());
    for (int i = 1; i < left.size(); ++i)
        path.lineTo(left[i]);
    for (int i = int(right.size()) - 1; i >= 0; --i)
        path.lineTo(right[i]);
    path.closeSubpath();
    return path;
}

// Fills a trunk or branch outline with a horizontal gradient across its bounding box, light left
// of centre and darkest at the right edge, under a darker outline.
void wood(QPainter& p, const QPainterPath& path, QColor bark) {
    const QRectF box = path.boundingRect();
    QLinearGradient g(box.left(), 0, box.right(), 0);
    g.setColorAt(0, bark.darker(135));
    g.setColorAt(0.35, bark.lighter(125));
    g.setColorAt(0.6, bark);
    g.setColorAt(1, bark.darker(160));
    p.setPen(QPen(bark.darker(170), 0.25));
    p.setBrush(g);
    p.drawPath(path);
}

// Stroked rather than filled; round caps and joins keep thin curved stems from showing square ends
// or spikes.
void stem(QPainter& p, const QPainterPath& path, QColor colour, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// ---- Room and pots ---------------------------------------------------------------

struct Scene {
    // The wall fades from wallTop to wallBottom down to TableTop; the table fades from tableFar at
    // TableTop to tableNear at the bottom edge.
    QColor wallTop, wallBottom, tableFar, tableNear;
};

// Seven palettes; sceneFor hands each subject one of them.
const Scene Sage{QColor(0xd9, 0xe6, 0xd6), QColor(0xee, 0xf3, 0xea), QColor(0xdc, 0xc6, 0xa3),
                 QColor(0xbf, 0x9f, 0x78)};
const Scene Cream{QColor(0xee, 0xe4, 0xd3), QColor(0xf8, 0xf3, 0xea), QColor(0xd3, 0xbb, 0x98),
                  QColor(0xb4, 0x92, 0x6b)};
const Scene Sky{QColor(0xd6, 0xe4, 0xee), QColor(0xee, 0xf4, 0xf7), QColor(0xe2, 0xd3, 0xbb),
                QColor(0xc7, 0xb0, 0x8d)};
const Scene Blush{QColor(0xf0, 0xdd, 0xd8), QColor(0xf9, 0xf0, 0xed), QColor(0xdb, 0xc4, 0xa6),
                  QColor(0xbd, 0x9e, 0x7b)};
const Scene Lavender{QColor(0xe2, 0xe0, 0xee), QColor(0xf3, 0xf2, 0xf8), QColor(0xe0, 0xd8, 0xcb),
                     QColor(0xc4, 0xb8, 0xa4)};
const Scene Mint{QColor(0xd3, 0xea, 0xe2), QColor(0xee, 0xf7, 0xf3), QColor(0xd8, 0xc2, 0x9f),
                 QColor(0xb9, 0x99, 0x73)};
const Scene Sand{QColor(0xea, 0xdf, 0xc6), QColor(0xf7, 0xf1, 0xe2), QColor(0xcd, 0xb0, 0x87),
                 QColor(0xa9, 0x87, 0x5f)};

// Covers the whole canvas: the wall from 0 to TableTop, the table from there to 100, so no part of
// the image's white fill shows.
void room(QPainter& p, const Scene& s) {
    QLinearGradient wall(0, 0, 0, TableTop);
    wall.setColorAt(0, s.wallTop);
    wall.setColorAt(1, s.wallBottom);
    p.fillRect(QRectF(0, 0, 100, TableTop), wall);
    // A white glow that fades to transparent, laid over the wall gradient around a point above the
    // middle.
    QRadialGradient glow(QPointF(Middle, 36), 58);
    glow.setColorAt(0, QColor(255, 255, 255, 120));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, 100, TableTop), glow);

    QLinearGradient table(0, TableTop, 0, 100);
    table.setColorAt(0, s.tableFar);
    table.setColorAt(1, s.tableNear);
    p.fillRect(QRectF(0, TableTop, 100, 100 - TableTop), table);
    // Faint grain, and the front edge catching the light.
    p.setPen(QPen(QColor(120, 80, 40, 22), 0.3));
    // Four lines across the whole table, each falling 0.6 from left to right so they are not quite
    // level.
    for (qreal y : {83.5, 87.0, 91.5, 96.0})
        p.drawLine(QPointF(0, y), QPointF(100, y + 0.6));
    // A half-unit white strip along y = TableTop, where the wall meets the table.
    p.fillRect(QRectF(0, TableTop, 100, 0.5), QColor(255, 255, 255, 110));
}

// A circular radial gradient squashed to 0.17 of its height about (Middle, Floor). For a width of
// 30 the radius is 18.6, so the shadow is 37.2 across and about 6.3 tall. Plant routines call it
// first so everything else covers it.
void shadow(QPainter& p, qreal width) {
    p.save();
    p.translate(Middle, Floor);
    p.scale(1, 0.17);
    QRadialGradient g(QPointF(0, 0), width * 0.62);
    g.setColorAt(0, QColor(50, 35, 20, 120));
    g.setColorAt(0.6, QColor(50, 35, 20, 60));
    g.setColorAt(1, QColor(50, 35, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), width * 0.62, width * 0.62);
    p.restore();
}

enum class PotShape { Tapered, Cylinder, Tray, Nursery, Glass };

// The body always runs from top down to Floor, so a larger top makes a shorter pot.
struct Pot {
    PotShape shape;
    QColor colour;
    qreal top;   // y of the rim
    qreal width; // across the rim
};

// Horizontal shading for a round body: darker at the left edge, lightest at 0.28, the plain colour
// at the middle and darkest at the right.
QLinearGradient roundShading(qreal left, qreal right, QColor c) {
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, c.darker(145));
    g.setColorAt(0.28, c.lighter(118));
    g.setColorAt(0.5, c);
    g.setColorAt(1, c.darker(175));
    return g;
}

// A dark ellipse inset 1.2 from each side of the rim and 1.8 tall, standing for the opening. It is
// drawn before the plant so stems start on it.
void soil(QPainter& p, const Pot& pot) {
    QRadialGradient g(QPointF(Middle, pot.top), pot.width / 2);
    g.setColorAt(0, QColor(0x5a, 0x40, 0x2c));
    g.setColorAt(1, QColor(0x2e, 0x20, 0x16));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(Middle, pot.top + 0.3), pot.width / 2 - 1.2, 1.8);
}

// Every shape is centred on Middle and reaches Floor (a Tray through its feet). The outline pen
// set here serves each case until it changes it; Glass draws nothing.
void potBody(QPainter& p, const Pot& pot) {
    const qreal w = pot.width;
    const qreal h = Floor - pot.top;
    const QColor c = pot.colour;
    p.setPen(QPen(c.darker(190), 0.25));
    switch (pot.shape) {
    case PotShape::Tapered: {
        // The rim is 17% of the pot's height but at least 3. A top of 68 gives h = 21 and a rim of
        // 3.57; a top of 72 gives h = 17, which would be 2.89, so the rim is 3.
        const qreal rim = std::max(3.0, h * 0.17);
        QPainterPath body;
        // A body 0.9 of the rim's width just under it, narrowing to 0.68 at Floor, with the base
        // bowed 0.8 down at the centre.
        body.moveTo(Middle - w * 0.45, pot.top + rim);
        body.lineTo(Middle + w * 0.45, pot.top + rim);
        body.lineTo(Middle + w * 0.34, Floor);
        body.quadTo(Middle, Floor + 0.8, Middle - w * 0.34, Floor);
        body.closeSubpath();
        p.setBrush(roundShading(Middle - w * 0.45, Middle + w * 0.45, c));
        p.drawPath(body);
        // The rim throws a shadow on the body below it.
        QLinearGradient under(0, pot.top + rim, 0, pot.top + rim + 2.2);
        under.setColorAt(0, QColor(0, 0, 0, 70));
        under.setColorAt(1, QColor(0, 0, 0, 0));
        p.save();
        p.setClipPath(body);
        p.fillRect(QRectF(0, pot.top + rim, 100, 2.2), under);
        p.restore();
        // The rim goes on after the body and its shadow band so its lower edge lies over them; it
        // is the full width and slightly lighter.
        p.setBrush(roundShading(Middle - w / 2, Middle + w / 2, c.lighter(106)));
        p.drawRoundedRect(QRectF(Middle - w / 2, pot.top, w, rim), 0.8, 0.8);
        break;
    }
    case PotShape::Cylinder: {
        QPainterPath body;
        body.addRoundedRect(QRectF(Middle - w / 2, pot.top, w, h), 1.6, 1.6);
        p.setBrush(roundShading(Middle - w / 2, Middle + w / 2, c));
        p.drawPath(body);
        p.setPen(QPen(c.lighter(135), 0.5));
        p.drawLine(QPointF(Middle - w / 2 + 0.6, pot.top + 0.5),
                   QPointF(Middle + w / 2 - 0.6, pot.top + 0.5));
        break;
    }
    case PotShape::Nursery: {
        // A fixed 2.2-tall rim, whatever the pot's height.
        const qreal rim = 2.2;
        QPainterPath body;
        body.moveTo(Middle - w * 0.47, pot.top + rim);
        body.lineTo(Middle + w * 0.47, pot.top + rim);
        body.lineTo(Middle + w * 0.38, Floor);
        body.lineTo(Middle - w * 0.38, Floor);
        body.closeSubpath();
        p.setBrush(roundShading(Middle - w / 2, Middle + w / 2, c));
        p.drawPath(body);
        // Moulded ribs of a grower's pot.
        p.setPen(QPen(c.lighter(160), 0.35));
        // Five ribs, i from -2 to 2; each starts at 0.16 w per step and ends at 0.13 w, so they
        // draw together slightly towards the foot. For w = 28 that is 4.48 apart at the top and
        // 3.64 at the bottom.
        for (int i = -2; i <= 2; ++i) {
            const qreal x0 = Middle + i * w * 0.16;
            p.drawLine(QPointF(x0, pot.top + rim + 1), QPointF(Middle + i * w * 0.13, Floor - 1));
        }
        // The outline pen comes back after the light rib pen, so the rim is outlined like the
        // body.
        p.setPen(QPen(c.darker(190), 0.25));
        p.setBrush(roundShading(Middle - w / 2, Middle + w / 2, c.lighter(120)));
        p.drawRect(QRectF(Middle - w / 2, pot.top, w, rim));
        break;
    }
    case PotShape::Tray: {
        // Two feet 4 wide and 1.6 tall stand under the ends; the body stops at Floor - feet so it
        // rests on them.
        const qreal feet = 1.6;
        p.setBrush(c.darker(150));
        p.drawRect(QRectF(Middle - w * 0.42, Floor - feet, 4, feet));
        p.drawRect(QRectF(Middle + w * 0.42 - 4, Floor - feet, 4, feet));
        QPainterPath body;
        body.moveTo(Middle - w / 2, pot.top);
        body.lineTo(Middle + w / 2, pot.top);
        body.lineTo(Middle + w * 0.46, Floor - feet);
        body.lineTo(Middle - w * 0.46, Floor - feet);
        body.closeSubpath();
        p.setPen(QPen(c.darker(190), 0.25));
        p.setBrush(roundShading(Middle - w / 2, Middle + w / 2, c));
        p.drawPath(body);
        p.setPen(QPen(c.lighter(150), 0.5));
        p.drawLine(QPointF(Middle - w / 2 + 0.4, pot.top + 0.4),
                   QPointF(Middle + w / 2 - 0.4, pot.top + 0.4));
        break;
    }
    // Nothing here, so a subject with a Glass pot must draw its own vessel, as luckyBamboo does.
    case PotShape::Glass:
        break; // drawn over the plant by glassVase
    }
}

// ---- Flowers -----------------------------------------------------------------

void rose(QPainter& p, QPointF c, qreal r, QColor colour, qreal turn) {
    // Drawn in a frame centred on c and turned by turn: six outer petals, a cup over them, then
    // five nested arcs for the swirl at the middle.
    p.save();
    p.translate(c);
    p.rotate(turn);
    p.setPen(QPen(colour.darker(170), 0.2));
    // Six ellipses 60 degrees apart, their centres 0.45 r out, overlapping one another and the cup
    // drawn next.
    for (int k = 0; k < 6; ++k) {
        const QPointF at = polar(k * 60 + 15, r * 0.45);
        QRadialGradient g(at, r * 0.6);
        g.setColorAt(0, colour.lighter(112));
        g.setColorAt(1, colour.darker(125));
        p.setBrush(g);
        p.drawEllipse(at, r * 0.55, r * 0.5);
    }
    QRadialGradient cup(QPointF(0, 0), r * 0.7);
    cup.setColorAt(0, colour.darker(150));
    cup.setColorAt(1, colour.lighter(105));
    p.setBrush(cup);
    p.drawEllipse(QPointF(0, 0), r * 0.66, r * 0.62);
    p.setBrush(Qt::NoBrush);
    // Radii shrink by 0.1 r per arc, from 0.58 r to 0.18 r; for r = 7.2 that is about 4.18 down to
    // 1.30. Each arc starts 77 degrees further round, so they wind inwards.
    for (int i = 0; i < 5; ++i) {
        const qreal rr = r * (0.58 - i * 0.1);
        const QRectF box(-rr, -rr * 0.92, 2 * rr, 2 * rr * 0.92);
        p.setPen(QPen(colour.darker(175), 0.3));
        // QPainter arc angles are in sixteenths of a degree, hence the factor 16. A dark
        // 210-degree arc is paired with a lighter 120-degree arc shifted by 0.25 as its highlight.
        p.drawArc(box, (40 + i * 77) * 16, 210 * 16);
        p.setPen(QPen(colour.lighter(150), 0.22));
        p.drawArc(box.adjusted(0.25, 0.25, 0.25, 0.25), (60 + i * 77) * 16, 120 * 16);
    }
    p.restore();
}

void roseBud(QPainter& p, QPointF c, qreal degrees, QColor colour) {
    // A four-value brace list leaves edge transparent and gloss at 0.16 for the sepals and the bud
    // alike.
    const LeafLook sepal{QColor(0x3b, 0x6e, 0x2c), QColor(0x6a, 0x9a, 0x44), Qt::transparent, 0};
    // The bud is a full blade (fullness 0.75); the two narrow sepals 28 degrees to either side are
    // drawn after it, so they lie over its base.
    blade(p, c, degrees, 4.8, 2.4, 0, {colour.darker(130), colour.lighter(110), Qt::transparent, 0},
          0.75);
    blade(p, c, degrees - 28, 3.2, 0.8, 0, sepal, 0.1);
    blade(p, c, degrees + 28, 3.2, 0.8, 0, sepal, 0.1);
}

// Five petals 72 degrees apart, each a fig-shaped blade (fullness 1) of length r.
void hibiscusFlower(QPainter& p, QPointF c, qreal r, qreal turn) {
    p.save();
    p.translate(c);
    QRadialGradient g(QPointF(0, 0), r);
    g.setColorAt(0, QColor(0x6e, 0x05, 0x18));
    g.setColorAt(0.22, QColor(0xa8, 0x0d, 0x26));
    g.setColorAt(0.55, QColor(0xdc, 0x22, 0x33));
    g.setColorAt(1, QColor(0xf2, 0x4a, 0x45));
    for (int k = 0; k < 5; ++k) {
        p.save();
        p.rotate(turn + k * 72);
        p.setPen(QPen(QColor(120, 0, 20, 130), 0.25));
        // The gradient is set in the flower's frame, so every petal shares its dark eye.
        p.setBrush(g);
        p.drawPath(bladePath(r, r * 0.8, 0, 1.0));
        p.setPen(QPen(QColor(255, 200, 200, 70), 0.2));
        // Three faint lines per petal fan out from 0.15 r towards its outer edge.
        for (qreal v : {-0.3, 0.0, 0.3})
            p.drawLine(QPointF(r * 0.15, 0), QPointF(r * 0.8, v * r * 0.9));
        p.restore();
    }
    // The column of stamens standing out of the flower.
    const QPointF end = polar(turn + 36 - 90, r * 1.05);
    p.setPen(QPen(QColor(0xf4, 0xd0, 0xc0), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), end);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xc3, 0x2b));
    // Seven dots strung from 0.7 to 0.94 of the column, each pushed 0.9 in a different direction,
    // then five darker dots ringing its end.
    for (int k = 0; k < 7; ++k)
        p.drawEllipse(end * (0.7 + 0.04 * k) + polar(k * 51, 0.9), 0.45, 0.45);
    p.setBrush(QColor(0xb0, 0x00, 0x1a));
    for (int k = 0; k < 5; ++k)
        p.drawEllipse(end + polar(k * 72, 0.7), 0.42, 0.42);
    p.restore();
}

void starFlower(QPainter& p, QPointF c, qreal r, qreal turn) {
    // Gloss 0 and a thin coloured edge; these petals are the only place this look is used.
    const LeafLook petal{QColor(0xf1, 0xee, 0xe2),
                         QColor(0xff, 0xff, 0xff),
                         QColor(220, 215, 195, 120),
                         0.12,
                         QColor(200, 196, 180, 140),
                         0.15,
                         0};
    // Two rings of six petals; the second is turned 30 degrees and 30% shorter, and drawn after
    // the first so it lies on top.
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 6; ++k)
            blade(p, c, turn + ring * 30 + k * 60, r * (1.0 - ring * 0.3), r * 0.5, 0, petal, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xee, 0xe2, 0xa8));
    p.drawEllipse(c, r * 0.18, r * 0.18);
}

// A base disc, then four rings of small petals from 0.86 r in to 0.26 r, outer first so the inner
// rings overlap them.
void pompom(QPainter& p, QPointF c, qreal r) {
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.2);
    g.setColorAt(0, QColor(0xff, 0xc2, 0x2e));
    g.setColorAt(0.6, QColor(0xf5, 0x8a, 0x0a));
    g.setColorAt(1, QColor(0xc0, 0x55, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r * 0.92);
    // Ruffled rings of petals, the outer ones first.
    for (qreal ring : {0.86, 0.66, 0.46, 0.26}) {
        // More petals on wider rings, but at least five. For r = 7.2 the outer ring gets int(19.8)
        // = 19 and the inner int(5.99) = 5.
        const int count = std::max(5, int(ring * r * 3.2));
        for (int k = 0; k < count; ++k) {
            // Each ring is turned by ring x 40 degrees so its petals do not line up with the next;
            // y is squashed by 0.92 to match the base disc.
            const QPointF at =
                c + QPointF(polar(k * 360.0 / count + ring * 40, ring * r).x(),
                            polar(k * 360.0 / count + ring * 40, ring * r).y() * 0.92);
            QRadialGradient petal(at - QPointF(0, r * 0.06), r * 0.22);
            petal.setColorAt(0, QColor(0xff, 0xd0, 0x4a));
            petal.setColorAt(1, QColor(0xe8, 0x7a, 0x05));
            p.setPen(QPen(QColor(170, 70, 0, 120), 0.15));
            p.setBrush(petal);
            p.drawEllipse(at, r * 0.2, r * 0.17);
        }
    }
}

void bracts(QPainter& p, QPointF c, qreal r, qreal turn) {
    const LeafLook bract{QColor(0xb0, 0x12, 0x63),
                         QColor(0xf2, 0x5c, 0xa6),
                         QColor(255, 190, 225, 110),
                         0.15,
                         QColor(140, 10, 70, 130),
                         0.15,
                         0.12};
    // Three bracts 120 degrees apart, then three small dots 0.25 r out at the angles midway
    // between them.
    for (int k = 0; k < 3; ++k)
        blade(p, c, turn + k * 120, r, r * 0.7, 0, bract, 0.85);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xfb, 0xf6, 0xe8));
    for (int k = 0; k < 3; ++k)
        p.drawEllipse(c + polar(turn + 60 + k * 120, r * 0.25), 0.45, 0.45);
}

// ---- Plants -------------------------------------------------------------------

void arecaPalm(QPainter& p, Rng& r) {
    // Nine fronds arch out of the pot, each a Curve carrying pairs of leaflets.
    const Pot pot{PotShape::Tapered, QColor(0xe8, 0xdf, 0xcf), 68, 30};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x3c, 0x78, 0x28), QColor(0x9c, 0xcc, 0x57),
                        QColor(255, 255, 200, 80), 0.15};
    // From far left to far right; each gets up to 5 degrees of jitter.
    const qreal angles[] = {-158, -138, -120, -104, -90, -76, -60, -42, -22};
    for (qreal a0 : angles) {
        const qreal a = a0 + r(-5, 5);
        const QPointF base(Middle + r(-3, 3), pot.top + 1);
        // Upright fronds are longest: a = -90 gives 50, a = -158 gives 50 - 6.8 = 43.2, before a
        // jitter of -4 to 3.
        const qreal len = 50 - std::abs(a + 90) * 0.1 + r(-4, 3);
        // The control point leans only 0.55 as far from vertical as the frond, so it rises before
        // arching. The end drops 6 plus up to 16 more for level fronds: for a = -158, |cos a| is
        // about 0.93, a drop of about 20.8.
        const Curve frond{base, base + polar(-90 + (a + 90) * 0.55, len * 0.62),
                          base + polar(a, len) +
                              QPointF(0, 6 + std::abs(std::cos(qDegreesToRadians(a))) * 16)};
        stem(p, frond.path(), QColor(0xb5, 0xaf, 0x47), 0.9);
        const LeafLook fl = varied(look, r, 8);
        // Steps of 0.042 from 0.18 give about twenty pairs of leaflets per frond.
        for (qreal t = 0.18; t <= 0.985; t += 0.042) {
            const QPointF at = frond.at(t);
            const qreal along = angleOf(frond.tangent(t));
            // Leaflets shorten towards the tip by (1 - 0.55 t) and grow in over the first stretch:
            // at t = 0.18 the length is about 5.4; from t = 0.28 the ramp is 1 and the length is
            // about 11.4.
            const qreal len2 = 13.5 * (1 - 0.55 * t) * std::min(1.0, (t - 0.1) / 0.18);
            for (int side : {-1, 1}) {
                // Each pair sits 40 degrees either side of the frond's direction at that point.
                const qreal la = along + side * 40;
                blade(p, at, la, len2, len2 * 0.13, droop(la, len2 * 0.3), fl, 0.1);
            }
        }
    }
    potBody(p, pot);
}

void snakePlant(QPainter& p, Rng& r) {
    // Nine upright sword leaves, the middle ones tallest, with wavy bands.
    const Pot pot{PotShape::Cylinder, QColor(0x3b, 0x40, 0x45), 64, 30};
    shadow(p, pot.width);
    soil(p, pot);
    struct Leaf {
        qreal x, len;
    };
    QList<Leaf> leaves;
    for (int i = 0; i < 9; ++i) {
        const qreal x = Middle + (i - 4) * 2.3 + r(-1, 1);
        // Leaf 4 in the middle gets 56; each step out loses 4.5, so the outer ones get 38, then a
        // jitter of -5 to 3.
        leaves << Leaf{x, 56 - std::abs(i - 4) * 4.5 + r(-5, 3)};
    }
    // Longest first, so the shorter leaves are drawn in front of the tall ones.
    std::sort(leaves.begin(), leaves.end(),
              [](const Leaf& a, const Leaf& b) { return a.len > b.len; });
    const LeafLook look{QColor(0x24, 0x4f, 0x2b),
                        QColor(0x3c, 0x74, 0x3a),
                        Qt::transparent,
                        0,
                        QColor(0xd8, 0xcd, 0x55),
                        0.9,
                        0.1};
    // The bands take the same Rng by reference, so their random draws fall between those for each
    // leaf. Each band has its own spacing of 2 to 3.4, opacity and width.
    const Pattern bands = [&r](QPainter& q, qreal len, qreal width, qreal) {
        q.setBrush(Qt::NoBrush);
        for (qreal x = 3; x < len; x += r(2.0, 3.4)) {
            QPainterPath wave(QPointF(x, -width * 1.5));
            wave.cubicTo(x + 1.2, -width * 0.5, x - 1.2, width * 0.5, x + 0.4, width * 1.5);
            q.setPen(QPen(QColor(0xa9, 0xc9, 0x92, int(r(70, 140))), r(0.5, 1.0)));
            q.drawPath(wave);
        }
    };
    for (const Leaf& l : leaves) {
        // Leaves lean out by 1.6 degrees per unit of distance from the middle.
        const qreal a = -90 + (l.x - Middle) * 1.6 + r(-4, 4);
        blade(p, QPointF(l.x, pot.top + 1), a, l.len, r(4.2, 5.4), r(-2, 2), varied(look, r, 6),
              0.35, bands);
    }
    potBody(p, pot);
}

// The frond curve and its pinnae; sideways is |cos a|, so level fronds sag more: their end drops
// by 3 + sideways x len x 0.45.
void fernFrond(QPainter& p, Rng& r, QPointF base, qreal a, qreal len, const LeafLook& look) {
    const qreal sideways = std::abs(std::cos(qDegreesToRadians(a)));
    const Curve frond{base, base + polar(-90 + (a + 90) * 0.7, len * 0.6),
                      base + polar(a, len) + QPointF(0, 3 + sideways * len * 0.45)};
    stem(p, frond.path(), QColor(0x5c, 0x86, 0x33), 0.5);
    const LeafLook fl = varied(look, r, 8);
    for (qreal t = 0.08; t <= 0.985; t += 0.034) {
        const QPointF at = frond.at(t);
        const qreal along = angleOf(frond.tangent(t));
        // A sine hump along the frond, flattened by the power 0.6, plus 0.7 so the tip keeps some
        // size. At t = 0.08 the size is about 3.1; once t x 1.08 reaches 1 (t near 0.926) the sine
        // is 0 and the size stays 0.7.
        const qreal size = 5.2 * std::pow(std::sin(M_PI * std::min(1.0, t * 1.08)), 0.6) + 0.7;
        for (int side : {-1, 1}) {
            // Pinnae stand 66 degrees either side of the frond's direction.
            const qreal la = along + side * 66;
            blade(p, at, la, size, size * 0.34, droop(la, size * 0.2), fl, 0.3);
        }
    }
}

void bostonFern(QPainter& p, Rng& r) {
    const Pot pot{PotShape::Tapered, QColor(0xc4, 0x6a, 0x3d), 68, 32};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x3b, 0x86, 0x28),
                        QColor(0x93, 0xcf, 0x5a),
                        Qt::transparent,
                        0,
                        Qt::transparent,
                        0,
                        0.1};
    // Sixteen fronds at steps of 10 degrees, from -165 to -15, each jittered by up to 4.
    for (int i = 0; i < 16; ++i) {
        const qreal a = -165 + i * 150.0 / 15 + r(-4, 4);
        fernFrond(p, r, QPointF(Middle + r(-4, 4), pot.top), a, r(28, 38), look);
    }
    // The pot goes on before the last six fronds so they hang in front of its rim; those pointing
    // left (a < -90) start 8 left of the middle, the others 8 right.
    potBody(p, pot);
    // The outer fronds spill over the rim.
    for (qreal a : {-190.0, -178.0, -170.0, 0.0, 8.0, -10.0})
        fernFrond(p, r, QPointF(Middle + (a < -90 ? -8 : 8), pot.top), a + r(-4, 4), r(24, 32),
                  look);
}

void barrelCactus(QPainter& p, Rng& r) {
    // No soil: the body ellipse reaches y = 74, below the rim at 71, and the pot covers its base.
    const Pot pot{PotShape::Tapered, QColor(0xc2, 0x66, 0x3a), 71, 46};
    shadow(p, pot.width);
    const QPointF c(Middle, 56);
    const qreal rx = 21, ry = 18;
    QRadialGradient body(c - QPointF(7, 8), 30);
    body.setColorAt(0, QColor(0xa4, 0xd4, 0x6e));
    body.setColorAt(0.5, QColor(0x4f, 0x98, 0x3a));
    body.setColorAt(1, QColor(0x27, 0x58, 0x22));
    p.setPen(QPen(QColor(0x20, 0x48, 0x1c), 0.35));
    p.setBrush(body);
    p.drawEllipse(c, rx, ry);

    // A rib as a curve from top to bottom whose bulge scales with sin(phi): phi 0 is a straight
    // line down the middle, larger angles bow further out, as meridians on a ball seen from the
    // front.
    auto rib = [&](qreal phi) {
        const qreal s = std::sin(qDegreesToRadians(phi));
        QPainterPath path(QPointF(c.x() + rx * 0.15 * s, c.y() - ry + 1));
        path.quadTo(QPointF(c.x() + rx * 1.28 * s, c.y()),
                    QPointF(c.x() + rx * 0.8 * s, c.y() + ry));
        return path;
    };
    p.setBrush(Qt::NoBrush);
    for (int k = -6; k <= 6; ++k) {
        p.setPen(QPen(QColor(20, 60, 20, 120), 0.7));
        p.drawPath(rib(k * 14.0));
        p.setPen(QPen(QColor(210, 240, 180, 60), 0.5));
        p.drawPath(rib(k * 14.0 + 2.5));
    }
    // Golden spines on the ridges, in clusters from each areole.
    for (int k = -6; k < 6; ++k) {
        const QPainterPath ridge = rib(k * 14.0 + 7);
        // t takes 0.1, 0.22 and so on up to 0.7: six areoles per ridge.
        for (qreal t = 0.1; t < 0.8; t += 0.12) {
            const QPointF at = ridge.pointAtPercent(t);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf3, 0xe9, 0xc0));
            p.drawEllipse(at, 0.6, 0.6);
            p.setPen(QPen(QColor(0xf0, 0xcc, 0x5a), 0.3, Qt::SolidLine, Qt::RoundCap));
            for (int s = 0; s < 6; ++s)
                p.drawLine(at, at + polar(-90 + (s - 2.5) * 32 + r(-8, 8) + k * 4, r(2.6, 4.4)));
        }
    }
    // Woolly crown with a few flowers.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xec, 0xdc, 0x9c));
    p.drawEllipse(QPointF(c.x(), c.y() - ry + 1.6), 6.5, 2.2);
    // Three small flowers on the crown, the middle one raised 1.2; each has seven petals from -180
    // to 0 degrees, a fan over the upper half.
    for (int k = 0; k < 3; ++k) {
        const QPointF fc(c.x() - 4 + k * 4, c.y() - ry - 0.4 + (k == 1 ? -1.2 : 0));
        const LeafLook petal{QColor(0xe8, 0xb2, 0x1e),
                             QColor(0xfb, 0xe0, 0x5a),
                             Qt::transparent,
                             0,
                             QColor(190, 130, 10, 150),
                             0.15,
                             0.1};
        for (int s = 0; s < 7; ++s)
            blade(p, fc, -180 + s * 30, 2.6, 1.0, 0, petal, 0.6);
    }
    potBody(p, pot);
}

void bunnyEarCactus(QPainter& p, Rng& r) {
    // Six pads at fixed places and sizes, drawn in order so later, higher pads overlap earlier
    // ones.
    const Pot pot{PotShape::Tapered, QColor(0xf1, 0xee, 0xe6), 72, 30};
    shadow(p, pot.width);
    soil(p, pot);
    struct Pad {
        QPointF c;
        qreal rx, ry, turn;
    };
    const Pad pads[] = {{{50, 58}, 10.5, 14, 0},    {{39.5, 39}, 7.6, 10, -24},
                        {{61, 37.5}, 7.2, 9.6, 22}, {{33.5, 26}, 5.0, 6.6, -40},
                        {{45, 25}, 4.6, 6.2, -6},   {{67.5, 24.5}, 4.8, 6.3, 36}};
    for (const Pad& pad : pads) {
        p.save();
        p.translate(pad.c);
        p.rotate(pad.turn);
        QRadialGradient g(QPointF(-pad.rx * 0.3, -pad.ry * 0.35), pad.ry * 1.2);
        g.setColorAt(0, QColor(0xb4, 0xdf, 0x84));
        g.setColorAt(0.55, QColor(0x6a, 0xa6, 0x46));
        g.setColorAt(1, QColor(0x3d, 0x74, 0x2b));
        p.setPen(QPen(QColor(40, 85, 30, 170), 0.35));
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), pad.rx, pad.ry);
        // Tufts of fine bristles in a staggered grid: the "polka dots".
        p.setPen(Qt::NoPen);
        const qreal step = 3.0;
        // Rows are step apart; on alternate rows, counted by round((y + ry) / step), the dots
        // shift half a step sideways.
        for (qreal y = -pad.ry; y <= pad.ry; y += step)
            for (qreal x = -pad.rx + (int(std::round((y + pad.ry) / step)) % 2) * step / 2;
                 x <= pad.rx; x += step) {
                // The squared normalised distance must be at most 0.78, a radius of about 0.88 of
                // the pad, so dots keep a margin from the outline.
                if ((x * x) / (pad.rx * pad.rx) + (y * y) / (pad.ry * pad.ry) > 0.78)
                    continue;
                p.setBrush(QColor(0xf7, 0xef, 0xbf));
                // The pale tuft is jittered by up to 0.3; the darker centre dot stays on the grid.
                p.drawEllipse(QPointF(x + r(-0.3, 0.3), y + r(-0.3, 0.3)), 0.62, 0.62);
                p.setBrush(QColor(0xc9, 0xa8, 0x4a));
                p.drawEllipse(QPointF(x, y), 0.22, 0.22);
            }
        p.restore();
    }
    potBody(p, pot);
}

void aloeVera(QPainter& p, Rng& r) {
    // Nine thick leaves rise from the middle of the pot, each sprinkled with pale spots.
    const Pot pot{PotShape::Tapered, QColor(0xbb, 0x62, 0x39), 70, 34};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x45, 0x78, 0x4c),
                        QColor(0x86, 0xb5, 0x7d),
                        QColor(220, 235, 205, 90),
                        0.25,
                        QColor(200, 225, 180, 170),
                        0.35,
                        0.1};
    const Pattern spots = [&r](QPainter& q, qreal len, qreal width, qreal) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(0xe6, 0xf0, 0xda, 160));
        // The number of spots grows with the leaf: a leaf 30 long gets int(24) = 24.
        for (int i = 0; i < int(len * 0.8); ++i)
            q.drawEllipse(QPointF(r(len * 0.08, len * 0.75), r(-width * 0.45, width * 0.45)), 0.55,
                          0.3);
    };
    // Upright inner leaves first, the spreading outer ones in front of them.
    const qreal offsets[] = {-10, 11, -24, 26, 0, -40, 42, -58, 60};
    for (qreal off : offsets) {
        // Offsets alternate left and right, growing outward, so later leaves both spread wider and
        // lie on top.
        const qreal a = -90 + off + r(-4, 4);
        // Outer leaves are shorter: an offset of 60 gives 34 - 7.2 = 26.8, before a jitter of up
        // to 3.
        const qreal len = 34 - std::abs(off) * 0.12 + r(-3, 3);
        blade(p, QPointF(Middle + off * 0.05, pot.top + 0.5), a, len, r(6.4, 7.4),
              droop(a, len * 0.15), varied(look, r, 6), 0.15, spots);
    }
    potBody(p, pot);
}

void jadePlant(QPainter& p, Rng& r) {
    // A trunk and four branches, then a cluster of thick leaves at seven points.
    const Pot pot{PotShape::Tapered, QColor(0x2c, 0x7a, 0x84), 71, 32};
    shadow(p, pot.width);
    soil(p, pot);
    const QColor bark(0x85, 0x74, 0x50);
    // The trunk first, then the two main branches from its top, then two side shoots that start
    // partway along them.
    wood(p, taperedPath({{50, 72}, {49.5, 63}, {50, 57}}, 5.2, 3.6), bark);
    wood(p, taperedPath({{49.5, 59}, {44, 51}, {39, 45}, {35, 37}}, 3.4, 1.6), bark);
    wood(p, taperedPath({{50.5, 59}, {56, 51}, {61, 46}, {65, 38}}, 3.4, 1.6), bark);
    wood(p, taperedPath({{44, 51}, {46, 44}, {47, 36}}, 2.2, 1.2), bark);
    wood(p, taperedPath({{57, 50}, {55, 43}, {55, 35}}, 2.2, 1.2), bark);
    const LeafLook look{QColor(0x3a, 0x74, 0x32),
                        QColor(0x7a, 0xb4, 0x5a),
                        Qt::transparent,
                        0,
                        QColor(180, 70, 50, 150),
                        0.3,
                        0.1};
    // The four branch ends, two points partway along the main branches and one above the trunk.
    const QPointF tips[] = {{35, 37}, {47, 36}, {55, 35}, {65, 38}, {41, 47}, {60, 47}, {50, 31}};
    for (const QPointF& tip : tips)
        for (int k = 0; k < 6; ++k) {
            // Six leaves fan from -165 to -15 degrees, (k - 2.5) x 30 around upright, each set 1
            // below its point.
            const qreal a = -90 + (k - 2.5) * 30 + r(-8, 8);
            blade(p, tip + QPointF(0, 1), a, r(6.0, 7.6), r(3.2, 3.8), 0, varied(look, r, 8), 0.7);
        }
    potBody(p, pot);
}

void roseBush(QPainter& p, Rng& r) {
    // Six canes, four ending in a bloom and two in a bud, with leaves along each.
    const Pot pot{PotShape::Tapered, QColor(0xc8, 0x70, 0x45), 71, 32};
    shadow(p, pot.width);
    soil(p, pot);
    const QColor red(0xc4, 0x12, 0x2f);
    const LeafLook leafLook{QColor(0x2b, 0x57, 0x24),
                            QColor(0x5d, 0x90, 0x3e),
                            QColor(200, 230, 170, 90),
                            0.2,
                            Qt::transparent,
                            0,
                            0.2};
    struct Cane {
        QPointF end;
        // A size of 0 is the mark for a bud in the second pass below.
        qreal size; // bloom radius; 0 for a bud
    };
    const Cane canes[] = {{{37, 31}, 7.2}, {{58, 23}, 7.8}, {{67, 42}, 6.4},
                          {{45, 19}, 0},   {{28, 46}, 0},   {{52, 40}, 6.0}};
    for (const Cane& cane : canes) {
        // Each cane starts only a tenth as far from the middle as it ends, so all canes rise from
        // near the centre of the pot.
        const QPointF base(Middle + (cane.end.x() - Middle) * 0.1, pot.top);
        const Curve c{
            base, QPointF((base.x() + cane.end.x()) / 2 + r(-3, 3), (base.y() + cane.end.y()) / 2),
            cane.end};
        stem(p, c.path(), QColor(0x47, 0x66, 0x2c), 0.9);
        // Leaves of five leaflets, in pairs along the cane.
        for (qreal t : {0.35, 0.6, 0.82}) {
            const QPointF at = c.at(t);
            const qreal along = angleOf(c.tangent(t));
            for (int side : {-1, 1}) {
                const qreal la = along + side * r(50, 70);
                const QPointF end = at + polar(la, 6);
                p.setPen(QPen(QColor(0x47, 0x66, 0x2c), 0.3));
                p.drawLine(at, end);
                blade(p, end, la, 4.2, 2.2, 0, varied(leafLook, r, 8), 0.5);
                for (qreal u : {0.45, 0.8})
                    for (int s : {-1, 1})
                        blade(p, at + polar(la, 6 * u), la + s * 55, 3.4, 1.8, 0,
                              varied(leafLook, r, 8), 0.5);
            }
        }
    }
    // Blooms and buds come in a second pass after every cane and leaf, so no leaf covers a flower.
    for (const Cane& cane : canes) {
        if (cane.size > 0)
            rose(p, cane.end, cane.size, red, r(0, 60));
        else
            roseBud(p, cane.end, -90 + (cane.end.x() - Middle) * 0.8, red);
    }
    potBody(p, pot);
}

// Leaves spread over a rounded bush, with a few woody stems under them.
void bushFoliage(QPainter& p, Rng& r, QPointF centre, qreal rx, qreal ry, int count,
                 const LeafLook& look, qreal len, qreal width, qreal fullness, qreal soilY,
                 QColor stemColour) {
    // Five woody stems first, from near the middle of the soil to random points in the upper part
    // of the bush; their top halves end up hidden by the leaves.
    for (int i = 0; i < 5; ++i) {
        // x within 0.7 of rx and y from -ry to 0.3 ry around the centre, so stems end mostly above
        // it.
        const QPointF end = centre + QPointF(r(-rx, rx) * 0.7, r(-ry, ry * 0.3));
        QPainterPath path(QPointF(Middle + r(-2, 2), soilY));
        path.quadTo(QPointF(Middle + (end.x() - Middle) * 0.2, (soilY + end.y()) / 2), end);
        stem(p, path, stemColour, 0.9);
    }
    for (int i = 0; i < count; ++i) {
        // Denser towards the middle, leaves pointing away from it.
        const qreal angle = r(0, 360);
        // The square root of a uniform draw spreads points evenly over the ellipse's area, rather
        // than bunching them at the centre.
        const qreal dist = std::sqrt(r(0, 1));
        const QPointF at =
            centre + QPointF(polar(angle, dist).x() * rx, polar(angle, dist).y() * ry);
        // Leaves point away from a spot 0.3 ry below the centre, so they face up and out: a leaf
        // at the centre itself points at -90, before up to 30 degrees of jitter.
        const qreal a = angleOf(at - centre + QPointF(0, -ry * 0.3)) + r(-30, 30);
        blade(p, at, a, len * r(0.8, 1.15), width * r(0.85, 1.1), droop(a, len * 0.12),
              varied(look, r, 12), fullness);
    }
}

void hibiscus(QPainter& p, Rng& r) {
    // A bush of 70 leaves and three large flowers drawn over it.
    const Pot pot{PotShape::Tapered, QColor(0xb9, 0x63, 0x3b), 71, 34};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x2a, 0x63, 0x26),
                        QColor(0x5a, 0x9e, 0x3c),
                        QColor(210, 240, 180, 100),
                        0.25,
                        Qt::transparent,
                        0,
                        0.24};
    bushFoliage(p, r, QPointF(Middle, 43), 24, 20, 70, look, 8.5, 4.6, 0.45, pot.top,
                QColor(0x6b, 0x5a, 0x3a));
    // Fixed places, sizes and turns, drawn after all the leaves so the flowers sit on top.
    hibiscusFlower(p, QPointF(37, 34), 10, -10);
    hibiscusFlower(p, QPointF(63, 28), 11, 20);
    hibiscusFlower(p, QPointF(57, 53), 8.5, 50);
    potBody(p, pot);
}

void jasmine(QPainter& p, Rng& r) {
    // A bush of 75 leaves, then 14 open flowers and 9 buds over it.
    const Pot pot{PotShape::Tapered, QColor(0xbe, 0x68, 0x3e), 71, 30};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x1e, 0x55, 0x22),
                        QColor(0x4f, 0x8f, 0x3a),
                        QColor(200, 235, 170, 90),
                        0.2,
                        Qt::transparent,
                        0,
                        0.26};
    bushFoliage(p, r, QPointF(Middle, 45), 22, 21, 75, look, 6.5, 3.4, 0.5, pot.top,
                QColor(0x5d, 0x6a, 0x3a));
    for (int i = 0; i < 14; ++i) {
        // Angles from -180 to 0 keep the flowers in the upper half; x and y radii are drawn apart,
        // so the spread is not a circle.
        const qreal angle = r(-180, 0);
        const QPointF at = QPointF(Middle, 47) +
                           QPointF(polar(angle, 1).x() * r(8, 21), polar(angle, 1).y() * r(8, 22));
        starFlower(p, at, r(2.6, 3.3), r(0, 60));
    }
    const LeafLook bud{QColor(0xf0, 0xd9, 0xdc),
                       QColor(0xff, 0xff, 0xff),
                       Qt::transparent,
                       0,
                       QColor(200, 180, 180, 140),
                       0.15,
                       0};
    // Buds lie 14 to 22 out, pointing roughly away from the bush's centre.
    for (int i = 0; i < 9; ++i) {
        const qreal angle = r(-170, -10);
        const QPointF at = QPointF(Middle, 47) + polar(angle, r(14, 22));
        blade(p, at, angle + r(-20, 20), 2.8, 1.1, 0, bud, 0.7);
    }
    potBody(p, pot);
}

void marigold(QPainter& p, Rng& r) {
    // A low bush of 140 narrow leaflets with seven round heads on stalks, in a nursery pot.
    const Pot pot{PotShape::Nursery, QColor(0x2a, 0x2c, 0x2e), 72, 28};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x24, 0x58, 0x22),
                        QColor(0x4c, 0x8a, 0x36),
                        Qt::transparent,
                        0,
                        Qt::transparent,
                        0,
                        0.12};
    // Feathery leaves: many narrow leaflets.
    bushFoliage(p, r, QPointF(Middle, 56), 19, 14, 140, look, 5.5, 1.2, 0.2, pot.top,
                QColor(0x4b, 0x6e, 0x2e));
    const QPointF heads[] = {{50, 31}, {36, 38}, {64, 37}, {43, 48}, {58, 49}, {29, 51}, {71, 52}};
    const qreal sizes[] = {7.2, 6.4, 6.6, 5.6, 5.9, 4.8, 5.0};
    for (int i = 0; i < 7; ++i) {
        // Each stalk starts at y 62, only 0.3 as far from the middle as its head, and curves
        // through a point level with 58 under the head.
        QPainterPath stalk(QPointF(Middle + (heads[i].x() - Middle) * 0.3, 62));
        stalk.quadTo(QPointF(heads[i].x(), 58), heads[i]);
        stem(p, stalk, QColor(0x4b, 0x6e, 0x2e), 0.8);
    }
    // Heads go on in reverse order, so the first, the top centre one and largest, ends on top.
    for (int i = 6; i >= 0; --i)
        pompom(p, heads[i], sizes[i] * r(0.95, 1.05));
    potBody(p, pot);
}

void bougainvillea(QPainter& p, Rng& r) {
    // Three woody branches, a leaf bush over them and 22 clusters of bracts.
    const Pot pot{PotShape::Tapered, QColor(0xc0, 0x6d, 0x44), 71, 36};
    shadow(p, pot.width);
    soil(p, pot);
    const QColor bark(0x7a, 0x62, 0x45);
    wood(p, taperedPath({{50, 72}, {48, 60}, {40, 48}, {30, 40}, {22, 44}}, 2.6, 0.8), bark);
    wood(p, taperedPath({{50, 72}, {53, 58}, {60, 44}, {72, 38}, {80, 46}}, 2.6, 0.8), bark);
    wood(p, taperedPath({{50, 70}, {50, 52}, {48, 36}, {52, 22}}, 2.2, 0.7), bark);
    const LeafLook look{QColor(0x37, 0x72, 0x2a),
                        QColor(0x78, 0xb0, 0x4d),
                        QColor(210, 240, 180, 90),
                        0.2,
                        Qt::transparent,
                        0,
                        0.2};
    bushFoliage(p, r, QPointF(Middle, 40), 27, 19, 55, look, 6.0, 3.4, 0.55, pot.top, bark);
    // Angles from -195 to 15 put clusters over the top and a little below level on each side.
    for (int i = 0; i < 22; ++i) {
        const qreal angle = r(-195, 15);
        const QPointF at = QPointF(Middle, 44) +
                           QPointF(polar(angle, 1).x() * r(10, 30), polar(angle, 1).y() * r(8, 24));
        bracts(p, at, r(3.2, 4.2), r(0, 120));
    }
    potBody(p, pot);
}

// A trunk, its branches and cloud-like pads of foliage on a shallow tray.
struct Pad {
    // Centre of the pad and its half-extents.
    QPointF c;
    qreal rx, ry;
};

// Thirty-four shaded blobs make one cloud; junipers add fine needle strokes on each.
void foliagePad(QPainter& p, Rng& r, const Pad& pad, QColor dark, QColor mid, QColor light,
                bool needles) {
    // Blob centres lie in the upper half (angles -180 to 0) of an ellipse 0.85 rx by 0.7 ry, then
    // are pushed down by up to 0.45 ry to give the pad some depth below.
    for (int i = 0; i < 34; ++i) {
        const qreal angle = r(-180, 0);
        const qreal d = std::sqrt(r(0, 1));
        QPointF at = pad.c + QPointF(polar(angle, d).x() * pad.rx * 0.85,
                                     polar(angle, d).y() * pad.ry * 0.7);
        at.ry() += r(0, pad.ry * 0.45);
        // Blobs shrink on thin pads: ry 4.4 gives a factor of about 0.98; 4.5 or more gives 1.
        const qreal rad = r(2.0, 3.6) * std::min(1.0, pad.ry / 4.5);
        QRadialGradient g(at - QPointF(rad * 0.35, rad * 0.5), rad * 1.3);
        g.setColorAt(0, light);
        g.setColorAt(0.55, mid);
        g.setColorAt(1, dark);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, rad * 1.25, rad);
        if (needles) {
            p.setPen(QPen(light.lighter(115), 0.18));
            for (int s = 0; s < 6; ++s) {
                // Six strokes per blob, starting mostly in its upper part and pointing upward
                // within -160 to -20 degrees.
                const QPointF from = at + QPointF(r(-rad, rad), r(-rad * 0.8, rad * 0.2));
                p.drawLine(from, from + polar(r(-160, -20), r(0.8, 1.5)));
            }
        }
    }
}

void bonsai(QPainter& p, Rng& r, bool juniper) {
    // A shallow tray 62 wide with its rim at 77; moss instead of soil.
    const Pot pot{PotShape::Tray, juniper ? QColor(0x4d, 0x6b, 0x88) : QColor(0x6e, 0x4b, 0x34), 77,
                  62};
    shadow(p, pot.width);
    // Moss on the soil surface.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5f, 0x8a, 0x3a));
    p.drawEllipse(QPointF(Middle, pot.top + 0.2), pot.width / 2 - 2, 1.6);

    const QColor bark = juniper ? QColor(0x7a, 0x4c, 0x36) : QColor(0x9a, 0x92, 0x84);
    // The two variants differ in trunk path, branches, pads, bark and pot colour.
    const QList<QPointF> trunk =
        juniper ? QList<QPointF>{{50, 78}, {43, 69}, {52, 60}, {60, 52}, {53, 43}, {50, 29}}
                : QList<QPointF>{{50, 78}, {45, 68}, {52, 58}, {47, 48}, {52, 38}, {51, 29}};
    // Surface roots spreading into the soil.
    wood(p, taperedPath({{49, 77}, {42, 77.5}, {35, 78.2}}, 2.6, 0.5), bark);
    wood(p, taperedPath({{51, 77}, {58, 77.4}, {66, 78.2}}, 2.6, 0.5), bark);
    // Branches first: the trunk drawn over them hides where they join it.
    QList<Pad> pads;
    // Branches first so the trunk drawn over them hides their joins; pads are chosen here and
    // filled in after the trunk.
    if (juniper) {
        wood(p, taperedPath({{47, 68}, {36, 63}, {26, 62}}, 2.4, 0.6), bark);
        wood(p, taperedPath({{56, 54}, {67, 50}, {75, 52}}, 2.2, 0.6), bark);
        wood(p, taperedPath({{54, 43}, {43, 37}, {36, 36}}, 1.8, 0.5), bark);
        pads = {{{26, 58}, 11, 4.5}, {{75, 48}, 11, 4.8}, {{37, 32}, 10, 4.4}, {{51, 26}, 13, 6}};
        // A stripped, sun-bleached branch tip, as on an old juniper.
        wood(p, taperedPath({{54, 46}, {57, 36}, {61, 28}}, 1.6, 0.4), QColor(0xdc, 0xd6, 0xca));
    } else {
        wood(p, taperedPath({{49, 52}, {36, 46}, {25, 44}}, 2.4, 0.6), bark);
        wood(p, taperedPath({{49, 58}, {62, 51}, {73, 50}}, 2.4, 0.6), bark);
        wood(p, taperedPath({{50, 42}, {58, 34}}, 1.6, 0.5), bark);
        wood(p, taperedPath({{50, 46}, {40, 36}}, 1.6, 0.5), bark);
        pads = {{{25, 40}, 10.5, 5},
                {{73, 46}, 11, 5.5},
                {{38, 32}, 9.5, 4.6},
                {{60, 30}, 9.5, 4.6},
                {{50, 24}, 14, 7}};
    }
    // A base width of 9 or 11 tapering to 2.6 at the top.
    wood(p, taperedPath(trunk, juniper ? 9 : 11, 2.6), bark);
    if (juniper) {
        // A pale line up the lower trunk, only on the juniper.
        p.setPen(QPen(QColor(0xe2, 0xdc, 0xd0), 0.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath vein(QPointF(49, 76));
        vein.cubicTo(QPointF(44, 69), QPointF(52, 61), QPointF(57, 53));
        p.drawPath(vein);
    } else {
        // Smooth grey bark with a few pale streaks.
        p.setPen(QPen(QColor(230, 225, 215, 90), 0.4));
        p.setBrush(Qt::NoBrush);
        QPainterPath streak(QPointF(48, 75));
        streak.cubicTo(QPointF(44, 67), QPointF(52, 59), QPointF(48, 50));
        p.drawPath(streak);
    }
    // Foliage last before the tray, so it covers branch ends and the top of the trunk.
    for (const Pad& pad : pads) {
        if (juniper)
            foliagePad(p, r, pad, QColor(0x20, 0x47, 0x34), QColor(0x3b, 0x6e, 0x52),
                       QColor(0x86, 0xb3, 0x90), true);
        else
            foliagePad(p, r, pad, QColor(0x2a, 0x5f, 0x22), QColor(0x4c, 0x8f, 0x33),
                       QColor(0x98, 0xcf, 0x63), false);
    }
    potBody(p, pot);
}

void uprightFig(QPainter& p, Rng& r, bool fiddle) {
    // A single trunk with large leaves alternating up it; fiddle selects the wider fig leaf with
    // side veins, the other kind ends in a red sheath at the top.
    const Pot pot = fiddle ? Pot{PotShape::Tapered, QColor(0xe4, 0xd9, 0xc6), 70, 30}
                           : Pot{PotShape::Cylinder, QColor(0x39, 0x3d, 0x41), 70, 28};
    shadow(p, pot.width);
    soil(p, pot);
    QPainterPath trunk(QPointF(Middle, pot.top + 1));
    trunk.cubicTo(QPointF(48, 50), QPointF(53, 32), QPointF(51, 12));
    stem(p, trunk, fiddle ? QColor(0x7c, 0x6f, 0x52) : QColor(0x5b, 0x6b, 0x40), 1.5);

    const LeafLook rubber{QColor(0x1b, 0x36, 0x24),
                          QColor(0x33, 0x5e, 0x3d),
                          QColor(0xc2, 0x6c, 0x5a),
                          0.5,
                          Qt::transparent,
                          0,
                          0.24};
    const LeafLook fig{QColor(0x2a, 0x5a, 0x27),
                       QColor(0x52, 0x8e, 0x3b),
                       QColor(225, 238, 185, 170),
                       0.45,
                       Qt::transparent,
                       0,
                       0.2};
    // Side veins run from the midrib's line (bend x x / len) out to 0.75 of the width on each
    // side, every 0.13 of the length.
    const Pattern veins = [](QPainter& q, qreal len, qreal width, qreal bend) {
        q.setPen(QPen(QColor(225, 238, 185, 100), 0.22));
        for (qreal x = len * 0.16; x < len * 0.85; x += len * 0.13)
            for (int s : {-1, 1})
                q.drawLine(QPointF(x, bend * x / len), QPointF(x + len * 0.12, s * width * 0.75));
    };
    const int count = fiddle ? 9 : 8;
    for (int i = 0; i < count; ++i) {
        // Spread evenly from 0.12: the fiddle's nine leaves end at about 0.88.
        const qreal t = 0.12 + i * 0.86 / count;
        // pointAtPercent is kept at or below 0.97, so a leaf never sits at the very top of the
        // trunk.
        const QPointF at = trunk.pointAtPercent(std::min(0.97, t));
        // Odd leaves go right, even leaves left.
        const int side = i % 2 ? 1 : -1;
        // Leaves rise as they climb: at t = 0.5 the right one points at -42 and the left at -138,
        // mirror images about upright, each jittered by 8.
        const qreal a = (side > 0 ? -22 - t * 40 : -158 + t * 40) + r(-8, 8);
        // Leaves shrink towards the top by 1.05 - 0.35 t.
        const qreal len = (fiddle ? 18.5 : 19.5) * (1.05 - t * 0.35) * r(0.92, 1.06);
        const qreal width = len * (fiddle ? 0.62 : 0.5);
        blade(p, at, a, len, width, droop(a, len * 0.16), varied(fiddle ? fig : rubber, r, 6),
              fiddle ? 1.0 : 0.55, fiddle ? veins : Pattern());
    }
    if (!fiddle) {
        // The rolled red sheath of the next leaf.
        blade(p, QPointF(51, 13), -84, 8, 1.2, 0,
              {QColor(0x9c, 0x2e, 0x2a), QColor(0xe0, 0x6a, 0x5a), Qt::transparent, 0,
               Qt::transparent, 0, 0.2},
              0.1);
    }
    potBody(p, pot);
}

void peaceLily(QPainter& p, Rng& r) {
    // Three flower stalks behind thirteen long leaves, with the white spathes drawn last over
    // both.
    const Pot pot{PotShape::Cylinder, QColor(0xf2, 0xf1, 0xec), 70, 30};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x1c, 0x4a, 0x24),
                        QColor(0x3b, 0x77, 0x37),
                        QColor(190, 230, 170, 120),
                        0.3,
                        Qt::transparent,
                        0,
                        0.26};
    const Curve stalks[] = {{{48, 70}, {44, 45}, {41, 22}},
                            {{51, 70}, {55, 40}, {59, 16}},
                            {{52, 70}, {60, 50}, {66, 31}}};
    for (const Curve& s : stalks)
        stem(p, s.path(), QColor(0x5b, 0x8c, 0x48), 0.55);
    // Thirteen leaves spread to about 62 degrees each way; bases sit 0.06 of the offset from the
    // middle.
    const qreal offsets[] = {-6, 8, -20, 22, -34, 36, -48, 50, -62, 62, 0, -14, 15};
    for (qreal off : offsets) {
        const qreal a = -90 + off + r(-5, 5);
        const qreal len = r(22, 30);
        blade(p, QPointF(Middle + off * 0.06, pot.top), a, len, r(4.6, 5.6), droop(a, len * 0.3),
              varied(look, r, 8), 0.3);
    }
    const LeafLook spathe{QColor(0xee, 0xf3, 0xe4),
                          QColor(0xff, 0xff, 0xff),
                          QColor(200, 210, 190, 130),
                          0.2,
                          QColor(150, 170, 140, 150),
                          0.25,
                          0};
    // The spathes come after every leaf, so each shows at the end of its stalk.
    for (const Curve& s : stalks) {
        // The spathe continues the direction of the stalk's end, and the pale rod is drawn in that
        // same frame, 0.8 to 5.2 along it.
        const qreal a = angleOf(s.tangent(1));
        blade(p, s.b, a, 11.5, 5.6, 0, spathe, 0.5);
        p.save();
        p.translate(s.b);
        p.rotate(a);
        p.setPen(QPen(QColor(0xc9, 0xb9, 0x6c), 0.2));
        p.setBrush(QColor(0xf1, 0xe5, 0xa8));
        p.drawRoundedRect(QRectF(0.8, -0.75, 4.4, 1.5), 0.7, 0.7);
        p.restore();
    }
    potBody(p, pot);
}

void moneyPlant(QPainter& p, Rng& r) {
    // Seven heart leaves on short stalks, then four vines drawn after the pot so they trail over
    // its front and down past the rim.
    const Pot pot{PotShape::Tapered, QColor(0xf0, 0xee, 0xe8), 63, 28};
    shadow(p, pot.width);
    soil(p, pot);
    const LeafLook look{QColor(0x2a, 0x74, 0x2d),
                        QColor(0x6a, 0xb8, 0x4a),
                        QColor(235, 240, 185, 160),
                        0.3,
                        Qt::transparent,
                        0,
                        0.22};
    // Golden streaks, different on every leaf.
    const Pattern streaks = [&r](QPainter& q, qreal len, qreal width, qreal) {
        q.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const qreal side = r(-0.7, 0.7) * width;
            QPainterPath s(QPointF(len * r(0.05, 0.3), side * 0.4));
            s.quadTo(QPointF(len * 0.5, side), QPointF(len * r(0.6, 0.95), side * 0.5));
            q.setPen(QPen(QColor(0xf0, 0xe2, 0x7a, int(r(90, 170))), r(0.4, 1.1), Qt::SolidLine,
                          Qt::RoundCap));
            q.drawPath(s);
        }
    };
    // Heart leaves 0.6 as wide as they are long, drooping a tenth of their length.
    auto heart = [&](QPointF at, qreal a, qreal len) {
        const qreal width = len * 0.6;
        const qreal bend = droop(a, len * 0.1);
        paintLeaf(p, at, a, heartPath(len, width, bend), len, width, bend, varied(look, r, 8),
                  streaks);
    };
    for (int i = 0; i < 7; ++i) {
        // Leaves fan 22 degrees apart around upright, on stalks 8 to 16 long from points 2 apart
        // along the rim.
        const qreal a = -90 + (i - 3) * 22 + r(-6, 6);
        const QPointF from(Middle + (i - 3) * 2.0, pot.top);
        const QPointF at = from + polar(a, r(8, 16));
        p.setPen(QPen(QColor(0x6b, 0x9a, 0x42), 0.5));
        p.drawLine(from, at);
        heart(at, a + r(-15, 15), r(9, 11));
    }
    potBody(p, pot);
    // The vines end at y from 90 to 97, below Floor, so they hang down the front of the pot onto
    // the table.
    const Curve vines[] = {{{40, 63}, {24, 60}, {21, 93}},
                           {{60, 63}, {78, 62}, {80, 90}},
                           {{45, 63}, {34, 70}, {36, 95}},
                           {{56, 63}, {66, 72}, {63, 97}}};
    for (const Curve& v : vines) {
        stem(p, v.path(), QColor(0x6b, 0x9a, 0x42), 0.55);
        int side = 1;
        // Leaves every 0.14 along each vine, alternating sides at 62 degrees to it and shrinking
        // towards the end by 1 - 0.35 t.
        for (qreal t = 0.1; t < 1.0; t += 0.14) {
            const qreal along = angleOf(v.tangent(t));
            heart(v.at(t), along + side * 62, 7.2 * (1 - t * 0.35));
            side = -side;
        }
    }
}

void herb(QPainter& p, Rng& r, bool curry) {
    // Curry gets a nursery pot with compound leaves on three stems; the other branch gets a bush
    // with flower spikes.
    const Pot pot = curry ? Pot{PotShape::Nursery, QColor(0x27, 0x2a, 0x2c), 72, 26}
                          : Pot{PotShape::Tapered, QColor(0xb4, 0x5c, 0x35), 72, 28};
    shadow(p, pot.width);
    soil(p, pot);
    if (curry) {
        const LeafLook look{QColor(0x2c, 0x6a, 0x28),
                            QColor(0x5c, 0x9e, 0x3e),
                            QColor(220, 240, 190, 110),
                            0.15,
                            Qt::transparent,
                            0,
                            0.3};
        const Curve stems[] = {{{49, 72}, {46, 48}, {43, 20}},
                               {{51, 72}, {55, 46}, {57, 16}},
                               {{50, 72}, {50, 52}, {51, 32}}};
        for (const Curve& s : stems)
            stem(p, s.path(), QColor(0x6b, 0x6a, 0x42), 1.0);
        // All three stems are stroked before any leaf, so no stem crosses a leaf.
        for (const Curve& s : stems)
            for (qreal t = 0.2; t <= 1.0; t += 0.2) {
                const QPointF at = s.at(t);
                for (int side : {-1, 1}) {
                    // A compound leaf: leaflets in pairs along an arching stalk.
                    const qreal a = -90 + side * r(35, 70);
                    // The leaf stalk reaches out 15 along a curve, bending a further 25 degrees
                    // and dropping 3 at its end.
                    const Curve rachis{at, at + polar(a, 8),
                                       at + polar(a + side * 25, 15) + QPointF(0, 3)};
                    stem(p, rachis.path(), QColor(0x5a, 0x7a, 0x38), 0.3);
                    // Leaflets every 0.13 along the stalk, 52 degrees either side of it.
                    for (qreal u = 0.15; u < 0.95; u += 0.13)
                        for (int s2 : {-1, 1}) {
                            const qreal la = angleOf(rachis.tangent(u)) + s2 * 52;
                            blade(p, rachis.at(u), la, 3.6, 1.5, 0, varied(look, r, 8), 0.45);
                        }
                    // A leaflet at the end, in line with the stalk, using the plain look.
                    blade(p, rachis.b, angleOf(rachis.tangent(1)), 3.8, 1.5, 0, look, 0.45);
                }
            }
    } else {
        const LeafLook look{QColor(0x35, 0x62, 0x2a),
                            QColor(0x6e, 0xa0, 0x48),
                            QColor(220, 240, 190, 110),
                            0.2,
                            Qt::transparent,
                            0,
                            0.16};
        bushFoliage(p, r, QPointF(Middle, 50), 18, 17, 110, look, 5.0, 2.6, 0.5, pot.top,
                    QColor(0x6e, 0x4c, 0x5c));
        // Slender spikes of small mauve flowers above the leaves.
        for (int i = 0; i < 6; ++i) {
            // Six spikes 5.6 apart; the outer ones start lower, from 41.5 for the middle two to
            // 47.5 for the outermost.
            const QPointF base(Middle - 14 + i * 5.6 + r(-1.5, 1.5), 40 + std::abs(i - 2.5) * 3);
            const qreal h = r(10, 15);
            const QPointF top = base + QPointF(r(-2, 2), -h);
            p.setPen(QPen(QColor(0x7a, 0x4c, 0x6a), 0.45));
            p.drawLine(base, top);
            p.setPen(Qt::NoPen);
            // Whorls every 0.12 from 0.15 up the spike: two side dots and a darker one between
            // them.
            for (qreal t = 0.15; t <= 1.0; t += 0.12) {
                const QPointF at = base + (top - base) * t;
                p.setBrush(QColor(0xb7, 0x86, 0xb0));
                p.drawEllipse(at + QPointF(-0.8, 0), 0.55, 0.45);
                p.drawEllipse(at + QPointF(0.8, 0), 0.55, 0.45);
                p.setBrush(QColor(0x8e, 0x5a, 0x88));
                p.drawEllipse(at, 0.4, 0.4);
            }
        }
    }
    potBody(p, pot);
}

void luckyBamboo(QPainter& p, Rng& r) {
    // The Glass pot gives only the shadow's width and the vase's rectangle; potBody is not called
    // for it.
    const Pot vase{PotShape::Glass, Qt::transparent, 58, 24};
    shadow(p, vase.width);
    const qreal xs[] = {44.5, 49.5, 54.5, 58.5};
    const qreal tops[] = {24, 14, 32, 40};
    const LeafLook look{QColor(0x3a, 0x84, 0x2b),
                        QColor(0x8e, 0xcf, 0x58),
                        QColor(230, 250, 200, 120),
                        0.2,
                        Qt::transparent,
                        0,
                        0.2};
    for (int i = 0; i < 4; ++i) {
        // All canes run from their tops down to y 86, inside the vase drawn later.
        const QRectF cane(xs[i] - 1.6, tops[i], 3.2, 86 - tops[i]);
        QLinearGradient g(cane.left(), 0, cane.right(), 0);
        g.setColorAt(0, QColor(0x4a, 0x86, 0x2c));
        g.setColorAt(0.4, QColor(0xae, 0xda, 0x70));
        g.setColorAt(1, QColor(0x3f, 0x78, 0x26));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(cane, 1.2, 1.2);
        // Nodes every 9 from 7 below the top: a dark line with a light one just under it.
        for (qreal y = tops[i] + 7; y < 84; y += 9) {
            p.setPen(QPen(QColor(0x35, 0x66, 0x22), 0.35));
            p.drawLine(QPointF(cane.left(), y), QPointF(cane.right(), y));
            p.setPen(QPen(QColor(230, 245, 200, 180), 0.3));
            p.drawLine(QPointF(cane.left(), y + 0.5), QPointF(cane.right(), y + 0.5));
        }
        for (int k = 0; k < 3; ++k) {
            // Three leaves near each top: left, upright and right, each with up to 12 degrees of
            // jitter.
            const qreal a = (k == 1 ? -90 : k == 0 ? -140 : -40) + r(-12, 12);
            blade(p, QPointF(xs[i], tops[i] + 2 + k * 1.5), a, r(10, 13), 2.6, droop(a, 2),
                  varied(look, r, 8), 0.3);
        }
    }
    // The glass, with water, pebbles and reflections over the canes.
    const QRectF glass(Middle - vase.width / 2, vase.top, vase.width, Floor - vase.top);
    // A mostly transparent fill with a light outline, drawn over the canes so they seem seen
    // through glass.
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.5));
    p.setBrush(QColor(210, 235, 240, 55));
    p.drawRoundedRect(glass, 2, 2);
    // Water from y 67 to half a unit above Floor, with a light line along its surface.
    const QRectF water(glass.left() + 0.5, 67, glass.width() - 1, Floor - 67.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 205, 220, 70));
    p.drawRoundedRect(water, 1.5, 1.5);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.4));
    p.drawLine(QPointF(water.left(), water.top()), QPointF(water.right(), water.top()));
    // Twenty-six pebbles in the band from 81.5 to 87.6; each grey tone is lighter and warmer at
    // its upper left and darker at its edge.
    for (int i = 0; i < 26; ++i) {
        const QPointF at(r(glass.left() + 2, glass.right() - 2), r(81.5, 87.6));
        const int tone = int(r(150, 235));
        QRadialGradient g(at - QPointF(0.5, 0.5), 2);
        g.setColorAt(0, QColor(tone + 15 > 255 ? 255 : tone + 15, tone, tone - 20));
        g.setColorAt(1, QColor(tone - 60, tone - 60, tone - 70));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, r(1.2, 1.9), r(0.9, 1.3));
    }
    // Two vertical highlights, brighter and longer on the left than on the right.
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(glass.left() + 2.2, glass.top() + 3),
               QPointF(glass.left() + 2.2, Floor - 4));
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(glass.right() - 2.5, glass.top() + 5),
               QPointF(glass.right() - 2.5, Floor - 8));
}

// Small plants are brought closer, so each fills its picture.
qreal zoomFor(Subject subject) {
    // Factors from 1.0 to 1.2; with 1.2 a point 30 above the floor ends 36 above it.
    switch (subject) {
    case Subject::SnakePlant:
    case Subject::RubberPlant:
    case Subject::FiddleLeafFig:
    case Subject::LuckyBamboo:
        return 1.0;
    case Subject::ArecaPalm:
    case Subject::Bougainvillea:
    case Subject::PeaceLily:
    case Subject::CurryLeaf:
        return 1.05;
    case Subject::Rose:
    case Subject::Hibiscus:
    case Subject::MoneyPlant:
    case Subject::JuniperBonsai:
        return 1.1;
    case Subject::BostonFern:
    case Subject::BarrelCactus:
    case Subject::BunnyEarCactus:
    case Subject::Jasmine:
    case Subject::Marigold:
    case Subject::FicusBonsai:
        return 1.15;
    case Subject::AloeVera:
    case Subject::JadePlant:
    case Subject::Tulsi:
        return 1.2;
    }
    // Reached only for a value none of the cases list.
    return 1.0;
}

// The room stays put; the plant is scaled about the middle of its pot's foot.
class Zoom {
public:
    // Translate to the foot point, scale, translate back, so (Middle, Floor) stays fixed. With
    // factor 1.2, (50, 59) goes to (50, 53) and (20, 89) to (14, 89).
    Zoom(QPainter& p, qreal factor) : m_p(p) {
        m_p.save();
        m_p.translate(Middle, Floor);
        m_p.scale(factor, factor);
        m_p.translate(-Middle, -Floor);
    }
    // The destructor pairs the save in the constructor, so leaving the scope in any way undoes the
    // zoom; copies are deleted so the restore runs once.
    ~Zoom() { m_p.restore(); }
    Zoom(const Zoom&) = delete;
    Zoom& operator=(const Zoom&) = delete;

private:
    QPainter& m_p;
};

// Gives each subject its room palette; the cases cover each subject the drawing switch handles.
const Scene& sceneFor(Subject subject) {
    switch (subject) {
    case Subject::ArecaPalm:
    case Subject::Rose:
    case Subject::Tulsi:
        return Cream;
    case Subject::SnakePlant:
    case Subject::JadePlant:
        return Sand;
    case Subject::BostonFern:
    case Subject::Hibiscus:
    case Subject::Marigold:
    case Subject::LuckyBamboo:
        return Sky;
    case Subject::BarrelCactus:
    case Subject::JuniperBonsai:
    case Subject::RubberPlant:
        return Blush;
    case Subject::BunnyEarCactus:
    case Subject::Jasmine:
    case Subject::PeaceLily:
        return Lavender;
    case Subject::AloeVera:
    case Subject::Bougainvillea:
    case Subject::CurryLeaf:
        return Mint;
    case Subject::FicusBonsai:
    case Subject::FiddleLeafFig:
    case Subject::MoneyPlant:
        return Sage;
    }
    return Cream;
}

} // namespace

// side is both width and height. Scaling by side / 100 maps the canvas onto the image: for side
// 400 the factor is 4, so a pen 0.25 wide paints one pixel.
QImage draw(Subject subject, int side, quint32 variation) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);
    // One Rng for the whole picture, passed by reference; room draws nothing random, so plant
    // routines start from the first value.
    Rng r(variation);
    // The room is drawn before the Zoom so it stays unscaled.
    room(p, sceneFor(subject));
    {
        // The inner braces end the Zoom, restoring the painter before p.end() runs.
        const Zoom zoom(p, zoomFor(subject));
        switch (subject) {
        case Subject::ArecaPalm:
            arecaPalm(p, r);
            break;
        case Subject::SnakePlant:
            snakePlant(p, r);
            break;
        case Subject::BostonFern:
            bostonFern(p, r);
            break;
        case Subject::BarrelCactus:
            barrelCactus(p, r);
            break;
        case Subject::BunnyEarCactus:
            bunnyEarCactus(p, r);
            break;
        case Subject::AloeVera:
            aloeVera(p, r);
            break;
        case Subject::JadePlant:
            jadePlant(p, r);
            break;
        case Subject::Rose:
            roseBush(p, r);
            break;
        case Subject::Hibiscus:
            hibiscus(p, r);
            break;
        case Subject::Jasmine:
            jasmine(p, r);
            break;
        case Subject::Marigold:
            marigold(p, r);
            break;
        case Subject::Bougainvillea:
            bougainvillea(p, r);
            break;
        case Subject::FicusBonsai:
            bonsai(p, r, false);
            break;
        case Subject::JuniperBonsai:
            bonsai(p, r, true);
            break;
        case Subject::RubberPlant:
            uprightFig(p, r, false);
            break;
        case Subject::FiddleLeafFig:
            uprightFig(p, r, true);
            break;
        case Subject::PeaceLily:
            peaceLily(p, r);
            break;
        case Subject::MoneyPlant:
            moneyPlant(p, r);
            break;
        case Subject::Tulsi:
            herb(p, r, false);
            break;
        case Subject::CurryLeaf:
            herb(p, r, true);
            break;
        case Subject::LuckyBamboo:
            luckyBamboo(p, r);
            break;
        }
    }
    // Painting has to end before the image is returned while the painter is still bound to it.
    p.end();
    return image;
}

} // namespace DemoArtwork
