/*
 * Does the arithmetic between content offsets and ratios for a scale with zero in the middle. It
 * keeps no measures of its own, but reads the ruler's at each call and writes back only the scroll
 * offset and `sliderOffsetRatio`.
 */
#include "Fendral/RotationDial/SlideRulerPositionHelper.h"

#include "Fendral/RotationDial/SlideRuler.h"

namespace fendral {

CGFloat BilateralTypeSlideRulerPositionHelper::getCentralDotOriginX() const {
    // Centres the dot on the middle of the content, which is twice as wide as the ruler.
    return slideRuler->frame().width() - SlideRuler::dotWidth / 2;
}

CGFloat BilateralTypeSlideRulerPositionHelper::getRulerOffsetX(CGFloat offsetRatio) const {
    // With zero at 150, the ratios -1, 0.5 and 1 give 0, 225 and 300.
    return offsetRatio * slideRuler->offsetValue() + slideRuler->offsetValue();
}

bool BilateralTypeSlideRulerPositionHelper::checkIsCenterPosition(CGFloat limit) const {
    return std::abs(slideRuler->scrollRulerView().contentOffset().x - getForceAlignCenterX()) < limit;
}

CGFloat BilateralTypeSlideRulerPositionHelper::getForceAlignCenterX() const {
    return slideRuler->frame().width() / 2;
}

CGFloat BilateralTypeSlideRulerPositionHelper::getOffsetRatio() const {
    const CGFloat zero = slideRuler->offsetValue();
    // Before the first layout, or without any width, there is nothing to divide by.
    if (zero == 0)
        return 0;
    // The inverse of `getRulerOffsetX`: 225 gives (225 - 150) / 150 = 0.5. The clamp holds the
    // ratio at 1 when the scale is pulled past its end.
    return std::clamp((slideRuler->scrollRulerView().contentOffset().x - zero) / zero, -1.0, 1.0);
}

void BilateralTypeSlideRulerPositionHelper::handleOffsetRatioWhenScrolling(const UIScrollView& scrollView) {
    if (const CGFloat width = scrollView.frame().width(); width > 0)
        slideRuler->sliderOffsetRatio = scrollView.contentOffset().x / width;
}

void BilateralTypeSlideRulerPositionHelper::setOffset(CGFloat offsetRatio) {
    slideRuler->scrollRulerView().setContentOffset({getRulerOffsetX(offsetRatio), 0});
}

} // namespace fendral
