#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// The ways in which a popover's arrow may point; combined with `|`. An arrow that points up has the popover below
/// its source.
enum class UIPopoverArrowDirection { up = 1, down = 2, left = 4, right = 8, any = 15 };

constexpr UIPopoverArrowDirection operator|(UIPopoverArrowDirection a, UIPopoverArrowDirection b) {
    return static_cast<UIPopoverArrowDirection>(static_cast<int>(a) | static_cast<int>(b));
}

/// What a popover points at.
struct UIPopoverPresentationController {
    UIPopoverArrowDirection permittedArrowDirections = UIPopoverArrowDirection::any;
    Weak<UIView> sourceView{};
    /// In the source view's coordinates.
    CGRect sourceRect{};
};

} // namespace fendral
