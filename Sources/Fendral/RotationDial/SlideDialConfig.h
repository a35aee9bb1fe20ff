#pragma once

#include "Fendral/Enum.h"

namespace fendral {

/// The settings of the slide dial, which keeps its own copy. Lengths are points.
struct SlideDialConfig {
    /// The dial's width as a share of the crop view's shorter side.
    CGFloat lengthRatio = 0.8;
    /// The angle at either end of the ruler, in degrees.
    CGFloat limitation = Constants::rotationDegreeLimit;
    /// Spread evenly over the ruler; beyond one for every two points of its width, the ruler shows no more.
    int scaleBarNumber = 41;
    int majorScaleBarNumber = 5;
    UIColor scaleColor = UIColor::gray();
    UIColor majorScaleColor = UIColor::white();
    /// The colours of the number that shows the angle.
    UIColor positiveIndicatorColor = UIColor::yellow();
    UIColor notPositiveIndicatorColor = UIColor::white();
    CGSize indicatorSize{40, 40};
    CGFloat slideRulerHeight = 45;
};

} // namespace fendral
