/*
 * Setters for the settings that need more than a plain assignment: four assert a range, and two
 * pass their value on to a second, public setting.
 */
#include "Fendral/CropViewConfig.h"

namespace fendral {

void CropViewConfig::setCropBoxHotAreaUnit(CGFloat unit) {
    FENDRAL_ASSERT(unit > 0);
    cropBoxHotAreaUnit_ = unit;
}

void CropViewConfig::setCropBorderWidth(CGFloat width) {
    FENDRAL_ASSERT(width > 0);
    cropBorderWidth_ = width;
}

void CropViewConfig::setBackgroundColor(std::optional<UIColor> color) {
    backgroundColor_ = color;
    if (color)
        cropMaskVisualEffectType = CropMaskVisualEffectType::Custom{*color};
}

void CropViewConfig::setMinimumZoomScale(CGFloat scale) {
    FENDRAL_ASSERT(scale >= 1);
    minimumZoomScale_ = scale;
}

// The second setting can also be assigned directly, so whichever assignment comes last decides
// whether the control is shown.
void CropViewConfig::setShowRotationDial(bool show) {
    showRotationDial_ = show;
    showAttachedRotationControlView = show;
}

void CropViewConfig::setPadding(CGFloat padding) {
    FENDRAL_ASSERT(padding >= 3, "padding is need to be at least 3 in order to show the whole crop box handles");
    padding_ = padding;
}

} // namespace fendral
