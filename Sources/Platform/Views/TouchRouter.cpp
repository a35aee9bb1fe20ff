/*
 * Follows one gesture at a time, from the first finger down to the last one up, and sends it to
 * the view hit first and to the recognizers on that view and its ancestors. send() updates the
 * fingers, then tells the recognizers and after them the view, which loses its touches once a
 * recognizer succeeds. Scroll views are held or stopped when a gesture begins and released when it
 * ends. Handlers may re-enter the router, so state is changed before they are called, and shared
 * pointers keep the gesture and views alive meanwhile.
 */
#include "Platform/Views/TouchRouter.h"

#include "Platform/Views/UIScrollView.h"

namespace fendral {
namespace {

using ScrollViews = std::vector<std::shared_ptr<UIScrollView>>;

/// Back to front.
ScrollViews scrollViewsIn(UIView& view) {
    // The list owns its scroll views, so callers can walk it while handlers change the view tree.
    // An outer scroll view comes before those inside it.
    ScrollViews found;
    for (const auto& subview : view.subviews()) {
        if (auto scrollView = std::dynamic_pointer_cast<UIScrollView>(subview))
            found.push_back(std::move(scrollView));
        for (auto& inner : scrollViewsIn(*subview))
            found.push_back(std::move(inner));
    }
    return found;
}

std::shared_ptr<UIScrollView> wheelTarget(UIView& hitView) {
    // A view that keeps touches for itself along the border of a zoomable one has no use for the wheel.
    for (const auto& subview : hitView.subviews()) {
        if (auto inner = std::dynamic_pointer_cast<UIScrollView>(subview); inner && inner->canZoom())
            return inner;
    }
    for (UIView* view = &hitView; view; view = view->superview()) {
        if (auto* scrollView = dynamic_cast<UIScrollView*>(view))
            return shared(scrollView);
    }
    return nullptr;
}

} // namespace

void TouchRouter::send(UITouchPhase phase, const Touches& touches) {
    if (phase == UITouchPhase::cancelled) {
        // Reads gesture_ without a test of its own, so it may run only after the check below. One
        // cancelled finger that is down ends the whole gesture.
        const auto isDown = [&](const UITouch& touch) {
            return std::ranges::count(gesture_->fingers, touch.id, &UITouch::id) > 0;
        };
        if (gesture_ && std::ranges::any_of(touches, isDown))
            cancel();
        return;
    }
    if (touches.empty() || !std::ranges::all_of(touches, &CGPoint::isFinite, &UITouch::locationInWindow))
        return;
    if (!gesture_ && phase == UITouchPhase::began)
        return begin(touches);

    // A handler may call cancel(), which clears gesture_; this copy keeps the gesture alive until
    // the end of the call.
    const std::shared_ptr<Gesture> gesture = gesture_;
    if (!gesture)
        return;
    if (const auto view = gesture->view.lock(); !view || !view->isDescendantOf(root_))
        return cancel();

    const Touches changed = update(*gesture, phase, touches);
    if (changed.empty())
        return;
    // Cleared before the handlers run, so that a call from one of them does not find a finished
    // gesture.
    if (gesture->fingers.empty())
        gesture_ = nullptr;
    tellRecognizers(*gesture, phase);
    tellView(*gesture, phase, changed);
    if (gesture->fingers.empty())
        releaseScrollViews();
}

void TouchRouter::begin(const Touches& touches) {
    // The first touch alone picks the view, and fingers that join later stay with it wherever they
    // land.
    UIView* const hitView = root_.hitTest(touches.front().locationInWindow);
    if (!hitView)
        return;
    const auto view = shared(hitView);

    // Whatever the touch sets off must find the rest of the screen standing still.
    for (const auto& scrollView : scrollViewsIn(root_)) {
        if (view->isDescendantOf(*scrollView))
            scrollView->hold();
        else
            scrollView->stopMoving();
    }

    const auto gesture = gesture_ = std::make_shared<Gesture>();
    gesture->view = view;
    gesture->viewTouches = update(*gesture, UITouchPhase::began, touches);
    // Recognizers are collected from the hit view outwards, so inner ones are fed first and can
    // begin before outer ones.
    for (UIView* watcher = hitView; watcher; watcher = watcher->superview()) {
        for (const auto& recognizer : watcher->gestureRecognizers()) {
            // A recognizer asks only while this gesture feeds it.
            recognizer->start([&state = *gesture, &asker = *recognizer] { return mayBegin(state, asker); });
            gesture->recognizers.push_back(recognizer);
        }
    }
    tellRecognizers(*gesture, UITouchPhase::began);
    // A copy is passed, because the handler may cancel the gesture and so empty viewTouches.
    view->touchesBegan(Touches(gesture->viewTouches));
}

/// Brings the list of fingers up to date, and answers the touches that fit it.
Touches TouchRouter::update(Gesture& gesture, UITouchPhase phase, const Touches& touches) {
    Touches changed;
    for (UITouch touch : touches) {
        const auto finger = std::ranges::find(gesture.fingers, touch.id, &UITouch::id);
        // Skips a began for a finger already down, and a move or end for one that is not.
        if ((finger == gesture.fingers.end()) != (phase == UITouchPhase::began))
            continue;
        touch.view = gesture.view;
        if (phase == UITouchPhase::began)
            gesture.fingers.push_back(touch);
        else if (phase == UITouchPhase::moved)
            *finger = touch;
        else
            gesture.fingers.erase(finger);
        changed.push_back(touch);
    }
    return changed;
}

bool TouchRouter::mayBegin(const Gesture& gesture, const UIGestureRecognizer& recognizer) {
    const auto view = gesture.view.lock();
    // Only recognizers of other views stand in the way; several on the same view may work side by
    // side. After that, both the touched view and the recognizer's own view must agree.
    const bool hasRival = std::ranges::any_of(gesture.recognizers, [&](const auto& other) {
        return other->view() != recognizer.view() &&
               (other->isActive() || other->state() == UIGestureRecognizer::State::ended);
    });
    return view && recognizer.view() && !hasRival && view->gestureRecognizerShouldBegin(recognizer) &&
           recognizer.view()->gestureRecognizerShouldBegin(recognizer);
}

void TouchRouter::tellRecognizers(Gesture& gesture, UITouchPhase phase) {
    bool isRecognized = false;
    for (const auto& recognizer : gesture.recognizers) {
        // Recognizers get all fingers still down, not just the changed ones, so a lifted finger is
        // already missing from the list.
        recognizer->receive(phase, gesture.fingers);
        const auto state = recognizer->state();
        isRecognized |= state != UIGestureRecognizer::State::possible && state != UIGestureRecognizer::State::failed;
    }
    // The copy is needed because tellView() erases from viewTouches while it walks the list it was
    // given. Later rounds find viewTouches empty and send nothing more.
    if (isRecognized)
        tellView(gesture, UITouchPhase::cancelled, Touches(gesture.viewTouches));
}

void TouchRouter::tellView(Gesture& gesture, UITouchPhase phase, const Touches& changed) {
    Touches touches;
    for (const UITouch& touch : changed) {
        // Passes over touches the view does not hold, such as fingers that joined later or touches
        // already cancelled. The list is settled before the view is called, so a nested cancel()
        // cannot report the same end twice.
        const auto known = std::ranges::find(gesture.viewTouches, touch.id, &UITouch::id);
        if (known == gesture.viewTouches.end())
            continue;
        touches.push_back(touch);
        if (phase == UITouchPhase::moved)
            *known = touch;
        else
            gesture.viewTouches.erase(known);
    }

    const auto view = gesture.view.lock();
    if (!view || touches.empty())
        return;
    if (phase == UITouchPhase::moved)
        view->touchesMoved(touches);
    else if (phase == UITouchPhase::ended)
        view->touchesEnded(touches);
    else
        view->touchesCancelled(touches);
}

void TouchRouter::releaseScrollViews() {
    for (const auto& scrollView : scrollViewsIn(root_))
        scrollView->release();
}

void TouchRouter::cancel() {
    // Emptied first, so that a handler calling cancel() again finds no gesture to cancel twice.
    if (const auto gesture = std::exchange(gesture_, nullptr)) {
        for (const auto& recognizer : gesture->recognizers)
            recognizer->cancel();
        tellView(*gesture, UITouchPhase::cancelled, Touches(gesture->viewTouches));
    }
    for (const auto& scrollView : scrollViewsIn(root_))
        scrollView->stopMoving();
}

void TouchRouter::sendWheel(CGPoint point, CGPoint distance, CGFloat zoomFactor) {
    // The wheel does nothing while fingers are down.
    UIView* const hitView = gesture_ ? nullptr : root_.hitTest(point);
    const auto target = hitView ? wheelTarget(*hitView) : nullptr;
    if (!target)
        return;
    for (const auto& scrollView : scrollViewsIn(root_)) {
        if (scrollView != target)
            scrollView->stopMoving();
    }
    target->handleWheel(point, distance, zoomFactor);
}

} // namespace fendral
