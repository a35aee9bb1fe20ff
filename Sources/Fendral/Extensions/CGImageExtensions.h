#pragma once

#include "Platform/Graphics/CGAffineTransform.h"
#include "Platform/Graphics/CGImage.h"

#include <string>
#include <variant>

namespace fendral {

/// Thrown by `transformedImage`.
struct ImageProcessError {
    struct FailedToBuildContext {
        CGColorSpaceModel colorSpaceModel;
        int bitsPerPixel;
        int bitsPerComponent;
    };
    struct NoColorSpace {};

    ImageProcessError(FailedToBuildContext failure) : value(failure) {}
    ImageProcessError(NoColorSpace failure) : value(failure) {}

    std::string description() const;

    std::variant<FailedToBuildContext, NoColorSpace> value;
};

/// Whether `transformedImage` can draw these: a crop box and an image with area, a transform that can be undone, and an
/// output that, in whole pixels, is neither empty nor out of all proportion to the image.
bool canTransform(const CGImage& image, const CGAffineTransform& transform, CGSize outputSize, CGSize cropSize,
                  CGSize imageViewSize);

/// Renders what a crop box of `cropSize` shows into `outputSize` pixels, in the image's own depth and colour space. The
/// image measures `imageViewSize`, and `transform` takes a point from its centre to one from the box's, y pointing
/// down.
///
/// None when the geometry is unusable. Throws `ImageProcessError` when no bitmap can be made.
std::optional<CGImage> transformedImage(const CGImage& image, const CGAffineTransform& transform, CGSize outputSize,
                                        CGSize cropSize, CGSize imageViewSize);

} // namespace fendral
