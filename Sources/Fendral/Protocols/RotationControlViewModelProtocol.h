#pragma once

#include "Fendral/Angle.h"

#include <functional>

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

} // namespace fendral
