/*
 * Redraws the dimming layer for a ratio, taking the old layer out first so that two never darken
 * the view together.
 */
#include "Fendral/MaskBackground/CropDimmingView.h"

namespace fendral {

void CropDimmingView::setMask(CGFloat cropRatio) {
    if (maskLayer)
        maskLayer->removeFromSuperlayer();
    maskLayer = createMaskLayer(/*opacity=*/0.5, cropRatio);
    layer().addSublayer(maskLayer);
}

} // namespace fendral
