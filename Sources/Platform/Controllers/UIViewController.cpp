/*
 * Loads views on first use, links controllers into a tree, and presents or dismisses one over
 * another. Public calls about presentation go to the outermost ancestor first, so a child acts for
 * the whole screen that it is part of. `presented_` owns its controller, while `parent_` and
 * `presenting_` are plain pointers that have to be cleared by hand. Presenting and dismissing each
 * end in an animation's completion, which does nothing if a newer transition has begun.
 */
#include "Platform/Controllers/UIViewController.h"

#include "Platform/Controllers/UIWindow.h"

namespace fendral {
namespace {

TimeInterval transitionDuration(bool coversPresenter, bool animated) {
    return !animated ? 0 : coversPresenter ? 0.3 : 0.18;
}

} // namespace

void UINavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    leftItem_ = std::move(item);
    changed();
}

void UINavigationItem::setRightBarButtonItems(Items items) {
    rightItems_ = std::move(items);
    changed();
}

void UINavigationItem::changed() const {
    if (onChange)
        onChange();
}

// The children, the presented controller and the view may have other owners and live on, so their
// pointers back to this controller are cleared.
UIViewController::~UIViewController() {
    for (const auto& child : children_)
        child->parent_ = nullptr;
    if (presented_) {
        presented_->presenting_ = nullptr;
        presented_->view()->removeFromSuperview();
    }
    if (view_) {
        view_->controller_ = nullptr;
        view_->removeFromSuperview();
    }
}

const std::shared_ptr<UIView>& UIViewController::view() {
    if (!view_) {
        // `view_` is set before `loadView` runs, because `loadView` calls `view()` and would
        // otherwise start loading again without end. Animation is off so that a view first loaded
        // inside an animation block does not animate its setup.
        view_ = std::make_shared<UIView>();
        view_->controller_ = this;
        UIView::performWithoutAnimation([this] {
            loadView();
            viewDidLoad();
        });
    }
    return view_;
}

void UIViewController::viewWillTransition(CGSize size) {
    // The copies keep the list and the controllers intact while an override adds a child or
    // dismisses something.
    for (const auto& child : std::vector(children_)) {
        if (child->isViewLoaded())
            child->viewWillTransition(size);
    }
    if (const auto presented = presented_)
        presented->viewWillTransition(size);
}

void UIViewController::addChild(std::shared_ptr<UIViewController> child) {
    FENDRAL_ASSERT(child && !child->parent_);
    child->parent_ = this;
    children_.push_back(std::move(child));
}

UIViewController& UIViewController::outermost() const {
    return parent_ ? parent_->outermost() : const_cast<UIViewController&>(*this);
}

const std::shared_ptr<UIViewController>& UIViewController::presentedViewController() const {
    return outermost().presented_;
}

UIViewController* UIViewController::presentingViewController() const {
    return outermost().presenting_;
}

void UIViewController::present(std::shared_ptr<UIViewController> controller, bool animated) {
    UIViewController& presenter = outermost();
    // Reads `view_` directly, since `view()` would load a view only to find that it is in no
    // window.
    UIWindow* const window = presenter.view_ ? presenter.view_->window() : nullptr;
    if (!window || window->frontmostViewController() != &presenter || !controller || controller->presenting_)
        return;
    presenter.presented_ = controller;
    controller->presenting_ = &presenter;

    // Loading the view may still change the presentation style.
    const std::shared_ptr<UIView> view = controller->view();
    const TimeInterval duration = transitionDuration(controller->coversPresenter(), animated);
    window->cancelTouches();
    view->accessibilityViewIsModal = true;
    window->addSubview(view);
    view->pinEdgesToSuperview();
    // The layout comes before `setOnStage`, which takes the distance of the slide from the view's
    // height.
    if (!window->bounds().isEmpty())
        window->layoutIfNeeded();
    // The layout runs the controller's own code, which may have dismissed it; that dismissal's
    // transition is then the one to finish.
    if (controller->presenting_ != &presenter)
        return;

    window->ignoreInput(duration);
    controller->setOnStage(false);
    // The off-stage state set just above is where the animation starts. Each transition captures
    // its own count: a first presentation gets 1, and a dismissal before its end raises the count
    // to 2, so the presentation's completion finds 1 against 2 and leaves the presenter visible.
    UIView::animate(
        duration, [&] { controller->setOnStage(true); },
        controller->weakly([presented = controller.get(), transition = ++controller->transitionCount_] {
            if (transition == presented->transitionCount_)
                presented->finishPresentation();
        }));
}

void UIViewController::finishPresentation() {
    // The presenter is hidden only now, because it can be seen until the slide is over.
    if (presenting_ && coversPresenter())
        presenting_->view_->setHidden(true);
    viewDidAppear();
}

void UIViewController::dismiss(bool animated) {
    UIViewController& self = outermost();
    if (self.presented_)
        self.dismissPresented(animated);
    else if (self.presenting_)
        self.presenting_->dismissPresented(animated);
}

// `presented_` must be set. Both links are cut first, so code that runs from here on already finds
// the controller dismissed and can present another. What the controller itself presents goes
// without animation: where A presents B and B presents C, dismissing B removes C at once and
// animates B alone.
void UIViewController::dismissPresented(bool animated) {
    const std::shared_ptr<UIViewController> controller = std::exchange(presented_, nullptr);
    controller->presenting_ = nullptr;
    if (controller->presented_)
        controller->dismissPresented(false);

    const TimeInterval duration = transitionDuration(controller->coversPresenter(), animated);
    // Undoes the hiding at the end of a covering presentation, before the slide uncovers the
    // presenter.
    view_->setHidden(false);
    if (UIWindow* window = view_->window())
        window->ignoreInput(duration);
    if (!animated)
        controller->view()->removeFromSuperview();

    // The completion is the controller's last owner, so it never goes in the middle of a call of its own.
    UIView::animate(
        duration, [&] { controller->setOnStage(false); },
        [controller, transition = ++controller->transitionCount_] {
            if (transition != controller->transitionCount_)
                return;
            controller->view()->removeFromSuperview();
            // A host may show it again in some other way.
            controller->view()->accessibilityViewIsModal = false;
            controller->setOnStage(true);
        });
}

void UIViewController::setOnStage(bool isOnStage) {
    if (coversPresenter())
        view_->setTransform(CGAffineTransform::translation(0, isOnStage ? 0 : view_->bounds().height()));
    else
        view_->setAlpha(isOnStage ? 1 : 0);
}

} // namespace fendral
