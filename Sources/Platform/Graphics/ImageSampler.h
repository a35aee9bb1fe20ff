#pragma once

#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/Outline.h"

namespace fendral {

/// Reads an image through a transform, tile by tile: pixels that land on whole pixels are copied, all others are
/// interpolated bilinearly. The image's border pixels hold up to its very edge, so the outside never bleeds in. Any
/// number of threads may use one.
class ImageSampler {
public:
    /// `toImage` maps the target's pixel coordinates to the image's. Where `wholePixels` is given, the image covers
    /// those target pixels wholly and no others, its border pixels reaching out to them. Otherwise, without
    /// `smoothsEdges`, a target pixel belongs to the image wholly or not at all, by its centre.
    ImageSampler(const CGImage& image, const CGAffineTransform& toImage, MinificationFilter filter, bool smoothsEdges,
                 std::optional<PixelRect> wholePixels = std::nullopt);

    Coverage coverage(const PixelRect& rect) const;

    /// Replaces every pixel of the tile that lies at `rect`; those outside the image are cleared.
    void sample(const Bitmap& tile, const PixelRect& rect) const;

    /// For tests only, which compare the wide loops for 8-bit colour with the plain ones: after `false`, interpolation
    /// takes the plain loops even where the processor has the wide ones, until `true` lets it take them again.
    static void setWideLoopsEnabledForTests(bool enabled);

private:
    /// The image or a reduced copy, with the way from a target pixel's indices to this bitmap's.
    struct Level {
        Bitmap bitmap;
        CGAffineTransform toIndices;
    };

    Level levelOf(const CGImage& image, int level) const;
    std::array<CGFloat, 4> edgeDistances(int x, int y) const;
    void copy(const Bitmap& tile, const PixelRect& rect) const;
    void interpolate(const Bitmap& tile, const PixelRect& rect) const;
    void trimToEdges(const Bitmap& tile, const PixelRect& rect) const;

    CGAffineTransform toImage_;
    CGSize imageSize_;
    /// Target pixels per image pixel, across the image's vertical and horizontal edges.
    CGSize edgeScale_;
    /// How far from an edge, in target pixels, a pixel is still partly covered.
    CGFloat edgeReach_;
    std::optional<PixelRect> wholePixels_;
    bool isExact_ = false;
    Level fine_;
    Level coarse_;
    float coarseWeight_ = 0;
};

} // namespace fendral
