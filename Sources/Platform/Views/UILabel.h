#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// One line of text. It starts with user interaction off, as an accessibility element.
class UILabel : public UIView {
public:
    explicit UILabel(const CGRect& frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setFont(const UIFont& font);
    UIColor textColor() const { return textColor_; }
    void setTextColor(UIColor color);
    void setTextAlignment(NSTextAlignment alignment);

    /// Text that is too long shrinks down to this share of the font's size before it is cut short.
    CGFloat minimumScaleFactor = 1;
    UIFont fontFitting(CGFloat width) const;

    CGSize intrinsicContentSize() const override { return font_.sizeOf(text_); }
    void draw(CGContext& context) override { drawText(context, bounds()); }
    virtual void drawText(CGContext& context, const CGRect& rect);
    std::string spokenLabel() const override { return accessibilityLabel.empty() ? text_ : accessibilityLabel; }

private:
    std::string text_;
    UIFont font_;
    UIColor textColor_ = UIColor::white();
    NSTextAlignment alignment_ = NSTextAlignment::left;
};

} // namespace fendral
