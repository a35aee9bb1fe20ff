/*
 * Writes the records of a crop as text for reading. The two public operators put the fields
 * together and leave points, sizes, rectangles and regions to private operators, which nest in the
 * same way. Numbers follow the settings of the stream that is passed in.
 */
#include "Descriptions.h"

namespace fendral::example {

namespace {

// Without this a stream prints a flag as 1 or 0 by default.
const char* nameOf(bool flag) {
    return flag ? "true" : "false";
}

// There is no default case, so a compiler can warn when an enumerator is added and not named here.
// `none` leaves the switch and gets its name from the last line.
const char* nameOf(ImageRotationType type) {
    switch (type) {
    case ImageRotationType::counterclockwise90: return "counterclockwise90";
    case ImageRotationType::counterclockwise180: return "counterclockwise180";
    case ImageRotationType::counterclockwise270: return "counterclockwise270";
    case ImageRotationType::none: break;
    }
    return "none";
}

// With a stream's default precision of six digits, 1234.5678 appears as 1234.57.
std::ostream& operator<<(std::ostream& out, CGPoint point) {
    return out << "(x: " << point.x << ", y: " << point.y << ')';
}

std::ostream& operator<<(std::ostream& out, CGSize size) {
    return out << "(width: " << size.width << ", height: " << size.height << ')';
}

// Nests the two operators above, as in (origin: (x: 0, y: 0), size: (width: 4, height: 3)).
std::ostream& operator<<(std::ostream& out, const CGRect& rect) {
    return out << "(origin: " << rect.origin << ", size: " << rect.size << ')';
}

std::ostream& operator<<(std::ostream& out, const CropRegion& region) {
    return out << "(topLeft: " << region.topLeft << ", topRight: " << region.topRight
               << ", bottomLeft: " << region.bottomLeft << ", bottomRight: " << region.bottomRight << ')';
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Transformation& transformation) {
    return out << "Transformation(offset: " << transformation.offset << ", rotation: " << transformation.rotation
               << ", scale: " << transformation.scale
               << ", isManuallyZoomed: " << nameOf(transformation.isManuallyZoomed)
               << ", initialMaskFrame: " << transformation.initialMaskFrame
               << ", maskFrame: " << transformation.maskFrame
               << ", cropWorkbenchViewBounds: " << transformation.cropWorkbenchViewBounds
               << ", horizontallyFlipped: " << nameOf(transformation.horizontallyFlipped)
               << ", verticallyFlipped: " << nameOf(transformation.verticallyFlipped)
               << ", rotationType: " << nameOf(transformation.rotationType) << ')';
}

std::ostream& operator<<(std::ostream& out, const CropInfo& cropInfo) {
    return out << "CropInfo(translation: " << cropInfo.translation << ", rotation: " << cropInfo.rotation
               << ", scaleX: " << cropInfo.scaleX << ", scaleY: " << cropInfo.scaleY
               << ", cropSize: " << cropInfo.cropSize << ", imageViewSize: " << cropInfo.imageViewSize
               << ", cropRegion: " << cropInfo.cropRegion << ')';
}

} // namespace fendral::example
