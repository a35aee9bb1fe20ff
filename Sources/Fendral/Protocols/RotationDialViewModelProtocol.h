#pragma once

#include "Fendral/Protocols/RotationControlViewModelProtocol.h"

#include <optional>

namespace fendral {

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
