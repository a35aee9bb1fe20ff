/*
 * Insets a rectangle from its standardized edges, so negative stored sizes work too.
 */
#include "Platform/Graphics/Geometry.h"

namespace fendral {

CGRect CGRect::insetBy(UIEdgeInsets insets) const {
    CGRect inset{minX() + insets.left, minY() + insets.top, width() - insets.left - insets.right,
                 height() - insets.top - insets.bottom};
    // From x = 0, width 10 inset by 8 and 6 becomes −4 at x = 8, then 0 at x = 6.
    if (inset.size.width < 0)
        inset = {inset.midX(), inset.origin.y, 0, inset.size.height};
    if (inset.size.height < 0)
        inset = {inset.origin.x, inset.midY(), inset.size.width, 0};
    return inset;
}

} // namespace fendral
