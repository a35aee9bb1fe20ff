#pragma once

#include "Fendral/Angle.h"
#include "Platform/Vision/HorizonDetection.h"

namespace fendral {

/// Finds the rotation that levels a picture's horizon.
class ImageAutoAdjustHelper {
public:
    explicit ImageAutoAdjustHelper(std::optional<UIImage> image) : image(std::move(image)) {}
    virtual ~ImageAutoAdjustHelper() = default;

    /// Both look at the picture as it is shown, on the calling thread, and answer whether there is a correction.
    virtual bool detectHorizon() { return image && detectHorizon(*image); }
    virtual bool detectHorizon(const UIImage& picture);

    std::optional<UIImage> image;
    /// A detection that finds no horizon leaves it as it was.
    Angle adjustAngle = Angle::fromRadians(0);

private:
    virtual std::vector<VNHorizonObservation> observeHorizons(const UIImage& picture) {
        return detectHorizons(picture);
    }
};

} // namespace fendral
