#pragma once

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/UIBezierPath.h"
#include "Platform/Graphics/UIColor.h"

class QColor;
class QPainterPath;

namespace fendral {

/// How much of a tile a shape or an image covers.
enum class Coverage { none, partial, full };

QColor toQColor(UIColor color);

/// The whole pixels of `limit` that `rect` touches.
PixelRect enclosingPixels(const CGRect& rect, const PixelRect& limit);

/// A filled shape as polygons in pixel coordinates, cut down to the pixels that can be drawn. The rasteriser thus never
/// sees a huge coordinate, and only the tiles on the edge go through it. Any number of threads may read one.
class Outline {
public:
    Outline(const QPainterPath& path, const PixelRect& limit);

    static Outline ofFill(const UIBezierPath& path, const CGAffineTransform& toPixels, const PixelRect& limit);
    static Outline ofStroke(const UIBezierPath& path, const CGAffineTransform& toPixels, const PixelRect& limit);

    const PixelRect& bounds() const { return bounds_; }
    Coverage coverage(const PixelRect& rect) const;

    /// Paints the shape, anti-aliased, on the tile that lies at `rect`.
    void fill(const Bitmap& tile, const PixelRect& rect, UIColor color) const;

private:
    std::vector<std::vector<CGPoint>> polygons_;
    bool isEvenOdd_;
    PixelRect bounds_;
};

/// Paints a colour over all of `tile`.
void fillTile(const Bitmap& tile, UIColor color);

} // namespace fendral
