#pragma once

#include <memory>

class QColorSpace;

namespace fendral {

enum class CGColorSpaceModel { monochrome, rgb };

/// What an image's numbers mean: grey or RGB, with the colour profile that came with it, if any.
class CGColorSpace {
public:
    /// No profile; shown as sRGB.
    static CGColorSpace deviceRGB();

    CGColorSpace(CGColorSpaceModel model, const QColorSpace& profile);

    CGColorSpaceModel model() const { return model_; }
    const QColorSpace& profile() const { return *profile_; }

    /// Whether a bitmap context can draw in this space.
    bool supportsOutput() const;

    bool operator==(const CGColorSpace& other) const;

private:
    CGColorSpaceModel model_;
    std::shared_ptr<const QColorSpace> profile_;
};

} // namespace fendral
