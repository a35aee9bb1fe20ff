/*
 * Lays out bar items in a row from left to right and fits the title into the room that they leave.
 * An item without a view stands for flexible space, and that is where the title goes. `setItems`
 * and `setTitle` only store and ask for layout; `layoutSubviews` then takes the widths from
 * `itemWidths` and places everything.
 */
#include "Platform/Controllers/ItemBar.h"

#include <numeric>

namespace fendral {

namespace {

constexpr CGFloat sideMargin = 6;

} // namespace

ItemBar::ItemBar(Position position) : position_(position) {
    setBackgroundColor({0.09, 0.09, 0.1, 1});
    titleLabel_->setFont(UIFont::systemFont(17, UIFont::Weight::semibold));
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    titleLabel_->minimumScaleFactor = 0.75;
    titleLabel_->accessibilityTraits = UIAccessibilityTraits::staticText | UIAccessibilityTraits::header;
    addSubview(titleLabel_);
    setTitle({});
}

void ItemBar::setItems(UINavigationItem::Items items) {
    // The loops here and in the layout follow each item without a test for null.
    std::erase(items, nullptr);
    for (const auto& item : items_) {
        // A view that has moved to another parent in the meantime is left there.
        if (item->view() && item->view()->superview() == this)
            item->view()->removeFromSuperview();
    }
    items_ = std::move(items);
    for (const auto& item : items_) {
        if (item->view())
            addSubview(item->view());
    }
    setNeedsLayout();
}

void ItemBar::setTitle(std::string title) {
    titleLabel_->setHidden(title.empty());
    titleLabel_->setText(std::move(title));
    setNeedsLayout();
}

// In a room of 300, views of 80 and 60 leave 160 for one space, or 80 for each of two. In a room
// of 100 the same views shrink by 100/140 to about 57 and 43, and spaces get 0. The division by
// `spaceCount` is reached only at a space, so the count is at least 1 there.
std::vector<CGFloat> ItemBar::itemWidths(CGFloat room) const {
    std::vector<CGFloat> widths;
    for (const auto& item : items_)
        widths.push_back(item->view() ? std::max(0.0, item->view()->fittingSize().width) : 0);

    const CGFloat wanted = std::accumulate(widths.begin(), widths.end(), 0.0);
    const auto spaceCount = std::ranges::count(items_, nullptr, &UIBarButtonItem::view);
    for (std::size_t index = 0; index < widths.size(); ++index) {
        if (wanted > room)
            widths[index] *= room / wanted;
        else if (!items_[index]->view())
            widths[index] = (room - wanted) / spaceCount;
    }
    return widths;
}

void ItemBar::layoutSubviews() {
    const CGRect row = bounds().insetBy(sideMargin, 0);
    const std::vector<CGFloat> widths = itemWidths(row.width());
    CGFloat x = row.minX();
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const CGRect rect{x, row.minY(), widths[index], row.height()};
        if (const auto& view = items_[index]->view())
            place(*view, rect);
        else
            placeTitle(rect);
        x = rect.maxX();
    }
}

/// In the middle of the bar, or as near to it as the items allow.
void ItemBar::placeTitle(const CGRect& space) {
    const CGFloat width = std::min(titleLabel_->intrinsicContentSize().width, space.width());
    // In a bar 400 wide, a title of 100 would start at 150. If its space runs from 200 to 394, it
    // starts at 200 instead.
    const CGFloat x = std::max(space.minX(), std::min(bounds().midX() - width / 2, space.maxX() - width));
    place(*titleLabel_, {x, space.minY(), width, space.height()});
}

void ItemBar::draw(CGContext& context) {
    // The line marks the inner edge: the bottom of a bar at the top, the top of a bar at the
    // bottom.
    const CGFloat y = position_ == Position::top ? bounds().maxY() - 1 : bounds().minY();
    context.fill(CGRect{0, y, bounds().width(), 1}, UIColor::fromWhite(1, 0.1));
}

} // namespace fendral
