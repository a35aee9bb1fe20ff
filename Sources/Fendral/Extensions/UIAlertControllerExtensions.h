#pragma once

#include "Platform/Controllers/UIAlertController.h"

namespace fendral {

/// On a pad or a mac, makes an action sheet a popover that points at `sourceView`. A phone keeps the plain sheet.
void handlePopupInBigScreenIfNeeded(UIAlertController& alert, UIView& sourceView,
                                    UIPopoverArrowDirection permittedArrowDirections = UIPopoverArrowDirection::any);

} // namespace fendral
