/*
 * Turns the touches on a view into taps, pans and pinches by way of a small state machine. The
 * start method arms a recognizer, and receive then updates the middle of the fingers and hands
 * each event to the subclass's track. That answers through recognize, reportStep, report or fail,
 * and the action runs inside report. Once ended, cancelled or failed, a recognizer ignores events
 * until it is started again.
 */
#include "Platform/Views/UIGestureRecognizer.h"

#include "Platform/Views/UIView.h"

namespace fendral {
namespace {

/// A movement in the window, along the axes of a view.
CGPoint alongAxesOf(const UIView& view, CGPoint movement) {
    // A movement has no position, so the translation is dropped. In a view drawn at twice its
    // size, 10 points in the window become 5. A view whose transform has no inverse sees no
    // movement at all.
    CGAffineTransform toView = view.transformToRoot().inverted().value_or(CGAffineTransform::scale(0, 0));
    toView.tx = toView.ty = 0;
    return toView.apply(movement);
}

} // namespace

CGPoint UIGestureRecognizer::location(const UIView& inView) const {
    return UITouch{.locationInWindow = locationInWindow_}.location(inView);
}

void UIGestureRecognizer::cancel() {
    if (isActive())
        report(State::cancelled);
    else if (state_ == State::possible)
        fail();
}

void UIGestureRecognizer::recognize(State state) {
    if (mayBegin_ && mayBegin_())
        report(state);
    else
        fail();
}

void UIGestureRecognizer::reportStep() {
    if (isActive())
        report(State::changed);
    else
        recognize(State::began);
}

void UIGestureRecognizer::report(State state) {
    // Set first, so that the action already sees the new state.
    state_ = state;
    if (action_)
        action_();
}

void UIGestureRecognizer::start(std::function<bool()> mayBegin) {
    mayBegin_ = std::move(mayBegin);
    state_ = State::possible;
    isFirstEvent_ = true;
}

void UIGestureRecognizer::receive(UITouchPhase phase, const Touches& fingers) {
    if (state_ != State::possible && !isActive())
        return;
    // When the last finger lifts, the old middle stays, and the action for an ended tap can still
    // ask where it was.
    if (!fingers.empty()) {
        CGPoint sum;
        for (const UITouch& finger : fingers)
            sum = sum + finger.locationInWindow;
        locationInWindow_ = sum * (1.0 / fingers.size());
    }
    track(phase, fingers);
    isFirstEvent_ = false;
}

void UITapGestureRecognizer::track(UITouchPhase, const Touches& fingers) {
    if (isFirstEvent())
        start_ = locationInWindow();
    // Failing on a wander is final for this touch: bringing the finger back to where it started
    // does not revive the tap.
    if (fingers.empty())
        recognize(State::ended);
    else if (fingers.size() > 1 || distance(locationInWindow(), start_) > fingers.front().slop())
        fail();
}

CGPoint UIPanGestureRecognizer::step(const UIView& inView) const {
    return alongAxesOf(inView, travel_ - reportedTravel_);
}

CGPoint UIPanGestureRecognizer::velocity(const UIView& inView) const {
    if (samples_.empty() || !(isActive() || state() == State::ended))
        return {};
    const TimeInterval interval = samples_.back().time - samples_.front().time;
    constexpr TimeInterval tooShortToTell = 0.004;
    if (interval < tooShortToTell)
        return {};
    return alongAxesOf(inView, (samples_.back().travel - samples_.front().travel) * (1 / interval));
}

void UIPanGestureRecognizer::track(UITouchPhase phase, const Touches& fingers) {
    if (isFirstEvent()) {
        travel_ = reportedTravel_ = {};
        samples_.clear();
    }
    // The middle of the fingers jumps when one comes or goes; that is no movement.
    if (phase == UITouchPhase::moved)
        travel_ = travel_ + (locationInWindow() - last_);
    last_ = locationInWindow();

    constexpr TimeInterval memory = 0.1;
    // The lift is sampled too, so a finger that rested before lifting leaves only samples without
    // movement, and the velocity is zero.
    samples_.push_back({Clock::now(), travel_});
    while (samples_.front().time < samples_.back().time - memory)
        samples_.pop_front();

    if (fingers.empty()) {
        // The samples go only after this report, since the action may ask for the closing
        // velocity.
        if (isActive())
            report(State::ended);
        samples_.clear();
    } else if (phase == UITouchPhase::moved && (isActive() || distance(travel_, {}) > fingers.front().slop())) {
        // The action reads step() during this call, so reportedTravel_ may catch up only
        // afterwards. The first step holds the whole travel since touch-down, slop included.
        reportStep();
        reportedTravel_ = travel_;
    }
}

void UIPinchGestureRecognizer::track(UITouchPhase phase, const Touches& fingers) {
    // Keeps the closing report from repeating the last factor.
    step_ = 1;
    if (fingers.empty() && isActive())
        report(State::ended);
    if (fingers.size() < 2)
        return;

    const CGFloat spread = std::max(1.0, distance(fingers[0].locationInWindow, fingers[1].locationInWindow));
    if (phase != UITouchPhase::moved) {
        // A changed set of fingers sets a new starting spread, so that the jump is not taken for a
        // pinch.
        spread_ = spread;
    } else if (isActive() || std::abs(spread - spread_) > fingers.front().slop()) {
        // The factors multiply up to the whole spread: from 100 to 120 and on to 150 gives 1.2 and
        // 1.25, together 1.5.
        step_ = spread / std::exchange(spread_, spread);
        reportStep();
    }
}

} // namespace fendral
