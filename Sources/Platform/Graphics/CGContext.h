#pragma once

#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/Outline.h"
#include "Platform/Graphics/UIColor.h"
#include "Platform/Graphics/UIFont.h"

#include <functional>
#include <vector>

namespace fendral {

/// Draws into a bitmap. A new context has its origin at the bottom left, y pointing up, one unit to the pixel.
///
/// Large draws run in row bands on all cores, with the same result on any number of them. Non-finite geometry and
/// singular transforms draw nothing. One thread at a time may use a context.
class CGContext {
public:
    /// A transparent bitmap (black, without alpha). None when the size is impossible or the layout is not that of a
    /// decoded image. `bytesPerRow` is 0, or at least what a row needs.
    static std::optional<CGContext> create(std::int64_t width, std::int64_t height, int bitsPerComponent,
                                           std::int64_t bytesPerRow, const CGColorSpace& colorSpace,
                                           CGBitmapInfo bitmapInfo);

    /// Draws over `target`, a frame for the screen, with the origin at its top left and y pointing down. Rectangles
    /// and hairlines are aligned to its pixels, and the edges of turned images are smoothed.
    static CGContext forScreen(Bitmap target);

    CGContext(CGContext&&) = default;
    CGContext& operator=(CGContext&&) = default;

    /// Keep and bring back the transform, clip, alpha and filter.
    void saveGState();
    void restoreGState();

    /// These put their step before the current transform.
    void concatenate(const CGAffineTransform& transform);
    void translateBy(CGFloat x, CGFloat y) { concatenate(CGAffineTransform::translation(x, y)); }
    void scaleBy(CGFloat x, CGFloat y) { concatenate(CGAffineTransform::scale(x, y)); }

    /// From the current coordinates to the bitmap's columns and rows.
    const CGAffineTransform& pixelTransform() const { return state_.transform; }

    void clip(const CGRect& rect);
    /// The edge is anti-aliased.
    void clip(const UIBezierPath& path);
    /// False when nothing drawn inside `rect` could show.
    bool isVisible(const CGRect& rect) const { return !pixelsOf(rect).isEmpty(); }

    void multiplyAlpha(CGFloat alpha) { state_.alpha *= alpha; }
    void setMinificationFilter(MinificationFilter filter) { state_.filter = filter; }

    void fill(const CGRect& rect, UIColor color);
    void fill(const UIBezierPath& path, UIColor color);
    void stroke(const UIBezierPath& path, UIColor color);

    /// Draws the image with its top row at `rect.maxY()`: upright where y points up. Pixels that land on whole pixels
    /// are copied exactly.
    void draw(const CGImage& image, const CGRect& rect);

    /// One line of UTF-8 text, centred vertically in `rect` and shortened with an ellipsis where it is too long.
    /// Upright where y points down.
    void drawText(const std::string& text, const CGRect& rect, const UIFont& font, UIColor color,
                  NSTextAlignment alignment);

    /// Blurs what has been drawn inside `rect`; `radius` is the standard deviation, in pixels. Screen contexts only.
    void blur(const CGRect& rect, CGFloat radius);

    /// Runs `content`, which draws into this context, and keeps its result as one picture at `alpha` and, when `mask`
    /// is given, only as far as `mask` paints the context that it receives.
    void drawGroup(CGFloat alpha, const std::function<void()>& content,
                   const std::function<void(CGContext&)>& mask = {});

    /// Ends the drawing and hands over the bitmap, without a copy.
    CGImage makeImage() &&;

private:
    struct State {
        CGAffineTransform transform{};
        PixelRect clipRect{};
        std::vector<std::shared_ptr<const Outline>> clipOutlines{};
        CGFloat alpha = 1;
        MinificationFilter filter = MinificationFilter::trilinear;
    };

    /// Draws one piece of the target, which `rect` locates in it.
    using TilePainter = std::function<void(const Bitmap& tile, const PixelRect& rect)>;

    CGContext(Bitmap target, CGColorSpace colorSpace, const CGAffineTransform& transform);

    PixelRect pixelsOf(const CGRect& rect) const;
    std::optional<PixelRect> alignedPixelsOf(const CGRect& rect) const;
    UIColor paintFor(UIColor color) const;
    Outline outlineOf(const UIBezierPath& path) const;
    /// `wholePixels`: see `ImageSampler`.
    void drawImage(const CGImage& image, const CGAffineTransform& imageToPixels, PixelRect area,
                   std::optional<PixelRect> wholePixels = std::nullopt);
    void fillOutline(const Outline& outline, UIColor color);
    bool strokeAsHairlines(const UIBezierPath& path, UIColor color);
    void prepareTarget();
    void drawTiles(const PixelRect& area, const TilePainter& paint);

    Bitmap target_;
    CGColorSpace colorSpace_;
    bool isScreen_ = false;
    /// Nothing has been drawn yet, and the memory is all zeros.
    bool isBlank_ = false;
    State state_;
    std::vector<State> savedStates_;
};

} // namespace fendral
