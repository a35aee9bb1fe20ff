#pragma once

#include "Fendral/Angle.h"

#include <functional>
#include <optional>

namespace fendral {

/// Produces angles for a rotation control.
class RotationControlViewModelProtocol {
public:
    virtual ~RotationControlViewModelProtocol() = default;

    /// The latest angle. Setting it always calls `didSetRotationAngle`.
    virtual Angle rotationAngle() const = 0;
    virtual void setRotationAngle(const Angle& angle) = 0;

    std::function<void(const Angle&)> didSetRotationAngle = [](const Angle&) {};
};

/// Turns a finger's path into angles, each the step from one point to the next and never a total.
class RotationDialViewModelProtocol : public RotationControlViewModelProtocol {
public:
    /// In the dial's coordinates; none between gestures.
    virtual std::optional<CGPoint> touchPoint() const = 0;
    virtual void setTouchPoint(std::optional<CGPoint> point) = 0;

    /// Fixes the centre about which steps are measured. Until then there are none.
    virtual void setup(CGPoint midPoint) = 0;
};

} // namespace fendral
