#pragma once

#include "Platform/Graphics/Geometry.h"

#include <string>

class QFont;

namespace fendral {

/// The interface font (Inter, or the system's where that is missing) at one size and weight.
struct UIFont {
    enum class Weight { regular, medium, semibold };
    enum class TextStyle { body, caption2 };

    static constexpr CGFloat systemFontSize = 14;

    static UIFont systemFont(CGFloat size, Weight weight = Weight::regular) { return {size, weight}; }
    /// 17 points for the body, 11 for the caption.
    static UIFont preferredFont(TextStyle style) { return {style == TextStyle::body ? 17.0 : 11.0}; }

    UIFont withSize(CGFloat size) const { return {size, weight}; }

    /// The room that one line of UTF-8 text takes, in whole points.
    CGSize sizeOf(const std::string& text) const;

    QFont asQFont() const;

    CGFloat pointSize = 17;
    Weight weight = Weight::regular;

    bool operator==(const UIFont&) const = default;
};

enum class NSTextAlignment { left, center, right };

} // namespace fendral
