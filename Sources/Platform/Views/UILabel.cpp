/*
 * Draws a line of text in the largest font size that fits, and asks for new layout when its text
 * or font changes.
 */
#include "Platform/Views/UILabel.h"

namespace fendral {

UILabel::UILabel(const CGRect& frame) : UIView(frame) {
    isUserInteractionEnabled = false;
    isAccessibilityElement = true;
    accessibilityTraits = UIAccessibilityTraits::staticText;
}

void UILabel::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    invalidateIntrinsicContentSize();
}

void UILabel::setFont(const UIFont& font) {
    font_ = font;
    invalidateIntrinsicContentSize();
}

void UILabel::setTextColor(UIColor color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

UIFont UILabel::fontFitting(CGFloat width) const {
    UIFont font = font_;
    const CGFloat smallest = std::max(font_.pointSize * minimumScaleFactor, 1.0);
    // Shrinks by whole points and forgives half a point of excess width. A 17-point font with a
    // factor of 0.5 stops at 9, since 8 would fall below 8.5.
    while (font.pointSize - 1 >= smallest && font.sizeOf(text_).width > width + 0.5)
        font.pointSize -= 1;
    return font;
}

void UILabel::drawText(CGContext& context, const CGRect& rect) {
    context.drawText(text_, rect, fontFitting(rect.width()), textColor_, alignment_);
}

} // namespace fendral
