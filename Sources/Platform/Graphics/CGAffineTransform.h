#pragma once

#include "Platform/Graphics/Geometry.h"

#include <optional>

namespace fendral {

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty). The default value is the identity. Angles are radians; a positive
/// one turns clockwise where y points down, as it does in views.
struct CGAffineTransform {
    CGFloat a = 1;
    CGFloat b = 0;
    CGFloat c = 0;
    CGFloat d = 1;
    CGFloat tx = 0;
    CGFloat ty = 0;

    static CGAffineTransform identity() { return {}; }
    static CGAffineTransform translation(CGFloat x, CGFloat y) { return {1, 0, 0, 1, x, y}; }
    static CGAffineTransform scale(CGFloat x, CGFloat y) { return {x, 0, 0, y, 0, 0}; }
    static CGAffineTransform rotation(CGFloat angle);

    /// These three put their step before this transform: it acts on a point first.
    CGAffineTransform translatedBy(CGFloat x, CGFloat y) const { return translation(x, y).concatenating(*this); }
    CGAffineTransform scaledBy(CGFloat x, CGFloat y) const { return scale(x, y).concatenating(*this); }
    CGAffineTransform rotated(CGFloat angle) const { return rotation(angle).concatenating(*this); }

    /// This transform, then `next`.
    CGAffineTransform concatenating(const CGAffineTransform& next) const;

    /// None for a singular transform.
    std::optional<CGAffineTransform> inverted() const;

    CGFloat determinant() const { return a * d - b * c; }
    bool isFinite() const;

    CGPoint apply(CGPoint point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }

    /// The bounding box of the four mapped corners.
    CGRect apply(const CGRect& rect) const;

    bool operator==(const CGAffineTransform&) const = default;
};

} // namespace fendral
