#pragma once

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/UIBezierPath.h"

class QPainterPath;

namespace fendral {

/// How much of a tile a shape or an image covers.
enum class Coverage { none, partial, full };

/// The whole pixels of `limit` that `rect` touches.
PixelRect enclosingPixels(const CGRect& rect, const PixelRect& limit);

/// A filled shape as polygons in pixel coordinates, cut down to the pixels that can be drawn, however huge it was. Any
/// number of threads may read one.
///
/// It rasterises the tiles on its edge itself: a `QPainter` for each would have the threads queue at the heap.
class Outline {
public:
    Outline(const QPainterPath& path, const PixelRect& limit);

    static Outline ofFill(const UIBezierPath& path, const CGAffineTransform& toPixels, const PixelRect& limit);
    static Outline ofStroke(const UIBezierPath& path, const CGAffineTransform& toPixels, const PixelRect& limit);

    const PixelRect& bounds() const { return bounds_; }
    /// `rect` is a tile inside the bounds, here and below.
    Coverage coverage(const PixelRect& rect) const;

    /// Sets the alpha of each pixel of `mask`, a tile of 32-bit pixels, to the share of it that the shape covers.
    void rasterize(const Bitmap& mask, const PixelRect& rect) const;

private:
    using Polygons = std::vector<std::vector<CGPoint>>;

    void cutIntoStrips(const Polygons& polygons, int first, int count);
    const Polygons& polygonsNear(const PixelRect& tile) const;

    /// The shape in overlapping strips from top to bottom, so that a tile need not look at all of it.
    std::vector<Polygons> strips_;
    bool isEvenOdd_;
    PixelRect bounds_;
};

} // namespace fendral
