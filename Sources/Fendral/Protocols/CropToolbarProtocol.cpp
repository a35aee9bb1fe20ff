/*
 * Readies a toolbar for a new orientation by renewing its size and its layout priorities.
 */
#include "Fendral/Protocols/CropToolbarProtocol.h"

#include "Fendral/Enum.h"
#include "Fendral/Helpers/Orientation.h"

namespace fendral {

void CropToolbarProtocol::respondToOrientationChange() {
    invalidateIntrinsicContentSize();

    // In portrait the thickness is the height, so vertical gets the high priority and the width
    // gives way; otherwise the reverse.
    const auto thickness = Orientation::treatAsPortrait() ? NSLayoutAxis::vertical : NSLayoutAxis::horizontal;
    for (const auto axis : {NSLayoutAxis::horizontal, NSLayoutAxis::vertical}) {
        const float priority = rawValue(axis == thickness ? AutoLayoutPriorityType::high : AutoLayoutPriorityType::low);
        setContentHuggingPriority(priority, axis);
        setContentCompressionResistancePriority(priority, axis);
    }

    // Comes last, so an override can still change the priorities set above.
    adjustLayoutWhenOrientationChange();
}

} // namespace fendral
