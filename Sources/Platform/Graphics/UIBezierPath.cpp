/*
 * Builds outlines as one flat list of moves, lines, cubic curves and closes, to which the
 * ready-made shapes and arcs also reduce. The methods that add points skip non-finite ones and
 * turn the first element into a move, so a list that isn't empty starts with a move. Measuring and
 * trimming count on that, because they look back at the element before.
 */
#include "Platform/Graphics/UIBezierPath.h"

#include <numbers>

namespace fendral {
namespace {

using std::numbers::pi;
using Kind = UIBezierPath::Element::Kind;

CGPoint direction(CGFloat angle) {
    return {std::cos(angle), std::sin(angle)};
}

CGPoint pointOnCurve(CGPoint start, const UIBezierPath::Element& curve, CGFloat t) {
    const CGFloat s = 1 - t;
    return start * (s * s * s) + curve.control1 * (3 * s * s * t) + curve.control2 * (3 * s * t * t) +
           curve.point * (t * t * t);
}

} // namespace

UIBezierPath UIBezierPath::rect(const CGRect& rect) {
    UIBezierPath path;
    for (const CGPoint corner : rect.corners())
        path.addLineTo(corner);
    path.close();
    return path;
}

UIBezierPath UIBezierPath::ovalIn(const CGRect& rect) {
    UIBezierPath path;
    path.addArc({}, 1, 0, 2 * pi, true);
    path.close();
    // The unit circle is scaled by half the width and half the height, then moved to the middle of
    // the rectangle.
    path.apply({rect.width() / 2, 0, 0, rect.height() / 2, rect.midX(), rect.midY()});
    return path;
}

UIBezierPath UIBezierPath::roundedRect(const CGRect& rect, CGFloat cornerRadius) {
    const CGFloat radius = std::min(cornerRadius, std::min(rect.width(), rect.height()) / 2);
    // Written as a negation so that a NaN radius also ends up here, along with zero and negative
    // ones.
    if (!(radius > 0))
        return UIBezierPath::rect(rect);

    UIBezierPath path;
    CGFloat angle = pi;
    // Each arc is a quarter turn around one corner of the inset rectangle, and the line with which
    // addArc joins it to the last one draws the straight side. The corners have to come in
    // clockwise order from the one with the least x and y, to match the starting angle of pi.
    for (const CGPoint center : rect.insetBy(radius, radius).corners()) {
        path.addArc(center, radius, angle, angle + pi / 2, true);
        angle += pi / 2;
    }
    path.close();
    return path;
}

void UIBezierPath::moveTo(CGPoint point) {
    if (point.isFinite())
        elements_.push_back({Kind::move, point});
}

void UIBezierPath::addLineTo(CGPoint point) {
    if (point.isFinite())
        elements_.push_back({isEmpty() ? Kind::move : Kind::line, point});
}

void UIBezierPath::addCurveTo(CGPoint point, CGPoint control1, CGPoint control2) {
    if (point.isFinite() && control1.isFinite() && control2.isFinite())
        elements_.push_back({isEmpty() ? Kind::move : Kind::curve, point, control1, control2});
}

void UIBezierPath::addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    const CGFloat sign = clockwise ? 1 : -1;
    CGFloat sweep = (endAngle - startAngle) * sign;
    if (!std::isfinite(sweep))
        return;
    // A sweep against the direction wraps into a single turn: clockwise from pi / 2 to 0 gives -pi
    // / 2, which becomes 3 * pi / 2.
    sweep = sweep < 0 ? sweep - 2 * pi * std::floor(sweep / (2 * pi)) : std::min(sweep, 2 * pi);

    const CGPoint start = center + direction(startAngle) * radius;
    if (!isEmpty() && elements_.back().kind == Kind::close)
        moveTo(start);
    else
        addLineTo(start);

    // Eighths of a circle stay within a hundredth of a pixel of it, even across a large photo.
    const int pieces = static_cast<int>(std::ceil(sweep / (pi / 4) - 1e-9));
    // The 1e-9 keeps rounding from adding a piece, so a quarter turn gives 2. A sweep of zero
    // gives none, and nothing is divided by zero.
    for (int piece = 0; piece < pieces; ++piece) {
        const CGFloat step = sign * sweep / pieces;
        const CGFloat from = startAngle + step * piece;
        const CGFloat to = from + step;
        // Negative for a counterclockwise arc, which turns the tangents below around.
        const CGFloat handle = radius * std::tan(step / 4) * 4 / 3;
        const CGPoint end = center + direction(to) * radius;
        addCurveTo(end, center + direction(from) * radius + direction(from + pi / 2) * handle,
                   end - direction(to + pi / 2) * handle);
    }
}

void UIBezierPath::close() {
    const auto start = std::find_if(elements_.rbegin(), elements_.rend(),
                                    [](const Element& element) { return element.kind == Kind::move; });
    // The close stores the point it returns to, so that trimmed can measure the closing side like
    // a line.
    if (start != elements_.rend())
        elements_.push_back({Kind::close, start->point});
}

void UIBezierPath::append(const UIBezierPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

void UIBezierPath::apply(const CGAffineTransform& transform) {
    for (Element& element : elements_) {
        for (CGPoint* point : {&element.point, &element.control1, &element.control2}) {
            *point = transform.apply(*point);
            if (!point->isFinite()) {
                // One point out of range empties the whole path, not just its segment.
                elements_.clear();
                return;
            }
        }
    }
}

UIBezierPath UIBezierPath::trimmed(CGFloat fraction) const {
    constexpr int linesPerCurve = 16;
    std::vector<Element> lines;
    for (const Element& element : elements_) {
        if (element.kind != Kind::curve) {
            lines.push_back(element);
            continue;
        }
        // The last line added ends where this curve starts.
        const CGPoint start = lines.back().point;
        for (int line = 1; line <= linesPerCurve; ++line)
            lines.push_back({Kind::line, pointOnCurve(start, element, CGFloat(line) / linesPerCurve)});
    }

    const auto lengthOf = [&](std::size_t index) {
        return lines[index].kind == Kind::move ? 0 : distance(lines[index - 1].point, lines[index].point);
    };
    CGFloat rest = 0;
    for (std::size_t index = 0; index < lines.size(); ++index)
        rest += lengthOf(index) * fraction;

    // The copy keeps the line width, stroke style and fill rule.
    UIBezierPath result = *this;
    result.elements_.clear();
    for (std::size_t index = 0; index < lines.size() && rest > 0; ++index) {
        const CGFloat length = lengthOf(index);
        // With sides of 10, 10, 10 and 10 and a fraction of 0.625, the rest is 25: two sides go in
        // whole, the third is cut at 5 / 10, and the rest of -5 ends the loop.
        if (length <= rest)
            result.elements_.push_back(lines[index]);
        else
            result.addLineTo(lines[index - 1].point + (lines[index].point - lines[index - 1].point) * (rest / length));
        rest -= length;
    }
    return result;
}

} // namespace fendral
