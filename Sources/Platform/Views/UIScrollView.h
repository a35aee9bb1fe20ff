#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

class UIScrollView;

/// Code that scrolls or zooms causes `scrollViewDidScroll` only. The other reports come from gestures, and every
/// begin is followed by its end.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;

    /// The subview to scale; without one the scroll view cannot zoom.
    virtual UIView* viewForZooming(UIScrollView&) { return nullptr; }

    virtual void scrollViewDidScroll(UIScrollView&) {}
    virtual void scrollViewWillBeginDragging(UIScrollView&) {}
    virtual void scrollViewDidEndDragging(UIScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView&) {}
    virtual void scrollViewWillBeginZooming(UIScrollView&, UIView*) {}
    virtual void scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat /*scale*/) {}
};

/// Pans, coasts, bounces and zooms its content. It clips by default and does not pass its touches on. While a gesture
/// scrolls it, thin bars along the right and the bottom edge show how much of the content is visible and where; they
/// fade soon after it ends, and take no touches.
class UIScrollView : public UIView {
public:
    explicit UIScrollView(const CGRect& frame = {});

    Weak<UIScrollViewDelegate> delegate;

    /// The origin of the bounds. Never clamped when set by code; setting it ends any coasting.
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    void setBounds(const CGRect& bounds) override;
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    /// Room around the content, in points, that scrolling may show and where the content comes to rest. Content at
    /// rest at its start moves to the new start; a value that is not finite is ignored.
    const UIEdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& inset);

    /// Whether an axis along which the content fits still gives way to a drag.
    bool alwaysBounceHorizontal = false;
    bool alwaysBounceVertical = false;

    /// Whether the bar along the right edge, and the one along the bottom, show while the content scrolls.
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;

    /// Setting a limit does not change the zoom. Where the two cross, the minimum wins.
    CGFloat minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(CGFloat scale);
    void setMaximumZoomScale(CGFloat scale);

    /// The scale of the zoomed view's transform.
    CGFloat zoomScale() const;
    /// Clamps the scale, keeps the content point in the middle of the bounds where it is, puts the zoomed view's frame
    /// at the origin, makes that frame's size the content size, and clamps the offset. `animated` affects only what
    /// is drawn.
    void setZoomScale(CGFloat scale, bool animated = false);
    /// Zooms as far as `rect`, in the zoomed view's coordinates, still fits the bounds, and centres it; clamped as
    /// above.
    void zoomTo(const CGRect& rect);

    const UIPanGestureRecognizer& panGestureRecognizer() const { return *pan_; }
    /// True from the begin report of a drag, coast or zoom until its end report.
    bool isMoving() const { return isDragging_ || isDecelerating_ || isZooming_; }

    /// Shows the scroll indicators for a moment, as the sign that there is more content than shows.
    void flashScrollIndicators() { showScrollIndicators(/*linger=*/1); }

    /// Ends any drag, coast, bounce or zoom at once, with the offset inside the content, and sends the end reports.
    void stopMoving();

    /// One step of a wheel or touchpad. Steps that follow each other closely make one gesture. Zooms by `zoomFactor`
    /// about `pointInWindow` if this view can zoom, and scrolls by `distance` otherwise.
    void handleWheel(CGPoint pointInWindow, CGPoint distance, CGFloat zoomFactor);
    bool canZoom() const { return zoomedView() != nullptr; }

    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const override;
    void touchesBegan(const Touches&) override {}
    void touchesMoved(const Touches&) override {}
    void touchesEnded(const Touches&) override {}
    void touchesCancelled(const Touches&) override {}

protected:
    CGFloat contentLength(NSLayoutAxis axis) const override;
    CGFloat constrainedLength(const UIView& subview, NSLayoutAxis axis) const override;
    CGRect layoutRect() const override { return {{}, contentSize_}; }

private:
    friend class TouchRouter;

    UIView* zoomedView() const;
    CGPoint clampedOffset(CGPoint offset) const;
    bool scrollsAlong(NSLayoutAxis axis) const;
    void moveTo(CGPoint offset);
    void interruptCoasting();
    void report(void (UIScrollViewDelegate::*event)(UIScrollView&));
    void zoom(CGFloat scale, CGPoint pointInZoomedView, CGPoint pointInBounds);
    void zoomAbout(CGPoint point, CGFloat factor);

    void handlePan();
    void handlePinch();
    CGPoint pinchAnchor() const;
    void drag(CGPoint step);
    void beginDragging();
    void endDragging(CGPoint velocity);
    void beginZooming();
    void endZooming();
    void schedule(TimeInterval delay, std::function<void()> work);
    void scheduleCoastStep();
    void coast(TimeInterval interval);
    void endDecelerating();
    /// A finger that comes down holds coasting content where it is, and lets go of it when it lifts without a drag.
    void hold();
    void release();

    /// They stay while a gesture runs, and then for at least `linger` seconds before they fade.
    void showScrollIndicators(TimeInterval linger = 0.5);
    void placeScrollIndicators();
    void removeScrollIndicators();
    void scheduleIndicatorTimer();
    void fadeOrRemoveScrollIndicators();

    std::shared_ptr<UIPanGestureRecognizer> pan_;
    std::shared_ptr<UIPinchGestureRecognizer> pinch_;
    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    CGFloat minimumZoomScale_ = 1;
    CGFloat maximumZoomScale_ = 1;

    bool isDragging_ = false;
    bool isDecelerating_ = false;
    bool isZooming_ = false;
    bool isHeld_ = false;
    bool isWheeling_ = false;
    CGPoint velocity_;
    /// Counts the coast steps and wheel ends that were scheduled; only the latest may act.
    unsigned timerGeneration_ = 0;

    std::shared_ptr<CALayer> verticalIndicator_ = std::make_shared<CALayer>();
    std::shared_ptr<CALayer> horizontalIndicator_ = std::make_shared<CALayer>();
    /// From when they are shown until they begin to fade. They are sublayers only from then until the fade is over.
    bool showsIndicators_ = false;
    /// When they are due to fade, or while they fade, to leave the layer.
    TimeInterval indicatorsChangeAt_ = 0;
    /// One timer at a time, however many steps show them.
    bool hasIndicatorTimer_ = false;
};

} // namespace fendral
