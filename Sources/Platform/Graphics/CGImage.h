#pragma once

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/CGColorSpace.h"

namespace fendral {

/// A `CGImageAlphaInfo`, possibly combined with the flags below.
using CGBitmapInfo = std::uint32_t;

struct CGImageAlphaInfo {
    static constexpr CGBitmapInfo none = 0;
    static constexpr CGBitmapInfo premultipliedLast = 1;
    static constexpr CGBitmapInfo last = 3;
    static constexpr CGBitmapInfo noneSkipLast = 5;
    static constexpr CGBitmapInfo noneSkipFirst = 6;
    static constexpr CGBitmapInfo alphaOnly = 7;
};

/// Layouts that can be asked for by name, but that no image has and no context accepts.
inline constexpr CGBitmapInfo kCGBitmapFloatComponents = 0x100;
inline constexpr CGBitmapInfo kCGImagePixelFormatRGBCIF10 = 0x40000;

/// How an image is sampled where it is drawn smaller than it is: from its own pixels, or from its reduced copies.
enum class MinificationFilter { linear, trilinear };

/// Immutable pixels with their colour space. Cheap to copy, and safe to use from any thread.
class CGImage {
public:
    /// Nobody may write to `bitmap` afterwards.
    explicit CGImage(Bitmap bitmap, std::optional<CGColorSpace> colorSpace = CGColorSpace::deviceRGB());

    int width() const { return bitmap().width; }
    int height() const { return bitmap().height; }
    int bitsPerComponent() const;
    int bitsPerPixel() const;
    CGBitmapInfo bitmapInfo() const;
    const std::optional<CGColorSpace>& colorSpace() const;
    const Bitmap& bitmap() const;

    /// The picture with each side halved `level` times, rounding up.
    struct Reduction {
        Bitmap bitmap;
        int level;
    };
    /// Made on first use and kept with the image. A finer level stands in when there is no memory for this one.
    Reduction reduced(int level) const;

    /// Identity: true for copies of one image.
    bool operator==(const CGImage&) const = default;

private:
    struct Storage;
    std::shared_ptr<Storage> storage_;
};

} // namespace fendral
