#pragma once

#include "Fendral/Protocols/ImageContainerProtocol.h"
#include "Platform/Views/UIScrollView.h"

namespace fendral {

/// The scroll view in which the user pans and zooms the image. The crop view turns and mirrors it through its
/// transform, and sizes it to just enclose the crop box, so that content that fills it fills the box.
///
/// The bound zoom scale is that at which the image just covers the bounds, times the configured minimum.
class CropWorkbenchViewProtocol : public UIScrollView {
public:
    using UIScrollView::UIScrollView;

    std::shared_ptr<ImageContainerProtocol> imageContainer;

    /// Called before the scroll view's own handling of these events.
    std::function<void()> onTouchesBegan = [] {};
    std::function<void()> onTouchesCancelled = [] {};
    std::function<void()> onTouchesEnded = [] {};

    /// Brings the offset inside the content.
    virtual void updateContentOffset() = 0;
    /// Makes the bound zoom scale the minimum, and leaves the zoom as it is.
    virtual void updateMinZoomScale() = 0;
    virtual void zoomScaleToBound(bool animated) = 0;
    /// True unless the content is larger than the bounds on both axes.
    virtual bool shouldScale() const = 0;
    /// Keeps the centre, and the point of the content that lies there.
    virtual void updateLayout(CGSize newSize) = 0;
    /// Takes `rect` as its frame, at the configured minimum zoom.
    virtual void reset(const CGRect& rect) = 0;
    /// Also undoes turns and flips, and lays the image out anew to fill `rect`.
    virtual void resetImageContent(const CGRect& rect) = 0;
    /// Gives the image another size at zoom 1, and makes up for it in the zoom: nothing moves on screen.
    virtual void resizeImageContent(CGSize size) = 0;
    /// Centres `point`, in the image container's coordinates, at `scale`. Only the image's edges set limits to that.
    virtual void showImagePoint(CGPoint point, CGFloat scale) = 0;

    virtual void transformScaleBy(CGFloat xScale, CGFloat yScale) {
        setTransform(transform().scaledBy(xScale, yScale));
    }
};

} // namespace fendral
