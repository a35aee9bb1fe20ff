#pragma once

#include "Platform/Controllers/UIViewController.h"
#include "Platform/Graphics/UIImage.h"

namespace fendral {

class TouchRouter;

/// The root of a view tree: it takes input, in its own coordinates, and draws frames. A `HostWidget` puts it on screen;
/// without one it works just the same, which is how tests drive it.
class UIWindow : public UIView {
public:
    explicit UIWindow(CGSize size = {});
    ~UIWindow() override;

    const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    /// The last of the chain of presented controllers, or the root.
    UIViewController* frontmostViewController() const;

    /// A size transition: touches are cancelled and the controllers hear of the size before their views take it.
    /// An empty size is ignored, and nothing is laid out until the window has had another.
    void resize(CGSize size);

    /// Reports the touches that changed. One view is touched at a time: fingers that come down while another is down
    /// only join the gesture recognizers that watch the first.
    void sendTouches(UITouchPhase phase, const Touches& touches);
    /// Cancels the touches that are down, and brings to rest whatever they or the wheel set moving.
    void cancelTouches();
    /// Goes to the scroll view under `point`; see `UIScrollView::handleWheel`.
    void sendWheel(CGPoint point, CGPoint distance, CGFloat zoomFactor);
    bool sendEscape();

    /// Cancels the touches, and takes no input for this long.
    void ignoreInput(TimeInterval duration);

    /// Lays out and draws one frame at `scale` pixels to the point. Answers whether an animation needs another.
    bool drawFrame(const Bitmap& frame, CGFloat scale);
    /// One frame, as an image.
    UIImage snapshot(CGFloat scale = 1);

    /// Called when what the window shows has changed since the last frame.
    std::function<void()> onNeedsFrame;

private:
    friend class UIApplication;

    void announceTransition(CGSize size);
    bool prepareForInput();
    void layoutOnceSized();
    void scheduleFrame();

    std::shared_ptr<UIViewController> rootViewController_;
    std::unique_ptr<TouchRouter> touchRouter_;
    int inputLocks_ = 0;
    bool isLayoutScheduled_ = false;
};

} // namespace fendral
