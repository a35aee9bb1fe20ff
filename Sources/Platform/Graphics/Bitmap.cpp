/*
 * Provides the memory that drawing works on and hands it to and from QImage without a copy where
 * the layouts match. A bitmap is a view made of a pointer, a row stride and a shared owner; a
 * region moves the pointer and leaves the owner empty. The table of Qt formats is read by index in
 * one direction and searched in the other, so it must change together with the enum.
 */
#include "Platform/Graphics/Bitmap.h"

#include <QImage>
#include <array>
#include <cstring>
#include <sys/mman.h>

namespace fendral {
namespace {

/// In the order of `PixelFormat`.
constexpr std::array qtFormats{QImage::Format_Grayscale8, QImage::Format_Grayscale16,          QImage::Format_RGB32,
                               QImage::Format_ARGB32,     QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBX64,
                               QImage::Format_RGBA64,     QImage::Format_RGBA64_Premultiplied};

std::shared_ptr<void> allocateZeroed(std::size_t size) {
    constexpr std::size_t hugePage = 2 << 20;
    if (size < hugePage)
        return {std::calloc(size, 1), &std::free};

    // Faulting in fresh pages costs more than drawing into them, unless they are huge ones.
    std::size_t room = size + 2 * hugePage;
    // One spare huge page lets the start move up to a 2 MiB boundary, and the other keeps the last
    // huge page of the data whole inside the mapping. Anonymous memory arrives zeroed.
    void* const mapping = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(mapping, room, MADV_HUGEPAGE);
#endif
    // Captures copies before std::align moves the start and shrinks the room, since munmap needs
    // the original address and length.
    const auto unmap = [mapping, room](void*) { munmap(mapping, room); };
    void* start = mapping;
    return {std::align(hugePage, size, start, room), unmap};
}

/// The closest of our layouts that loses nothing a photo can hold.
QImage::Format workingFormatFor(const QImage& image) {
    if (std::ranges::find(qtFormats, image.format()) != qtFormats.end())
        return image.format();
    const bool isDeep = image.pixelFormat().redSize() > 8;
    if (image.hasAlphaChannel())
        return isDeep ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
    return isDeep ? QImage::Format_RGBX64 : QImage::Format_RGB32;
}

} // namespace

int bytesPerPixel(PixelFormat format) {
    const bool isGray = format == PixelFormat::gray8 || format == PixelFormat::gray16;
    return (isGray ? 1 : 4) * (isDeep(format) ? 2 : 1);
}

bool isDeep(PixelFormat format) {
    using enum PixelFormat;
    return format == gray16 || format == rgb64 || format == rgba64 || format == rgba64Premultiplied;
}

bool hasAlpha(PixelFormat format) {
    using enum PixelFormat;
    return format == argb32 || format == argb32Premultiplied || format == rgba64 || format == rgba64Premultiplied;
}

// Rectangles that do not meet give an empty result with a negative size: columns 0 to 4 and 6 to 9
// give left 6 and right 4.
PixelRect PixelRect::intersection(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

std::optional<Bitmap> Bitmap::allocate(std::int64_t width, std::int64_t height, PixelFormat format) {
    // Dividing the limit instead of multiplying the sides cannot overflow.
    if (width <= 0 || height <= 0 || width > maximumPixelCount / height)
        return std::nullopt;
    // Rounds each row up to a multiple of four bytes: five gray8 pixels take 8 bytes.
    const std::ptrdiff_t bytesPerRow = (width * bytesPerPixel(format) + 3) / 4 * 4;
    const std::shared_ptr<void> memory = allocateZeroed(bytesPerRow * height);
    if (!memory)
        return std::nullopt;
    return Bitmap{format, int(width), int(height), bytesPerRow, static_cast<std::uint8_t*>(memory.get()), memory};
}

std::optional<Bitmap> Bitmap::fromQImage(const QImage& image) {
    // An image that has the format already is shared, not copied, and constBits below avoids the
    // deep copy that bits could make.
    const auto pixels = std::make_shared<const QImage>(image.convertToFormat(workingFormatFor(image)));
    if (pixels->isNull())
        return std::nullopt;
    const auto format = PixelFormat(std::ranges::find(qtFormats, pixels->format()) - qtFormats.begin());
    return Bitmap{format,
                  pixels->width(),
                  pixels->height(),
                  pixels->bytesPerLine(),
                  const_cast<std::uint8_t*>(pixels->constBits()),
                  pixels};
}

QImage Bitmap::asQImage() const {
    return {data, width, height, bytesPerRow, qtFormats[int(format)]};
}

// The rectangle is not checked against the bitmap, so the caller clips it first. The stride stays
// that of the whole bitmap.
Bitmap Bitmap::region(const PixelRect& rect) const {
    return {format, rect.width(), rect.height(), bytesPerRow,
            row(rect.top) + std::ptrdiff_t(rect.left) * bytesPerPixel(format)};
}

} // namespace fendral
