/*
 * Pairs a colour model with a shared, constant colour profile, so that copies are cheap and the
 * header needs no Qt include. Two spaces are equal when their profiles are equal in value, even if
 * they were made separately.
 */
#include "Platform/Graphics/CGColorSpace.h"

#include <QColorSpace>

namespace fendral {

CGColorSpace CGColorSpace::deviceRGB() {
    return {CGColorSpaceModel::rgb, QColorSpace()};
}

CGColorSpace::CGColorSpace(CGColorSpaceModel model, const QColorSpace& profile)
    : model_(model), profile_(std::make_shared<QColorSpace>(profile)) {}

bool CGColorSpace::supportsOutput() const {
    return model_ == CGColorSpaceModel::monochrome || model_ == CGColorSpaceModel::rgb;
}

bool CGColorSpace::operator==(const CGColorSpace& other) const {
    return model_ == other.model_ && *profile_ == *other.profile_;
}

} // namespace fendral
