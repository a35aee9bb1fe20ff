#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// Takes a window's touches and wheel steps to the view under them and to the recognizers that watch it. Any of their
/// handlers may remove views or cancel the touches while it is being called.
class TouchRouter {
public:
    explicit TouchRouter(UIView& root) : root_(root) {}

    void send(UITouchPhase phase, const Touches& touches);
    void sendWheel(CGPoint point, CGPoint distance, CGFloat zoomFactor);
    void cancel();

private:
    using Recognizers = std::vector<std::shared_ptr<UIGestureRecognizer>>;

    /// From the first finger down to the last finger up.
    struct Gesture {
        Weak<UIView> view;
        Touches fingers;
        /// The fingers that the view itself has been told of, and not yet of their end.
        Touches viewTouches;
        Recognizers recognizers;
    };

    void begin(const Touches& touches);
    static Touches update(Gesture& gesture, UITouchPhase phase, const Touches& touches);
    static bool mayBegin(const Gesture& gesture, const UIGestureRecognizer& recognizer);
    static void tellRecognizers(Gesture& gesture, UITouchPhase phase);
    static void tellView(Gesture& gesture, UITouchPhase phase, const Touches& changed);
    void releaseScrollViews();

    UIView& root_;
    std::shared_ptr<Gesture> gesture_;
};

} // namespace fendral
