/*
 * Keeps the latest angle and touch point of a dial, together with the calculator that relates one
 * touch to the next.
 */
#pragma once

#include "Fendral/Protocols/RotationDialViewModelProtocol.h"
#include "Fendral/RotationDial/RotationCalculator.h"

namespace fendral {

class RotationDialViewModel : public RotationDialViewModelProtocol {
public:
    Angle rotationAngle() const override { return rotationAngle_; }
    void setRotationAngle(const Angle& angle) override;

    std::optional<CGPoint> touchPoint() const override { return touchPoint_; }
    void setTouchPoint(std::optional<CGPoint> point) override;

    // Until this has run, touch points are stored but give no angle. A later call replaces the
    // calculator with one for the new midpoint.
    void setup(CGPoint midPoint) override { rotationCalculator_.emplace(midPoint); }

private:
    std::optional<CGPoint> touchPoint_;
    Angle rotationAngle_ = Angle::fromDegrees(0);
    std::optional<RotationCalculator> rotationCalculator_;
};

} // namespace fendral
