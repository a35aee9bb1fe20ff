/*
 * Maps a touch from the window into a view, unchanged if the transform has no inverse.
 */
#include "Platform/Views/UITouch.h"

#include "Platform/Views/UIView.h"

namespace fendral {

CGPoint UITouch::location(const UIView& inView) const {
    return inView.transformToRoot().inverted().value_or(CGAffineTransform::identity()).apply(locationInWindow);
}

} // namespace fendral
