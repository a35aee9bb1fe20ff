#pragma once

#include "Platform/Controllers/UIPopoverPresentationController.h"

namespace fendral {

/// Where a popover stands.
struct PopoverPlacement {
    static constexpr CGFloat arrowLength = 10;
    /// How far the arrow's tip keeps from the ends of its side, so that the arrow clears the rounded corners.
    static constexpr CGFloat arrowMargin = 24;

    /// The permitted side of `source` on which most of a popover of `size` fits into `area`. None when no side has
    /// room for `minimumSize` with the arrow on the source.
    static std::optional<PopoverPlacement> find(const CGRect& source, UIPopoverArrowDirection permitted, CGSize size,
                                                CGSize minimumSize, const CGRect& area);

    /// Without the arrow.
    CGRect frame{};
    CGPoint arrowTip{};
};

} // namespace fendral
