#pragma once

#include "Fendral/Enum.h"
#include "Platform/Layers/CAShapeLayer.h"
#include "Platform/Views/UIView.h"

namespace fendral {

/// A background that covers everything but an opening in the crop shape. A view implements it and answers itself from
/// `view()`.
///
/// The opening is drawn once, small, in the middle of a large view, which is then scaled and moved to put it over the
/// crop box. That way it follows an animated box without an animated outline.
class CropMaskProtocol {
public:
    explicit CropMaskProtocol(CropShapeType shape) : cropShapeType(std::move(shape)) {}
    virtual ~CropMaskProtocol() = default;

    virtual UIView& view() = 0;

    /// A change to the shape or the colour shows at the next `setMask`.
    CropShapeType cropShapeType;
    std::shared_ptr<CALayer> maskLayer;
    UIColor overLayerFillColor = UIColor::black();

    /// `cropRatio` is the crop box's width divided by its height.
    virtual void initialize(CGFloat cropRatio = 1);
    /// Replaces `maskLayer`.
    virtual void setMask(CGFloat cropRatio) = 0;
    /// Puts the opening over `cropRect`, which is in the superview's coordinates.
    virtual void adaptMaskTo(const CGRect& cropRect, CGFloat cropRatio);

protected:
    /// Fills the bounds, except for the opening.
    std::shared_ptr<CAShapeLayer> createMaskLayer(CGFloat opacity, CGFloat cropRatio = 1);

private:
    void setInitialFrame();
    CGSize openingSize(CGFloat cropRatio) const;
    CGSize sizeToCoverSuperview(CGSize scale);

    /// As drawn into `maskLayer`.
    CGSize opening_;
};

} // namespace fendral
