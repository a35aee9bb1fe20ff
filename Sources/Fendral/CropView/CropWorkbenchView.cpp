/*
 * Holds the image container in a scroll view and keeps the image large enough to fill the view's
 * bounds, which stand for the crop box. The least zoom comes from coveringZoomScale and the
 * configured minimum, so it has to be derived again whenever the bounds or the container's size
 * change. The reset methods return zoom, frame and content to a starting state, and showImagePoint
 * puts a given image point in the middle at a given zoom.
 */
#include "Fendral/CropView/CropWorkbenchView.h"

#include "Fendral/Global.h"

namespace fendral {

CropWorkbenchView::CropWorkbenchView(const CGRect& frame, CGFloat minimumZoomScale, CGFloat maximumZoomScale,
                                     std::shared_ptr<ImageContainerProtocol> container)
    // Below 1 the least zoom would leave the image smaller than the box that it has to fill.
    : CropWorkbenchViewProtocol(frame), initialMinimumZoomScale_(std::max(1.0, minimumZoomScale)) {
    alwaysBounceHorizontal = true;
    alwaysBounceVertical = true;
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    setClipsToBounds(false);
    setContentSize(bounds().size);
    setMinimumZoomScale(minimumZoomScale);
    setMaximumZoomScale(maximumZoomScale);

    imageContainer = std::move(container);
    addSubview(imageContainer);
}

CropWorkbenchView::~CropWorkbenchView() {
    print("CropWorkbenchView deinit");
}

// With content 300 wide in bounds 200 wide, x stays within 0 to 100, so an offset of 130 becomes
// 100.
void CropWorkbenchView::updateContentOffset() {
    // The upper limit wins where the content is the smaller.
    setContentOffset({std::min(std::max(contentOffset().x, 0.0), contentSize().width - bounds().width()),
                      std::min(std::max(contentOffset().y, 0.0), contentSize().height - bounds().height())});
}

void CropWorkbenchView::zoomScaleToBound(bool animated) {
    // The limit moves first, or the old one clamps the zoom.
    updateMinZoomScale();
    setZoomScale(minimumZoomScale(), animated);
}

bool CropWorkbenchView::shouldScale() const {
    return contentSize().width <= bounds().width() || contentSize().height <= bounds().height();
}

// The origin of a scroll view's bounds is its content offset, so resizing about the middle keeps
// the same content point in the centre.
void CropWorkbenchView::updateLayout(CGSize newSize) {
    setBounds(CGRect::centeredAt(bounds().mid(), newSize));
}

void CropWorkbenchView::reset(const CGRect& rect) {
    setMinimumZoomScale(initialMinimumZoomScale_);
    setZoomScale(minimumZoomScale());
    setFrame(rect);
    // A 300 by 200 rect with a minimum of 2 gives content of 600 by 400.
    setContentSize({rect.width() * minimumZoomScale(), rect.height() * minimumZoomScale()});
}

void CropWorkbenchView::resetImageContent(const CGRect& rect) {
    // The frame of a rotated view is its outline and not its own size, so the rotation goes before
    // reset sets the frame.
    setTransform(CGAffineTransform::identity());
    reset(rect);
    if (!hasImageContainer())
        return;

    imageContainer->setFrame({{}, contentSize()});
    imageContainer->layoutIfNeeded();
    setContentOffset({(contentSize().width - rect.width()) / 2, (contentSize().height - rect.height()) / 2});
}

void CropWorkbenchView::resizeImageContent(CGSize size) {
    if (!hasImageContainer())
        return;

    // Keeps the width at which the image appears: 400 points at zoom 2 show as 800, so a new width
    // of 200 needs a scale of 4.
    const CGFloat scale = zoomScale() * imageContainer->bounds().width() / size.width;
    imageContainer->setBounds({{}, size});
    imageContainer->setTransform(CGAffineTransform::scale(scale, scale));
    imageContainer->layoutIfNeeded();
}

// The point is in the container's own, unzoomed coordinates. A scale that would leave part of the
// bounds uncovered is raised first.
void CropWorkbenchView::showImagePoint(CGPoint point, CGFloat scale) {
    scale = std::max(scale, coveringZoomScale());
    // A minimum wins over the maximum, too.
    setMinimumZoomScale(scale);
    setZoomScale(scale);
    // The minimum was moved only to let the zoom through; the derived one takes its place again.
    updateMinZoomScale();

    // At scale 2 the point (100, 50) lies at (200, 100) in the content, so bounds of 300 by 200
    // start at (50, 0).
    setContentOffset(CGRect::centeredAt(point * scale, bounds().size).origin);
    updateContentOffset();
}

void CropWorkbenchView::touchesBegan(const Touches& touches) {
    onTouchesBegan();
    UIScrollView::touchesBegan(touches);
}

void CropWorkbenchView::touchesCancelled(const Touches& touches) {
    onTouchesCancelled();
    UIScrollView::touchesCancelled(touches);
}

void CropWorkbenchView::touchesEnded(const Touches& touches) {
    onTouchesEnded();
    UIScrollView::touchesEnded(touches);
}

bool CropWorkbenchView::hasImageContainer() const {
    FENDRAL_ASSERT(imageContainer, "We must have an imageContainer");
    return imageContainer != nullptr;
}

CGFloat CropWorkbenchView::coveringZoomScale() const {
    if (!hasImageContainer() || imageContainer->bounds().isEmpty())
        return 1;
    const CGRect image = imageContainer->bounds();
    // The larger ratio fills both directions: bounds of 300 by 200 over an image of 600 by 200
    // give 0.5 and 1, hence 1.
    return std::max(bounds().width() / image.width(), bounds().height() / image.height());
}

} // namespace fendral
