/*
 * Creates the one application object on first use, and announces a change of interface orientation
 * to the windows.
 */
#include "Platform/Controllers/UIApplication.h"

namespace fendral {

UIApplication& UIApplication::shared() {
    // Never destroyed: a window may outlive static objects.
    static auto* application = new UIApplication;
    return *application;
}

void UIApplication::setInterfaceOrientation(UIInterfaceOrientation orientation) {
    if (std::exchange(orientation_, orientation) == orientation)
        return;
    // Walks a copy of weak references, because a window that hears of the transition may open or
    // close others and so change `windows_`.
    for (const Weak<UIWindow>& entry : std::vector<Weak<UIWindow>>(windows_.begin(), windows_.end())) {
        if (const auto window = entry.lock())
            window->announceTransition(window->bounds().size);
    }
}

} // namespace fendral
