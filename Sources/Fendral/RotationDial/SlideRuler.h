#pragma once

#include "Fendral/RotationDial/SlideDialConfig.h"
#include "Fendral/RotationDial/SlideRulerPositionHelper.h"
#include "Platform/Layers/CAReplicatorLayer.h"
#include "Platform/Layers/CAShapeLayer.h"

namespace fendral {

/// Hears what the user does with a ruler. Every run of ratios is followed by `didFinishScroll`.
class SlideRulerDelegate {
public:
    virtual ~SlideRulerDelegate() = default;

    /// From -1 to 1.
    virtual void didGetOffsetRatio(SlideRuler& slideRuler, CGFloat offsetRatio) = 0;
    /// A drag or a coast has ended.
    virtual void didFinishScroll() = 0;
};

/// A scale that scrolls under a fixed pointer, and snaps to zero when it comes by slowly. Empty until `setupUI`.
class SlideRuler : public UIView, public UIScrollViewDelegate {
public:
    /// Of the dot that marks zero.
    static constexpr CGFloat dotWidth = 6;

    SlideRuler(const CGRect& frame, const SlideDialConfig& config);

    /// Both lay the ruler out, which puts the scale at zero.
    void setupUI();
    void setBounds(const CGRect& bounds) override;

    /// Both move the scale without reporting a ratio.
    void reset();
    void setOffsetRatio(CGFloat offsetRatio);

    /// Hides the dot exactly while it stands under the pointer.
    void checkCentralDotHiddenStatus();

    UIView* getTouchTarget() const { return scrollRulerView_.get(); }
    UIScrollView& scrollRulerView() const { return *scrollRulerView_; }
    /// The content offset of zero, as of the last layout.
    CGFloat offsetValue() const { return offsetValue_; }

    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView&) override { finishScroll(); }

    Weak<SlideRulerDelegate> delegate;
    /// Whether a snap plays a haptic tap.
    bool forceAlignCenterFeedback = true;
    /// The content offset as a share of the width.
    CGFloat sliderOffsetRatio = 0.5;

private:
    void setupSlider();
    void makeRuler();
    void makeCentralDot();
    void makePointer();
    void setSliderDelegate() { scrollRulerView_->delegate = this; }
    void setUIFrames();
    void layoutScaleBars(CAReplicatorLayer& bars, int count) const;
    void moveSilently(const std::function<void()>& move);

    bool isSlowlyPassingZero() const;
    void snapToZero();
    void forceAlignCenter();
    void report(CGFloat offsetRatio);
    void finishScroll();

    SlideDialConfig config_;
    std::unique_ptr<SlideRulerPositionHelper> positionInfoHelper_ =
        std::make_unique<BilateralTypeSlideRulerPositionHelper>();
    std::shared_ptr<UIScrollView> scrollRulerView_ = std::make_shared<UIScrollView>();
    std::shared_ptr<CAReplicatorLayer> scaleBarLayer_ = std::make_shared<CAReplicatorLayer>();
    std::shared_ptr<CAReplicatorLayer> majorScaleBarLayer_ = std::make_shared<CAReplicatorLayer>();
    std::shared_ptr<CAShapeLayer> centralDot_ = std::make_shared<CAShapeLayer>();
    std::shared_ptr<CALayer> pointer_ = std::make_shared<CALayer>();
    CGFloat offsetValue_ = 0;

    /// Snapped, and not to snap again before the scale has left zero.
    bool isReset_ = false;
    /// The scale is to be aligned once more, shortly after the snap.
    bool isSecondAlignmentDue_ = false;
};

} // namespace fendral
