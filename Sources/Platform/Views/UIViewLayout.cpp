/*
 * Sizes and places subviews by per-axis rules, in repeated passes over the view tree until no view
 * is marked or the pass limit is reached. The setters here only mark views through needsLayout_;
 * layoutIfNeeded later clears the marks from parent to child, so that a subview is laid out within
 * a size its parent has already given it. Wanted lengths travel the other way: fittingLength asks
 * the content and, through contentLength, the pinned subviews below. A negative length means that
 * there is none.
 */
#include "Platform/Controllers/UIViewController.h"
#include "Platform/Views/UIView.h"

namespace fendral {

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    setNeedsDisplay();
}

void UIView::invalidateIntrinsicContentSize() {
    // The view itself is not marked: its wanted size matters to the layouts above it, each of
    // which may depend on its content.
    for (UIView* ancestor = superview_; ancestor; ancestor = ancestor->superview_)
        ancestor->needsLayout_ = true;
    setNeedsDisplay();
}

void UIView::layoutIfNeeded() {
    // Laying out one view may upset another. A tree that never comes to rest is left for the next frame.
    constexpr int mostPasses = 8;
    for (int pass = 0; pass < mostPasses && layoutPass(); ++pass) {
    }
}

/// Answers whether any view needed it.
bool UIView::layoutPass() {
    // Cleared before the work, so that a mark set again during layoutSubviews survives for the
    // next pass.
    bool didLayOut = std::exchange(needsLayout_, false);
    if (didLayOut) {
        layoutSubviews();
        if (const auto controller = Weak<UIViewController>(controller_).lock())
            controller->viewDidLayoutSubviews();
    }
    // A copy, because laying out a subview may change subviews_ and so break the loop.
    for (const auto& subview : std::vector(subviews_))
        didLayOut |= subview->layoutPass();
    return didLayOut;
}

void UIView::layoutSubviews() {
    const CGRect room = layoutRect();
    for (const auto& subview : subviews_) {
        if (subview->translatesAutoresizingMaskIntoConstraints)
            continue;
        CGRect rect = CGRect::centeredAt(subview->center(), subview->bounds().size);
        for (const NSLayoutAxis axis : bothAxes) {
            const AxisRules& rules = subview->rules(axis);
            const CGFloat length = lengthAlong(axis, rect.size) = constrainedLength(*subview, axis);
            const CGFloat start = axis == NSLayoutAxis::horizontal ? room.minX() : room.minY();
            // With room from 10 to 110 and a length of 40, the slack is 60: a maximumOffset of -8
            // starts the subview at 62, so it ends 8 short of 110, and a centerOffset of 0 starts
            // it at 40. Without an offset the old origin stays and a new length moves only the far
            // edge.
            const CGFloat slack = lengthAlong(axis, room.size) - length;
            if (rules.minimumOffset)
                positionAlong(axis, rect.origin) = start + *rules.minimumOffset;
            else if (rules.maximumOffset)
                positionAlong(axis, rect.origin) = start + slack + *rules.maximumOffset;
            else if (rules.centerOffset)
                positionAlong(axis, rect.origin) = start + slack / 2 + *rules.centerOffset;
        }
        place(*subview, rect);
    }
}

CGFloat UIView::constrainedLength(const UIView& subview, NSLayoutAxis axis) const {
    const AxisRules& rules = subview.rules(axis);
    return rules.isPinned() && !rules.length ? std::max(lengthAlong(axis, bounds().size) - rules.margins(), 0.0)
                                             : unpinnedLength(subview, axis);
}

CGFloat UIView::unpinnedLength(const UIView& subview, NSLayoutAxis axis) const {
    const AxisRules& rules = subview.rules(axis);
    const CGFloat own = lengthAlong(axis, bounds().size);
    if (rules.lengthOffset)
        return std::max(own + *rules.lengthOffset, 0.0);
    const CGFloat fitting = subview.fittingLength(axis);
    // With 100 here and an offset of -20, a fitting length of 120 wins, while one of -1 gives 80.
    if (rules.leastOffsetFromSuperviewLength)
        return std::max({fitting, own + *rules.leastOffsetFromSuperviewLength, 0.0});
    return fitting >= 0 ? fitting : lengthAlong(axis, subview.bounds().size);
}

void UIView::place(UIView& subview, const CGRect& rect) {
    if (subview.bounds().size != rect.size)
        subview.setBounds({subview.bounds().origin, rect.size});
    subview.setCenter(rect.mid());
}

CGSize UIView::fittingSize() const {
    return {fittingLength(NSLayoutAxis::horizontal), fittingLength(NSLayoutAxis::vertical)};
}

CGFloat UIView::fittingLength(NSLayoutAxis axis) const {
    if (rules(axis).length)
        return *rules(axis).length;
    CGFloat length = lengthAlong(axis, intrinsicContentSize());
    if (length < 0)
        length = contentLength(axis);
    // A minimum of 0 is passed over: std::max would turn a negative length into 0, and
    // unpinnedLength would then no longer keep the current size.
    return minimumLength(axis) > 0 ? std::max(length, minimumLength(axis)) : length;
}

CGFloat UIView::contentLength(NSLayoutAxis axis) const {
    CGFloat length = noIntrinsicMetric;
    for (const auto& subview : subviews_) {
        const AxisRules& rules = subview->rules(axis);
        if (subview->translatesAutoresizingMaskIntoConstraints || !rules.isPinned())
            continue;
        if (const CGFloat fitting = subview->fittingLength(axis); fitting >= 0)
            length = std::max(length, fitting + rules.margins());
    }
    return length;
}

UIView::AxisRules& UIView::editRules(NSLayoutAxis axis) {
    invalidateIntrinsicContentSize();
    return rules_[static_cast<int>(axis)];
}

void UIView::setContentHuggingPriority(float priority, NSLayoutAxis axis) {
    editRules(axis).hugging = priority;
}

void UIView::setContentCompressionResistancePriority(float priority, NSLayoutAxis axis) {
    editRules(axis).compressionResistance = priority;
}

void UIView::pinEdgesToSuperview(UIEdgeInsets insets) {
    FENDRAL_ASSERT(superview_);
    translatesAutoresizingMaskIntoConstraints = false;
    topAnchor().constrainEqualTo(superview_->topAnchor(), insets.top);
    // Offsets grow downwards and rightwards, so the insets of the far edges are negated to point
    // inwards.
    bottomAnchor().constrainEqualTo(superview_->bottomAnchor(), -insets.bottom);
    leftAnchor().constrainEqualTo(superview_->leftAnchor(), insets.left);
    rightAnchor().constrainEqualTo(superview_->rightAnchor(), -insets.right);
}

} // namespace fendral
