/*
 * Ties an alert's popover to the whole bounds of a source view, on devices other than a phone.
 */
#include "Fendral/Extensions/UIAlertControllerExtensions.h"

#include "Platform/Foundation/UIDevice.h"

namespace fendral {

void handlePopupInBigScreenIfNeeded(UIAlertController& alert, UIView& sourceView,
                                    UIPopoverArrowDirection permittedArrowDirections) {
    if (UIDevice::current().userInterfaceIdiom == UIUserInterfaceIdiom::phone)
        return;
    // An alert without a popover controller is left as it is, so callers need not check its style.
    if (auto* popover = alert.popoverPresentationController()) {
        popover->permittedArrowDirections = permittedArrowDirections;
        popover->sourceView = &sourceView;
        popover->sourceRect = sourceView.bounds();
    }
}

} // namespace fendral
