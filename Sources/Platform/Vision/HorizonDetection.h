#pragma once

#include "Platform/Graphics/UIImage.h"

#include <vector>

namespace fendral {

/// A long, straight, nearly horizontal edge in a picture.
struct VNHorizonObservation {
    /// In radians, positive when the line is turned clockwise on screen. Exactly 0 for a line that is level.
    CGFloat angle = 0;
    /// From 0 to 1. It grows with the length over which the edge is seen, and with how much its two sides differ.
    float confidence = 0;
};

/// The dominant such edge of the picture as it is shown, or nothing when it has none. Throws `std::runtime_error` when
/// the reduced copy that it works on cannot be made.
std::vector<VNHorizonObservation> detectHorizons(const UIImage& image);

} // namespace fendral
