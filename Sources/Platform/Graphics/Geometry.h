#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace fendral {

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
    bool operator==(const CGPoint&) const = default;
};

inline CGPoint operator+(CGPoint a, CGPoint b) {
    return {a.x + b.x, a.y + b.y};
}
inline CGPoint operator-(CGPoint a, CGPoint b) {
    return {a.x - b.x, a.y - b.y};
}
inline CGPoint operator*(CGPoint point, CGFloat factor) {
    return {point.x * factor, point.y * factor};
}
inline CGFloat distance(CGPoint a, CGPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct CGVector {
    CGFloat dx = 0;
    CGFloat dy = 0;

    bool operator==(const CGVector&) const = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    bool isFinite() const { return std::isfinite(width) && std::isfinite(height); }
    bool operator==(const CGSize&) const = default;
};

struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;

    bool operator==(const UIEdgeInsets&) const = default;
};

/// Written `CGRect{x, y, width, height}` or `CGRect{origin, size}`. The stored size may be negative; the accessors
/// describe the area that it covers.
struct CGRect {
    CGPoint origin{};
    CGSize size{};

    static CGRect centeredAt(CGPoint center, CGSize size) {
        return {{center.x - size.width / 2, center.y - size.height / 2}, size};
    }

    CGFloat width() const { return std::abs(size.width); }
    CGFloat height() const { return std::abs(size.height); }
    CGFloat minX() const { return origin.x + std::min(size.width, 0.0); }
    CGFloat minY() const { return origin.y + std::min(size.height, 0.0); }
    CGFloat maxX() const { return origin.x + std::max(size.width, 0.0); }
    CGFloat maxY() const { return origin.y + std::max(size.height, 0.0); }
    CGFloat midX() const { return origin.x + size.width / 2; }
    CGFloat midY() const { return origin.y + size.height / 2; }
    CGPoint mid() const { return {midX(), midY()}; }

    /// Top left, top right, bottom right, bottom left.
    std::array<CGPoint, 4> corners() const {
        return {{{minX(), minY()}, {maxX(), minY()}, {maxX(), maxY()}, {minX(), maxY()}}};
    }

    bool isEmpty() const { return !(width() > 0 && height() > 0); }
    bool isFinite() const { return origin.isFinite() && size.isFinite(); }

    /// The minimum edges belong to the rectangle, the maximum edges do not.
    bool contains(CGPoint point) const {
        return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
    }

    CGRect standardized() const { return {{minX(), minY()}, {width(), height()}}; }
    CGRect offsetBy(CGFloat dx, CGFloat dy) const { return {{origin.x + dx, origin.y + dy}, size}; }

    /// A side that is inset by more than its length shrinks to nothing; it does not turn inside out.
    CGRect insetBy(UIEdgeInsets insets) const;
    CGRect insetBy(CGFloat dx, CGFloat dy) const { return insetBy({dy, dx, dy, dx}); }

    bool operator==(const CGRect&) const = default;
};

} // namespace fendral
