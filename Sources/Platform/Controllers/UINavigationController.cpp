/*
 * Lays out one child between a top bar and an optional toolbar. The child is added in the
 * constructor, before any view loads, and `root()` relies on that. The bar is refilled from the
 * child's navigation item when the view loads, and again whenever the item reports a change.
 */
#include "Platform/Controllers/UINavigationController.h"

#include "Platform/Controllers/ItemBar.h"

namespace fendral {

// The search starts at the parent, so a navigation controller does not answer with itself.
UINavigationController* UIViewController::navigationController() const {
    if (auto* navigation = dynamic_cast<UINavigationController*>(parent_))
        return navigation;
    return parent_ ? parent_->navigationController() : nullptr;
}

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> rootViewController)
    : navigationBar_(std::make_shared<ItemBar>(ItemBar::Position::top)),
      toolbar_(std::make_shared<ItemBar>(ItemBar::Position::bottom)) {
    addChild(std::move(rootViewController));
    toolbar_->setHidden(true);
}

UIView& UINavigationController::toolbar() const {
    return *toolbar_;
}

void UINavigationController::setToolbarItems(UINavigationItem::Items items) {
    toolbar_->setHidden(items.empty());
    toolbar_->setItems(std::move(items));
    // A toolbar that comes or goes changes the root's height. The check keeps `view()` from
    // loading the view too early; the first layout will use the state set above.
    if (isViewLoaded())
        view()->setNeedsLayout();
}

void UINavigationController::loadView() {
    view()->setBackgroundColor(UIColor::black());
    view()->addSubview(root().view());
    view()->addSubview(navigationBar_);
    view()->addSubview(toolbar_);

    // The root's view has loaded by now, so the call below picks up what it set on its item while
    // loading. Later changes arrive through `onChange`.
    root().navigationItem().onChange = weakly([this] { showNavigationItem(); });
    showNavigationItem();
}

void UINavigationController::viewDidLayoutSubviews() {
    const CGRect bounds = view()->bounds();
    navigationBar_->setFrame({0, 0, bounds.width(), ItemBar::height});
    toolbar_->setFrame({0, bounds.height() - ItemBar::height, bounds.width(), ItemBar::height});
    root().view()->setFrame(
        bounds.insetBy({.top = ItemBar::height, .bottom = toolbar_->isHidden() ? 0 : ItemBar::height}));
}

void UINavigationController::showNavigationItem() {
    const UINavigationItem& item = root().navigationItem();
    // The space pushes the right items to the far edge. They go in reversed because the first
    // belongs outermost: a and b on the right give left item, space, b, a. A missing left item
    // goes in as null.
    UINavigationItem::Items items{item.leftBarButtonItem(),
                                  std::make_shared<UIBarButtonItem>(UIBarButtonItem::SystemItem::flexibleSpace)};
    items.insert(items.end(), item.rightBarButtonItems().rbegin(), item.rightBarButtonItems().rend());
    navigationBar_->setItems(std::move(items));
    navigationBar_->setTitle(item.title());
}

} // namespace fendral
