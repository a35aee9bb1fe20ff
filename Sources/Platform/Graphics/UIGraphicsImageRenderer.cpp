/*
 * Sizes a bitmap in whole pixels, lets the caller draw on it in points, and returns the result
 * tagged with the same scale.
 */
#include "Platform/Graphics/UIGraphicsImageRenderer.h"

#include "Platform/Graphics/UIScreen.h"

namespace fendral {

UIGraphicsImageRenderer::UIGraphicsImageRenderer(CGSize size, UIGraphicsImageRendererFormat format)
    : size_(size), format_(std::move(format)) {
    // Negated so that NaN also takes the screen's scale.
    if (!(format_.scale > 0))
        format_.scale = UIScreen::main().scale;
}

std::optional<UIImage> UIGraphicsImageRenderer::image(const std::function<void(CGContext&)>& actions) const {
    const auto pixelsFor = [this](CGFloat length) {
        // Rounding noise must not add a pixel: 20.0000001 gives 20, not 21.
        const CGFloat pixels = std::ceil(length * format_.scale - 1e-6);
        return pixels > 0 && pixels <= Bitmap::maximumPixelCount ? std::int64_t(pixels) : 0;
    };
    const std::int64_t height = pixelsFor(size_.height);
    auto context =
        CGContext::create(pixelsFor(size_.width), height, format_.bitsPerComponent, 0,
                          {CGColorSpaceModel::rgb, format_.colorSpace.profile()},
                          format_.opaque ? CGImageAlphaInfo::noneSkipLast : CGImageAlphaInfo::premultipliedLast);
    if (!context)
        return std::nullopt;

    // Maps y to height - scale * y: with 20 pixels at scale 2, y = 10 lands at 0.
    context->concatenate({format_.scale, 0, 0, -format_.scale, 0, CGFloat(height)});
    actions(*context);
    return UIImage(std::move(*context).makeImage(), format_.scale);
}

} // namespace fendral
