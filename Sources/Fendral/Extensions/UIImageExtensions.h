#pragma once

// Cropping an image and cutting it to a shape. Nothing here keeps state, so any thread may call it.

#include "Fendral/CropData.h"
#include "Platform/Graphics/UIBezierPath.h"
#include "Platform/Graphics/UIColor.h"

#include <functional>

namespace fendral {

/// What the crop box showed, upright, with one pixel for each point of `image` and with its alpha, depth and colour
/// profile. None when the image has no pixels or `cropInfo` describes no crop that can be made.
std::optional<UIImage> crop(const UIImage& image, const CropInfo& cropInfo);

/// The size in pixels of what `crop` returns; zero for an image without pixels, or a record that `crop` refuses.
CGSize getOutputCropImageSize(const UIImage& image, const CropInfo& cropInfo);

/// The pixels turned upright: the image's own if they are, or else a copy of the image's size in points.
std::optional<CGImage> cgImageWithFixedOrientation(const UIImage& image);

/// A square is not horizontal.
inline bool isHorizontal(const UIImage& image) {
    return image.size().width > image.size().height;
}
/// Zero for an image without pixels, which has no ratio.
inline CGFloat horizontalToVerticalRatio(const UIImage& image) {
    const CGSize size = image.size();
    return size.width > 0 && size.height > 0 ? size.width / size.height : 0;
}

/// Gives an outline for a rectangle in the image's points.
using PathBuilder = std::function<UIBezierPath(const CGRect&)>;

/// An image of the same size that is transparent outside the outline. With a border the outline is inset by
/// `borderWidth`, and the outer half of a stroke of that width shows around it.
///
/// None when the image has no pixels, the border leaves no room, or the outline is empty.
std::optional<UIImage> getImageWithTransparentBackground(const UIImage& image, CGFloat borderWidth, UIColor borderColor,
                                                         const PathBuilder& pathBuilder);

std::optional<UIImage> rectangleMasked(const UIImage& image, CGFloat borderWidth = 0, UIColor borderColor = {});
std::optional<UIImage> ellipseMasked(const UIImage& image, CGFloat borderWidth = 0, UIColor borderColor = {});
std::optional<UIImage> roundRect(const UIImage& image, CGFloat radius, CGFloat borderWidth = 0,
                                 UIColor borderColor = {});
std::optional<UIImage> heart(const UIImage& image, CGFloat borderWidth = 0, UIColor borderColor = {});
/// The points run from 0 to 1 along each side of the image; it takes at least three.
std::optional<UIImage> clipPath(const UIImage& image, const std::vector<CGPoint>& points, CGFloat borderWidth = 0,
                                UIColor borderColor = {});

} // namespace fendral
