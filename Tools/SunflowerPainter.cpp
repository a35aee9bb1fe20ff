// Paints the example's picture, the same at every run: SunflowerPainter Example/Resources/sunflower.jpg

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// Scene coordinates use the same units as the picture's pixels and differ from them only by the
// camera's turn.
constexpr int width = 1600;
constexpr int height = 2400;

// The scene is painted level and seen by a camera that is not, so that auto adjustment has something to do.
constexpr double tiltDegrees = 3.5;
// The height of the horizon in the scene, and also the pivot of the camera, so the point (800,
// 1570) is the same in scene and picture.
constexpr double horizon = 1570;
/// How far the scene reaches beyond the picture's edges, to fill the corners.
constexpr double overscan = 120;

// The sky's glow, the paling of the hills and the haze over the field all start from here, and the
// shading of petals, florets and stems assumes light from the left.
constexpr QPointF sun{210, 1380};
constexpr QColor haze{236, 196, 120};

// All calls draw from one engine with a fixed seed, so adding, removing or moving a call changes
// everything painted after it. Both `low` and `high` can come out.
double between(double low, double high) {
    static std::mt19937 engine(7);
    return low + (high - low) * engine() / std::mt19937::max();
}

// Is 0 up to `from` and 1 from `to` on, and levels off at both ends: a quarter of the way gives
// 0.156, halfway 0.5. `from` and `to` must differ.
double smoothStep(double from, double to, double value) {
    const double t = std::clamp((value - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Callers pass shares beyond 0 to 1 and rely on the clamp. The result is opaque whatever the alpha
// of `a` and `b`; `faded` adds transparency afterwards.
QColor mix(const QColor& a, const QColor& b, double share) {
    const float t = std::clamp(share, 0.0, 1.0);
    return QColor::fromRgbF(std::lerp(a.redF(), b.redF(), t), std::lerp(a.greenF(), b.greenF(), t),
                            std::lerp(a.blueF(), b.blueF(), t));
}

QColor faded(QColor color, double alpha) {
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return color;
}

QPointF polar(double radius, double angle) {
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// The width counts in the painter's current units: inside a `Placed` of size 455, 0.002 is about
// 0.9 pixels.
QPen pen(const QBrush& brush, double lineWidth) {
    return {brush, lineWidth, Qt::SolidLine, Qt::RoundCap};
}

QBrush linear(QPointF from, QPointF to, const QGradientStops& stops) {
    QLinearGradient gradient(from, to);
    gradient.setStops(stops);
    return gradient;
}

QBrush radial(QPointF center, double radius, const QGradientStops& stops) {
    QRadialGradient gradient(center, radius);
    gradient.setStops(stops);
    return gradient;
}

QPainterPath curve(QPointF from, QPointF control, QPointF to) {
    QPainterPath path(from);
    path.quadTo(control, to);
    return path;
}

QPainterPath oval(QPointF center, double radiusX, double radiusY) {
    QPainterPath path;
    path.addEllipse(center, radiusX, radiusY);
    return path;
}

/// Moves the painter to a place, a direction and a size for as long as it lives.
class Placed {
public:
    // The angle is in radians, while QPainter wants degrees. Scaling comes last, so it stretches
    // along the turned axes, and a negative scale mirrors the drawing. Instances nest, each
    // working in the units of the one around it, and undo themselves in reverse order.
    Placed(QPainter& painter, QPointF origin, double angle, double scaleX, double scaleY) : painter_(painter) {
        painter.save();
        painter.translate(origin);
        painter.rotate(angle * 180 / pi);
        painter.scale(scaleX, scaleY);
    }
    ~Placed() { painter_.restore(); }

private:
    QPainter& painter_;
};

// The last operation meets a point first: the pivot moves to the origin, the scene turns
// clockwise, and the pivot moves back. At the right edge, 800 from the pivot, the horizon ends up
// about 49 pixels lower.
QTransform camera() {
    return QTransform().translate(width / 2, horizon).rotate(tiltDegrees).translate(-width / 2, -horizon);
}

// Sky

/// Smooth noise from 0 to 1, with features of about one unit and ever finer ones on top.
double noise(double x, double y, int octaves) {
    // Gives a lattice corner a fixed value from 0 to 1. Cells that share a corner get the same
    // value there, so they join without a seam. As a hash it leaves the engine behind `between`
    // alone.
    const auto lattice = [](int column, int row) {
        unsigned hash = unsigned(column) * 0x9e3779b1u + unsigned(row) * 0x7f4a7c15u;
        hash = (hash ^ hash >> 15) * 0x2c1b3c6du;
        return ((hash ^ hash >> 13) & 0xffff) / 65535.0;
    };
    // Rounding down, not towards zero, keeps the remainder between 0 and 1 for negative
    // coordinates too.
    const int column = std::floor(x), row = std::floor(y);
    const double u = smoothStep(0, 1, x - column), v = smoothStep(0, 1, y - row);
    const double coarse = std::lerp(std::lerp(lattice(column, row), lattice(column + 1, row), u),
                                    std::lerp(lattice(column, row + 1), lattice(column + 1, row + 1), u), v);
    // Each further octave turns the coordinates, which hides the grid, and stretches them by about
    // 2.08, which halves the features. Together the finer octaves weigh 0.52. Blending keeps the
    // result within 0 to 1. The recursion ends at 1, so `octaves` must be at least that.
    return octaves == 1 ? coarse
                        : std::lerp(coarse, noise(1.7 * x - 1.2 * y + 9, 1.2 * x + 1.7 * y, octaves - 1), 0.52);
}

QColor skyColor(QPointF point) {
    // 0 at the horizon and below, 0.5 at y = 785 and 1 at y = 0.
    const double altitude = std::max((horizon - point.y()) / horizon, 0.0);
    const double fromSun = std::hypot(point.x() - sun.x(), point.y() - sun.y());

    QColor color = mix({255, 222, 168}, {142, 194, 226}, smoothStep(-0.04, 0.36, altitude));
    color = mix(color, {22, 88, 176}, smoothStep(0.12, 1.08, altitude));
    color = mix(color, {255, 226, 160}, 0.95 * std::exp(-fromSun / 330));

    // The clouds lie in a sheet that is seen in perspective, and are bright where it thins out towards the sun.
    const double depth = 1 / (altitude + 0.28);
    // The depth falls from 3.57 at the horizon to 0.78 at altitude 1, so clouds low in the sky are
    // squeezed to less than a quarter of the width of those at the top.
    const double x = (point.x() - width / 2) / 620 * depth + 31.4, y = 3.6 * depth + 7.3;
    const double density = noise(x, y, 8);
    // The second sample lies a little to the left and lower in the sky, towards the sun. Where the
    // cloud is thinner there, the difference is positive and this side is lit; density above 0.58
    // darkens it.
    const double light = 0.62 + 7 * (density - noise(x - 0.05, y + 0.07, 8)) - 2.2 * (density - 0.58);
    const QColor lit = mix({255, 232, 186}, {255, 250, 242}, altitude * 1.4);
    const QColor shade = mix({226, 178, 160}, {150, 168, 208}, altitude * 1.6);
    // Cloud begins at a density of 0.52 and hides the sky from 0.66 on. The second factor clears
    // it away near the horizon.
    color = mix(color, mix(shade, lit, light), smoothStep(0.52, 0.66, density) * smoothStep(0.02, 0.2, altitude));

    // Comes after the clouds, so the sun shines through them. The share stays above 1 for about 40
    // pixels around the centre, which the clamp in `mix` turns into an even disc with a glow
    // around it.
    return mix(color, {255, 253, 236}, 1.9 * std::exp(-fromSun / 62));
}

void paintSky(QImage& image) {
    const QTransform toScene = camera().inverted();
    // Asks for each picture pixel where it lies in the scene, so the tilt leaves no gaps. The rows
    // reach past the lowest point of the tilted horizon, about 1619 at the right edge;
    // `paintField` fills what is below.
    for (int y = 0; y < horizon + overscan; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, skyColor(toScene.map(QPointF(x, y))));
    }
}

void paintBird(QPainter& painter, QPointF at, double size) {
    const Placed placed(painter, at, between(-0.4, 0.2), size, size);
    for (const double side : {-1.0, 1.0}) {
        QPainterPath wing = curve({0, 0}, {side * 0.4, -0.55}, {side, between(-0.45, -0.1)});
        wing.quadTo({side * 0.4, -0.3}, {0, 0.18});
        painter.fillPath(wing, QColor(44, 52, 78, 220));
    }
}

// The far side of the field

void paintHills(QPainter& painter, double rise, double seed, const QColor& color) {
    QPainterPath ridge({-overscan, horizon + 1});
    // The ridge stands between 0.15 and 1.15 times `rise` above the horizon, so 14 to 109 for a
    // rise of 95. `seed` picks the line through the noise, and so the shape of the ridge.
    for (double x = -overscan; x <= width + overscan; x += 4)
        ridge.lineTo(x, horizon - rise * (0.15 + smoothStep(0.2, 0.9, noise(x / 420, seed, 5))));
    ridge.lineTo(width + overscan, horizon + 1);
    painter.fillPath(ridge, linear({sun.x(), 0}, {width, 0}, {{0, mix(color, {255, 222, 160}, 0.7)}, {1, color}}));
}

void paintTree(QPainter& painter, double x, double treeWidth, double treeHeight) {
    for (int tuft = 0; tuft < 500; ++tuft) {
        const double up = between(0, 1), across = between(-1, 1);
        // The sine shapes the crown: about half the width at the foot, full width at 0.4 of the
        // height and almost a point at the top.
        const QPointF at(x + across * treeWidth / 2 * std::sin(pi * (0.18 + 0.8 * up)), horizon - up * treeHeight);
        painter.fillPath(oval(at, 2.2, 3), mix({54, 78, 62}, {150, 150, 84}, between(0, 0.4) - 0.4 * across));
    }
}

void paintFarm(QPainter& painter, double x) {
    // The origin is the foot of the left wall, with negative y upwards. It stands two units below
    // the horizon, where the field painted later covers its base.
    const Placed placed(painter, {x, horizon + 2}, 0, 1, 1);
    const auto fill = [&](const QPolygonF& corners, const QColor& color) {
        QPainterPath path;
        path.addPolygon(corners);
        painter.fillPath(path, color);
    };
    fill({{0, 0}, {0, -30}, {17, -46}, {34, -30}, {34, 0}}, {255, 236, 200});
    fill({{34, 0}, {34, -30}, {92, -30}, {92, 0}}, {206, 176, 152});
    fill({{15, -47}, {78, -47}, {97, -28}, {34, -28}}, {176, 92, 66});
    painter.fillRect(QRectF(62, -55, 6, 11), QColor(150, 110, 92));
    for (const double window : {13, 43, 60, 77})
        painter.fillRect(QRectF(window, -21, 7, 10), QColor(88, 76, 74));
}

// One plant

/// From the origin to (1, bend); `light` runs from 0 in the shade to 1 in the sun.
void paintPetal(QPainter& painter, double light) {
    const double bend = between(-0.11, 0.11), half = between(0.17, 0.23);
    // A line from the petal's base to its tip, where `across` runs from -1 at one edge to 1 at the
    // other. Edges, bands and veins all come from it, so they follow the same bend and meet at the
    // tip.
    const auto flank = [&](double across) {
        QPainterPath path({0, across * 0.06});
        path.cubicTo({0.28, across * half * 1.15}, {0.72, across * half + bend * 0.2}, {1, bend});
        return path;
    };
    const auto strip = [&](double from, double to) {
        QPainterPath path = flank(from);
        // Going out along one flank and back along the other makes a closed outline.
        path.connectPath(flank(to).toReversed());
        return path;
    };

    const QPainterPath outline = strip(-1, 1);
    // Wider and wider faint strokes add up to a shadow that is darkest at the edge. The petal's
    // fill then covers their inner half, so the shadow falls only on what lies behind.
    for (double spread = 0.015; spread < 0.1; spread += 0.015) {
        const QBrush shadow = linear({0, 0}, {0.75, 0}, {{0, QColor(120, 44, 0, 26)}, {1, QColor(120, 44, 0, 0)}});
        painter.strokePath(outline, pen(shadow, spread));
    }
    painter.fillPath(outline, linear({0, 0}, {1, 0},
                                     {{0, mix({150, 62, 0}, {214, 108, 0}, light)},
                                      {0.28, mix({222, 128, 0}, {255, 182, 8}, light)},
                                      {0.65, mix({240, 162, 4}, {255, 212, 30}, light)},
                                      {1, mix({248, 190, 24}, {255, 234, 96}, light)}}));

    painter.fillPath(strip(between(0.2, 0.5), 1), QColor(214, 112, 0, 52));
    painter.fillPath(strip(between(-0.7, -0.5), between(-0.3, -0.1)), QColor(255, 246, 150, 56));
    for (double across = -0.8; across < 0.9; across += between(0.14, 0.34))
        painter.strokePath(flank(across), pen(QColor(196, 98, 0, between(22, 70)), between(0.003, 0.008)));
    painter.strokePath(flank(-1), pen(QColor(255, 244, 160, 150), 0.005));
}

/// Of radius 1: florets a golden angle apart, still closed in the middle and in bloom at the rim.
void paintDisc(QPainter& painter) {
    constexpr int floretCount = 1100;
    const double goldenAngle = pi * (3 - std::sqrt(5));

    painter.fillPath(oval({}, 1.14, 1.14), radial({}, 1.14, {{0.84, QColor(36, 17, 6)}, {1, QColor(110, 44, 0, 0)}}));
    // Counts down so that inner florets overlap outer ones, and stops before 0, as the radius is a
    // divisor below.
    for (int index = floretCount; index > 0; --index) {
        // The square root spreads the florets evenly over the area: number 275 of 1100, a quarter
        // of them, sits at radius 0.5.
        const double radius = std::sqrt(double(index) / floretCount), size = 0.019 + 0.012 * radius;
        const QPointF at = polar(radius, index * goldenAngle);
        // The disc is a ring-shaped cushion, lit from the upper left.
        const double relief = std::sin(2 * pi * (radius - 0.5)) * -(at.x() + 0.7 * at.y()) / radius;
        // The relief changes sign at radius 0.5, the crest of the cushion. Outside it the upper
        // left is bright, inside it the lower right.
        const double light = 0.5 + 0.26 * relief - 0.18 * at.x() + between(-0.1, 0.1);

        QColor color = mix({104, 104, 26}, {92, 46, 14}, smoothStep(0.08, 0.42, radius));
        color = mix(color, {176, 96, 18}, smoothStep(0.56, 0.78, radius));
        color = mix({26, 12, 4}, color, 0.3 + light);
        painter.fillPath(
            oval(at, size, size),
            radial(at - QPointF(size, size) * 0.35, size * 1.4,
                   {{0, mix(color, {255, 214, 120}, 0.45 * light)}, {0.45, color}, {1, color.darker(260)}}));

        // No floret blooms within radius 0.66; from 0.82 on three in four do.
        if (between(0, 1) < smoothStep(0.66, 0.82, radius) * 0.75) {
            const QPen pollen = pen(mix({196, 112, 8}, {255, 214, 64}, light + between(-0.2, 0.2)), 0.008);
            const double turn = between(0, pi);
            for (int ray = 0; ray < 5; ++ray)
                painter.strokePath(curve(at, at, at + polar(size * 0.62, turn + ray * 2 * pi / 5)), pollen);
        }
    }
}

/// Of radius 1, seen from the front.
void paintHead(QPainter& painter) {
    // Must share no factor with the stride of 8 below, or some places would get several petals and
    // others none.
    constexpr int petalCount = 21;
    for (int ring = 0; ring < 3; ++ring) {
        for (int index = 0; index < petalCount; ++index) {
            // Going round in long strides keeps the petals from all overlapping one way.
            const double angle = (index * 8 + ring * 0.38 + between(-0.16, 0.16)) * 2 * pi / petalCount;
            const double length = between(0.58, 0.68) - 0.035 * ring;
            // Petals start at 0.34, which the disc of radius 0.4 later hides, and the longest
            // reach 1.02. Later rings lie on top and are a little shorter and brighter.
            const Placed placed(painter, polar(0.34, angle), angle + between(-0.1, 0.1), length, length);
            paintPetal(painter, 0.16 + 0.32 * ring - 0.2 * std::cos(angle - 0.5) + between(-0.1, 0.1));
        }
    }
    const Placed placed(painter, {}, 0, 0.4, 0.4);
    paintDisc(painter);
}

/// On a stalk from the origin, with its tip near (1, 0).
void paintLeaf(QPainter& painter, double light) {
    const double droop = between(0.04, 0.2);
    const auto rib = [&](double t) { return QPointF(0.24 + 0.76 * t, droop * t * t); };
    // The edge of the blade on one side. Its breadth is 0 at both ends and greatest near t = 0.29.
    // The shift along x pulls the broad base back past the end of the stalk, which makes the leaf
    // heart-shaped.
    const auto rim = [&](double t, double side) {
        const double breadth = 0.34 * std::sin(pi * std::pow(t, 0.56)) * (1 - 0.3 * t * t);
        return rib(t) + QPointF(-0.4 * breadth * (1 - t), side * breadth);
    };
    const QColor dark = mix({8, 30, 16}, {44, 98, 34}, light), bright = mix({26, 66, 28}, {142, 178, 56}, light);
    const QColor vein = mix({48, 90, 44}, {196, 216, 116}, light);

    for (const double side : {-1.0, 1.0}) {
        constexpr int toothCount = 26;
        // With this control point the curve is exactly the line that `rib` describes, so the two
        // halves meet without a gap. The path runs from the tip to the base, and the teeth lead
        // back to the tip.
        QPainterPath half = curve(rib(1), {rib(0.5).x(), 0}, rib(0));
        for (int tooth = 1; tooth <= toothCount; ++tooth) {
            // The power crowds the teeth near the base, where the outline turns fastest. Each
            // tooth is a point outside the rim followed by one just inside it.
            const double t = std::pow(double(tooth) / toothCount, 1.4);
            half.lineTo(rim(t, side * between(1.02, 1.07)));
            half.lineTo(rim(t, side * 0.98));
        }
        painter.fillPath(half,
                         linear(rib(0.4), rim(0.4, side),
                                {{0, mix(dark, bright, 0.25 - 0.2 * side)}, {1, mix(dark, bright, 0.7 - 0.3 * side)}}));

        painter.save();
        // Branches, their shadows and twigs may run past the edge or over the midrib; the clip
        // cuts them off there. It has to be lifted before the other half is painted.
        painter.setClipPath(half, Qt::IntersectClip);
        for (double t = 0; t < 0.85; t += between(0.1, 0.15)) {
            const QPointF end = rim(std::min(t * 1.05 + 0.16, 1.0), side * 0.95);
            const QPainterPath branch = curve(rib(t), (rib(t) + rim(t + 0.04, side * 1.2)) / 2, end);
            // Three faint strokes of different widths, set slightly aside, add up to a soft shadow
            // along the vein.
            for (const double spread : {0.02, 0.035, 0.05})
                painter.strokePath(branch.translated(0.014, 0), pen(faded(dark, 0.14), spread));
            painter.strokePath(branch, pen(faded(vein, 0.6), 0.005));
            for (double along = 0.15; along < 0.95; along += 0.11) {
                const QPointF from = branch.pointAtPercent(along);
                const QPointF twig = polar(between(0.03, 0.06), between(-0.4, 0.4));
                painter.strokePath(curve(from - twig, from + QPointF(0, 0.015), from + twig),
                                   pen(faded(vein, 0.22), 0.002));
            }
        }
        painter.restore();
    }
    painter.strokePath(curve({}, {0.12, -0.015}, rib(0)), pen(mix(bright, vein, 0.3), 0.022));
    // The midrib comes last and covers the join between the halves.
    painter.strokePath(curve(rib(0), {rib(0.5).x(), 0}, rib(0.99)), pen(faded(vein, 0.85), 0.009));
}

// Filled by position in braces, so the order of the fields matters. `head` and `radius` are in the
// painter's units, the rest is relative to them.
struct Plant {
    QPointF head;
    double radius;
    /// The head's turn in the picture, and its width as a share of its height.
    double lean;
    double foreshortening;
    /// From the head to the foot of the stem, in radii.
    QPointF foot;
    /// Where the first leaf grows, as a share of the stem.
    double firstLeaf;
};

void paintPlant(QPainter& painter, const Plant& plant) {
    // From here on the head's centre is the origin and its radius the unit. Leaves, stem, hairs
    // and head follow in this order, each covering the start of what it lies over.
    const Placed placed(painter, plant.head, 0, plant.radius, plant.radius);
    const QPainterPath stem = curve({}, {plant.foot.x() + 0.22, plant.foot.y() * 0.3}, plant.foot);

    double side = between(0, 1) < 0.5 ? -1 : 1;
    // Climbs from the foot, so upper leaves cover lower ones. Dividing by the stem's height keeps
    // the gaps at 0.3 to 0.5 radii on plants of any height; `foot.y()` must be positive.
    for (double along = 0.95; along > plant.firstLeaf; along -= between(0.3, 0.5) / plant.foot.y()) {
        const double size = between(0.62, 0.8) + 0.35 * along;
        side = -side;
        // `side` mirrors the leaf through the negative scale and flips the angle with it, so
        // leaves on both sides hang by the same range of angles.
        const Placed leaf(painter, stem.pointAtPercent(along), side * between(-0.35, 0.5), side * size,
                          size * between(0.6, 0.95));
        paintLeaf(painter, 1.35 - 1.1 * along + between(-0.1, 0.1));
    }

    // Each stroke is thinner, lighter and further left than the last, which rounds the stem and
    // lights it from the left.
    for (double across = 0; across < 1; across += 0.1) {
        const QColor color = mix({36, 72, 26}, {176, 198, 84}, across);
        const QBrush brush = linear({}, plant.foot, {{0.15, color.darker(170)}, {0.4, color}, {1, color.darker(220)}});
        painter.strokePath(stem.translated(-0.022 * across, 0), pen(brush, 0.085 * (1 - across)));
    }
    for (int hair = 0; hair < 500; ++hair) {
        // Even hairs grow to the right and odd ones to the left. They start at 0.036, just inside
        // the stem's half width of 0.0425.
        const double angle = (hair % 2) * pi + between(-0.6, 0.6);
        const QPointF root = stem.pointAtPercent(between(0, 1));
        painter.strokePath(curve(root + polar(0.036, angle), root + polar(0.04, angle), root + polar(0.058, angle)),
                           pen(QColor(226, 232, 170, 90), 0.002));
    }

    // Painted last to hide the top of the stem. The scale is only the foreshortening, as the
    // radius is already applied.
    const Placed head(painter, {}, plant.lean, plant.foreshortening, 1);
    paintHead(painter);
}

void paintBee(QPainter& painter, QPointF at, double angle, double size) {
    // The bee faces along positive x. Legs, feelers and body come first, then the fur, and the
    // translucent wings over all of it.
    const Placed placed(painter, at, angle, size, size);
    const QColor black(34, 22, 12), amber(240, 164, 28);

    for (const double hip : {0.1, 0.35, 0.55})
        painter.strokePath(curve({hip, 0.2}, {hip + 0.05, 0.6}, {hip - 0.25, 0.72}), pen(black, 0.05));
    for (const double tip : {-0.5, -0.25})
        painter.strokePath(curve({0.9, -0.1}, {1.05, tip}, {1.3, tip}), pen(black, 0.03));
    painter.fillPath(oval({-0.45, 0.05}, 0.62, 0.38), black);
    painter.fillPath(oval({0.82, 0.05}, 0.2, 0.24), black);
    for (int hair = 0; hair < 1600; ++hair) {
        // The square root spreads the hairs evenly instead of crowding them in the middle.
        const QPointF offset = polar(std::sqrt(between(0, 1)), between(0, 2 * pi));
        const bool isOnThorax = hair > 1100;
        const QPointF root =
            isOnThorax ? QPointF(0.36, 0) + offset * 0.32 : QPointF(-0.45 + 0.6 * offset.x(), 0.05 + 0.36 * offset.y());
        // The sign of the sine makes the stripes of the abdomen, and the squared y bends them
        // round it.
        const QColor color = isOnThorax ? mix(black, amber, between(0.1, 0.7))
                                        : (std::sin(offset.x() * 10 - offset.y() * offset.y() * 2) > 0 ? amber : black);
        // Hairs point outwards from the middle. The factor runs from 70 at the top, which lightens
        // the colour, to 150 at the bottom, which darkens it.
        painter.strokePath(curve(root, root, root + offset * 0.07), pen(color.darker(110 + 40 * offset.y()), 0.02));
    }
    for (const double spread : {-2.55, -2.1}) {
        const Placed wing(painter, {0.3, -0.22}, spread, 1, 1);
        painter.fillPath(oval({0.55, 0}, 0.55, 0.19), QColor(255, 250, 240, 130));
        painter.strokePath(oval({0.55, 0}, 0.55, 0.19), pen(QColor(110, 84, 56, 130), 0.014));
        painter.strokePath(curve({}, {0.5, 0.1}, {1.05, -0.04}), pen(QColor(110, 84, 56, 130), 0.012));
    }
}

// The field

/// A plant painted once, to be stamped all over the field. Each copy is half the size of the one before.
class PlantStamp {
public:
    PlantStamp() {
        // 640 by 960 pixels, 160 to a radius. The head lies at (320, 200) and the foot of the stem
        // 640 below it, inside the image.
        QImage image(area.size().toSize() * largestRadius, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintPlant(painter, {-area.topLeft() * largestRadius,
                             largestRadius,
                             between(-0.7, 0.7),
                             between(0.62, 0.98),
                             {between(-0.3, 0.3), 4},
                             0.2});
        painter.end();
        // Widths go from 640 by halves down to 5, which makes eight copies.
        for (; image.width() > 4;
             image = image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
            copies_.push_back(image);
    }

    void paint(QPainter& painter, QPointF head, double radius) const {
        // Picks the smallest copy that need not be enlarged. For a radius of 30, log2(160 / 30) is
        // 2.4, so level 2, painted at a radius of 40, is shrunk to three quarters. Shrinking by
        // less than half keeps fine detail from flickering into noise.
        const int level = std::clamp(int(std::log2(largestRadius / radius)), 0, int(copies_.size()) - 1);
        const Placed placed(painter, head, between(-0.12, 0.12), radius, radius);
        painter.drawImage(area, copies_[level]);
    }

private:
    static constexpr double largestRadius = 160;
    /// In radii, about the head.
    static constexpr QRectF area{-2, -1.25, 4, 6};

    std::vector<QImage> copies_;
};

void paintField(QPainter& painter) {
    const QRectF ground(-overscan, horizon, width + 2 * overscan, height);
    painter.fillRect(ground,
                     linear({0, horizon}, {0, height},
                            {{0, QColor(176, 140, 30)}, {0.08, QColor(50, 72, 22)}, {0.5, QColor(10, 28, 14)}}));

    // Each element runs the constructor for itself, which gives 14 different plants.
    const std::vector<PlantStamp> stamps(14);
    // Goes from the horizon towards the viewer, so nearer rows cover farther ones. `drop` is the
    // distance below the horizon; plant size grows in proportion to it, from a radius of 6 at 40
    // to 51 at 400, as perspective asks.
    for (double drop = 3; drop < height - horizon + overscan; drop = drop * 1.085 + 0.3) {
        const double radius = 1 + drop * 0.125;
        // Loose leaves fill the ground between the plants, but only from a drop of 40 on; the rows
        // behind are too small to need them.
        for (double x = ground.left(); drop > 40 && x < ground.right(); x += between(0.3, 0.9) * radius) {
            const double size = radius * between(1, 1.7);
            const Placed placed(painter, {x, horizon + drop + between(0.5, 2) * radius}, between(-0.6, pi + 0.6), size,
                                size);
            paintLeaf(painter, between(0, 0.9));
        }
        for (double x = ground.left() - between(0, 4) * radius; x < ground.right(); x += between(2.2, 6.5) * radius) {
            // `between` can return its upper bound, so the 0.01 keeps the index at 13 or below.
            stamps[int(between(0, stamps.size() - 0.01))].paint(painter, {x, horizon + drop * between(0.93, 1.07)},
                                                                radius * between(0.7, 1.15));
        }
        // Each row lies behind a little more air than the next.
        if (drop < 300)
            painter.fillRect(ground, linear({0, horizon + drop}, {0, horizon + 2 * drop},
                                            {{0, faded(haze, 0.024 * (1 - drop / 300))}, {1, faded(haze, 0)}}));
    }

    // The nearest plants stand out against a field that sinks into shade.
    painter.fillRect(ground,
                     linear({0, horizon + 60}, {0, height},
                            {{0, QColor(10, 26, 12, 0)}, {0.45, QColor(10, 30, 12, 70)}, {1, QColor(4, 22, 12, 160)}}));
}

// Paints from back to front, as each layer covers the ones before. The sky applies the camera
// itself, pixel by pixel; everything after it gets the tilt from the painter's transform.
QImage paintPicture() {
    QImage image(width, height, QImage::Format_RGB32);
    paintSky(image);

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(camera());

    for (const QPointF at : {QPointF(270, 590), {362, 542}, {418, 622}, {495, 500}, {220, 690}})
        paintBird(painter, at, between(15, 26));
    paintHills(painter, 95, 3.5, {190, 190, 204});
    paintHills(painter, 48, 11.2, {158, 170, 180});
    paintTree(painter, 372, 24, 104);
    paintTree(painter, 402, 20, 78);
    paintTree(painter, 538, 66, 58);
    paintFarm(painter, 426);
    paintField(painter);
    // The sun's haze lies over the hills, the farm and the field, but comes before the three near
    // plants, which keep their full contrast.
    painter.fillRect(
        QRectF(-overscan, 0, width + 2 * overscan, height),
        radial(sun, 760,
               {{0, QColor(255, 226, 150, 110)}, {0.45, QColor(255, 214, 130, 36)}, {1, QColor(255, 214, 130, 0)}}));

    // The stems of all three end below the picture's lower edge: here at 1060 + 3.3 * 455, about
    // 2560.
    paintPlant(painter, {{930, 1060}, 455, -0.22, 0.94, {0.2, 3.3}, 0.46});
    paintPlant(painter, {{380, 1990}, 290, 0.45, 0.88, {-0.1, 2.4}, 0.35});
    paintPlant(painter, {{1390, 2190}, 215, -0.6, 0.8, {0.2, 2}, 0.4});
    paintBee(painter, {350, 1010}, 0.15, 42);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: SunflowerPainter OUTPUT.jpg\n";
        return 2;
    }

    // With no format set, the writer goes by the file name's extension.
    QImageWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setQuality(91);
    writer.setOptimizedWrite(true);
    // Exits with 1 if the picture cannot be written, and with 2 above for wrong arguments.
    if (!writer.write(paintPicture())) {
        std::cerr << argv[1] << ": " << writer.errorString().toStdString() << '\n';
        return 1;
    }
}
