/*
 * Lays out a scale in a scroll view whose content is twice the ruler's width, and turns its offset
 * into ratios for the delegate. Zero lies at half the width: a ruler of 300 points scrolls from 0
 * to 300, with zero at 150. The user's scrolling enters at `scrollViewDidScroll`, may snap to zero
 * and is then reported, while moves through `moveSilently` run with the scroll view's delegate
 * detached. `setUIFrames` derives all positions from the current size, so it runs after every
 * change of bounds.
 */
#include "Fendral/RotationDial/SlideRuler.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Views/UIImpactFeedbackGenerator.h"

namespace fendral {

namespace {

constexpr CGFloat scaleWidth = 1;
constexpr CGFloat pointerWidth = 1;
/// In points per second.
constexpr CGFloat snapSpeedLimit = 10;
constexpr TimeInterval settlingDelay = 0.1;

/// Of `count` marks that are spread over `length`.
CGFloat spacingOf(int count, CGFloat length) {
    // For 41 marks over 300 points this is 300 / 40 = 7.5. A single mark has no gap, and would
    // divide by zero.
    return count < 2 ? 0 : length / (count - 1);
}

/// Of `count` bars that are asked for on a ruler of `length`. Bars that run together cannot be told apart, and each
/// would still cost its draw: a bar and a gap take a point each at the least.
int shownBarCount(int count, CGFloat length) {
    // A ruler of 20 points holds floor(19 / 2) + 1 = 10 bars; one without width holds none.
    const CGFloat most = std::max(std::floor((length - scaleWidth) / (2 * scaleWidth)) + 1, 0.0);
    // The cast happens only when `most` is no greater than `count`, so the value fits an int.
    return count < most ? count : static_cast<int>(most);
}

std::shared_ptr<CALayer> makeBarScaleMark(UIColor color) {
    auto mark = std::make_shared<CALayer>();
    mark->setBackgroundColor(color);
    return mark;
}

} // namespace

SlideRuler::SlideRuler(const CGRect& frame, const SlideDialConfig& config) : UIView(frame), config_(config) {
    // The helper reads all its measures through this pointer, and the first layout already needs
    // it.
    positionInfoHelper_->slideRuler = this;
}

void SlideRuler::setupUI() {
    setupSlider();
    makeRuler();
    makeCentralDot();
    makePointer();
    setUIFrames();
}

void SlideRuler::setBounds(const CGRect& bounds) {
    // The new size must be in place first, because the layout reads it.
    UIView::setBounds(bounds);
    setUIFrames();
}

void SlideRuler::setupSlider() {
    addSubview(scrollRulerView_);
    scrollRulerView_->showsHorizontalScrollIndicator = false;
    scrollRulerView_->showsVerticalScrollIndicator = false;
    scrollRulerView_->isUserInteractionEnabled = true;
    setSliderDelegate();
}

void SlideRuler::makeRuler() {
    // The layout sets the number of bars, which depends on the width.
    const auto makeRow = [this](const std::shared_ptr<CAReplicatorLayer>& bars, UIColor color) {
        // Removes the bar of an earlier `setupUI`, so that each row repeats just one.
        bars->removeAllSublayers();
        bars->addSublayer(makeBarScaleMark(color));
        scrollRulerView_->layer().addSublayer(bars);
    };
    makeRow(scaleBarLayer_, config_.scaleColor);
    makeRow(majorScaleBarLayer_, config_.majorScaleColor);
}

void SlideRuler::makeCentralDot() {
    centralDot_->setFillColor(UIColor::white());
    scrollRulerView_->layer().addSublayer(centralDot_);
}

void SlideRuler::makePointer() {
    pointer_->setBackgroundColor(UIColor::white());
    // Belongs to the ruler's own layer, not to the scrolled one, and so stays still.
    layer().addSublayer(pointer_);
}

void SlideRuler::setUIFrames() {
    const auto [width, height] = frame().size;
    sliderOffsetRatio = positionInfoHelper_->getInitialOffsetRatio();
    // Set before the scroll view is moved, as this is also the zero that the helper measures from.
    offsetValue_ = sliderOffsetRatio * bounds().width();
    moveSilently([this] {
        scrollRulerView_->setFrame(bounds());
        scrollRulerView_->setContentSize({2 * frame().width(), frame().height()});
        scrollRulerView_->setContentOffset({offsetValue_, 0});
    });
    // Scrolling that the layout itself sets off is not the user's.
    scrollRulerView_->delegate = nullptr;
    // `moveSilently` has just attached the delegate again, hence the second detaching. It comes
    // back after the delay, or sooner if another silent move ends first.
    DispatchQueue::main().asyncAfter(settlingDelay, weakly([this] { setSliderDelegate(); }));

    pointer_->setFrame({(width - pointerWidth) / 2, bounds().minY() + 0.4 * height, pointerWidth, 0.6 * height});
    centralDot_->setFrame({positionInfoHelper_->getCentralDotOriginX(), 0.35 * height, dotWidth, dotWidth});
    centralDot_->setPath(UIBezierPath::ovalIn(centralDot_->bounds()));
    layoutScaleBars(*scaleBarLayer_, config_.scaleBarNumber);
    layoutScaleBars(*majorScaleBarLayer_, config_.majorScaleBarNumber);
}

void SlideRuler::layoutScaleBars(CAReplicatorLayer& bars, int count) const {
    const auto [width, height] = frame().size;
    // In a ruler of 300 points the bars span 150 to 450 of the content. At offset 150 their
    // middle, 300, is under the pointer at 150.
    bars.setFrame({width / 2, 0.6 * height, width, 0.4 * height});
    bars.setInstanceCount(shownBarCount(count, width));
    // Uses the number of bars shown, not the number asked for, so that the last bar still ends at
    // the right edge.
    bars.setInstanceTransform(CGAffineTransform::translation(spacingOf(bars.instanceCount(), width - scaleWidth), 0));
    for (const auto& mark : bars.sublayers())
        mark->setFrame({0, 0, scaleWidth, bars.bounds().height()});
}

void SlideRuler::reset() {
    moveSilently([this] { scrollRulerView_->setContentOffset({offsetValue_, 0}); });
    centralDot_->setHidden(true);
}

void SlideRuler::setOffsetRatio(CGFloat offsetRatio) {
    moveSilently([&] { positionInfoHelper_->setOffset(offsetRatio); });
}

void SlideRuler::moveSilently(const std::function<void()>& move) {
    // A second alignment still pending would pull the scale back to zero after this move.
    isSecondAlignmentDue_ = false;
    scrollRulerView_->delegate = nullptr;
    move();
    setSliderDelegate();
}

void SlideRuler::checkCentralDotHiddenStatus() {
    // The exact comparison can hold because a snap sets the offset from the same expression.
    centralDot_->setHidden(scrollRulerView_->contentOffset().x == frame().width() / 2);
}

void SlideRuler::scrollViewDidScroll(UIScrollView& scrollView) {
    centralDot_->setHidden(false);
    // Leaving the middle or speeding up arms the snap again. Until then a slow drag can move away
    // from zero without being caught at each step.
    if (!isSlowlyPassingZero())
        isReset_ = isSecondAlignmentDue_ = false;
    else if (!isReset_)
        snapToZero();

    // Read after a possible snap, so that the ratio matches where the scale now stands.
    report(positionInfoHelper_->getOffsetRatio());
    positionInfoHelper_->handleOffsetRatioWhenScrolling(scrollView);
}

// Ends the gesture even if a coast follows; the ratios of the coast get their own end from
// `scrollViewDidEndDecelerating`.
void SlideRuler::scrollViewDidEndDragging(UIScrollView&, bool) {
    checkCentralDotHiddenStatus();
    finishScroll();
}

bool SlideRuler::isSlowlyPassingZero() const {
    const CGFloat speed = std::abs(scrollRulerView_->panGestureRecognizer().velocity(*this).x);
    // Half the gap between two bars: with 41 bars over 300 points, 3.75 points to either side of
    // zero.
    const CGFloat reach = spacingOf(scaleBarLayer_->instanceCount(), frame().width()) / 2;
    return positionInfoHelper_->checkIsCenterPosition(reach) && speed < snapSpeedLimit;
}

void SlideRuler::snapToZero() {
    // Set before the scale moves, since that move can lead back into `scrollViewDidScroll`, which
    // must not snap a second time.
    isReset_ = isSecondAlignmentDue_ = true;
    if (forceAlignCenterFeedback)
        UIImpactFeedbackGenerator{UIImpactFeedbackGenerator::FeedbackStyle::medium}.impactOccurred();

    // Takes up what the finger overshoots. After the gesture it would be a report that no end follows.
    const auto alignAgain = [this] {
        if (std::exchange(isSecondAlignmentDue_, false) && scrollRulerView_->panGestureRecognizer().isActive())
            forceAlignCenter();
    };
    DispatchQueue::main().asyncAfter(settlingDelay, weakly(alignAgain));
    forceAlignCenter();
}

void SlideRuler::forceAlignCenter() {
    scrollRulerView_->setContentOffset({positionInfoHelper_->getForceAlignCenterX(), 0});
    report(0);
}

void SlideRuler::report(CGFloat offsetRatio) {
    if (const auto listener = delegate.lock())
        listener->didGetOffsetRatio(*this, offsetRatio);
}

void SlideRuler::finishScroll() {
    if (const auto listener = delegate.lock())
        listener->didFinishScroll();
}

} // namespace fendral
