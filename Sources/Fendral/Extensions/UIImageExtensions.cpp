/*
 * Crops images and cuts them to shapes. The crop path turns a `CropInfo` into a transform and a
 * pixel size, then draws once through `renderUpright`, which also serves the orientation fix. The
 * mask functions differ only in the outline they hand to `getImageWithTransparentBackground`,
 * which strokes the border and draws the clipped image. Failure comes back as an empty optional or
 * a zero size, not as an exception from `transformedImage`.
 */
#include "Fendral/Extensions/UIImageExtensions.h"

#include "Fendral/Extensions/CGImageExtensions.h"
#include "Fendral/Extensions/CoreGraphicsExtensions.h"
#include "Fendral/Global.h"
#include "Fendral/MaskBackground/ShapePaths.h"
#include "Platform/Graphics/UIGraphicsImageRenderer.h"

namespace fendral {

namespace {

/// `transformedImage` for the picture as it is shown. Turning it upright is part of the one draw, so that a camera's
/// sideways photo is neither copied nor resampled twice.
std::optional<CGImage> renderUpright(const UIImage& image, const CGAffineTransform& transform, CGSize outputSize,
                                     CGSize cropSize, CGSize imageViewSize) {
    if (!image.cgImage())
        return std::nullopt;
    const CGAffineTransform upright = image.uprightTransform();
    // The view size describes the upright picture, but `transformedImage` measures the stored
    // pixels. After a quarter turn `a` is 0 and the sides trade places: a view of 300 by 400 is
    // passed as 400 by 300.
    if (const bool isStoredSideways = upright.a == 0; isStoredSideways)
        std::swap(imageViewSize.width, imageViewSize.height);
    try {
        // The upright turn acts on a point first and the crop's transform second, because the crop
        // was described on the upright picture.
        return transformedImage(*image.cgImage(), upright.concatenating(transform), outputSize, cropSize,
                                imageViewSize);
    } catch (const ImageProcessError& error) {
        // Only a failure to make a bitmap is logged; unusable geometry returns none without a
        // message.
        print("*** Failed to get transfromed image ***", "Failed reason: " + error.description());
        return std::nullopt;
    }
}

} // namespace

std::optional<UIImage> crop(const UIImage& image, const CropInfo& cropInfo) {
    CGAffineTransform transform;
    transformed(transform, cropInfo);
    // For a refused record this size is zero, and an empty output makes `transformedImage` return
    // none.
    const CGSize outputSize = getOutputCropImageSize(image, cropInfo);
    const auto pixels = renderUpright(image, transform, outputSize, cropInfo.cropSize, cropInfo.imageViewSize);
    return pixels ? std::optional(UIImage(*pixels)) : std::nullopt;
}

CGSize getOutputCropImageSize(const UIImage& image, const CropInfo& cropInfo) {
    const auto pixelsAlong = [](CGFloat imageLength, CGFloat viewLength, CGFloat cropLength, CGFloat scale) {
        // An image 4000 wide in a view 400 wide has 10 pixels per view point, so a crop 200 wide
        // at scale 2 gives 10 * 200 / 2 = 1000. The absolute value keeps the length positive for a
        // mirrored image, whose scale is negative.
        return std::round(imageLength / viewLength * cropLength / std::abs(scale));
    };
    const CGSize size{
        pixelsAlong(image.size().width, cropInfo.imageViewSize.width, cropInfo.cropSize.width, cropInfo.scaleX),
        pixelsAlong(image.size().height, cropInfo.imageViewSize.height, cropInfo.cropSize.height, cropInfo.scaleY)};

    // A record that `crop` refuses has no size. Turning the image upright changes none of what is checked.
    CGAffineTransform transform;
    transformed(transform, cropInfo);
    const bool canCrop =
        image.cgImage() && canTransform(*image.cgImage(), transform, size, cropInfo.cropSize, cropInfo.imageViewSize);
    return canCrop ? size : CGSize{};
}

std::optional<CGImage> cgImageWithFixedOrientation(const UIImage& image) {
    if (image.imageOrientation() == UIImage::Orientation::up)
        return image.cgImage();
    const CGSize size = image.size();
    // Box and view both have the image's size and the transform is empty, so the box shows the
    // whole picture. A fraction of a point is dropped: 100.5 gives 100 pixels.
    return renderUpright(image, {}, {std::trunc(size.width), std::trunc(size.height)}, size, size);
}

std::optional<UIImage> getImageWithTransparentBackground(const UIImage& image, CGFloat borderWidth, UIColor borderColor,
                                                         const PathBuilder& pathBuilder) {
    const CGRect imageRect{{}, image.size()};
    const bool hasBorder = borderWidth > 0;
    // In an image of 100 by 80, a border of 10 leaves a shape of 80 by 60; a border of 40 leaves
    // no height, and the result is none.
    const CGRect shapeRect = hasBorder ? imageRect.insetBy(borderWidth, borderWidth) : imageRect;
    if (!image.cgImage() || shapeRect.isEmpty())
        return std::nullopt;
    UIBezierPath path = pathBuilder(shapeRect);
    if (path.isEmpty())
        return std::nullopt;

    UIGraphicsImageRendererFormat format = image.imageRendererFormat();
    // The area outside the outline can only stay transparent if the bitmap has alpha, whatever the
    // image's own format says.
    format.opaque = false;
    return UIGraphicsImageRenderer(image.size(), format).image([&](CGContext& context) {
        // The stroke has to come before the clip, which would cut off its outer half. The image
        // then covers the inner half: of a border of 10, a band of 5 remains.
        if (hasBorder) {
            path.lineWidth = borderWidth;
            context.stroke(path, borderColor);
        }
        context.clip(path);
        image.draw(context, imageRect);
    });
}

std::optional<UIImage> rectangleMasked(const UIImage& image, CGFloat borderWidth, UIColor borderColor) {
    return getImageWithTransparentBackground(image, borderWidth, borderColor, UIBezierPath::rect);
}

std::optional<UIImage> ellipseMasked(const UIImage& image, CGFloat borderWidth, UIColor borderColor) {
    return getImageWithTransparentBackground(image, borderWidth, borderColor, UIBezierPath::ovalIn);
}

std::optional<UIImage> roundRect(const UIImage& image, CGFloat radius, CGFloat borderWidth, UIColor borderColor) {
    // The radius applies to the rectangle after the border's inset and is not reduced by the
    // border.
    return getImageWithTransparentBackground(
        image, borderWidth, borderColor, [&](const CGRect& rect) { return UIBezierPath::roundedRect(rect, radius); });
}

std::optional<UIImage> heart(const UIImage& image, CGFloat borderWidth, UIColor borderColor) {
    return getImageWithTransparentBackground(image, borderWidth, borderColor, heartIn);
}

std::optional<UIImage> clipPath(const UIImage& image, const std::vector<CGPoint>& points, CGFloat borderWidth,
                                UIColor borderColor) {
    return getImageWithTransparentBackground(image, borderWidth, borderColor,
                                             [&](const CGRect& rect) { return pathThrough(points, rect); });
}

} // namespace fendral
