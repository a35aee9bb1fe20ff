/*
 * Divides the space inside the margins among the visible arranged views. `layoutSubviews` takes a
 * length for each view from `lengthsFor`, has `gapsFor` spread what is left, and places the views
 * one after the other. `contentLength` answers the opposite question, how much space the views ask
 * for, with the same spacing and margins. A negative fitting length means that a view has no wish,
 * and counts as zero in sums.
 */
#include "Platform/Views/UIStackView.h"

#include <numeric>

namespace fendral {
namespace {

NSLayoutAxis across(NSLayoutAxis axis) {
    return axis == NSLayoutAxis::horizontal ? NSLayoutAxis::vertical : NSLayoutAxis::horizontal;
}

CGFloat sum(const std::vector<CGFloat>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

/// Gives `slack` to the view that minds least: one without a size of its own, else the one that hugs least.
void stretch(std::vector<CGFloat>& lengths, const std::vector<UIView*>& views, NSLayoutAxis axis, CGFloat slack) {
    const auto reluctance = [axis](const UIView* view) {
        // Pairs compare by their first part first, and false comes before true, so a view without
        // a length of its own wins whatever its priority. Between equals the first view gets the
        // slack.
        return std::pair(view->fittingLength(axis) >= 0, view->contentHuggingPriority(axis));
    };
    lengths[std::ranges::min_element(views, {}, reluctance) - views.begin()] += slack;
}

/// Takes `excess` from the views that resist least, in proportion to what each has above its minimum.
void squeeze(std::vector<CGFloat>& lengths, const std::vector<UIView*>& views, NSLayoutAxis axis, CGFloat excess) {
    // The map is ordered, so a group gives way only once those with less resistance have nothing
    // to spare.
    std::map<float, std::vector<std::size_t>> byResistance;
    for (std::size_t index = 0; index < views.size(); ++index)
        byResistance[views[index]->contentCompressionResistancePriority(axis)].push_back(index);

    const auto spareOf = [&](std::size_t index) {
        return std::max(lengths[index] - views[index]->minimumLength(axis), 0.0);
    };
    for (const auto& [resistance, indices] : byResistance) {
        CGFloat spare = 0;
        for (const std::size_t index : indices)
            spare += spareOf(index);
        const CGFloat taken = std::min(spare, excess);
        if (taken <= 0)
            continue;
        // Spares of 60 and 20 with 40 to take lose 30 and 10.
        for (const std::size_t index : indices)
            lengths[index] -= spareOf(index) * taken / spare;
        excess -= taken;
    }

    // Where even the minimums do not fit, all give way alike rather than leave some outside.
    if (const CGFloat total = sum(lengths); excess > 0 && total > 0) {
        // With 60 still to take from a total of 300, each length shrinks to 0.8 of itself.
        for (CGFloat& length : lengths)
            length *= std::max(1 - excess / total, 0.0);
    }
}

} // namespace

void UIStackView::addArrangedSubview(std::shared_ptr<UIView> view) {
    // Adding a view again moves it to the end rather than listing it twice.
    std::erase(arranged_, view);
    if (view->superview() != this)
        addSubview(view);
    view->invalidateIntrinsicContentSize();
    arranged_.push_back(std::move(view));
}

void UIStackView::removeArrangedSubview(UIView& view) {
    std::erase_if(arranged_, [&](const auto& arranged) { return arranged.get() == &view; });
    view.invalidateIntrinsicContentSize();
}

std::vector<UIView*> UIStackView::visibleViews() const {
    std::vector<UIView*> views;
    for (const auto& view : arranged_) {
        if (!view->isHidden())
            views.push_back(view.get());
    }
    return views;
}

void UIStackView::layoutSubviews() {
    const std::vector<UIView*> views = visibleViews();
    // Without views, `views.size() - 1` below would wrap round to a huge number.
    if (views.empty())
        return;
    const CGRect area = bounds().insetBy(layoutMargins_);
    const CGFloat room = std::max(lengthAlong(axis_, area.size) - spacing_ * (views.size() - 1), 0.0);
    const std::vector<CGFloat> lengths = lengthsFor(views, room);
    const std::vector<CGFloat> gaps = gapsFor(lengths, std::max(room - sum(lengths), 0.0));

    const NSLayoutAxis other = across(axis_);
    CGPoint cursor = area.origin;
    for (std::size_t index = 0; index < views.size(); ++index) {
        CGRect rect{cursor, area.size};
        lengthAlong(axis_, rect.size) = lengths[index];
        if (const CGFloat fitting = views[index]->fittingLength(other);
            alignment_ == Alignment::center && fitting >= 0) {
            // A fitting height of 40 in 100 leaves 60 to spare, so the view starts 30 lower. A
            // view without a wish fills the space across.
            const CGFloat spare = std::max(lengthAlong(other, area.size) - fitting, 0.0);
            lengthAlong(other, rect.size) -= spare;
            positionAlong(other, rect.origin) += spare / 2;
        }
        place(*views[index], rect);
        positionAlong(axis_, cursor) += lengths[index] + spacing_ + gaps[index];
    }
}

std::vector<CGFloat> UIStackView::lengthsFor(const std::vector<UIView*>& views, CGFloat room) const {
    if (distribution_ == Distribution::fillEqually)
        return std::vector<CGFloat>(views.size(), room / views.size());

    std::vector<CGFloat> lengths;
    for (const UIView* view : views)
        lengths.push_back(std::max(view->fittingLength(axis_), 0.0));
    const CGFloat slack = room - sum(lengths);
    // A lone view that is not squeezed is stretched in the spreading distributions too, as it has
    // no neighbour to be spread from.
    if (slack < 0)
        squeeze(lengths, views, axis_, -slack);
    else if (distribution_ == Distribution::fill || views.size() == 1)
        stretch(lengths, views, axis_, slack);
    return lengths;
}

/// What is added to the spacing behind each view, to use up `slack`.
std::vector<CGFloat> UIStackView::gapsFor(const std::vector<CGFloat>& lengths, CGFloat slack) const {
    std::vector<CGFloat> gaps(lengths.size(), 0);
    const std::size_t count = lengths.size() - 1;
    if (distribution_ == Distribution::equalSpacing && count > 0)
        std::ranges::fill(gaps, slack / count);
    if (distribution_ != Distribution::equalCentering || count == 0)
        return gaps;

    // The centres get one distance, but for neighbours so long that they would overlap at it.
    std::vector<CGFloat> touching;
    for (std::size_t index = 0; index < count; ++index)
        touching.push_back((lengths[index] + lengths[index + 1]) / 2);
    std::vector<CGFloat> sorted = touching;
    std::ranges::sort(sorted);
    // Lengths of 200, 20 and 20 touch at centre distances of 110 and 20; a slack of 30 makes the
    // span 160. As 110 exceeds the even share of 80, that pair stays touching and leaves with its
    // 110, and the other pair gets the remaining 50: gaps of 0 and 30.
    CGFloat span = sum(sorted) + slack;
    while (sorted.size() > 1 && sorted.back() > span / sorted.size()) {
        span -= sorted.back();
        sorted.pop_back();
    }
    for (std::size_t index = 0; index < count; ++index)
        gaps[index] = std::max(span / sorted.size() - touching[index], 0.0);
    return gaps;
}

CGFloat UIStackView::contentLength(NSLayoutAxis axis) const {
    const std::vector<UIView*> views = visibleViews();
    CGFloat longest = noIntrinsicMetric;
    CGFloat total = 0;
    for (const UIView* view : views) {
        const CGFloat length = view->fittingLength(axis);
        longest = std::max(longest, length);
        total += std::max(length, 0.0);
    }
    // Still negative when no view has a wish or there is no view at all, so the code below has at
    // least one.
    if (longest < 0)
        return noIntrinsicMetric;

    const CGFloat margins = axis == NSLayoutAxis::horizontal ? layoutMargins_.left + layoutMargins_.right
                                                             : layoutMargins_.top + layoutMargins_.bottom;
    if (axis != axis_)
        return longest + margins;
    // Equal shares must each hold the longest view: 40, 60 and 50 ask for 180, not 150.
    return (distribution_ == Distribution::fillEqually ? longest * views.size() : total) +
           spacing_ * (views.size() - 1) + margins;
}

} // namespace fendral
