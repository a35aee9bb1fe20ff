/*
 * Runs each operation over all the masks: adding them to a view, fitting them to the crop box,
 * fading between them and removing them. A switch of mask changes only alpha, so the faded ones
 * stay in the view and keep following the crop box.
 */
#include "Fendral/CropView/CropMaskViewManager.h"

namespace fendral {

void CropMaskViewManager::setup(UIView& view, CGFloat cropRatio) {
    for (CropMaskProtocol* mask : maskViews()) {
        mask->initialize(cropRatio);
        // The masks lie over the views added earlier and must not take their touches.
        mask->view().isUserInteractionEnabled = false;
        view.addSubview(shared(&mask->view()));
    }
    showVisualEffectBackground(/*animated=*/false);
}

void CropMaskViewManager::removeMaskViews() {
    for (CropMaskProtocol* mask : maskViews())
        mask->view().removeFromSuperview();
}

void CropMaskViewManager::adaptMaskTo(const CGRect& cropRect, CGFloat cropRatio) {
    for (CropMaskProtocol* mask : maskViews())
        mask->adaptMaskTo(cropRect, cropRatio);
}

void CropMaskViewManager::show(const CropMaskProtocol& shown, bool animated, TimeInterval duration) {
    const auto setAlphas = [&] {
        // Masks are compared by address, so the one to show must come from maskViews(); a copy
        // would leave every mask at alpha 0.
        for (CropMaskProtocol* mask : maskViews())
            mask->view().setAlpha(mask == &shown ? 1 : 0);
    };
    if (animated)
        UIView::animate(duration, setAlphas);
    else
        setAlphas();
}

} // namespace fendral
