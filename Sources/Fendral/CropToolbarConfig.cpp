/*
 * Stores the toolbar's two sizes after asserting the 44 point minimum. A smaller value counts as
 * the caller's error and is not clamped.
 */
#include "Fendral/CropToolbarConfig.h"

#include "Platform/Foundation/Assert.h"

namespace fendral {

namespace {

constexpr CGFloat minimumThickness = 44;

} // namespace

void CropToolbarConfig::setHeightForVerticalOrientation(CGFloat height) {
    FENDRAL_ASSERT(height >= minimumThickness);
    heightForVerticalOrientation_ = height;
}

void CropToolbarConfig::setWidthForHorizontalOrientation(CGFloat width) {
    FENDRAL_ASSERT(width >= minimumThickness);
    widthForHorizontalOrientation_ = width;
}

} // namespace fendral
