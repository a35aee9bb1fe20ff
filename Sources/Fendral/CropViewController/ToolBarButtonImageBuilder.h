#pragma once

#include "Platform/Graphics/UIImage.h"

namespace fendral {

/// The icons of the built-in toolbar. Each is none when the platform cannot make it.
struct ToolBarButtonImageBuilder {
    static std::optional<UIImage> rotateCCWImage() { return UIImage::systemNamed("rotate.left"); }
    static std::optional<UIImage> rotateCWImage() { return UIImage::systemNamed("rotate.right"); }
    static std::optional<UIImage> clampImage() { return UIImage::systemNamed("aspectratio"); }
    static std::optional<UIImage> resetImage() { return UIImage::systemNamed("arrow.2.circlepath"); }
    static std::optional<UIImage> alterCropper90DegreeImage() { return drawAlterCropper90DegreeImage(); }
    static std::optional<UIImage> horizontallyFlipImage() { return UIImage::systemNamed("flip.horizontal"); }
    static std::optional<UIImage> verticallyFlipImage();
    static std::optional<UIImage> autoAdjustImage() { return UIImage::systemNamed("camera.metering.none"); }

    /// A wide and a tall rectangle that cross each other.
    static std::optional<UIImage> drawAlterCropper90DegreeImage();
};

} // namespace fendral
