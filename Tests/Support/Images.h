#pragma once

#include "Platform/Graphics/UIColor.h"
#include "Platform/Graphics/UIImage.h"

#include <functional>
#include <gtest/gtest.h>

namespace fendral::test {

/// An image whose pixel (x, y) has the colour that `paint` gives.
UIImage makeImage(int width, int height, const std::function<UIColor(int x, int y)>& paint,
                  PixelFormat format = PixelFormat::rgb32);

/// Red grows to the right and green downwards, so a pixel's colour tells where in the image it came from.
UIImage gradientImage(int width, int height, PixelFormat format = PixelFormat::rgb32);

/// Seeded noise in every channel that the format has.
UIImage noiseImage(int width, int height, PixelFormat format = PixelFormat::rgb32, unsigned seed = 1);

/// A stored pixel, not premultiplied; the image's orientation and scale play no part.
UIColor pixelAt(const UIImage& image, int x, int y);

/// Compares every component, alpha included.
testing::AssertionResult isNear(UIColor actual, UIColor expected, CGFloat tolerance = 0.01);

/// Same size, layout and stored bytes.
testing::AssertionResult hasSamePixels(const UIImage& actual, const UIImage& expected);

/// Writes a PNG into the folder that FENDRAL_SCREENSHOTS names, if it is set.
void saveScreenshot(const UIImage& image, const std::string& name);

} // namespace fendral::test
