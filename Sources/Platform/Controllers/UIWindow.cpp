/*
 * Connects a root controller's views to a host that delivers sizes, touches, wheel turns and
 * Escape, and collects frames. Input first passes `prepareForInput`, which brings the layout up to
 * date and refuses while an input lock is held. Transitions take these locks, and the run loop
 * releases them. A layer that needs display schedules a layout and asks the host for a frame, and
 * `drawFrame` lays out again before it composites.
 */
#include "Platform/Controllers/UIWindow.h"

#include "Platform/Controllers/UIApplication.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Layers/Compositor.h"
#include "Platform/Views/TouchRouter.h"

namespace fendral {

UIWindow::UIWindow(CGSize size) : UIView({{}, size}), touchRouter_(std::make_unique<TouchRouter>(*this)) {
    layer().onNeedsDisplay = weakly([this] { scheduleFrame(); });
    UIApplication::shared().windows_.push_back(this);
}

// The application holds plain pointers, so a window has to take itself off the list.
UIWindow::~UIWindow() {
    std::erase(UIApplication::shared().windows_, this);
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    cancelTouches();
    if (const auto old = std::exchange(rootViewController_, controller)) {
        // Presented views are subviews of the window, not of the old root's view, so removing that
        // view alone would leave them standing.
        old->dismiss(false);
        old->view()->removeFromSuperview();
    }
    if (!controller)
        return;
    addSubview(controller->view());
    controller->view()->pinEdgesToSuperview();
    RunLoop::main().perform([root = std::weak_ptr(controller)] {
        if (const auto appeared = root.lock())
            appeared->viewDidAppear();
    });
}

UIViewController* UIWindow::frontmostViewController() const {
    UIViewController* controller = rootViewController_.get();
    while (controller && controller->presentedViewController())
        controller = controller->presentedViewController().get();
    return controller;
}

void UIWindow::resize(CGSize size) {
    if (!size.isFinite() || !(size.width > 0 && size.height > 0) || size == bounds().size)
        return;
    // The announcement comes before the new frame, so that an override of `viewWillTransition` can
    // still read the old geometry.
    announceTransition(size);
    setFrame({{}, size});
    layoutIfNeeded();
}

// The pending layout is finished at the current size first, so that controllers do not measure
// stale frames. An empty window has no earlier layout, and its first size goes unannounced.
void UIWindow::announceTransition(CGSize size) {
    if (bounds().isEmpty())
        return;
    cancelTouches();
    layoutIfNeeded();
    if (const auto root = rootViewController_)
        root->viewWillTransition(size);
}

void UIWindow::sendTouches(UITouchPhase phase, const Touches& touches) {
    if (prepareForInput())
        touchRouter_->send(phase, touches);
}

void UIWindow::cancelTouches() {
    touchRouter_->cancel();
}

void UIWindow::sendWheel(CGPoint point, CGPoint distance, CGFloat zoomFactor) {
    if (prepareForInput())
        touchRouter_->sendWheel(point, distance, zoomFactor);
}

bool UIWindow::sendEscape() {
    return prepareForInput() && rootViewController_ && shared(frontmostViewController())->performEscape();
}

// Touches are cancelled even when the duration is zero. Locks are counted because they may
// overlap: one of 0.3 seconds and one of 0.18 begun 0.1 later end at 0.3 and 0.28, and input
// returns only at 0.3.
void UIWindow::ignoreInput(TimeInterval duration) {
    cancelTouches();
    if (!(duration > 0))
        return;
    ++inputLocks_;
    RunLoop::main().perform(weakly([this] { --inputLocks_; }), duration);
}

bool UIWindow::prepareForInput() {
    layoutOnceSized();
    return inputLocks_ == 0;
}

void UIWindow::layoutOnceSized() {
    if (!bounds().isEmpty())
        layoutIfNeeded();
}

// Many changes before the run loop's next turn share one layout. The flag falls only after that
// layout, so changes that the layout itself makes schedule no further one. The host is still asked
// for a frame each time.
void UIWindow::scheduleFrame() {
    if (!std::exchange(isLayoutScheduled_, true)) {
        RunLoop::main().perform(weakly([this] {
            layoutOnceSized();
            isLayoutScheduled_ = false;
        }));
    }
    if (onNeedsFrame)
        onNeedsFrame();
}

bool UIWindow::drawFrame(const Bitmap& frame, CGFloat scale) {
    layoutOnceSized();
    return composite(layer(), frame, scale);
}

UIImage UIWindow::snapshot(CGFloat scale) {
    const auto frame = Bitmap::allocate(std::llround(std::ceil(bounds().width() * scale)),
                                        std::llround(std::ceil(bounds().height() * scale)), PixelFormat::rgb32);
    if (!frame)
        return {};
    drawFrame(*frame, scale);
    return UIImage(CGImage(*frame), scale);
}

} // namespace fendral
