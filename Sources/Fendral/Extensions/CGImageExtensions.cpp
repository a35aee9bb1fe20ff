/*
 * Renders the part of a transformed image that lies in the crop box into a new bitmap of the
 * requested size. `transformedImage` checks the geometry, has `makeContext` settle the colour
 * space, size and pixel layout, and then stacks the coordinate changes before drawing. Bad
 * geometry gives none, whereas a missing colour space or a refused context throws
 * `ImageProcessError`. `canTransform` runs the same geometry and size checks without allocating a
 * bitmap.
 */
#include "Fendral/Extensions/CGImageExtensions.h"

#include "Platform/Foundation/Overloaded.h"
#include "Platform/Graphics/CGContext.h"

namespace fendral {

namespace {

bool hasArea(CGSize size) {
    return size.isFinite() && size.width > 0 && size.height > 0;
}

// A transform without an inverse, such as one with a scale of 0, would flatten the image to a line
// or a point.
bool hasDrawableGeometry(const CGAffineTransform& transform, CGSize cropSize, CGSize imageViewSize) {
    return hasArea(cropSize) && hasArea(imageViewSize) && transform.isFinite() && transform.inverted();
}

// A side of 99.6 becomes 100, and one of 0.4 becomes 0, which `hasArea` then refuses.
CGSize inWholePixels(CGSize size) {
    return {std::round(size.width), std::round(size.height)};
}

/// A crop box may reach beyond the image, but an output that dwarfs it comes from a broken record.
bool isPlausible(CGSize outputSize, const CGImage& image) {
    // The floor of 16,777,216 pixels serves small images: 8 times a 100 by 100 image is just
    // 80,000. An image of 12 million pixels may yield up to 96 million.
    constexpr CGFloat alwaysAffordablePixels = 4096 * 4096;
    // The cast comes before the multiplication, so the product is computed in floating point and
    // cannot overflow an integer.
    const CGFloat imagePixels = static_cast<CGFloat>(image.width()) * image.height();
    return hasArea(outputSize) &&
           outputSize.width * outputSize.height <= std::max(8 * imagePixels, alwaysAffordablePixels);
}

/// The layout to try when a context refuses the image's own.
CGBitmapInfo getBackupBitmapInfo(const CGImage& image, const CGColorSpace& colorSpace) {
    struct Layout {
        int bitsPerPixel;
        int bitsPerComponent;
        CGBitmapInfo bitmapInfo;
    };
    const Layout rgbLayouts[] = {
        {16, 5, CGImageAlphaInfo::noneSkipFirst},
        {24, 8, CGImageAlphaInfo::noneSkipLast},
        {48, 16, CGImageAlphaInfo::noneSkipLast},
        {32, 8, CGImageAlphaInfo::premultipliedLast},
        {64, 16, CGImageAlphaInfo::premultipliedLast},
        {32, 10, CGImageAlphaInfo::alphaOnly | kCGImagePixelFormatRGBCIF10},
        {128, 32, CGImageAlphaInfo::premultipliedLast | (image.bitmapInfo() & kCGBitmapFloatComponents)},
    };
    // The first row that matches both bit counts wins. Without a match, or outside RGB, the result
    // is the image's own layout.
    if (colorSpace.model() == CGColorSpaceModel::rgb) {
        for (const Layout& layout : rgbLayouts) {
            if (layout.bitsPerPixel == image.bitsPerPixel() && layout.bitsPerComponent == image.bitsPerComponent())
                return layout.bitmapInfo;
        }
    }
    return image.bitmapInfo();
}

// An image without a colour space cannot be drawn here and throws; one whose space does not
// support output is drawn in device RGB instead.
CGColorSpace outputColorSpace(const CGImage& image) {
    if (!image.colorSpace())
        throw ImageProcessError(ImageProcessError::NoColorSpace{});
    return image.colorSpace()->supportsOutput() ? *image.colorSpace() : CGColorSpace::deviceRGB();
}

CGContext makeContext(const CGImage& image, CGSize size) {
    const CGColorSpace colorSpace = outputColorSpace(image);
    const CGSize pixels = inWholePixels(size);
    // Has to precede the casts below, because converting a non-finite or far too large number to
    // an integer is undefined. An implausible size ends in the same error as a refused context.
    if (isPlausible(pixels, image)) {
        const auto width = static_cast<std::int64_t>(pixels.width);
        const auto height = static_cast<std::int64_t>(pixels.height);
        const bool hasOneBytePixels = image.bitsPerPixel() == 8 && image.bitsPerComponent() == 8;
        // One-byte pixels ask for rows of four bytes per pixel, 400 for a width of 100. For other
        // images, 0 leaves the row length to the context.
        const std::int64_t bytesPerRow = hasOneBytePixels ? 4 * width : 0;
        const CGBitmapInfo preferred = hasOneBytePixels ? CGImageAlphaInfo::noneSkipLast : image.bitmapInfo();
        // The backup is tried only after the preferred layout was refused; if both fail, the error
        // names the colour model and bit counts.
        for (const CGBitmapInfo info : {preferred, getBackupBitmapInfo(image, colorSpace)}) {
            if (auto context =
                    CGContext::create(width, height, image.bitsPerComponent(), bytesPerRow, colorSpace, info))
                return std::move(*context);
        }
    }
    throw ImageProcessError(
        ImageProcessError::FailedToBuildContext{colorSpace.model(), image.bitsPerPixel(), image.bitsPerComponent()});
}

} // namespace

std::string ImageProcessError::description() const {
    return std::visit(Overloaded{
                          [](const FailedToBuildContext& failure) {
                              const bool isRGB = failure.colorSpaceModel == CGColorSpaceModel::rgb;
                              return std::string("failedToBuildContext(colorSpaceModel: ") +
                                     (isRGB ? "rgb" : "monochrome") +
                                     ", bitsPerPixel: " + std::to_string(failure.bitsPerPixel) +
                                     ", bitsPerComponent: " + std::to_string(failure.bitsPerComponent) + ')';
                          },
                          [](NoColorSpace) { return std::string("noColorSpace"); },
                      },
                      value);
}

// True is no promise of a result: the colour space or the context can still make
// `transformedImage` throw.
bool canTransform(const CGImage& image, const CGAffineTransform& transform, CGSize outputSize, CGSize cropSize,
                  CGSize imageViewSize) {
    return hasDrawableGeometry(transform, cropSize, imageViewSize) && isPlausible(inWholePixels(outputSize), image);
}

// Each call on the context applies to the image's points before the ones made earlier, so the
// steps below read from output pixels back to the image.
std::optional<CGImage> transformedImage(const CGImage& image, const CGAffineTransform& transform, CGSize outputSize,
                                        CGSize cropSize, CGSize imageViewSize) {
    // An output of a size that cannot be had is the context's to refuse, and so is logged.
    if (!hasDrawableGeometry(transform, cropSize, imageViewSize))
        return std::nullopt;

    CGContext context = makeContext(image, outputSize);
    // From the centre of the crop box, y pointing down, to the output's pixels.
    context.scaleBy(outputSize.width / cropSize.width, outputSize.height / cropSize.height);
    // Puts the origin in the middle of the crop box. With a 300 by 200 box, a 600 by 400 output
    // and no transform, the image's centre goes to (150, 100) and then, scaled by 2, to (300,
    // 200), the middle of the output.
    context.translateBy(cropSize.width / 2, cropSize.height / 2);
    // Makes y point down, as `transform` expects. The second flip after it undoes this for the
    // drawing; with an identity transform the two cancel out.
    context.scaleBy(1, -1);
    context.concatenate(transform);
    // An image is drawn upright only where y points up.
    context.scaleBy(1, -1);

    // A box wholly beyond the image is still a crop: it shows, and yields, nothing but the clear fill.
    const CGRect imageRect = CGRect::centeredAt({}, imageViewSize);
    if (context.isVisible(imageRect))
        context.draw(image, imageRect);
    return std::move(context).makeImage();
}

} // namespace fendral
