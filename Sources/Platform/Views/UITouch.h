#pragma once

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Graphics/Geometry.h"

#include <vector>

namespace fendral {

class UIView;

/// One finger, or the left mouse button, at one moment.
struct UITouch {
    /// In the coordinates of `inView`.
    CGPoint location(const UIView& inView) const;

    /// How far it may wander, in points, and still be a tap.
    CGFloat slop() const { return isPointer ? 3 : 10; }

    /// The same for as long as the finger stays down.
    int id = 0;
    CGPoint locationInWindow{};
    bool isPointer = false;
    /// Set by the window: the view that the gesture began on.
    Weak<UIView> view{};
};

/// The touches that changed in one event.
using Touches = std::vector<UITouch>;

enum class UITouchPhase { began, moved, ended, cancelled };

} // namespace fendral
