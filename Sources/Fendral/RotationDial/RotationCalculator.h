#pragma once

#include "Platform/Graphics/Geometry.h"

#include <optional>

namespace fendral {

/// Measures the angle that a point sweeps about a centre: in radians from -π to π, positive when clockwise on screen.
class RotationCalculator {
public:
    explicit RotationCalculator(CGPoint midPoint) : midPoint(midPoint) {}

    CGFloat getRotationRadians(CGPoint oldPoint, CGPoint newPoint);
    /// Between the two points that were given last, if any.
    std::optional<CGFloat> rotation() const;

    CGPoint midPoint;

private:
    CGFloat angleBetween(CGPoint pointA, CGPoint pointB) const;
    CGFloat angleForPoint(CGPoint point) const;

    std::optional<CGPoint> currentPoint_;
    std::optional<CGPoint> previousPoint_;
};

} // namespace fendral
