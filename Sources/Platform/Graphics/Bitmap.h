#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class QImage;

namespace fendral {

/// The pixel layouts of the platform layer. The 32-bit ones are native words 0xAARRGGBB; the 64-bit ones are the
/// 16-bit numbers red, green, blue, alpha. An opaque layout keeps its unused alpha at the maximum.
enum class PixelFormat { gray8, gray16, rgb32, argb32, argb32Premultiplied, rgb64, rgba64, rgba64Premultiplied };

int bytesPerPixel(PixelFormat format);
bool isDeep(PixelFormat format);
bool hasAlpha(PixelFormat format);

/// A rectangle of whole pixels; `right` and `bottom` lie outside it.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    PixelRect intersection(const PixelRect& other) const;

    bool operator==(const PixelRect&) const = default;
};

/// Rows of pixels, top row first. Copies share the memory.
struct Bitmap {
    /// The most pixels that one bitmap may have, so that absurd sizes fail instead of exhausting memory.
    static constexpr std::int64_t maximumPixelCount = 1 << 28;

    /// Zeroed memory, or none when the size is not positive, too large, or cannot be had.
    static std::optional<Bitmap> allocate(std::int64_t width, std::int64_t height, PixelFormat format);

    /// Shares the image's memory where its layout is one of ours, and converts it otherwise.
    static std::optional<Bitmap> fromQImage(const QImage& image);

    /// A `QImage` that paints on the same memory, and must not outlive it.
    QImage asQImage() const;

    PixelRect rect() const { return {0, 0, width, height}; }
    /// A part of this bitmap, which must outlive it.
    Bitmap region(const PixelRect& rect) const;

    template <class Pixel = std::uint8_t>
    Pixel* row(int y) const {
        return reinterpret_cast<Pixel*>(data + y * bytesPerRow);
    }

    PixelFormat format = PixelFormat::argb32Premultiplied;
    int width = 0;
    int height = 0;
    std::ptrdiff_t bytesPerRow = 0;
    std::uint8_t* data = nullptr;
    std::shared_ptr<const void> memory{};
};

} // namespace fendral
