/*
 * Declares the background that is a visual effect view and a crop mask in one, so that the mask
 * code can size and move it through `view()`.
 */
#pragma once

#include "Fendral/MaskBackground/CropMaskProtocol.h"
#include "Platform/Views/UIVisualEffectView.h"

namespace fendral {

/// The blurred or coloured background that shows while nothing is touched.
class CropMaskVisualEffectView final : public UIVisualEffectView, public CropMaskProtocol {
public:
    struct Effect {
        // Empty when the background is a plain colour.
        std::optional<UIBlurEffect> blur;
        UIColor backgroundColor;
    };

    static Effect getEffect(const CropMaskVisualEffectType& type);

    explicit CropMaskVisualEffectView(CropShapeType cropShapeType = {},
                                      const CropMaskVisualEffectType& effectType = {});

    UIView& view() override { return *this; }

    using UIView::setMask;
    // Needs the using-declaration above, since this overload would otherwise hide the one that
    // takes a mask view.
    void setMask(CGFloat cropRatio) override;
};

} // namespace fendral
