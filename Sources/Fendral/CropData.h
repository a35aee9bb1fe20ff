#pragma once

#include "Platform/Graphics/UIImage.h"

#include <optional>

namespace fendral {

/// The quarter turns that the image has been given. The numbers are degrees.
enum class ImageRotationType {
    none = 0,
    counterclockwise90 = -90,
    counterclockwise180 = -180,
    counterclockwise270 = -270,
};

/// In degrees.
constexpr CGFloat rawValue(ImageRotationType type) {
    return static_cast<int>(type);
}
/// None unless `rawValue` is exactly that of a case.
std::optional<ImageRotationType> imageRotationTypeFromRawValue(CGFloat rawValue);

void counterclockwiseRotate90(ImageRotationType& type);
void clockwiseRotate90(ImageRotationType& type);

/// True while the image's width and height are not swapped on screen.
constexpr bool isRotatedByMultiple180(ImageRotationType type) {
    return type == ImageRotationType::none || type == ImageRotationType::counterclockwise180;
}

/// Where the corners of the crop box, named as they appear on screen, lie on the image: 0 to 1 along each of its sides.
struct CropRegion {
    CGPoint topLeft{};
    CGPoint topRight{};
    CGPoint bottomLeft{};
    CGPoint bottomRight{};

    bool operator==(const CropRegion&) const = default;
};

/// All that is needed to crop an image, or another copy of it at any resolution, without a view. Lengths are points of
/// the crop view.
struct CropInfo {
    /// From the centre of the crop box to the centre of the image.
    CGPoint translation{};
    /// In radians, quarter turns included.
    CGFloat rotation = 0;
    /// The zoom, negative along an axis of the image that is mirrored.
    CGFloat scaleX = 1;
    CGFloat scaleY = 1;
    CGSize cropSize{};
    /// The image as laid out at zoom 1.
    CGSize imageViewSize{};
    CropRegion cropRegion{};

    bool operator==(const CropInfo&) const = default;
};

/// An editing state that a crop view can return to. Lengths are points of the crop view that it was taken from.
struct Transformation {
    /// The workbench's content offset.
    CGPoint offset{};
    /// In radians, quarter turns included.
    CGFloat rotation = 0;
    /// The zoom, never negative.
    CGFloat scale = 1;
    /// Whether the zoom comes from the user rather than from fitting the image.
    bool isManuallyZoomed = false;
    /// The crop box before any editing.
    CGRect initialMaskFrame{};
    /// The crop box.
    CGRect maskFrame{};
    CGRect cropWorkbenchViewBounds{};
    bool horizontallyFlipped = false;
    bool verticallyFlipped = false;
    ImageRotationType rotationType = ImageRotationType::none;

    bool operator==(const Transformation&) const = default;
};

/// The result of a crop. The two records are filled even when no image could be made.
struct CropOutput {
    std::optional<UIImage> croppedImage{};
    Transformation transformation{};
    CropInfo cropInfo{};
};

} // namespace fendral
