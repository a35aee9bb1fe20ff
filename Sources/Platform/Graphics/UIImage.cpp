/*
 * Keeps pixels as stored beside a scale and an orientation, which take effect only when the image
 * is measured or drawn. Both uses share one matrix, so they agree on when width and height swap.
 * Without pixels, the size is zero and drawing does nothing.
 */
#include "Platform/Graphics/UIImage.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/CGContext.h"

#include <QColorSpace>
#include <QImage>

namespace fendral {

// NaN, infinite, zero and negative scales become 1, since size() divides by the scale.
UIImage::UIImage(CGImage image, CGFloat scale, Orientation orientation)
    : image_(std::move(image)), scale_(std::isfinite(scale) && scale > 0 ? scale : 1), orientation_(orientation) {}

UIImage UIImage::fromQImage(const QImage& image, Orientation orientation) {
    const auto bitmap = Bitmap::fromQImage(image);
    if (!bitmap)
        return {};
    const auto model = bytesPerPixel(bitmap->format) <= 2 ? CGColorSpaceModel::monochrome : CGColorSpaceModel::rgb;
    return UIImage(CGImage(*bitmap, CGColorSpace(model, image.colorSpace())), 1, orientation);
}

std::optional<UIImage> UIImage::named(const std::string& name) {
    const auto path = Bundle::main().pathForResource(name, "");
    return path ? contentsOfFile(*path) : std::nullopt;
}

CGAffineTransform UIImage::uprightTransform() const {
    switch (orientation_) {
    case Orientation::up: break;
    case Orientation::down: return {-1, 0, 0, -1};
    case Orientation::left: return {0, -1, 1, 0};
    case Orientation::right: return {0, 1, -1, 0};
    case Orientation::upMirrored: return {-1, 0, 0, 1};
    case Orientation::downMirrored: return {1, 0, 0, -1};
    case Orientation::leftMirrored: return {0, 1, 1, 0};
    case Orientation::rightMirrored: return {0, -1, -1, 0};
    }
    return {};
}

CGSize UIImage::size() const {
    if (!image_)
        return {};
    // The turned box may lie at negative coordinates, so only its size is kept: 40 x 30 pixels at
    // scale 2, turned `right`, give 15 x 20.
    return uprightTransform().apply(CGRect{0, 0, image_->width() / scale_, image_->height() / scale_}).size;
}

UIGraphicsImageRendererFormat UIImage::imageRendererFormat() const {
    if (!image_)
        return {.scale = scale_};
    return {.scale = scale_,
            .opaque = !hasAlpha(image_->bitmap().format),
            .bitsPerComponent = image_->bitsPerComponent(),
            .colorSpace = image_->colorSpace().value_or(CGColorSpace::deviceRGB())};
}

void UIImage::draw(CGContext& context, const CGRect& rect) const {
    if (!image_)
        return;
    context.saveGState();
    context.concatenate({rect.width(), 0, 0, rect.height(), rect.midX(), rect.midY()});
    // Acts before the matrix above: the unit square, centred on the origin so that turns keep it
    // in place, is flipped, turned, then stretched to `rect`.
    context.concatenate(uprightTransform().scaledBy(1, -1));
    context.draw(*image_, {-0.5, -0.5, 1, 1});
    context.restoreGState();
}

} // namespace fendral
