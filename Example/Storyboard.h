#pragma once

#include "Fendral/Fendral.h"

namespace fendral::example {

/// A step from one controller to another that the storyboard has just made. The source may configure the destination
/// in its `prepare`, before the destination's view loads.
struct StoryboardSegue {
    std::shared_ptr<UIViewController> destination;
};

/// The demo screen, with its outlets and actions connected.
std::shared_ptr<UIViewController> instantiateInitialViewController();

} // namespace fendral::example
