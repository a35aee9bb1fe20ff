#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// Shows one of two backgrounds around the crop box at a time. `cropRatio` is the box's width divided by its height.
class CropMaskViewManagerProtocol {
public:
    virtual ~CropMaskViewManagerProtocol() = default;

    /// Puts both in front of the view's subviews, with the visual-effect background showing.
    virtual void setup(UIView& view, CGFloat cropRatio) = 0;
    virtual void removeMaskViews() = 0;
    virtual void showDimmingBackground(bool animated) = 0;
    virtual void showVisualEffectBackground(bool animated) = 0;
    virtual void adaptMaskTo(const CGRect& cropRect, CGFloat cropRatio) = 0;
};

} // namespace fendral
