#pragma once

#include "Fendral/CropData.h"
#include "Platform/Views/UIView.h"

namespace fendral {

/// The view that the workbench zooms. Its bounds are the image as laid out at zoom 1.
class ImageContainerProtocol : public UIView {
public:
    /// Whether `rect`, given in the coordinates of `fromView`, lies on the image. `tolerance` is in this view's points.
    virtual bool contains(const CGRect& rect, const UIView& fromView, CGFloat tolerance) const = 0;
    /// The whole image for as long as this view has no size.
    virtual CropRegion getCropRegion(const CGRect& cropBoxFrame, const UIView& cropView) const = 0;
};

} // namespace fendral
