#include "Platform/Graphics/PixelOperations.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Pixel.h"

#include <cmath>
#include <vector>

namespace fendral {
namespace {

constexpr int tileHeight = 32;

void halveTile(const Bitmap& target, const Bitmap& source, const PixelRect& tile) {
    for (int y = tile.top; y < tile.bottom; ++y) {
        const int nextY = std::min(2 * y + 1, source.height - 1);
        int x = tile.left;
        if (isPlainWord(source.format)) {
            constexpr std::uint32_t evenBytes = 0x00ff00ff;
            const auto* upper = source.row<const std::uint32_t>(2 * y);
            const auto* lower = source.row<const std::uint32_t>(nextY);
            auto* out = target.row<std::uint32_t>(y);
            for (const int end = std::min(tile.right, source.width / 2); x < end; ++x) {
                std::uint32_t even = 0x00020002;
                std::uint32_t odd = 0x00020002;
                for (const std::uint32_t word : {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]}) {
                    even += word & evenBytes;
                    odd += word >> 8 & evenBytes;
                }
                out[x] = (even >> 2 & evenBytes) | (odd << 6 & ~evenBytes);
            }
        }
        for (; x < tile.right; ++x) {
            const int nextX = std::min(2 * x + 1, source.width - 1);
            Pixel sum{};
            for (const std::uint8_t* row : {source.row(2 * y), source.row(nextY)})
                sum += loadPixel(source.format, row, 2 * x) + loadPixel(source.format, row, nextX);
            storePixel(target.format, target.row(y), x, sum / 4);
        }
    }
}

/// Blurs each of the `count` lines of `lines` and stores them as the columns of the result.
std::vector<Pixel> blurAndTranspose(const std::vector<Pixel>& lines, int count, const std::vector<float>& kernel) {
    const int length = int(lines.size()) / count;
    const int reach = int(kernel.size()) / 2;
    std::vector<Pixel> result(lines.size());
    DispatchQueue::global().concurrentPerform((count + tileHeight - 1) / tileHeight, [&](int band) {
        for (int line = band * tileHeight; line < std::min(count, (band + 1) * tileHeight); ++line) {
            for (int position = 0; position < length; ++position) {
                Pixel sum{};
                for (int tap = -reach; tap <= reach; ++tap)
                    sum += lines[line * length + std::clamp(position + tap, 0, length - 1)] * kernel[tap + reach];
                result[position * count + line] = sum;
            }
        }
    });
    return result;
}

} // namespace

void forEachTile(const PixelRect& area, const std::function<void(const PixelRect&)>& work) {
    if (area.isEmpty())
        return;
    const int bands = (area.height() + tileHeight - 1) / tileHeight;
    const auto drawBand = [&](int band) {
        const int top = area.top + band * tileHeight;
        for (int left = area.left; left < area.right; left += maximumTileWidth)
            work(area.intersection({left, top, left + maximumTileWidth, top + tileHeight}));
    };

    constexpr std::int64_t worthSharing = 1 << 17;
    if (std::int64_t(area.width()) * area.height() < worthSharing) {
        for (int band = 0; band < bands; ++band)
            drawBand(band);
        return;
    }

    // Bands that run at the same time lie far apart, or their threads would fault in the same huge page together.
    constexpr int lanes = 8;
    const int bandsPerLane = (bands + lanes - 1) / lanes;
    DispatchQueue::global().concurrentPerform(lanes * bandsPerLane, [&](int index) {
        if (const int band = index % lanes * bandsPerLane + index / lanes; band < bands)
            drawBand(band);
    });
}

void clearPixels(const Bitmap& bitmap) {
    for (int y = 0; y < bitmap.height; ++y) {
        if (bitmap.format == PixelFormat::rgb32) {
            std::fill_n(bitmap.row<std::uint32_t>(y), bitmap.width, 0xff000000);
        } else {
            for (int x = 0; x < bitmap.width; ++x)
                storePixel(bitmap.format, bitmap.row(y), x, Pixel{});
        }
    }
}

void copyPixels(const Bitmap& target, const Bitmap& source) {
    const std::size_t rowSize = std::size_t(target.width) * bytesPerPixel(target.format);
    for (int y = 0; y < target.height; ++y)
        std::memcpy(target.row(y), source.row(y), rowSize);
}

void fadeToBackdrop(const Bitmap& target, const Bitmap& backdrop, double alpha, const Bitmap* mask) {
    const int width = target.width;
    // Turns a mask's alpha of 255 into a weight of 256 after a shift by 16.
    const auto factor = std::uint32_t(alpha * 65536 * 256 / 255 + 1);
    std::vector<std::uint32_t> weights(width, 255 * factor >> 16);

    for (int y = 0; y < target.height; ++y) {
        if (mask) {
            const auto* coverage = mask->row<const std::uint32_t>(y);
            for (int x = 0; x < width; ++x)
                weights[x] = (coverage[x] >> 24) * factor >> 16;
        }
        if (isPlainWord(target.format)) {
            auto* out = target.row<std::uint32_t>(y);
            const auto* behind = backdrop.row<const std::uint32_t>(y);
            for (int x = 0; x < width; ++x)
                out[x] = mixWords(behind[x], out[x], weights[x]);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (weights[x] == 256)
                continue;
            const Pixel behind = loadPixel(backdrop.format, backdrop.row(y), x);
            const Pixel drawn = loadPixel(target.format, target.row(y), x);
            storePixel(target.format, target.row(y), x, behind + (drawn - behind) * (weights[x] / 256.0f));
        }
    }
}

std::optional<Bitmap> halved(const Bitmap& source) {
    const PixelFormat format = source.format == PixelFormat::argb32   ? PixelFormat::argb32Premultiplied
                               : source.format == PixelFormat::rgba64 ? PixelFormat::rgba64Premultiplied
                                                                      : source.format;
    const auto target = Bitmap::allocate((source.width + 1) / 2, (source.height + 1) / 2, format);
    if (target)
        forEachTile(target->rect(), [&](const PixelRect& tile) { halveTile(*target, source, tile); });
    return target;
}

void blurPixels(const Bitmap& bitmap, double standardDeviation) {
    const int reach = int(std::ceil(2.5 * standardDeviation));
    std::vector<float> kernel;
    float total = 0;
    for (int tap = -reach; tap <= reach; ++tap)
        total += kernel.emplace_back(float(std::exp(-0.5 * std::pow(tap / standardDeviation, 2))));
    for (float& weight : kernel)
        weight /= total;

    std::vector<Pixel> pixels(std::size_t(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            pixels[y * bitmap.width + x] = loadPixel(bitmap.format, bitmap.row(y), x);
    }
    pixels = blurAndTranspose(blurAndTranspose(pixels, bitmap.height, kernel), bitmap.width, kernel);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            storePixel(bitmap.format, bitmap.row(y), x, pixels[y * bitmap.width + x]);
    }
}

} // namespace fendral
