#pragma once

#include "Platform/Graphics/Geometry.h"

namespace fendral {

/// An sRGB colour with components from 0 to 1, not premultiplied. The default value is clear.
struct UIColor {
    CGFloat r = 0;
    CGFloat g = 0;
    CGFloat b = 0;
    CGFloat alpha = 0;

    static constexpr UIColor fromWhite(CGFloat white, CGFloat alpha = 1) { return {white, white, white, alpha}; }

    static constexpr UIColor clear() { return {}; }
    static constexpr UIColor black() { return fromWhite(0); }
    static constexpr UIColor darkGray() { return fromWhite(1.0 / 3); }
    static constexpr UIColor gray() { return fromWhite(0.5); }
    static constexpr UIColor lightGray() { return fromWhite(2.0 / 3); }
    static constexpr UIColor white() { return fromWhite(1); }
    static constexpr UIColor red() { return {1, 0, 0, 1}; }
    static constexpr UIColor blue() { return {0, 0, 1, 1}; }
    static constexpr UIColor yellow() { return {1, 1, 0, 1}; }

    /// The tint of a view that neither has nor inherits one.
    static constexpr UIColor accent() { return {0.16, 0.56, 1, 1}; }

    constexpr UIColor withAlphaComponent(CGFloat newAlpha) const { return {r, g, b, newAlpha}; }

    bool operator==(const UIColor&) const = default;
};

} // namespace fendral
