#pragma once

#include "Platform/Views/UIScrollView.h"

namespace fendral {

/// The panel of an alert, a sheet or a popover: a list of texts and buttons that scrolls, over a cancel button that
/// stays in view.
class AlertCard : public UIView {
public:
    explicit AlertCard(CGFloat rowHeight);

    void addText(std::string text, const UIFont& font, UIColor color);
    void addButton(std::string title, std::function<void()> action);
    void setCancelButton(std::string title, std::function<void()> action);

    /// The width that the longest button needs.
    CGFloat fittingWidth() const;
    /// The height that shows everything if that is within `limit`. Otherwise a row is cut in half, as the sign that
    /// there is more.
    CGFloat fittingHeight(CGFloat width, CGFloat limit) const;

    /// Both are in the superview's coordinates. The view's own frame is larger than `body`, to make room for an arrow.
    void place(const CGRect& body, std::optional<CGPoint> arrowTip = std::nullopt);

    void flashScrollIndicators() { list_->flashScrollIndicators(); }

    void layoutSubviews() override;
    void draw(CGContext& context) override;
    bool pointInside(CGPoint point) const override { return body_->frame().contains(point); }

private:
    class Paragraph;
    class Row;

    CGFloat textHeight(CGFloat width) const;
    CGFloat footerHeight() const;
    UIBezierPath arrow(CGPoint tip) const;

    CGFloat rowHeight_;
    std::shared_ptr<UIView> body_ = std::make_shared<UIView>();
    std::shared_ptr<UIScrollView> list_ = std::make_shared<UIScrollView>();
    std::vector<std::shared_ptr<Paragraph>> paragraphs_;
    std::vector<std::shared_ptr<Row>> rows_;
    std::shared_ptr<Row> cancelRow_;
    std::optional<CGPoint> arrowTip_;
};

} // namespace fendral
