#pragma once

#include "Platform/Controllers/UIWindow.h"

#include <map>

namespace fendral::test {

/// Moves the manual clock on, running the work that falls due.
void wait(TimeInterval interval);

/// Lets background work, animations, coasting and delayed work come to their end.
void settle();

/// A point of `view`, by default its middle, in window coordinates.
CGPoint pointInWindow(const UIView& view);
CGPoint pointInWindow(const UIView& view, CGPoint point);

/// The frontmost visible view under `root` with this accessibility identifier, or else with this spoken label.
UIView* findView(UIView& root, const std::string& name);

/// The first view of a class under `root`, depth first, hidden or not.
template <class View>
View* findView(UIView& root) {
    if (auto* view = dynamic_cast<View*>(&root))
        return view;
    for (const auto& subview : root.subviews()) {
        if (auto* view = findView<View>(*subview))
            return view;
    }
    return nullptr;
}

/// Plays a user's fingers on a window. Points are in window coordinates.
class TouchDriver {
public:
    explicit TouchDriver(UIWindow& window) : window_(window) {}

    // Single events; the clock stands still.
    void down(CGPoint point, int finger = 0);
    void move(CGPoint point, int finger = 0);
    void up(int finger = 0);
    void cancel();
    void wheel(CGPoint point, CGFloat notches);

    // Whole gestures, one move a frame. None waits for what it sets going.
    void tap(CGPoint point);
    void tap(const UIView& view) { tap(pointInWindow(view)); }
    /// Fails the test when `findView` finds nothing of this name.
    void tap(const std::string& name);
    /// Moves a finger that is down.
    void glide(CGPoint to, int steps = 8, int finger = 0);
    /// Rests before it lifts, so nothing coasts.
    void drag(CGPoint from, CGPoint to, int steps = 8);
    /// Lifts at full speed.
    void flick(CGPoint from, CGPoint to, int steps = 8);
    /// Two fingers side by side about `center`, whose distance grows by `factor`.
    void pinch(CGPoint center, CGFloat factor);

private:
    void send(UITouchPhase phase, std::initializer_list<int> fingers);

    UIWindow& window_;
    std::map<int, CGPoint> fingers_;
};

} // namespace fendral::test
