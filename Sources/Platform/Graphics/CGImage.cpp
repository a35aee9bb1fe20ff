/*
 * Keeps an image's pixels and a growing list of half-size copies in one storage block that copies
 * of the image share. The queries read the full-size bitmap, while `reduced` extends the list on
 * demand, each new entry made from the one before it.
 */
#include "Platform/Graphics/CGImage.h"

#include "Platform/Graphics/PixelOperations.h"

#include <mutex>
#include <vector>

namespace fendral {

// `mutex` guards `levels` alone; the bitmap and colour space are set by the constructor and then
// only read, so they need no lock.
struct CGImage::Storage {
    Bitmap bitmap;
    std::optional<CGColorSpace> colorSpace;
    std::mutex mutex;
    /// The bitmap itself, then its reduced copies.
    std::vector<Bitmap> levels;
};

CGImage::CGImage(Bitmap bitmap, std::optional<CGColorSpace> colorSpace) : storage_(std::make_shared<Storage>()) {
    storage_->bitmap = bitmap;
    storage_->colorSpace = std::move(colorSpace);
    storage_->levels.push_back(std::move(bitmap));
}

int CGImage::bitsPerComponent() const {
    return isDeep(bitmap().format) ? 16 : 8;
}

int CGImage::bitsPerPixel() const {
    return 8 * bytesPerPixel(bitmap().format);
}

CGBitmapInfo CGImage::bitmapInfo() const {
    switch (bitmap().format) {
    case PixelFormat::gray8:
    case PixelFormat::gray16: return CGImageAlphaInfo::none;
    case PixelFormat::rgb32:
    case PixelFormat::rgb64: return CGImageAlphaInfo::noneSkipLast;
    case PixelFormat::argb32:
    case PixelFormat::rgba64: return CGImageAlphaInfo::last;
    case PixelFormat::argb32Premultiplied:
    case PixelFormat::rgba64Premultiplied: break;
    }
    return CGImageAlphaInfo::premultipliedLast;
}

const std::optional<CGColorSpace>& CGImage::colorSpace() const {
    return storage_->colorSpace;
}

const Bitmap& CGImage::bitmap() const {
    return storage_->bitmap;
}

CGImage::Reduction CGImage::reduced(int level) const {
    const std::lock_guard lock(storage_->mutex);
    std::vector<Bitmap>& levels = storage_->levels;
    while (std::ssize(levels) <= level) {
        const auto next = halved(levels.back());
        // A failed halving stores nothing, so a later call tries again. With levels 0 and 1
        // present, a request for 3 then returns 1.
        if (!next)
            return {levels.back(), int(levels.size()) - 1};
        levels.push_back(*next);
    }
    return {levels[level], level};
}

} // namespace fendral
