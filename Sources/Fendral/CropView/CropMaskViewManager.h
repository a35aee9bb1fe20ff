/*
 * Holds two masks for the crop box and lets a caller choose between them. A request for either
 * background passes its mask and a duration, 0.1 for dimming and 0.5 for the visual effect, to the
 * same private `show`.
 */
#pragma once

#include "Fendral/MaskBackground/CropMaskProtocol.h"
#include "Fendral/Protocols/CropMaskViewManagerProtocol.h"

namespace fendral {

class CropMaskViewManager final : public CropMaskViewManagerProtocol {
public:
    CropMaskViewManager(std::shared_ptr<CropMaskProtocol> dimmingView,
                        std::shared_ptr<CropMaskProtocol> visualEffectView)
        : dimmingView_(std::move(dimmingView)), visualEffectView_(std::move(visualEffectView)) {}

    void setup(UIView& view, CGFloat cropRatio = 1) override;
    void removeMaskViews() override;
    // Both masks are dereferenced without a check, so the constructor needs two pointers that are
    // not null.
    void showDimmingBackground(bool animated) override { show(*dimmingView_, animated, 0.1); }
    void showVisualEffectBackground(bool animated) override { show(*visualEffectView_, animated, 0.5); }
    void adaptMaskTo(const CGRect& cropRect, CGFloat cropRatio) override;

private:
    std::array<CropMaskProtocol*, 2> maskViews() const { return {dimmingView_.get(), visualEffectView_.get()}; }
    void show(const CropMaskProtocol& shown, bool animated, TimeInterval duration);

    const std::shared_ptr<CropMaskProtocol> dimmingView_;
    const std::shared_ptr<CropMaskProtocol> visualEffectView_;
};

} // namespace fendral
