#pragma once

#include "Fendral/CropData.h"
#include "Platform/Foundation/Assert.h"
#include "Platform/Graphics/CGAffineTransform.h"

namespace fendral {

using RadiansAngle = CGFloat;

// Infinite numbers count as bad, too.
inline bool isBad(CGFloat number) {
    return !std::isfinite(number);
}
inline bool hasNaN(CGPoint point) {
    return !point.isFinite();
}
inline bool hasNaN(CGSize size) {
    return !size.isFinite();
}
inline bool hasNaN(const CGRect& rect) {
    return !rect.isFinite();
}
inline bool hasNaN(CGVector vector) {
    return isBad(vector.dx) || isBad(vector.dy);
}

/// The value itself. A debug build stops unless it is finite, as it does for the results of the functions below.
inline CGFloat checked(CGFloat number) {
    FENDRAL_ASSERT(!isBad(number), "bad number!");
    return number;
}
inline CGPoint checked(CGPoint point) {
    return {checked(point.x), checked(point.y)};
}
inline CGSize checked(CGSize size) {
    return {checked(size.width), checked(size.height)};
}
inline CGRect checked(const CGRect& rect) {
    return {checked(rect.origin), checked(rect.size)};
}
inline CGVector checked(CGVector vector) {
    return {checked(vector.dx), checked(vector.dy)};
}

inline CGPoint center(const CGRect& rect) {
    return checked(rect.mid());
}
inline CGVector vector(CGPoint point) {
    return checked(CGVector{point.x, point.y});
}
inline CGPoint point(CGVector vector) {
    return checked(CGPoint{vector.dx, vector.dy});
}

/// The unit vector at angle 0.
inline constexpr CGVector rootVector{1, 0};
CGVector vectorBetween(CGPoint fromPoint, CGPoint toPoint);
/// The unit vector at `angle`.
CGVector vectorAtAngle(RadiansAngle angle);

CGFloat magnitude(CGVector vector);
CGVector normalized(CGVector vector);
CGVector rotate(CGVector vector, RadiansAngle angle);
CGVector add(CGVector vector, CGVector other);
CGVector scale(CGVector vector, CGFloat factor);
CGFloat dot(CGVector vector, CGVector other);
CGFloat cross(CGVector vector, CGVector other);

/// The vector's own angle, from -π to π.
RadiansAngle theta(CGVector vector);
/// The angle between two vectors, from 0 to π.
RadiansAngle theta(CGVector first, CGVector second);
/// Negative when the shorter way from `first` to `second` runs through growing angles.
RadiansAngle signedTheta(CGVector first, CGVector second);

/// Puts the crop's zoom, rotation and translation, which act on a point in this order, before `transform`.
void transformed(CGAffineTransform& transform, const CropInfo& cropInfo);

} // namespace fendral
