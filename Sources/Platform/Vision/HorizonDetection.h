#pragma once

#include "Platform/Graphics/UIImage.h"

#include <vector>

namespace fendral {

/// A long, straight, nearly horizontal edge or thin line in a picture.
struct VNHorizonObservation {
    /// In radians, positive when the line is turned clockwise on screen. Exactly 0 for a line that is level.
    CGFloat angle = 0;
    /// From 0 to 1. It grows with the length over which the edge is seen, and with how much its two sides differ.
    float confidence = 0;
};

/// The dominant such edge (or thin line, as a waterline in mist can be) of the picture as it is shown. Nothing when it
/// has none, or when the dominant one is tilted by more than 25 degrees. Throws `std::runtime_error` when the reduced
/// copy that it works on cannot be made.
std::vector<VNHorizonObservation> detectHorizons(const UIImage& image);

} // namespace fendral
