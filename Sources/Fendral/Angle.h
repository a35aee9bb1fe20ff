#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <numbers>
#include <string>

namespace fendral {

constexpr CGFloat degreesToRadians(CGFloat degrees) {
    return degrees / 180 * std::numbers::pi;
}
constexpr CGFloat radiansToDegrees(CGFloat radians) {
    return radians / std::numbers::pi * 180;
}

/// A handle to an angle: copies share it. Equality is identity, while ordering goes by value. Arithmetic, `+=` and `-=`
/// included, makes a new angle and never changes one that others hold.
class Angle {
public:
    static Angle fromRadians(CGFloat radians) { return Angle(radians); }
    static Angle fromDegrees(CGFloat degrees) { return Angle(degreesToRadians(degrees)); }

    // No moves, so that a handle is never empty.
    Angle(const Angle&) = default;
    Angle& operator=(const Angle&) = default;

    CGFloat radians() const { return *radians_; }
    void setRadians(CGFloat radians) { *radians_ = radians; }
    CGFloat degrees() const { return radiansToDegrees(radians()); }
    void setDegrees(CGFloat degrees) { setRadians(degreesToRadians(degrees)); }

    /// In degrees with two decimals: "45.00°".
    std::string description() const;

    Angle operator-() const { return Angle(-radians()); }
    Angle operator+(const Angle& other) const { return Angle(radians() + other.radians()); }
    Angle operator-(const Angle& other) const { return Angle(radians() - other.radians()); }
    Angle operator*(const Angle& other) const { return Angle(radians() * other.radians()); }
    /// Zero divided by zero is zero; anything else divided by zero is infinite.
    Angle operator/(const Angle& other) const;
    Angle& operator+=(const Angle& other) { return *this = *this + other; }
    Angle& operator-=(const Angle& other) { return *this = *this - other; }

    bool operator==(const Angle&) const = default;
    bool operator<(const Angle& other) const { return radians() < other.radians(); }
    bool operator>(const Angle& other) const { return other < *this; }
    bool operator<=(const Angle& other) const { return !(other < *this); }
    bool operator>=(const Angle& other) const { return !(*this < other); }

private:
    explicit Angle(CGFloat radians) : radians_(std::make_shared<CGFloat>(radians)) {}

    std::shared_ptr<CGFloat> radians_;
};

} // namespace fendral
