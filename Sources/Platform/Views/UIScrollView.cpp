#include "Platform/Views/UIScrollView.h"

namespace fendral {

UIScrollView::UIScrollView(const CGRect& frame)
    : UIView(frame), pan_(std::make_shared<UIPanGestureRecognizer>(weakly([this] { handlePan(); }))),
      pinch_(std::make_shared<UIPinchGestureRecognizer>(weakly([this] { handlePinch(); }))) {
    setClipsToBounds(true);
    // In this order, a zoom has ended by the time the drag that went with it starts to coast.
    addGestureRecognizer(pinch_);
    addGestureRecognizer(pan_);
}

void UIScrollView::setContentOffset(CGPoint offset) {
    interruptCoasting();
    moveTo(offset);
}

void UIScrollView::setBounds(const CGRect& newBounds) {
    interruptCoasting();
    const CGPoint offset = contentOffset();
    UIView::setBounds(newBounds);
    if (contentOffset() != offset)
        report(&UIScrollViewDelegate::scrollViewDidScroll);
}

void UIScrollView::moveTo(CGPoint offset) {
    if (!offset.isFinite() || offset == contentOffset())
        return;
    layer().setBounds({offset, bounds().size});
    report(&UIScrollViewDelegate::scrollViewDidScroll);
}

void UIScrollView::report(void (UIScrollViewDelegate::*event)(UIScrollView&)) {
    if (const auto receiver = delegate.lock())
        ((*receiver).*event)(*this);
}

void UIScrollView::setContentSize(CGSize size) {
    if (size.isFinite())
        contentSize_ = size;
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const {
    const CGSize size = bounds().size;
    const UIEdgeInsets& inset = contentInset;
    return {std::max(std::min(offset.x, contentSize_.width - size.width + inset.right), -inset.left),
            std::max(std::min(offset.y, contentSize_.height - size.height + inset.bottom), -inset.top)};
}

void UIScrollView::setMinimumZoomScale(CGFloat scale) {
    if (std::isfinite(scale))
        minimumZoomScale_ = scale;
}

void UIScrollView::setMaximumZoomScale(CGFloat scale) {
    if (std::isfinite(scale))
        maximumZoomScale_ = scale;
}

UIView* UIScrollView::zoomedView() const {
    const auto receiver = delegate.lock();
    return receiver ? receiver->viewForZooming(const_cast<UIScrollView&>(*this)) : nullptr;
}

CGFloat UIScrollView::zoomScale() const {
    const UIView* view = zoomedView();
    return view ? std::hypot(view->transform().a, view->transform().b) : 1;
}

void UIScrollView::setZoomScale(CGFloat scale, bool animated) {
    const UIView* view = zoomedView();
    if (!view)
        return;
    interruptCoasting();
    const auto zoomAboutMiddle = [&] {
        zoom(scale, convertTo(bounds().mid(), *view), CGRect{{}, bounds().size}.mid());
    };
    if (animated)
        animate(0.25, zoomAboutMiddle);
    else
        zoomAboutMiddle();
}

void UIScrollView::zoomTo(const CGRect& rect) {
    if (!canZoom() || !rect.isFinite())
        return;
    interruptCoasting();
    zoom(std::min(bounds().width() / rect.width(), bounds().height() / rect.height()), rect.mid(),
         CGRect{{}, bounds().size}.mid());
}

void UIScrollView::zoomAbout(CGPoint point, CGFloat factor) {
    if (const UIView* view = zoomedView())
        zoom(zoomScale() * factor, convertTo(point, *view), point - contentOffset());
}

/// Zooms so that a point of the zoomed view comes to lie at `pointInBounds`, counted from the corner of the bounds.
void UIScrollView::zoom(CGFloat wantedScale, CGPoint pointInZoomedView, CGPoint pointInBounds) {
    UIView& view = *zoomedView();
    const CGFloat scale = std::max(std::min(wantedScale, maximumZoomScale_), minimumZoomScale_);
    const CGRect content{0, 0, view.bounds().width() * scale, view.bounds().height() * scale};
    if (!std::isfinite(wantedScale) || !(scale > 0) || !content.isFinite())
        return;

    view.setTransform(CGAffineTransform::scale(scale, scale));
    view.setCenter(content.mid());
    contentSize_ = content.size;
    moveTo(clampedOffset((pointInZoomedView - view.bounds().origin) * scale - pointInBounds));
}

void UIScrollView::layoutSubviews() {
    const CGSize oldSize = contentSize_;
    bool followsConstraints = false;
    for (const auto& subview : subviews()) {
        for (const NSLayoutAxis axis : bothAxes) {
            const AxisRules& rules = rulesOf(*subview, axis);
            if (!subview->translatesAutoresizingMaskIntoConstraints && rules.isPinned()) {
                lengthAlong(axis, contentSize_) = constrainedLength(*subview, axis) + rules.margins();
                followsConstraints = true;
            }
        }
    }
    UIView::layoutSubviews();
    if (followsConstraints && (!isMoving() || contentSize_ != oldSize))
        moveTo(clampedOffset(contentOffset()));
}

CGFloat UIScrollView::constrainedLength(const UIView& subview, NSLayoutAxis axis) const {
    return unpinnedLength(subview, axis);
}

CGFloat UIScrollView::contentLength(NSLayoutAxis axis) const {
    // Only content that may not scroll along this axis asks anything of the scroll view's own size.
    for (const auto& subview : subviews()) {
        const auto& offset = rulesOf(*subview, axis).lengthOffset;
        if (const CGFloat fitting = offset ? subview->fittingLength(axis) : noIntrinsicMetric; fitting >= 0)
            return fitting - *offset;
    }
    return noIntrinsicMetric;
}

} // namespace fendral
