#include "Fendral/RotationDial/RotationCalculator.h"

#include <numbers>

namespace fendral {

using std::numbers::pi;

CGFloat RotationCalculator::getRotationRadians(CGPoint oldPoint, CGPoint newPoint) {
    previousPoint_ = oldPoint;
    currentPoint_ = newPoint;
    return *rotation();
}

std::optional<CGFloat> RotationCalculator::rotation() const {
    if (!currentPoint_ || !previousPoint_)
        return std::nullopt;
    return std::remainder(angleBetween(*currentPoint_, *previousPoint_), 2 * pi);
}

CGFloat RotationCalculator::angleBetween(CGPoint pointA, CGPoint pointB) const {
    return angleForPoint(pointA) - angleForPoint(pointB);
}

CGFloat RotationCalculator::angleForPoint(CGPoint point) const {
    // Measured this way round, the centre itself counts as lying straight below, where the dial's strip is.
    return pi / 2 - std::atan2(point.x - midPoint.x, point.y - midPoint.y);
}

} // namespace fendral
