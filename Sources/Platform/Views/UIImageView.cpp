/*
 * Draws its image over the whole bounds or fitted into them in proportion, and each setter asks
 * for a new drawing.
 */
#include "Platform/Views/UIImageView.h"

namespace fendral {

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    isUserInteractionEnabled = false;
    accessibilityTraits = UIAccessibilityTraits::image;
}

void UIImageView::setImage(std::optional<UIImage> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void UIImageView::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

void UIImageView::draw(CGContext& context) {
    if (!image_ || !image_->cgImage())
        return;
    CGRect rect = bounds();
    if (contentMode_ == ContentMode::scaleAspectFit) {
        const CGSize size = image_->size();
        // The smaller ratio keeps the whole image in view: 200 by 100 in bounds of 100 by 100
        // gives 0.5.
        const CGFloat scale = std::min(rect.width() / size.width, rect.height() / size.height);
        rect = CGRect::centeredAt(rect.mid(), {size.width * scale, size.height * scale});
    }
    image_->draw(context, rect);
}

} // namespace fendral
