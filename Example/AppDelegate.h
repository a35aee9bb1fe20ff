#pragma once

#include "Fendral/Fendral.h"

namespace fendral::example {

/// Accepts the launch and keeps the window. The program has no state to save, so the defaults do.
class AppDelegate : public UIResponder, public UIApplicationDelegate {};

} // namespace fendral::example
