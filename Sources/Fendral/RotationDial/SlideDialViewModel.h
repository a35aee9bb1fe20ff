#pragma once

#include "Fendral/Angle.h"

#include <functional>

namespace fendral {

/// Holds the slide dial's total angle.
class SlideDialViewModel {
public:
    const Angle& rotationAngle() const { return rotationAngle_; }

    /// Calls `didSetRotationAngle`, also for the angle that it already has.
    void setRotationAngle(const Angle& angle) {
        rotationAngle_ = angle;
        didSetRotationAngle(angle);
    }

    /// Takes an angle that the image already has, and so tells nobody.
    void adoptRotationAngle(const Angle& angle) { rotationAngle_ = angle; }

    void reset() { setRotationAngle(Angle::fromDegrees(0)); }

    std::function<void(const Angle&)> didSetRotationAngle = [](const Angle&) {};

private:
    Angle rotationAngle_ = Angle::fromDegrees(0);
};

} // namespace fendral
