#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// Does nothing without a superview.
inline void bringSelfToFront(UIView& view) {
    if (UIView* superview = view.superview())
        superview->bringSubviewToFront(view);
}

/// Searches `view` and its descendants, depth first. The first view with the identifier ends the search of its subtree,
/// whether it is a `View` or not.
template <class View = UIView>
View* findSubview(UIView& view, const std::string& accessibilityIdentifier) {
    if (!accessibilityIdentifier.empty() && view.accessibilityIdentifier == accessibilityIdentifier)
        return dynamic_cast<View*>(&view);
    for (const auto& subview : view.subviews()) {
        if (auto* found = dynamic_cast<View*>(findSubview(*subview, accessibilityIdentifier)))
            return found;
    }
    return nullptr;
}

} // namespace fendral
