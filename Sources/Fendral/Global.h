#pragma once

#include "Platform/Graphics/Geometry.h"

#include <iostream>
#include <limits>

namespace fendral {

/// The debug log: writes each item to standard output, on a line of its own.
template <class... Items>
void print(const Items&... items) {
    ((std::cout << items << '\n'), ...);
}

/// True unless the points differ by more than rounding does.
inline bool isTheSamePoint(CGPoint point1, CGPoint point2) {
    constexpr CGFloat tolerance = 10 * std::numeric_limits<CGFloat>::epsilon();
    return !(std::abs(point1.x - point2.x) > tolerance || std::abs(point1.y - point2.y) > tolerance);
}

} // namespace fendral
