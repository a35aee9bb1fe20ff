/*
 * Turns the most confident horizon observation into a correcting angle, and logs a detection error
 * as no correction.
 */
#include "Fendral/Helpers/ImageAutoAdjustHelper.h"

#include "Fendral/Global.h"

#include <stdexcept>

namespace fendral {

bool ImageAutoAdjustHelper::detectHorizon(const UIImage& picture) {
    if (!picture.cgImage())
        return false;

    try {
        const auto observations = observeHorizons(picture);
        // The correction is the opposite turn: a horizon at 0.05 radians gives -0.05. A level one
        // gives 0, hence false.
        if (!observations.empty())
            adjustAngle =
                Angle::fromRadians(-std::ranges::max(observations, {}, &VNHorizonObservation::confidence).angle);
    } catch (const std::runtime_error& error) {
        print(std::string("Error: ") + error.what());
        return false;
    }
    return adjustAngle.degrees() != 0;
}

} // namespace fendral
