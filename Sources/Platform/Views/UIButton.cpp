/*
 * Draws a pressable title or image and turns touches into calls of the action. The touch handlers
 * meet in setHighlighted, whose flag draw reads to dim the content and touchesEnded reads to
 * decide whether the press still counts. A finished touch goes through accessibilityActivate, so a
 * finger and a screen reader run the action the same way. The intrinsic size comes from the image
 * or, without one, from the label's text, and it also limits the bezel.
 */
#include "Platform/Views/UIButton.h"

#include "Platform/Foundation/UIDevice.h"

namespace fendral {
namespace {

constexpr CGSize smallestContent{24, 24};
constexpr CGFloat pressedAlpha = 0.35;

} // namespace

UIButton::UIButton(const CGRect& frame) : UIView(frame) {
    isAccessibilityElement = true;
    accessibilityTraits = UIAccessibilityTraits::button;
    // The button draws the title itself, in whatever tint it has by then. As a subview the label still tells it of
    // changes.
    titleLabel_->setHidden(true);
    titleLabel_->setFont(UIFont::systemFont(15));
    addSubview(titleLabel_);
}

void UIButton::setTitle(std::string title) {
    titleLabel_->setText(std::move(title));
}

void UIButton::setTitleColor(UIColor color) {
    titleColor_ = color;
    setNeedsDisplay();
}

void UIButton::setImage(std::optional<UIImage> image) {
    image_ = std::move(image);
    invalidateIntrinsicContentSize();
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
    contentEdgeInsets_ = insets;
    invalidateIntrinsicContentSize();
}

CGSize UIButton::contentSize() const {
    return image_ ? image_->size() : titleLabel_->intrinsicContentSize();
}

CGSize UIButton::intrinsicContentSize() const {
    const CGSize content = contentSize();
    const auto [top, left, bottom, right] = contentEdgeInsets_;
    // The minimum applies to the content before the insets: an 18 by 18 icon with insets of 4 all
    // round counts as 24 by 24 and asks for 32 by 32.
    return {std::max(content.width, smallestContent.width) + left + right,
            std::max(content.height, smallestContent.height) + top + bottom};
}

void UIButton::draw(CGContext& context) {
    const UIColor color = image_ ? tintColor() : titleColor();
    if (UIDevice::current().userInterfaceIdiom == UIUserInterfaceIdiom::mac && wantsBezel())
        drawBezel(context, color);

    const CGFloat alpha = isHighlighted_ ? pressedAlpha : 1;
    if (image_) {
        drawImage(context, alpha);
    } else {
        constexpr CGFloat leastMargin = 2;
        // The text may spread over the insets before its font shrinks. At a width of 100 and a
        // left inset of 12 it has 96 points, not 76.
        const CGFloat margin = contentEdgeInsets_.left > 0 ? leastMargin : 0;
        const CGRect rect = bounds().insetBy(margin, 0);
        context.drawText(title(), rect, titleLabel_->fontFitting(rect.width()),
                         color.withAlphaComponent(color.alpha * alpha), NSTextAlignment::center);
    }
}

void UIButton::drawBezel(CGContext& context, UIColor content) const {
    // A stretched button keeps a bezel of its intrinsic size in the middle, and a squeezed one
    // keeps it within the bounds. For bounds of 200 by 44 and an intrinsic size of 60 by 32 it is
    // 58 by 32.
    const CGRect bezel =
        CGRect::centeredAt(bounds().mid(), {std::min(bounds().width(), intrinsicContentSize().width) - 2,
                                            std::min(bounds().height(), intrinsicContentSize().height)});
    // Weighted by how bright each primary looks: pure blue gives 0.11 and gets the light bezel,
    // pure green gives 0.59 and gets the dark one.
    const bool isContentDark = 0.3 * content.r + 0.59 * content.g + 0.11 * content.b < 0.35;
    context.fill(UIBezierPath::roundedRect(bezel, 7), UIColor::fromWhite(isContentDark ? 0.88 : 0.16));
}

void UIButton::drawImage(CGContext& context, CGFloat alpha) const {
    const CGSize size = image_->size();
    // The 1.0 keeps a small image from being enlarged. One of 48 by 24 in bounds of 24 by 24 gets
    // 0.5 and is drawn at 24 by 12.
    const CGFloat fit = std::min({1.0, bounds().width() / size.width, bounds().height() / size.height});
    CGRect rect = CGRect::centeredAt(bounds().mid(), {size.width * fit, size.height * fit});

    // An icon is only crisp on whole pixels.
    const CGPoint corner = context.pixelTransform().apply(rect.origin);
    if (const auto fromPixels = context.pixelTransform().inverted())
        rect.origin = fromPixels->apply(CGPoint{std::round(corner.x), std::round(corner.y)});

    context.saveGState();
    context.clip(rect);
    context.drawGroup(
        alpha, [&] { context.fill(rect, tintColor()); }, [&](CGContext& mask) { image_->draw(mask, rect); });
    context.restoreGState();
}

bool UIButton::gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const {
    // A tap on a button is the button's, whoever else watches for taps.
    return !dynamic_cast<const UITapGestureRecognizer*>(&recognizer);
}

// Needs at least one touch. The margin forgives a finger that slips off the edge: with a slop of
// 10, it counts as inside up to 20 points out.
bool UIButton::isInside(const Touches& touches) const {
    const UITouch& touch = touches.front();
    const CGFloat margin = 2 * touch.slop();
    return bounds().insetBy(-margin, -margin).contains(touch.location(*this));
}

void UIButton::setHighlighted(bool highlighted) {
    if (std::exchange(isHighlighted_, highlighted) != highlighted)
        setNeedsDisplay();
}

void UIButton::touchesBegan(const Touches&) {
    setHighlighted(true);
}

void UIButton::touchesMoved(const Touches& touches) {
    setHighlighted(isInside(touches));
}

void UIButton::touchesEnded(const Touches& touches) {
    // The flag alone could be out of date, as it tells where the finger was at the last move; the
    // position alone would let a cancelled touch press.
    const bool wasPressed = isHighlighted_ && isInside(touches);
    // Must come before the action, which may release the button; nothing here touches a member
    // after it.
    setHighlighted(false);
    if (wasPressed)
        accessibilityActivate();
}

void UIButton::touchesCancelled(const Touches&) {
    setHighlighted(false);
}

bool UIButton::accessibilityActivate() {
    // Called through a copy, since the action may replace itself or release the button.
    if (const auto press = action)
        press();
    return true;
}

} // namespace fendral
