/*
 * Turns a path into closed polygons in pixel coordinates and works out, tile by tile, how much of
 * each pixel lies inside them. A fill or a stroke first becomes a QPainterPath; the constructor
 * flattens its curves, cuts the polygons to the drawable area, derives the bounds and sorts the
 * pieces into strips. Coverage and rasterising then read just the strip in which a tile begins,
 * and change nothing. Both need a tile that starts within the bounds, since an empty outline has
 * no strips.
 */
#include "Platform/Graphics/Outline.h"

#include "Platform/Graphics/PixelOperations.h"

#include <QPainterPath>
#include <utility>

namespace fendral {
namespace {

using Polygon = std::vector<CGPoint>;
using Curve = std::array<CGPoint, 4>;

// Each strip also holds what lies up to a tile's height below it, so lower strips would repeat
// more of the shape, while higher ones would make each tile walk more points.
constexpr int stripHeight = 128;

/// `rect` with a margin, so that the edges which cutting adds to a polygon lie outside it.
CGRect surroundings(const PixelRect& rect) {
    return {rect.left - 1.0, rect.top - 1.0, rect.width() + 2.0, rect.height() + 2.0};
}

// There must be at least one point, as the minimum of an empty range is undefined.
template <class Points>
CGRect boundingBox(const Points& points) {
    const auto [left, right] = std::ranges::minmax(points, {}, &CGPoint::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &CGPoint::y);
    return {left.x, top.y, right.x - left.x, bottom.y - top.y};
}

// Touching counts, so that the flat box of a straight horizontal or vertical curve can still
// overlap.
bool overlap(const CGRect& a, const CGRect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

/// Appends lines that follow the curve to a twentieth of a pixel, as far as it runs inside `visible`.
void flatten(Polygon& polygon, const Curve& curve, const CGRect& visible, int depth = 0) {
    const auto [p0, p1, p2, p3] = curve;
    // A cubic strays from its chord by at most three quarters of the larger second difference, and
    // 0.75 × 0.066 is just under 0.05.
    const CGFloat bend = std::max(distance(p1 * 2, p0 + p2), distance(p2 * 2, p1 + p3));
    // A curve whose box misses the visible area may become one line: curve and line both stay
    // within that box, so no winding number inside the area changes. The depth limit ends the
    // halving even if the bend stays large.
    if (bend < 0.066 || depth == 24 || !overlap(boundingBox(curve), visible)) {
        // The curve's start is left out, being the polygon's last point already.
        polygon.push_back(p3);
        return;
    }
    const CGPoint a = (p0 + p1) * 0.5, b = (p1 + p2) * 0.5, c = (p2 + p3) * 0.5;
    const CGPoint ab = (a + b) * 0.5, bc = (b + c) * 0.5;
    const CGPoint middle = (ab + bc) * 0.5;
    flatten(polygon, {p0, a, ab, middle}, visible, depth + 1);
    flatten(polygon, {middle, bc, c, p3}, visible, depth + 1);
}

/// The part of the polygon where `side` × (coordinate − `limit`) is not negative.
Polygon cut(const Polygon& polygon, CGFloat CGPoint::*coordinate, CGFloat limit, CGFloat side) {
    Polygon result;
    result.reserve(polygon.size() + 2);
    // Polygons are closed implicitly, so the walk begins with the edge from the last point to the
    // first.
    CGPoint previous = polygon.empty() ? CGPoint{} : polygon.back();
    for (const CGPoint point : polygon) {
        const CGFloat from = (previous.*coordinate - limit) * side;
        const CGFloat to = (point.*coordinate - limit) * side;
        if ((from < 0) != (to < 0)) {
            // The two distances lie on different sides of zero, so the divisor cannot be zero.
            // From −1 to 3 the crossing lies at −1 / −4, a quarter of the way.
            result.push_back(previous + (point - previous) * (from / (from - to)));
            // Rounding could leave the crossing slightly off the limit, so the coordinate is set
            // exactly.
            result.back().*coordinate = limit;
        }
        if (to >= 0)
            result.push_back(point);
        previous = point;
    }
    return result;
}

/// Inside `rect` the result winds around every point as often as the polygon does.
Polygon cut(const Polygon& polygon, const CGRect& rect) {
    const Polygon band = cut(cut(polygon, &CGPoint::y, rect.minY(), 1), &CGPoint::y, rect.maxY(), -1);
    return cut(cut(band, &CGPoint::x, rect.minX(), 1), &CGPoint::x, rect.maxX(), -1);
}

/// Positive on one side of the line from `a` to `b`, negative on the other.
CGFloat sideOf(CGPoint a, CGPoint b, CGPoint point) {
    // This cross product equals the point's distance from the line times the length of the edge,
    // which coverage() relies on when it compares it with a reach scaled the same way.
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

/// For each pixel of a tile, by how much the shape's mean winding number there differs from that of its left neighbour.
using WindingSteps = std::array<std::array<float, maximumTileWidth>, maximumTileHeight>;

/// The share of a column that lies to the right of a line which runs from x = `left` to x = `right`.
CGFloat shareRightOf(int column, CGFloat left, CGFloat right) {
    // A nearly vertical line needs no averaging, and the division below would blow up.
    if (right - left < 1e-6)
        return std::clamp(column + 1 - left, 0.0, 1.0);
    // The antiderivative of the share clamped to 0…1, so that the difference below averages it
    // over the line's whole run. For column 3 and a line from 3 to 5 that is (0.5 − 0) / 2 = 0.25.
    const auto integral = [](CGFloat x) { return x <= 0 ? 0 : x < 1 ? x * x / 2 : x - 0.5; };
    return (integral(column + 1 - left) - integral(column + 1 - right)) / (right - left);
}

// The points are relative to the tile's corner. Horizontal edges, and those above or below the
// tile, return early, which also keeps xAt() from dividing by zero.
void addEdge(WindingSteps& steps, const Bitmap& tile, CGPoint from, CGPoint to) {
    const CGFloat top = std::max<CGFloat>(std::min(from.y, to.y), 0);
    const CGFloat bottom = std::min<CGFloat>(std::max(from.y, to.y), tile.height);
    if (top >= bottom)
        return;

    const auto xAt = [&](CGFloat y) { return from.x + (to.x - from.x) * ((y - from.y) / (to.y - from.y)); };
    for (int row = int(top); row < bottom; ++row) {
        const CGFloat enters = std::max<CGFloat>(row, top);
        const CGFloat leaves = std::min<CGFloat>(row + 1, bottom);
        // Downward edges count positive and upward ones negative, so the two sides of a shape
        // cancel out to its right.
        const CGFloat height = to.y > from.y ? leaves - enters : enters - leaves;
        const auto [left, right] = std::minmax({xAt(enters), xAt(leaves)});
        // One column past the line its share reaches 1, and later steps would be zero. An edge
        // left of the tile puts its whole height into column 0; one to the right adds nothing.
        const int last = std::min(std::max(int(right) + 1, 0), tile.width - 1);
        CGFloat before = 0;
        for (int column = std::max(int(left), 0); column <= last; ++column) {
            const CGFloat share = shareRightOf(column, left, right);
            // Storing differences lets rasterize() sum them up. A line down a full row at x = 2.25
            // adds 0.75 to column 2 and 0.25 to column 3, so the sum is 1 from there on.
            steps[row][column] += float(height * (share - std::exchange(before, share)));
        }
    }
}

QPainterPath toQPainterPath(UIBezierPath path, const CGAffineTransform& transform) {
    using Kind = UIBezierPath::Element::Kind;
    path.apply(transform);
    QPainterPath result;
    result.setFillRule(path.usesEvenOddFillRule ? Qt::OddEvenFill : Qt::WindingFill);
    for (const auto& [kind, point, control1, control2] : path.elements()) {
        switch (kind) {
        case Kind::move: result.moveTo(point.x, point.y); break;
        case Kind::line: result.lineTo(point.x, point.y); break;
        case Kind::curve: result.cubicTo(control1.x, control1.y, control2.x, control2.y, point.x, point.y); break;
        case Kind::close: result.closeSubpath(); break;
        }
    }
    return result;
}

} // namespace

PixelRect enclosingPixels(const CGRect& rect, const PixelRect& limit) {
    if (!rect.isFinite() || rect.isEmpty() || limit.isEmpty())
        return {};
    // Clamping comes before the conversion, because a double beyond the range of int has no
    // defined result. A rectangle outside the limit ends up with equal sides, hence empty.
    const auto column = [&](CGFloat x) { return int(std::clamp<CGFloat>(x, limit.left, limit.right)); };
    const auto row = [&](CGFloat y) { return int(std::clamp<CGFloat>(y, limit.top, limit.bottom)); };
    return {column(std::floor(rect.minX())), row(std::floor(rect.minY())), column(std::ceil(rect.maxX())),
            row(std::ceil(rect.maxY()))};
}

Outline::Outline(const QPainterPath& path, const PixelRect& limit) : isEvenOdd_(path.fillRule() == Qt::OddEvenFill) {
    Polygons polygons;
    const CGRect visible = surroundings(limit);
    const auto pointAt = [&](int index) { return CGPoint{path.elementAt(index).x, path.elementAt(index).y}; };
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        if (element.isMoveTo())
            polygons.emplace_back();
        // Qt stores a curve as three elements, two control points and the end, and the element
        // before them is its start. A subpath begins with a move, so there is a polygon to append
        // to.
        if (element.isCurveTo()) {
            flatten(polygons.back(), {pointAt(index - 1), pointAt(index), pointAt(index + 1), pointAt(index + 2)},
                    visible);
            index += 2;
        } else {
            polygons.back().push_back(pointAt(index));
        }
    }

    Polygon all;
    for (Polygon& polygon : polygons) {
        polygon = cut(polygon, visible);
        all.insert(all.end(), polygon.begin(), polygon.end());
    }
    if (!all.empty())
        bounds_ = enclosingPixels(boundingBox(all), limit);
    // Rounded up, so a height of 300 gives 3 strips. Empty bounds must not get here, as a count of
    // 0 would never stop halving.
    if (!bounds_.isEmpty())
        cutIntoStrips(polygons, 0, (bounds_.height() + stripHeight - 1) / stripHeight);
}

/// By halves, so that no point is looked at more than a few times.
void Outline::cutIntoStrips(const Polygons& polygons, int first, int count) {
    const int top = bounds_.top + first * stripHeight;
    // The extra tile height at the bottom keeps a tile whole that begins in the strip's last row.
    const CGRect area = surroundings({bounds_.left, top, bounds_.right, top + count * stripHeight + maximumTileHeight});
    Polygons inside;
    for (const Polygon& polygon : polygons) {
        // Fewer than three points enclose nothing, and the readers take back() of each polygon, so
        // none may be empty.
        if (Polygon part = cut(polygon, area); part.size() >= 3)
            inside.push_back(std::move(part));
    }
    if (count == 1)
        return strips_.push_back(std::move(inside));
    // The upper half goes first, because strips are appended and polygonsNear() finds them by
    // position.
    cutIntoStrips(inside, first, count / 2);
    cutIntoStrips(inside, first + count / 2, count - count / 2);
}

const Outline::Polygons& Outline::polygonsNear(const PixelRect& tile) const {
    return strips_[(tile.top - bounds_.top) / stripHeight];
}

Outline Outline::ofFill(const UIBezierPath& path, const CGAffineTransform& toPixels, const PixelRect& limit) {
    return {toQPainterPath(path, toPixels), limit};
}

Outline Outline::ofStroke(const UIBezierPath& path, const CGAffineTransform& toPixels, const PixelRect& limit) {
    // Wider than this, a stroke covers any bitmap anyway.
    constexpr CGFloat widest = 1e9;
    // The path is stroked after the transform, so the width must be scaled as well: by the root of
    // the change in area, which is 4 for a stretch by 2 and 8.
    const CGFloat width = path.lineWidth * std::sqrt(std::abs(toPixels.determinant()));
    // Written this way round, the test also catches a width that is not a number.
    if (!(width > 0))
        return {QPainterPath(), limit};

    QPainterPathStroker stroker;
    stroker.setWidth(std::min(width, widest));
    stroker.setCapStyle(path.hasRoundStrokes ? Qt::RoundCap : Qt::FlatCap);
    stroker.setJoinStyle(path.hasRoundStrokes ? Qt::RoundJoin : Qt::SvgMiterJoin);
    stroker.setMiterLimit(10);
    // Above a width of 5 the threshold shrinks as the stroke widens.
    stroker.setCurveThreshold(std::min(0.02, 0.1 / width));
    return {stroker.createStroke(toQPainterPath(path, toPixels)), limit};
}

Coverage Outline::coverage(const PixelRect& rect) const {
    const CGPoint center{(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0};
    int winding = 0;
    for (const Polygon& polygon : polygonsNear(rect)) {
        CGPoint a = polygon.back();
        for (const CGPoint b : polygon) {
            // Edges outside the tile's rows can neither enter it nor cross the ray that runs right
            // from its centre.
            if (std::max(a.y, b.y) > rect.top && std::min(a.y, b.y) < rect.bottom) {
                const CGFloat side = sideOf(a, b, center);
                // Half the tile's extent across the edge, in the scale of sideOf(). For a vertical
                // edge of length 10 and a tile 64 wide it is 320, a distance of 32 from the
                // centre.
                const CGFloat reach = (std::abs(b.x - a.x) * rect.height() + std::abs(b.y - a.y) * rect.width()) / 2;
                if (std::abs(side) < reach && std::max(a.x, b.x) > rect.left && std::min(a.x, b.x) < rect.right)
                    return Coverage::partial;
                // One end is included and the other not, so a corner exactly at the centre's
                // height counts once.
                if (a.y <= center.y && b.y > center.y && side > 0)
                    ++winding;
                else if (a.y > center.y && b.y <= center.y && side < 0)
                    --winding;
            }
            a = b;
        }
    }
    // No edge enters the tile here, so the winding number at the centre holds for all of it.
    return (isEvenOdd_ ? winding % 2 : winding) != 0 ? Coverage::full : Coverage::none;
}

void Outline::rasterize(const Bitmap& mask, const PixelRect& rect) const {
    // Sized for the largest tile, which the mask must not exceed.
    WindingSteps steps{};
    const CGPoint corner{CGFloat(rect.left), CGFloat(rect.top)};
    for (const Polygon& polygon : polygonsNear(rect)) {
        CGPoint previous = polygon.back();
        for (const CGPoint point : polygon)
            addEdge(steps, mask, std::exchange(previous, point) - corner, point - corner);
    }

    for (int y = 0; y < mask.height; ++y) {
        float winding = 0;
        std::uint32_t word = 0;
        for (int x = 0; x < mask.width; ++x) {
            // Without a step the winding is unchanged, so the last word is reused.
            if (steps[y][x] != 0) {
                winding += steps[y][x];
                // Even-odd folds the winding into 0…1: 1.25 leaves −0.75, hence 0.75, and 2 leaves
                // 0. Otherwise anything beyond 1 counts as fully covered.
                const float share = std::abs(isEvenOdd_ ? std::remainder(winding, 2.0f) : winding);
                word = std::uint32_t(std::min(share, 1.0f) * 255 + 0.5f) << 24;
            }
            mask.row<std::uint32_t>(y)[x] = word;
        }
    }
}

} // namespace fendral
