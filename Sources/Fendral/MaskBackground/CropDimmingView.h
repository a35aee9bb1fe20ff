#pragma once

#include "Fendral/MaskBackground/CropMaskProtocol.h"

namespace fendral {

/// The half-transparent background that shows while the user is touching.
class CropDimmingView final : public UIView, public CropMaskProtocol {
public:
    explicit CropDimmingView(CropShapeType cropShapeType = {}) : CropMaskProtocol(std::move(cropShapeType)) {}

    UIView& view() override { return *this; }

    using UIView::setMask;
    void setMask(CGFloat cropRatio) override;
};

} // namespace fendral
