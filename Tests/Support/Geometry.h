/*
 * Prints points, sizes, rectangles and colours in GoogleTest's messages, and compares points and
 * rectangles within a tolerance. Each isNear settles whether the values match and hands the
 * verdict to compared. On a mismatch that builds the message through the PrintTo overloads.
 */
#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/UIColor.h"

#include <gtest/gtest.h>
#include <ostream>

namespace fendral {

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads have to stay in the
// namespace of the types they print.
inline void PrintTo(CGPoint point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}
inline void PrintTo(CGSize size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}
inline void PrintTo(const CGRect& rect, std::ostream* out) {
    *out << '(' << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", " << rect.size.height << ')';
}
inline void PrintTo(UIColor color, std::ostream* out) {
    *out << "rgba(" << color.r << ", " << color.g << ", " << color.b << ", " << color.alpha << ')';
}

namespace test {

template <class Value>
testing::AssertionResult compared(bool matches, const Value& actual, const Value& expected) {
    if (matches)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not near "
                                       << testing::PrintToString(expected);
}

inline testing::AssertionResult isNear(CGPoint actual, CGPoint expected, CGFloat tolerance = 1e-6) {
    return compared(distance(actual, expected) <= tolerance, actual, expected);
}

// Width and height are held to the tolerance separately, not as a sum; a NaN in either fails, for
// it compares false.
inline testing::AssertionResult isNear(const CGRect& actual, const CGRect& expected, CGFloat tolerance = 1e-6) {
    return compared(distance(actual.origin, expected.origin) <= tolerance &&
                        std::abs(actual.size.width - expected.size.width) <= tolerance &&
                        std::abs(actual.size.height - expected.size.height) <= tolerance,
                    actual, expected);
}

} // namespace test
} // namespace fendral
