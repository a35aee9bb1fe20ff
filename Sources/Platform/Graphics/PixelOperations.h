#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <functional>

namespace fendral {

/// No tile is wider than this.
inline constexpr int maximumTileWidth = 256;

/// Cuts `area` into tiles that stay in the processor's cache and calls `work` with each, in row bands on all cores
/// when the area is large. The tiles do not depend on the number of cores.
void forEachTile(const PixelRect& area, const std::function<void(const PixelRect&)>& work);

/// Sets every pixel to transparent, or to black in a layout without alpha.
void clearPixels(const Bitmap& bitmap);

/// Both bitmaps have the same size and layout, here and below.
void copyPixels(const Bitmap& target, const Bitmap& source);

/// Keeps of `target` the share `alpha`, times the alpha of `mask` (premultiplied 32-bit pixels) where one is given,
/// and takes the rest from `backdrop`.
void fadeToBackdrop(const Bitmap& target, const Bitmap& backdrop, double alpha, const Bitmap* mask);

/// Averages blocks of two by two pixels. Alpha comes out premultiplied. None when there is no memory.
std::optional<Bitmap> halved(const Bitmap& source);

/// A Gaussian blur, in place, that repeats the edge pixels outwards. Meant for small bitmaps and small radii.
void blurPixels(const Bitmap& bitmap, double standardDeviation);

} // namespace fendral
