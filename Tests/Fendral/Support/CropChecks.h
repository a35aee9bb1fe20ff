#pragma once

// What must always be true of a crop view at rest.

#include "Fendral/CropView/CropView.h"
#include "Platform/Controllers/UIWindow.h"

#include <gtest/gtest.h>

namespace fendral {

void PrintTo(const CropRegion& region, std::ostream* out);

namespace test {

inline constexpr CropRegion wholeImage{{0, 0}, {1, 0}, {0, 1}, {1, 1}};

testing::AssertionResult isNear(const CropRegion& actual, const CropRegion& expected, CGFloat tolerance = 1e-6);

/// A smooth picture in which no two places look alike, for `showsWhatItCrops`.
UIImage patternImage(int width, int height);

/// Nothing moves or is held, the crop box shows and lies on the image, all geometry is finite, and the renderer would
/// cut out just what `cropRegion` says. A view that has no room for a crop box need not show it.
testing::AssertionResult isAtRestOnImage(const CropView& cropView);

/// The cropped pixels are those that the window shows inside the crop box. It takes a smooth image, and of a shaped
/// crop it compares the middle only.
testing::AssertionResult showsWhatItCrops(CropView& cropView);

} // namespace test
} // namespace fendral
