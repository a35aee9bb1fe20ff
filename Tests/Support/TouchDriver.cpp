/*
 * Plays gestures on a window by sending touch events and moving the manual clock between them.
 * Each gesture writes finger positions into one map, and `send` packs the listed fingers into a
 * single event. Positions outlast a call, so `glide` starts where `down` or `move` left the
 * finger.
 */
#include "Support/TouchDriver.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"

#include <gtest/gtest.h>

namespace fendral::test {
namespace {

constexpr TimeInterval frame = 1.0 / 60;

// Tests a view before its subviews and goes through these from last to first, as later ones lie in
// front. A hidden view rules out its whole subtree.
UIView* findVisible(UIView& view, const std::function<bool(const UIView&)>& matches) {
    if (view.isHidden())
        return nullptr;
    if (matches(view))
        return &view;
    for (auto subview = view.subviews().rbegin(); subview != view.subviews().rend(); ++subview) {
        if (UIView* found = findVisible(**subview, matches))
            return found;
    }
    return nullptr;
}

} // namespace

void wait(TimeInterval interval) {
    RunLoop::main().advance(interval);
}

// Alternates between the two kinds of work, since a finished background job may leave work for the
// main loop, and that may start another job.
void settle() {
    for (int second = 0; second < 4; ++second) {
        DispatchQueue::global().waitUntilIdle();
        wait(1);
    }
}

CGPoint pointInWindow(const UIView& view) {
    // Pending layout could still move the view, so it is done before the bounds and transform are
    // read.
    if (UIWindow* window = view.window())
        window->layoutIfNeeded();
    return pointInWindow(view, view.bounds().mid());
}

CGPoint pointInWindow(const UIView& view, CGPoint point) {
    return view.transformToRoot().apply(point);
}

UIView* findView(UIView& root, const std::string& name) {
    // Searches the whole tree for the identifier first, so a label further forward cannot win over
    // it.
    UIView* const found = findVisible(root, [&](const UIView& view) { return view.accessibilityIdentifier == name; });
    return found ? found : findVisible(root, [&](const UIView& view) { return view.spokenLabel() == name; });
}

void TouchDriver::send(UITouchPhase phase, std::initializer_list<int> fingers) {
    Touches touches;
    for (const int finger : fingers)
        touches.push_back({.id = finger, .locationInWindow = fingers_[finger]});
    window_.sendTouches(phase, touches);
}

void TouchDriver::down(CGPoint point, int finger) {
    fingers_[finger] = point;
    send(UITouchPhase::began, {finger});
}

void TouchDriver::move(CGPoint point, int finger) {
    fingers_[finger] = point;
    send(UITouchPhase::moved, {finger});
}

void TouchDriver::up(int finger) {
    send(UITouchPhase::ended, {finger});
}

void TouchDriver::cancel() {
    window_.cancelTouches();
}

void TouchDriver::wheel(CGPoint point, CGFloat notches) {
    window_.sendWheel(point, {0, -40 * notches}, std::pow(1.15, notches));
}

void TouchDriver::tap(CGPoint point) {
    down(point);
    up();
}

void TouchDriver::tap(const std::string& name) {
    const UIView* view = findView(window_, name);
    ASSERT_TRUE(view) << "nothing on screen is called " << name;
    tap(*view);
}

void TouchDriver::glide(CGPoint to, int steps, int finger) {
    const CGPoint from = fingers_[finger];
    for (int step = 1; step <= steps; ++step) {
        wait(frame);
        // The last step uses `to` itself, free of rounding.
        move(step == steps ? to : from + (to - from) * (CGFloat(step) / steps), finger);
    }
}

void TouchDriver::drag(CGPoint from, CGPoint to, int steps) {
    down(from);
    glide(to, steps);
    wait(0.15);
    up();
}

void TouchDriver::flick(CGPoint from, CGPoint to, int steps) {
    down(from);
    glide(to, steps);
    up();
}

void TouchDriver::pinch(CGPoint center, CGFloat factor) {
    constexpr int steps = 8;
    constexpr CGFloat reach = 30;
    down(center - CGPoint{reach, 0}, 0);
    down(center + CGPoint{reach, 0}, 1);
    for (int step = 1; step <= steps; ++step) {
        const CGPoint arm{reach * std::lerp(1, factor, CGFloat(step) / steps), 0};
        // Both fingers are placed before the one event, which keeps the centre still. For a factor
        // of 2 the arm is 45 at step 4 and 60 at step 8.
        fingers_[0] = center - arm;
        fingers_[1] = center + arm;
        send(UITouchPhase::moved, {0, 1});
        wait(frame);
    }
    wait(0.15);
    send(UITouchPhase::ended, {0, 1});
}

} // namespace fendral::test
