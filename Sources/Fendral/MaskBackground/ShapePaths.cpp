/*
 * Builds the outline of each crop shape inside a given rectangle. Rectangles and ovals are made
 * directly in the rectangle's coordinates. The heart, the diamond, polygons and custom paths are
 * first drawn in a unit square with y pointing down, and then stretched over the rectangle as the
 * last step.
 */
#include "Fendral/MaskBackground/ShapePaths.h"

#include "Fendral/Angle.h"

namespace fendral {

namespace {

/// More sides cannot be told from this many at any output size, and would only cost memory.
constexpr int maximumPolygonSides = 4096;

// Scales first and then moves: for a rectangle at (10, 20) of 100 by 50, the point (0.5, 1) lands
// on (60, 70).
CGAffineTransform fromUnitSquareTo(const CGRect& rect) {
    return CGAffineTransform::translation(rect.minX(), rect.minY()).scaledBy(rect.width(), rect.height());
}

} // namespace

UIBezierPath outline(const CropShapeType& shape, const CGRect& rect) {
    using Shape = CropShapeType;
    const CGFloat shortSide = std::min(rect.width(), rect.height());
    return std::visit(Overloaded{
                          [&](Shape::Rect) { return UIBezierPath::rect(rect); },
                          [&](Shape::Square) { return UIBezierPath::rect(rect); },
                          [&](Shape::Ellipse) { return UIBezierPath::ovalIn(rect); },
                          [&](Shape::Circle) { return UIBezierPath::ovalIn(rect); },
                          [&](Shape::RoundedRect rounded) {
                              // The radius is a fraction of the shorter side: 0.5 on a 200 by 100
                              // rectangle gives 50, which makes the short ends half circles.
                              return UIBezierPath::roundedRect(rect, shortSide * rounded.radiusToShortSide);
                          },
                          [&](Shape::Diamond diamond) { return pathThrough(normalizedPoints(diamond), rect); },
                          [&](Shape::Heart) { return heartIn(rect); },
                          [&](const Shape::Polygon& polygon) { return pathThrough(normalizedPoints(polygon), rect); },
                          [&](const Shape::Path& path) { return pathThrough(path.points, rect); },
                      },
                      shape.value);
}

UIBezierPath heartIn(const CGRect& rect) {
    constexpr CGFloat lobeRadius = 0.25;
    UIBezierPath path;
    // The left lobe runs clockwise over the top, from about (0.12, 0.53) to (0.48, 0.17). The
    // right lobe mirrors it, and closing the path draws the lower left side.
    path.addArc({0.3, 0.35}, lobeRadius, degreesToRadians(135), degreesToRadians(315), true);
    path.addLineTo({0.5, 0.2});
    path.addArc({0.7, 0.35}, lobeRadius, degreesToRadians(225), degreesToRadians(45), true);
    path.addLineTo({0.5, 0.95});
    path.close();
    path.apply(fromUnitSquareTo(rect));
    return path;
}

UIBezierPath pathThrough(const std::vector<CGPoint>& normalizedPoints, const CGRect& rect) {
    UIBezierPath path;
    // One NaN or infinite corner empties the whole path.
    if (normalizedPoints.size() < 3 || !std::ranges::all_of(normalizedPoints, &CGPoint::isFinite))
        return path;
    path.moveTo(normalizedPoints.front());
    for (std::size_t index = 1; index < normalizedPoints.size(); ++index)
        path.addLineTo(normalizedPoints[index]);
    path.close();
    path.apply(fromUnitSquareTo(rect));
    return path;
}

std::vector<CGPoint> normalizedPoints(const CropShapeType::Diamond&) {
    return {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
}

std::vector<CGPoint> normalizedPoints(const CropShapeType::Polygon& polygon) {
    if (polygon.sides < 3)
        return {};
    // The extra 90 degrees put the first corner at the top: with offset 0 it is (0.5, 0).
    return polygonPointArray(polygon.sides, 0.5, 0.5, 0.5, 90 + polygon.offset);
}

std::vector<CGPoint> polygonPointArray(int sides, CGFloat originX, CGFloat originY, CGFloat radius, CGFloat offset) {
    // Capped before the step is worked out, so that the corners still go exactly once round.
    sides = std::min(sides, maximumPolygonSides);
    const CGFloat step = degreesToRadians(360.0 / sides);
    std::vector<CGPoint> points;
    // Runs to `sides` inclusive to repeat the first corner, so four sides give five points.
    for (int index = 0; index <= sides; ++index) {
        // With y pointing down a growing angle turns clockwise, so the offset is subtracted to
        // turn the other way.
        const CGFloat angle = step * index - degreesToRadians(offset);
        points.push_back({originX + radius * std::cos(angle), originY + radius * std::sin(angle)});
    }
    return points;
}

} // namespace fendral
