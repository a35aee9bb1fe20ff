#pragma once

#include "Platform/Graphics/Geometry.h"

namespace fendral {

struct UIScreen {
    /// The primary screen as it is now. Main thread only.
    static UIScreen main();

    /// In points.
    CGRect bounds{};
    /// Pixels per point.
    CGFloat scale = 1;
};

} // namespace fendral
