#pragma once

#include "Platform/Controllers/UIBarButtonItem.h"
#include "Platform/Controllers/UIViewController.h"

namespace fendral {

/// A navigation bar or a toolbar: a row of bar items, with a title in its flexible space.
class ItemBar : public UIView {
public:
    /// The edge of the window at which the bar stands.
    enum class Position { top, bottom };

    static constexpr CGFloat height = 48;

    explicit ItemBar(Position position);

    /// From left to right.
    void setItems(UINavigationItem::Items items);
    void setTitle(std::string title);

    void layoutSubviews() override;
    void draw(CGContext& context) override;

private:
    std::vector<CGFloat> itemWidths(CGFloat room) const;
    void placeTitle(const CGRect& space);

    Position position_;
    UINavigationItem::Items items_;
    std::shared_ptr<UILabel> titleLabel_ = std::make_shared<UILabel>();
};

} // namespace fendral
