/*
 * Turns successive touch points into rotation angles and passes each one on through
 * `didSetRotationAngle`.
 */
#include "Fendral/RotationDial/RotationDialViewModel.h"

#include <utility>

namespace fendral {

void RotationDialViewModel::setRotationAngle(const Angle& angle) {
    rotationAngle_ = angle;
    didSetRotationAngle(angle);
}

void RotationDialViewModel::setTouchPoint(std::optional<CGPoint> point) {
    // The first point of a drag only gets stored; a null point ends the drag, so the next one
    // starts afresh.
    const auto previous = std::exchange(touchPoint_, point);
    if (previous && point && rotationCalculator_)
        setRotationAngle(Angle::fromRadians(rotationCalculator_->getRotationRadians(*previous, *point)));
}

} // namespace fendral
