#pragma once

#include "Platform/Layers/CALayer.h"

namespace fendral {

/// Draws the tree under `root` as it looks now into `frame`, at `scale` pixels to the point. The work depends on the
/// frame's size, never on a layer's. Answers whether something visible is still moving, so that another frame is due.
bool composite(CALayer& root, const Bitmap& frame, CGFloat scale);

} // namespace fendral
