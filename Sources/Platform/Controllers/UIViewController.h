#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

class UIBarButtonItem;
class UINavigationController;

enum class UIModalPresentationStyle {
    /// The platform's choice, which is `fullScreen`.
    automatic,
    /// Slides up and covers the window.
    fullScreen,
    /// Lies over the presenter, which stays visible but takes no input.
    overFullScreen,
};

enum class UIStatusBarStyle { standard, lightContent };

struct UIRectEdges {
    bool top = false;
    bool left = false;
    bool bottom = false;
    bool right = false;

    bool operator==(const UIRectEdges&) const = default;
};

/// What a controller shows in the bar of its navigation controller.
class UINavigationItem {
public:
    using Items = std::vector<std::shared_ptr<UIBarButtonItem>>;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return leftItem_; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    /// The first one stands at the right edge.
    const Items& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(Items items);

    /// Set by the bar that shows this item.
    std::function<void()> onChange;

private:
    void changed() const;

    std::string title_;
    std::shared_ptr<UIBarButtonItem> leftItem_;
    Items rightItems_;
};

/// One screen, or one part of it. A controller owns its view, its children and the controller that it presents.
class UIViewController : public UIResponder {
public:
    ~UIViewController() override;

    /// Loads the view on first use.
    const std::shared_ptr<UIView>& view();
    bool isViewLoaded() const { return view_ != nullptr; }

    /// Builds the subviews of `view()`, which exists by then. Runs once, right before `viewDidLoad`.
    virtual void loadView() {}
    virtual void viewDidLoad() {}
    /// Runs when the view's own subviews have been placed; theirs are placed afterwards.
    virtual void viewDidLayoutSubviews() {}
    /// Runs when a presentation of this controller has finished, or soon after it became a window's root.
    virtual void viewDidAppear() {}
    /// Runs before the view takes a new size, and when the interface orientation has changed. The default tells the
    /// children and the presented controller.
    virtual void viewWillTransition(CGSize size);

    /// A desktop has neither a status bar nor edge gestures; a host that has them may ask.
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::standard; }
    virtual UIRectEdges preferredScreenEdgesDeferringSystemGestures() const { return {}; }

    const std::string& title() const { return navigationItem_.title(); }
    void setTitle(std::string title) { navigationItem_.setTitle(std::move(title)); }
    UINavigationItem& navigationItem() { return navigationItem_; }
    /// The nearest ancestor that is one.
    UINavigationController* navigationController() const;

    const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
    /// The caller adds the child's view to its own.
    void addChild(std::shared_ptr<UIViewController> child);

    /// Shows `controller` over the whole window. Ignored unless this controller is in a window and presents nothing
    /// yet. The window takes no input during the animation.
    void present(std::shared_ptr<UIViewController> controller, bool animated);

    /// Dismisses what this controller presents, or else the presented screen that it is part of. Another controller
    /// can be presented at once. The dismissed one is released from the run loop, after its animation.
    void dismiss(bool animated);

    /// Both also answer for the controller's ancestors.
    const std::shared_ptr<UIViewController>& presentedViewController() const;
    UIViewController* presentingViewController() const;

    /// The Escape key was pressed while this controller is frontmost. Answers whether it was used.
    virtual bool performEscape() { return false; }

    UIResponder* nextResponder() const override { return view_ ? view_->superview() : nullptr; }

    UIModalPresentationStyle modalPresentationStyle = UIModalPresentationStyle::automatic;

protected:
    /// Moves the laid-out view on stage or off it; a presentation animates from the one state to the other. The default
    /// slides a full-screen view up from the bottom, and fades any other.
    virtual void setOnStage(bool isOnStage);

private:
    UIViewController& outermost() const;
    bool coversPresenter() const { return modalPresentationStyle != UIModalPresentationStyle::overFullScreen; }
    void finishPresentation();
    void dismissPresented(bool animated);

    std::shared_ptr<UIView> view_;
    UINavigationItem navigationItem_;
    UIViewController* parent_ = nullptr;
    UIViewController* presenting_ = nullptr;
    std::vector<std::shared_ptr<UIViewController>> children_;
    std::shared_ptr<UIViewController> presented_;
    /// Counts presentations and dismissals; only the latest may finish.
    unsigned transitionCount_ = 0;
};

} // namespace fendral
