/*
 * Makes the toolbar icons that are not plain system symbols, by drawing them into a new image.
 */
#include "Fendral/CropViewController/ToolBarButtonImageBuilder.h"

#include "Platform/Graphics/UIGraphicsImageRenderer.h"

namespace fendral {

std::optional<UIImage> ToolBarButtonImageBuilder::verticallyFlipImage() {
    const auto source = horizontallyFlipImage();
    if (!source || !source->cgImage())
        return std::nullopt;

    // The `leftMirrored` orientation swaps the two axes, which turns the left-right flip icon into
    // a top-bottom one. Drawing it then fixes the turn in the pixels.
    const UIImage turned(*source->cgImage(), source->scale(), UIImage::Orientation::leftMirrored);
    return UIGraphicsImageRenderer(turned.size(), {.scale = source->scale()}).image([&](CGContext& context) {
        turned.draw(context, {{}, turned.size()});
    });
}

std::optional<UIImage> ToolBarButtonImageBuilder::drawAlterCropper90DegreeImage() {
    // Both rectangles stay at least 1 point inside the 22 by 22 canvas, which leaves room for the
    // stroke.
    return UIGraphicsImageRenderer({22, 22}).image([](CGContext& context) {
        context.stroke(UIBezierPath::rect({1, 5, 20, 11}), UIColor::white());
        context.stroke(UIBezierPath::rect({6, 1, 10, 20}), UIColor::white());
    });
}

} // namespace fendral
