#pragma once

#include "Platform/Controllers/UIBarButtonItem.h"
#include "Platform/Controllers/UIViewController.h"

namespace fendral {

class ItemBar;

/// Shows one controller under a bar with that controller's title and items, and over an optional toolbar. The
/// controller becomes a child at once; its view loads with this one's, and lies between the bars.
class UINavigationController : public UIViewController {
public:
    explicit UINavigationController(std::shared_ptr<UIViewController> rootViewController);

    /// The root controller alone.
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return children(); }

    UIView& toolbar() const;
    /// From left to right. The toolbar shows while it has items.
    void setToolbarItems(UINavigationItem::Items items);

    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear() override { root().viewDidAppear(); }
    bool performEscape() override { return root().performEscape(); }

private:
    UIViewController& root() const { return *children().front(); }
    void showNavigationItem();

    std::shared_ptr<ItemBar> navigationBar_;
    std::shared_ptr<ItemBar> toolbar_;
};

} // namespace fendral
