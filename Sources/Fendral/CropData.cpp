/*
 * Steps the quarter-turn state by 90 degrees either way. Both steps go through the exact lookup
 * from degrees to a case, and a failed lookup is the sign that the step left the range and has to
 * wrap round.
 */
#include "Fendral/CropData.h"

namespace fendral {

std::optional<ImageRotationType> imageRotationTypeFromRawValue(CGFloat degrees) {
    using enum ImageRotationType;
    for (const auto type : {none, counterclockwise90, counterclockwise180, counterclockwise270}) {
        if (rawValue(type) == degrees)
            return type;
    }
    return std::nullopt;
}

void counterclockwiseRotate90(ImageRotationType& type) {
    // From -270 the step gives -360, which no case has, so the turn wraps to none.
    type = imageRotationTypeFromRawValue(rawValue(type) - 90).value_or(ImageRotationType::none);
}

void clockwiseRotate90(ImageRotationType& type) {
    // From 0 the step gives 90, which no case has, so the turn wraps to -270.
    type = imageRotationTypeFromRawValue(rawValue(type) + 90).value_or(ImageRotationType::counterclockwise270);
}

} // namespace fendral
