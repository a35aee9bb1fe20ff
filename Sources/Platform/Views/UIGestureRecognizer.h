#pragma once

#include "Platform/Views/UITouch.h"

#include <deque>
#include <functional>

namespace fendral {

/// Watches the touches on its view and on that view's descendants. Once it recognizes its gesture it calls its action
/// at each step, and right after the first call the touched view gets `touchesCancelled`.
class UIGestureRecognizer : public Object {
public:
    enum class State { possible, began, changed, ended, cancelled, failed };

    explicit UIGestureRecognizer(std::function<void()> action) : action_(std::move(action)) {}

    State state() const { return state_; }
    bool isActive() const { return state_ == State::began || state_ == State::changed; }
    UIView* view() const { return view_; }

    /// The middle of the fingers, in the coordinates of `inView`.
    CGPoint location(const UIView& inView) const;

    /// Gives up the current touches; a gesture under way is cancelled.
    void cancel();

protected:
    /// Reacts to an event. `fingers` are those that are down after it.
    virtual void track(UITouchPhase phase, const Touches& fingers) = 0;

    /// Asks to move to `began`, or straight to `ended`; the window may refuse, and the recognizer has then failed.
    void recognize(State state);
    void report(State state);
    /// One step of a continuous gesture: the first asks to begin it, and each after it is a change.
    void reportStep();
    void fail() { state_ = State::failed; }

    CGPoint locationInWindow() const { return locationInWindow_; }
    bool isFirstEvent() const { return isFirstEvent_; }

private:
    friend class TouchRouter;
    friend class UIView;

    void start(std::function<bool()> mayBegin);
    void receive(UITouchPhase phase, const Touches& fingers);

    std::function<void()> action_;
    std::function<bool()> mayBegin_;
    UIView* view_ = nullptr;
    State state_ = State::possible;
    bool isFirstEvent_ = true;
    CGPoint locationInWindow_;
};

/// One finger, lifted near where it came down.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

private:
    void track(UITouchPhase phase, const Touches& fingers) override;

    CGPoint start_;
};

/// Any number of fingers moving together. Ends when the last one lifts.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    /// The movement since the action was last called (at first: since touch-down), along the axes of `inView`.
    CGPoint step(const UIView& inView) const;
    /// In points per second along the axes of `inView`; zero outside the gesture.
    CGPoint velocity(const UIView& inView) const;

private:
    struct Sample {
        TimeInterval time;
        CGPoint travel;
    };

    void track(UITouchPhase phase, const Touches& fingers) override;

    CGPoint last_;
    CGPoint travel_;
    CGPoint reportedTravel_;
    std::deque<Sample> samples_;
};

/// Two fingers moving apart or together. Ends when the last finger lifts.
class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    /// The factor by which the fingers have spread since the action was last called.
    CGFloat step() const { return step_; }

private:
    void track(UITouchPhase phase, const Touches& fingers) override;

    CGFloat spread_ = 0;
    CGFloat step_ = 1;
};

} // namespace fendral
