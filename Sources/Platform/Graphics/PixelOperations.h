#pragma once

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/UIColor.h"

#include <functional>

namespace fendral {

inline constexpr int maximumTileWidth = 256;
inline constexpr int maximumTileHeight = 32;

/// Uninitialized room for the pixels of one tile. It lives on the stack, so that threads need not queue at the heap.
class TileBuffer {
public:
    TileBuffer(const Bitmap& tile, PixelFormat format)
        : bitmap{format, tile.width, tile.height, maximumTileWidth * bytesPerPixel(format), bytes_} {}
    TileBuffer(const TileBuffer&) = delete;

    const Bitmap bitmap;

private:
    alignas(16) std::uint8_t bytes_[maximumTileWidth * maximumTileHeight * 8];
};

/// Cuts `area` into tiles that stay in the processor's cache and calls `work` with each, in row bands on all cores
/// when the area is large. The tiles do not depend on the number of cores.
void forEachTile(const PixelRect& area, const std::function<void(const PixelRect&)>& work);

/// Sets every pixel to transparent, or to black in a layout without alpha.
void clearPixels(const Bitmap& bitmap);

/// Paints a colour over a tile: over all of it, or as far as the alpha of `mask`, a tile of 32-bit pixels, says.
void fillTile(const Bitmap& tile, UIColor color, const Bitmap* mask = nullptr);

/// Both bitmaps have the same size and layout, here and below.
void copyPixels(const Bitmap& target, const Bitmap& source);

/// Keeps of the tile `target` the share `alpha`, times the alpha of `mask` where one is given,
/// and takes the rest from `backdrop`.
void fadeToBackdrop(const Bitmap& target, const Bitmap& backdrop, double alpha, const Bitmap* mask);

/// Averages blocks of two by two pixels. Alpha comes out premultiplied. None when there is no memory.
std::optional<Bitmap> halved(const Bitmap& source);

/// A Gaussian blur, in place, that repeats the edge pixels outwards. Meant for small bitmaps and small radii.
void blurPixels(const Bitmap& bitmap, double standardDeviation);

} // namespace fendral
