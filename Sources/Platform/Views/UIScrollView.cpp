/*
 * Scrolls by moving the origin of its bounds, and zooms by scaling a view that the delegate names.
 * New offsets, insets and zooms end in moveTo, which places the indicators and tells the delegate.
 * A zoom takes the content size from the scaled view, and layoutSubviews can take it from pinned
 * subviews. The two indicators share one timer and one deadline, indicatorsChangeAt_: showing them
 * pushes it back, and once it passes they first fade and then leave the layer.
 */
#include "Platform/Views/UIScrollView.h"

#include "Platform/Foundation/RunLoop.h"

namespace fendral {
namespace {

/// In points.
constexpr CGFloat indicatorThickness = 3;
constexpr CGFloat indicatorInset = 2;
constexpr CGFloat shortestIndicator = 18;
constexpr UIColor indicatorColor = UIColor::fromWhite(0.55, 0.8);
constexpr TimeInterval indicatorFade = 0.3;

/// The indicator's start and length along its track, which begins at 0: the visible share of the content, at the
/// place of the offset, and shorter by as much as the content is pulled beyond its end.
std::pair<CGFloat, CGFloat> indicatorSpan(CGFloat offset, CGFloat visible, CGFloat content, CGFloat track) {
    // Must be above zero, as it is divided by below; placeScrollIndicators sees to that.
    const CGFloat range = content - visible;
    const CGFloat overshoot = offset < 0 ? -offset : offset > range ? offset - range : 0;
    // With 100 of 400 points visible on a track of 96, the length is 24, and an offset of 150 puts
    // the start at 36. Pulled 4 points beyond the start it shrinks to 20, and from 6 points on it
    // stays at 18.
    const CGFloat length = std::min(std::max(track * visible / content - overshoot, shortestIndicator), track);
    return {std::clamp(offset / range, 0.0, 1.0) * (track - length), length};
}

} // namespace

UIScrollView::UIScrollView(const CGRect& frame)
    : UIView(frame), pan_(std::make_shared<UIPanGestureRecognizer>(weakly([this] { handlePan(); }))),
      pinch_(std::make_shared<UIPinchGestureRecognizer>(weakly([this] { handlePinch(); }))) {
    setClipsToBounds(true);
    for (CALayer* indicator : {verticalIndicator_.get(), horizontalIndicator_.get()}) {
        indicator->setBackgroundColor(indicatorColor);
        indicator->setCornerRadius(indicatorThickness / 2);
        indicator->setOpacity(0);
    }
    // In this order, a zoom has ended by the time the drag that went with it starts to coast.
    addGestureRecognizer(pinch_);
    addGestureRecognizer(pan_);
}

void UIScrollView::setContentOffset(CGPoint offset) {
    // The offset is taken as it is, without clamping, so a caller can place the content beyond its
    // ends.
    interruptCoasting();
    moveTo(offset);
}

void UIScrollView::setBounds(const CGRect& newBounds) {
    interruptCoasting();
    const CGPoint offset = contentOffset();
    UIView::setBounds(newBounds);
    // A new size alone is no scrolling, so the delegate hears only of a moved origin.
    if (contentOffset() != offset)
        report(&UIScrollViewDelegate::scrollViewDidScroll);
}

void UIScrollView::moveTo(CGPoint offset) {
    // Stopping at an equal offset also lets a delegate set the same offset again from
    // scrollViewDidScroll without starting a loop.
    if (!offset.isFinite() || offset == contentOffset())
        return;
    // Goes straight to the layer, because setBounds would interrupt coasting and report the move a
    // second time.
    layer().setBounds({offset, bounds().size});
    // Only movement brings the indicators up. An offset set from code just keeps visible ones in
    // place.
    if (isMoving())
        showScrollIndicators();
    else if (showsIndicators_)
        placeScrollIndicators();
    report(&UIScrollViewDelegate::scrollViewDidScroll);
}

void UIScrollView::showScrollIndicators(TimeInterval linger) {
    // Where neither may show, a scroll step costs nothing here and the content keeps the layer to itself.
    if (!showsVerticalScrollIndicator && !showsHorizontalScrollIndicator)
        return removeScrollIndicators();
    // A later deadline stands: if they are to stay until 11.0, a call at 10.5 with a linger of 0.3
    // does not cut that to 10.8.
    indicatorsChangeAt_ = std::max(indicatorsChangeAt_, Clock::now() + linger);
    AnimationTiming::run(std::nullopt, [&] {
        const auto& sublayers = layer().sublayers();
        // Above whatever content came since.
        if (sublayers.size() < 2 || sublayers.end()[-2] != verticalIndicator_ ||
            sublayers.back() != horizontalIndicator_) {
            // The test above expects the vertical one second to last. Added the other way round,
            // both would be added anew at every step.
            layer().addSublayer(verticalIndicator_);
            layer().addSublayer(horizontalIndicator_);
        }
        // The flag is already false during a fade, so a scroll in the middle of one brings back
        // the full opacity.
        if (!std::exchange(showsIndicators_, true)) {
            verticalIndicator_->setOpacity(1);
            horizontalIndicator_->setOpacity(1);
        }
        placeScrollIndicators();
    });
    scheduleIndicatorTimer();
}

void UIScrollView::removeScrollIndicators() {
    showsIndicators_ = false;
    verticalIndicator_->removeFromSuperlayer();
    horizontalIndicator_->removeFromSuperlayer();
}

void UIScrollView::scheduleIndicatorTimer() {
    // One timer is enough however many scroll steps push the deadline back. If it fires early, it
    // is set again for the time that remains.
    if (std::exchange(hasIndicatorTimer_, true))
        return;
    RunLoop::main().perform(weakly([this] {
                                // Cleared first, or the call below could not schedule the next
                                // timer.
                                hasIndicatorTimer_ = false;
                                fadeOrRemoveScrollIndicators();
                            }),
                            indicatorsChangeAt_ - Clock::now());
}

void UIScrollView::fadeOrRemoveScrollIndicators() {
    // Within rounding of the time it was set for, the timer is on time.
    constexpr TimeInterval rounding = 1e-6;
    const TimeInterval now = Clock::now();
    if (now < indicatorsChangeAt_ - rounding)
        return scheduleIndicatorTimer();
    // The flag fell when the fade began, so this second round finds the fade over.
    if (!showsIndicators_)
        return removeScrollIndicators();
    // A finger that holds the content still keeps them.
    if (isMoving())
        return showScrollIndicators();
    showsIndicators_ = false;
    AnimationTiming::run(indicatorFade, [&] {
        verticalIndicator_->setOpacity(0);
        horizontalIndicator_->setOpacity(0);
    });
    // The next round then comes when the fade is done, and takes the layers out.
    indicatorsChangeAt_ = now + indicatorFade;
    scheduleIndicatorTimer();
}

void UIScrollView::placeScrollIndicators() {
    const CGRect visible = bounds();
    // The inset is part of what scrolling can show.
    const CGSize scrolled{contentSize_.width + contentInset_.left + contentInset_.right,
                          contentSize_.height + contentInset_.top + contentInset_.bottom};
    // The half point ignores rounding and keeps the range in indicatorSpan above zero.
    const bool vertical = showsVerticalScrollIndicator && scrolled.height > visible.height() + 0.5 &&
                          visible.height() >= 2 * shortestIndicator;
    const bool horizontal = showsHorizontalScrollIndicator && scrolled.width > visible.width() + 0.5 &&
                            visible.width() >= 2 * shortestIndicator;
    verticalIndicator_->setHidden(!vertical);
    horizontalIndicator_->setHidden(!horizontal);
    // Where both show, neither runs into the corner that the other passes.
    const CGFloat corner = vertical && horizontal ? indicatorThickness + indicatorInset : 0;
    if (vertical) {
        // Content at rest at its top has an offset of minus the inset, so adding the inset makes
        // the track begin at 0.
        const auto [start, length] = indicatorSpan(visible.minY() + contentInset_.top, visible.height(),
                                                   scrolled.height, visible.height() - 2 * indicatorInset - corner);
        // The indicators scroll with the content, so the visible origin is added, and they must be
        // placed again at each step to appear to stand still.
        verticalIndicator_->setFrame({visible.maxX() - indicatorInset - indicatorThickness,
                                      visible.minY() + indicatorInset + start, indicatorThickness, length});
    }
    if (horizontal) {
        const auto [start, length] = indicatorSpan(visible.minX() + contentInset_.left, visible.width(), scrolled.width,
                                                   visible.width() - 2 * indicatorInset - corner);
        horizontalIndicator_->setFrame({visible.minX() + indicatorInset + start,
                                        visible.maxY() - indicatorInset - indicatorThickness, length,
                                        indicatorThickness});
    }
}

void UIScrollView::report(void (UIScrollViewDelegate::*event)(UIScrollView&)) {
    // The lock keeps the delegate alive until its method returns.
    if (const auto receiver = delegate.lock())
        ((*receiver).*event)(*this);
}

void UIScrollView::setContentSize(CGSize size) {
    if (!size.isFinite())
        return;
    contentSize_ = size;
    if (showsIndicators_)
        placeScrollIndicators();
}

void UIScrollView::setContentInset(const UIEdgeInsets& inset) {
    // One NaN or infinity among the four makes the sum non-finite, so a single test covers them
    // all.
    if (!std::isfinite(inset.top + inset.left + inset.bottom + inset.right))
        return;
    CGPoint offset = contentOffset();
    if (!isMoving()) {
        // Content resting at its start stays there: when the top inset grows from 0 to 44, an
        // offset of 0 becomes -44. During movement the offset is left alone.
        if (offset.x == -contentInset_.left)
            offset.x = -inset.left;
        if (offset.y == -contentInset_.top)
            offset.y = -inset.top;
    }
    // Must be stored before the move, during which the indicators and the delegate may read it.
    contentInset_ = inset;
    moveTo(offset);
    // Needed even after moveTo, which returns early when the offset stays the same.
    if (showsIndicators_)
        placeScrollIndicators();
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const {
    const CGSize size = bounds().size;
    const UIEdgeInsets& inset = contentInset_;
    // The start is applied last and so wins when the content is shorter than the view: 50 points
    // in a height of 100 would allow at most -50, but without insets the result is 0.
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
    // The length of the transformed x axis, which rotation leaves alone: a view scaled by 2 and
    // turned by 90 degrees has a = 0 and b = 2, and still gives 2.
    return view ? std::hypot(view->transform().a, view->transform().b) : 1;
}

void UIScrollView::setZoomScale(CGFloat scale, bool animated) {
    const UIView* view = zoomedView();
    if (!view)
        return;
    interruptCoasting();
    // The point of the view that is now in the middle stays in the middle. The target is counted
    // from the corner of the bounds, hence the rectangle without an origin.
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
    // The smaller ratio shows the whole rectangle: 100 by 100 in bounds of 300 by 400 gives 3. The
    // rectangle is in the coordinates of the zoomed view.
    zoom(std::min(bounds().width() / rect.width(), bounds().height() / rect.height()), rect.mid(),
         CGRect{{}, bounds().size}.mid());
}

void UIScrollView::zoomAbout(CGPoint point, CGFloat factor) {
    if (const UIView* view = zoomedView())
        zoom(zoomScale() * factor, convertTo(point, *view), point - contentOffset());
}

/// Zooms so that a point of the zoomed view comes to lie at `pointInBounds`, counted from the corner of the bounds.
void UIScrollView::zoom(CGFloat wantedScale, CGPoint pointInZoomedView, CGPoint pointInBounds) {
    // There is no test for null here, so callers must first make sure that there is a view to
    // zoom.
    UIView& view = *zoomedView();
    // The minimum is applied last, so it wins if the two limits cross.
    const CGFloat scale = std::max(std::min(wantedScale, maximumZoomScale_), minimumZoomScale_);
    const CGRect content{0, 0, view.bounds().width() * scale, view.bounds().height() * scale};
    // Written as a negation so that a NaN is turned away as well. Nothing has been changed up to
    // here.
    if (!std::isfinite(wantedScale) || !(scale > 0) || !content.isFinite())
        return;

    view.setTransform(CGAffineTransform::scale(scale, scale));
    // Puts the corner of the scaled view at the content's origin: 100 by 200 at a scale of 2 gives
    // content of 200 by 400 and a centre of (100, 200).
    view.setCenter(content.mid());
    contentSize_ = content.size;
    const CGPoint offset = contentOffset();
    // Clamping needs the new content size, set just above. A point at 50 in the view lies at 100
    // at a scale of 2; to show it 30 from the corner, the offset becomes 70.
    moveTo(clampedOffset((pointInZoomedView - view.bounds().origin) * scale - pointInBounds));
    // A move shows them already; a zoom that keeps the offset still changes their length.
    if (isZooming_ && contentOffset() == offset)
        showScrollIndicators();
}

void UIScrollView::layoutSubviews() {
    const CGSize oldSize = contentSize_;
    bool followsConstraints = false;
    for (const auto& subview : subviews()) {
        for (const NSLayoutAxis axis : bothAxes) {
            const AxisRules& rules = rulesOf(*subview, axis);
            if (!subview->translatesAutoresizingMaskIntoConstraints && rules.isPinned()) {
                // The pinned subview decides the content's length along this axis, margins
                // included. If several are pinned, the last one counts.
                lengthAlong(axis, contentSize_) = constrainedLength(*subview, axis) + rules.margins();
                followsConstraints = true;
            }
        }
    }
    UIView::layoutSubviews();
    // While a finger or coasting holds the content beyond its end, a layout that leaves the size
    // alone must not snap it back.
    if (followsConstraints && (!isMoving() || contentSize_ != oldSize))
        moveTo(clampedOffset(contentOffset()));
    if (showsIndicators_)
        placeScrollIndicators();
}

CGFloat UIScrollView::constrainedLength(const UIView& subview, NSLayoutAxis axis) const {
    return unpinnedLength(subview, axis);
}

CGFloat UIScrollView::contentLength(NSLayoutAxis axis) const {
    // Only content that may not scroll along this axis asks anything of the scroll view's own size.
    for (const auto& subview : subviews()) {
        const auto& offset = rulesOf(*subview, axis).lengthOffset;
        // The subview's length is the scroll view's plus the offset, so this solves for the
        // latter: a fitting length of 200 with an offset of -32 asks for 232. The first subview
        // with an answer decides.
        if (const CGFloat fitting = offset ? subview->fittingLength(axis) : noIntrinsicMetric; fitting >= 0)
            return fitting - *offset;
    }
    return noIntrinsicMetric;
}

} // namespace fendral
