#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// Lays its arranged subviews out in a row or a column. Hidden ones take no room.
class UIStackView : public UIView {
public:
    enum class Distribution { fill, fillEqually, equalSpacing, equalCentering };
    enum class Alignment { fill, center };

    using UIView::UIView;

    NSLayoutAxis axis() const { return axis_; }
    void setAxis(NSLayoutAxis axis) { arrange(axis_, axis); }
    void setDistribution(Distribution distribution) { arrange(distribution_, distribution); }
    void setAlignment(Alignment alignment) { arrange(alignment_, alignment); }
    /// The gap between neighbours; the least gap for the two distributions that spread them.
    void setSpacing(CGFloat spacing) { arrange(spacing_, spacing); }
    /// The arrangement is always relative to the margins, which start at zero.
    UIEdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(UIEdgeInsets margins) { arrange(layoutMargins_, margins); }

    const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return arranged_; }
    /// Appends the view, and makes it a subview if it is none yet.
    void addArrangedSubview(std::shared_ptr<UIView> view);
    /// The view stays a subview.
    void removeArrangedSubview(UIView& view);

    void layoutSubviews() override;

protected:
    CGFloat contentLength(NSLayoutAxis axis) const override;
    void willRemoveSubview(UIView& view) override { removeArrangedSubview(view); }

private:
    template <class Value>
    void arrange(Value& property, const Value& value) {
        property = value;
        setNeedsLayout();
        invalidateIntrinsicContentSize();
    }

    std::vector<UIView*> visibleViews() const;
    std::vector<CGFloat> lengthsFor(const std::vector<UIView*>& views, CGFloat room) const;
    std::vector<CGFloat> gapsFor(const std::vector<CGFloat>& lengths, CGFloat slack) const;

    std::vector<std::shared_ptr<UIView>> arranged_;
    NSLayoutAxis axis_ = NSLayoutAxis::horizontal;
    Distribution distribution_ = Distribution::fill;
    Alignment alignment_ = Alignment::fill;
    CGFloat spacing_ = 0;
    UIEdgeInsets layoutMargins_;
};

} // namespace fendral
