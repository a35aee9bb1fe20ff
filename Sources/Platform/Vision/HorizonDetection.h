#pragma once

#include "Platform/Graphics/UIImage.h"

#include <vector>

namespace fendral {

/// A long, straight, nearly horizontal edge in a picture.
struct VNHorizonObservation {
    /// In radians, positive when the line is turned clockwise on screen. Exactly 0 for a line that is level.
    CGFloat angle = 0;
    /// The share of the line, from 0 to 1, along which the edge can be seen.
    float confidence = 0;
};

/// Looks for the horizon in the picture as it is shown. Empty when there is none. Throws `std::runtime_error` when
/// the reduced copy that it works on cannot be made.
std::vector<VNHorizonObservation> detectHorizons(const UIImage& image);

} // namespace fendral
