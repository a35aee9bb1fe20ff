#pragma once

#include "Fendral/Angle.h"
#include "Fendral/RotationDial/RotationDialConfig.h"
#include "Platform/Views/UIView.h"

namespace fendral {

/// The face of the circular dial: a disc of marks and numbers, with 0 at the bottom. Its transform is the only record
/// of the dial's angle.
class RotationDialPlate : public UIView {
public:
    RotationDialPlate(const CGRect& frame, const RotationDialConfig& config);

    /// Builds the face to fill `frame`, a square that the plate has when it is not turned.
    void setup(const CGRect& frame);
    /// Turns the plate back to 0 and leaves it blank.
    void reset();

    Angle getRotationAngle() const;

private:
    void setupScaleMarks(int count, CGFloat diameter, UIColor color);
    void setupAngleNumber();
    void setCenterPart();

    RotationDialConfig config_;
};

} // namespace fendral
