/*
 * Turns an optional effect into a backdrop blur, set once at construction, and a translucent dark
 * fill when drawn.
 */
#include "Platform/Views/UIVisualEffectView.h"

namespace fendral {

UIVisualEffectView::UIVisualEffectView(std::optional<UIBlurEffect> effect) : effect_(effect) {
    if (effect_)
        layer().setBackdropBlurRadius(20);
}

void UIVisualEffectView::draw(CGContext& context) {
    if (effect_)
        context.fill(bounds(), UIColor::fromWhite(0.06, 0.7));
}

} // namespace fendral
