/*
 * Vector arithmetic on points and angles in radians, and the composition of a crop's transform.
 * The functions keep no state; `transformed` alone changes its argument. Most results pass through
 * `checked`, so a debug build stops close to the operation that first made a number infinite or
 * NaN. The angles between two vectors build on `normalized`, `dot` and `cross`.
 */
#include "Fendral/Extensions/CoreGraphicsExtensions.h"

#include <numbers>

namespace fendral {

CGVector vectorBetween(CGPoint fromPoint, CGPoint toPoint) {
    FENDRAL_ASSERT(!hasNaN(fromPoint) && !hasNaN(toPoint), "Nan point!");
    return vector(toPoint - fromPoint);
}

CGVector vectorAtAngle(RadiansAngle angle) {
    const RadiansAngle positive = checked(angle < 0 ? angle + 2 * std::numbers::pi : angle);
    return {std::cos(positive), std::sin(positive)};
}

CGFloat magnitude(CGVector vector) {
    return checked(std::hypot(vector.dx, vector.dy));
}

// The vector must have a length: a zero vector divides 0 by 0, which stops a debug build in
// `checked`.
CGVector normalized(CGVector vector) {
    const CGFloat length = magnitude(vector);
    return checked(CGVector{vector.dx / length, vector.dy / length});
}

CGVector rotate(CGVector vector, RadiansAngle angle) {
    const CGFloat cosine = std::cos(angle);
    const CGFloat sine = std::sin(angle);
    return checked(CGVector{vector.dx * cosine - vector.dy * sine, vector.dx * sine + vector.dy * cosine});
}

CGVector add(CGVector vector, CGVector other) {
    return checked(CGVector{vector.dx + other.dx, vector.dy + other.dy});
}

CGVector scale(CGVector vector, CGFloat factor) {
    return checked(CGVector{vector.dx * factor, vector.dy * factor});
}

CGFloat dot(CGVector vector, CGVector other) {
    return checked(vector.dx * other.dx + vector.dy * other.dy);
}

CGFloat cross(CGVector vector, CGVector other) {
    return checked(vector.dx * other.dy - vector.dy * other.dx);
}

RadiansAngle theta(CGVector vector) {
    return std::atan2(vector.dy, vector.dx);
}

RadiansAngle theta(CGVector first, CGVector second) {
    // Rounding can take the product of two unit vectors just past 1, where the arc cosine is not a number.
    return checked(std::acos(std::clamp(dot(normalized(first), normalized(second)), -1.0, 1.0)));
}

RadiansAngle signedTheta(CGVector first, CGVector second) {
    const RadiansAngle between = theta(first, second);
    // From (1, 0) to (0, 1) the cross product is 1, so the result is -π/2; swapped, it is π/2.
    return cross(normalized(first), normalized(second)) > 0 ? -between : between;
}

void transformed(CGAffineTransform& transform, const CropInfo& cropInfo) {
    // Each call puts its step before the earlier ones. With scale 2, no rotation and a translation
    // of 10 along x, (1, 0) becomes (2, 0), then (12, 0).
    transform = transform.translatedBy(cropInfo.translation.x, cropInfo.translation.y)
                    .rotated(cropInfo.rotation)
                    .scaledBy(cropInfo.scaleX, cropInfo.scaleY);
}

} // namespace fendral
