/*
 * Turns pans, pinches and wheel steps into changes of offset and zoom, and runs the coast that
 * follows. Pans and scrolling wheel steps both go through `drag`; when a drag ends, `endDragging`
 * decides whether a chain of `coast` steps takes over. Coast steps and wheel ends share one timer
 * generation, so scheduling one voids the one before it. Begin functions set their flag before
 * they report and end functions clear it first, so a repeated end sends no second report.
 */
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Views/UIScrollView.h"

namespace fendral {
namespace {

using State = UIGestureRecognizer::State;

/// In points per second.
constexpr CGFloat slowestFlick = 80;
constexpr CGFloat fastestFlick = 8000;
constexpr CGFloat standstill = 12;
/// Per second: how quickly coasting dies away, and how quickly content beyond an edge springs back.
constexpr CGFloat friction = 4.5;
constexpr CGFloat stiffness = 16;

/// A pause this long ends a wheel gesture.
constexpr TimeInterval wheelPause = 0.25;

constexpr CGFloat give = 0.55;

/// How far content follows a finger that has gone `pull` beyond an edge: less and less, and never a whole `length`.
CGFloat overshootFor(CGFloat pull, CGFloat length) {
    return pull * give * length / (std::abs(pull) * give + length);
}

// The inverse of `overshootFor`: at a length of 400, a pull of 100 shows as about 48.35 points,
// and 48.35 gives back 100. The floor of one hundredth of the length keeps the divisor above zero
// when the overshoot is a whole length or more.
CGFloat pullFor(CGFloat overshoot, CGFloat length) {
    return overshoot * length / (give * std::max(length - std::abs(overshoot), 0.01 * length));
}

} // namespace

bool UIScrollView::gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const {
    if (&recognizer == pinch_.get())
        return canZoom();
    return &recognizer != pan_.get() || scrollsAlong(NSLayoutAxis::horizontal) || scrollsAlong(NSLayoutAxis::vertical);
}

bool UIScrollView::scrollsAlong(NSLayoutAxis axis) const {
    if (axis == NSLayoutAxis::horizontal ? alwaysBounceHorizontal : alwaysBounceVertical)
        return true;
    constexpr CGFloat far = std::numeric_limits<CGFloat>::max();
    // Clamping two extremes gives the ends of the range: ends of 0 and 400 leave 400 points to
    // scroll. Half a point or less counts as fitting.
    CGPoint range = clampedOffset({far, far}) - clampedOffset({-far, -far});
    return positionAlong(axis, range) > 0.5;
}

void UIScrollView::handlePan() {
    switch (pan_->state()) {
    case State::began: beginDragging(); [[fallthrough]];
    case State::changed: return drag(pan_->step(*this) * -1);
    case State::ended: return endDragging(pan_->velocity(*this) * -1);
    // The offset is clamped before the drag ends, or `endDragging` could find it beyond an edge
    // and start a coast.
    default: moveTo(clampedOffset(contentOffset())); return endDragging({});
    }
}

void UIScrollView::handlePinch() {
    if (pinch_->state() == State::began)
        beginZooming();
    if (pinch_->isActive())
        zoomAbout(pinchAnchor(), pinch_->step());
    else
        endZooming();
}

/// While the pan runs too, it is about to follow the middle of the fingers; zooming about where that was keeps the
/// content under them.
CGPoint UIScrollView::pinchAnchor() const {
    return pan_->isActive() ? pan_->location(*this) : pinch_->location(*this);
}

void UIScrollView::drag(CGPoint step) {
    if (!isDragging_)
        return;
    CGPoint offset = contentOffset();
    CGPoint edge = clampedOffset(offset);
    const auto room = [this](NSLayoutAxis axis) { return std::max(lengthAlong(axis, bounds().size), 1.0); };
    for (const NSLayoutAxis axis : bothAxes) {
        CGFloat& position = positionAlong(axis, offset);
        const CGFloat limit = positionAlong(axis, edge);
        // Adds the step to the finger's pull, not to the shown overshoot, so that many small steps
        // meet the same resistance as one large one. At a length of 400, an overshoot of 48.35 is
        // a pull of 100; 20 more make 120, shown as about 56.7.
        position = limit + pullFor(position - limit, room(axis)) + (scrollsAlong(axis) ? positionAlong(axis, step) : 0);
    }

    edge = clampedOffset(offset);
    for (const NSLayoutAxis axis : bothAxes) {
        CGFloat& position = positionAlong(axis, offset);
        const CGFloat limit = positionAlong(axis, edge);
        position = isZooming_ || isWheeling_ ? limit : limit + overshootFor(position - limit, room(axis));
    }
    moveTo(offset);
}

void UIScrollView::beginDragging() {
    endDecelerating();
    isDragging_ = true;
    report(&UIScrollViewDelegate::scrollViewWillBeginDragging);
}

void UIScrollView::endDragging(CGPoint velocity) {
    if (!std::exchange(isDragging_, false))
        return;
    for (const NSLayoutAxis axis : bothAxes) {
        CGFloat& speed = positionAlong(axis, velocity);
        speed = scrollsAlong(axis) ? std::clamp(speed, -fastestFlick, fastestFlick) : 0;
    }
    velocity_ = distance(velocity, {}) >= slowestFlick ? velocity : CGPoint{};

    const bool willDecelerate = velocity_ != CGPoint{} || clampedOffset(contentOffset()) != contentOffset();
    // Set, with the first step scheduled, before the report below, so that a delegate that calls
    // `stopMoving` there ends the coast too.
    isDecelerating_ = willDecelerate;
    if (willDecelerate)
        scheduleCoastStep();
    if (const auto receiver = delegate.lock())
        receiver->scrollViewDidEndDragging(*this, willDecelerate);
}

void UIScrollView::beginZooming() {
    endDecelerating();
    isZooming_ = true;
    if (const auto receiver = delegate.lock())
        receiver->scrollViewWillBeginZooming(*this, zoomedView());
}

void UIScrollView::endZooming() {
    if (!std::exchange(isZooming_, false))
        return;
    if (const auto receiver = delegate.lock())
        receiver->scrollViewDidEndZooming(*this, zoomedView(), zoomScale());
}

void UIScrollView::schedule(TimeInterval delay, std::function<void()> work) {
    RunLoop::main().perform(weakly([this, generation = ++timerGeneration_, work = std::move(work)] {
                                if (generation == timerGeneration_)
                                    work();
                            }),
                            delay);
}

void UIScrollView::scheduleCoastStep() {
    schedule(1.0 / 120, [this, start = Clock::now()] { coast(Clock::now() - start); });
}

void UIScrollView::coast(TimeInterval interval) {
    CGPoint offset = contentOffset();
    CGPoint edge = clampedOffset(offset);
    for (const NSLayoutAxis axis : bothAxes) {
        CGFloat& position = positionAlong(axis, offset);
        CGFloat& speed = positionAlong(axis, velocity_);
        const CGFloat limit = positionAlong(axis, edge);
        if (const CGFloat overshoot = position - limit; overshoot != 0) {
            // A critically damped spring.
            const CGFloat decay = std::exp(-stiffness * interval);
            // From rest 50 points out, 0.1 seconds give a push of 800 and a position of (50 + 80)
            // * e^-1.6, about 26 points out, moving back at about 258 points per second.
            const CGFloat push = speed + stiffness * overshoot;
            position = limit + (overshoot + push * interval) * decay;
            speed = (speed - stiffness * push * interval) * decay;
        } else {
            const CGFloat decay = std::exp(-friction * interval);
            // The integral of the dying speed: 900 points per second cover 900 / 4.5 = 200 points
            // in all if no edge comes first.
            position += speed * (1 - decay) / friction;
            speed *= decay;
        }
    }

    edge = clampedOffset(offset);
    // Both tests are needed: a bounce has no speed at its farthest point, and content inside its
    // edges has no distance to them however fast it moves.
    if (distance(velocity_, {}) < standstill && distance(offset, edge) < 0.5) {
        moveTo(edge);
        endDecelerating();
    } else {
        // Scheduled first, so that a delegate that sets the offset can still end the coast.
        scheduleCoastStep();
        moveTo(offset);
    }
}

void UIScrollView::interruptCoasting() {
    // The end report waits for the run loop, but scheduling it already voids the pending coast
    // step.
    if (isDecelerating_ && !isHeld_)
        schedule(0, [this] { endDecelerating(); });
}

void UIScrollView::endDecelerating() {
    isHeld_ = false;
    if (!std::exchange(isDecelerating_, false))
        return;
    ++timerGeneration_;
    report(&UIScrollViewDelegate::scrollViewDidEndDecelerating);
}

// Without a coast there is nothing to hold, and whatever else runs ends. Otherwise the coast stays
// open without speed: `release` resumes it, to spring back or just to end, and a drag ends it
// through `beginDragging`.
void UIScrollView::hold() {
    if (!isDecelerating_)
        return stopMoving();
    isHeld_ = true;
    velocity_ = {};
    ++timerGeneration_;
}

void UIScrollView::release() {
    if (std::exchange(isHeld_, false))
        scheduleCoastStep();
}

void UIScrollView::stopMoving() {
    if (!isMoving())
        return;
    // The reports below may make the delegate drop the last other reference to this view.
    const auto keepAlive = Weak<UIScrollView>(this).lock();
    ++timerGeneration_;
    isWheeling_ = false;
    moveTo(clampedOffset(contentOffset()));
    if (pinch_->isActive() || pan_->isActive()) {
        pinch_->cancel();
        pan_->cancel();
    }
    endZooming();
    endDragging({});
    endDecelerating();
}

void UIScrollView::handleWheel(CGPoint pointInWindow, CGPoint distance, CGFloat zoomFactor) {
    const bool zooms = canZoom();
    // Where only sideways scrolling is possible, a purely vertical step is turned: (0, 30) becomes
    // (30, 0).
    if (!scrollsAlong(NSLayoutAxis::vertical) && distance.x == 0)
        distance = {distance.y, 0};
    if (zooms ? zoomFactor == 1 || !(zoomFactor > 0) : distance == CGPoint{} || !distance.isFinite())
        return;

    if (!isWheeling_) {
        stopMoving();
        if (zooms)
            beginZooming();
        else
            beginDragging();
        // False if the delegate stopped the gesture during its begin report; the next step then
        // begins a new one.
        isWheeling_ = isMoving();
    }
    // Each step voids the end that the last one scheduled: steps at 0, 0.2 and 0.4 seconds end at
    // 0.65.
    schedule(wheelPause, [this] { stopMoving(); });
    if (isZooming_)
        zoomAbout(UITouch{.locationInWindow = pointInWindow}.location(*this), zoomFactor);
    else
        drag(distance);
}

} // namespace fendral
