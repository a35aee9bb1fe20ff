#pragma once

#include "Fendral/Protocols/RotationControlViewProtocol.h"

namespace fendral {

/// A rotation control with a round plate that turns under a pointer. Lengths are points.
class RotationDialProtocol : public RotationControlViewProtocol {
public:
    using RotationControlViewProtocol::RotationControlViewProtocol;

    CGFloat pointerHeight = 8;
    CGFloat spanBetweenDialPlateAndPointer = 6;
    CGFloat pointerWidth = 8 * std::numbers::sqrt2;

    /// The point that a finger circles to turn the dial, in the coordinates of `view`.
    virtual void setRotationCenter(CGPoint point, const UIView& view) = 0;
    virtual void rotateDialPlate(const Angle& angle, bool animated = false) = 0;
    virtual Angle getRotationAngle() const = 0;
};

} // namespace fendral
