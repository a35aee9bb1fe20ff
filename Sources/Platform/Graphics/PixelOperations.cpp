/*
 * Fills, copies, mixes, halves and blurs the pixels of bitmaps, and spreads large areas over
 * threads in tiles. Filling and fading both turn an alpha and an optional mask into a row of
 * weights, then mix a second row in by them; those rows have a fixed size, so such bitmaps must be
 * no wider than a tile. Plain 32-bit words take integer loops, while other layouts go through
 * floating-point pixels. Blurring instead takes a whole bitmap, by way of a copy in that form.
 */
#include "Platform/Graphics/PixelOperations.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Pixel.h"

#include <array>
#include <cmath>
#include <vector>

namespace fendral {
namespace {

/// From 0 to 256, for each pixel of a tile's row.
using Weights = std::array<std::uint32_t, maximumTileWidth>;

/// Weighs the pixels of a row by `alpha` and by the mask; or, `inverted`, by what those leave.
void weighRow(Weights& weights, int width, const Bitmap* mask, int y, double alpha, bool inverted) {
    // The half rounds, as the conversion cuts off. With a mask of 255 and an alpha of 0.5 the
    // weight is 128 either way; with an alpha of 1 it is 256, or 0 when inverted.
    const float start = inverted ? 256.5f : 0.5f;
    const auto slope = float(alpha * (inverted ? -256 : 256) / 255);
    if (!mask) {
        // No mask means a coverage of 255 everywhere.
        std::fill_n(weights.begin(), width, std::int32_t(start + 255 * slope));
        return;
    }
    const auto* coverage = mask->row<const std::uint32_t>(y);
    for (int x = 0; x < width; ++x)
        weights[x] = std::int32_t(start + std::int32_t(coverage[x] >> 24) * slope);
}

/// Mixes `other`, a row in the layout of `tile`, into one of its rows.
void mixRow(const Bitmap& tile, int y, const std::uint8_t* other, const Weights& weights) {
    if (isPlainWord(tile.format)) {
        mixWords(tile.row<std::uint32_t>(y), reinterpret_cast<const std::uint32_t*>(other), tile.width,
                 [&](int x) { return weights[x]; });
        return;
    }
    for (int x = 0; x < tile.width; ++x) {
        // A pixel with no share is left alone, as loading and storing it again could alter it:
        // unpremultiplied colour under zero alpha would be lost.
        if (const float share = weights[x] / 256.0f; share > 0) {
            const Pixel own = loadPixel(tile.format, tile.row(y), x);
            storePixel(tile.format, tile.row(y), x, own * (1 - share) + loadPixel(tile.format, other, x) * share);
        }
    }
}

void halveTile(const Bitmap& target, const Bitmap& source, const PixelRect& tile) {
    for (int y = tile.top; y < tile.bottom; ++y) {
        // With an odd height the last row stands in for the missing one; the columns below do the
        // same.
        const int nextY = std::min(2 * y + 1, source.height - 1);
        int x = tile.left;
        if (isPlainWord(source.format)) {
            constexpr std::uint32_t evenBytes = 0x00ff00ff;
            const auto* upper = source.row<const std::uint32_t>(2 * y);
            const auto* lower = source.row<const std::uint32_t>(nextY);
            auto* out = target.row<std::uint32_t>(y);
            // Stops before an odd last column, which has no right neighbour and is left to the
            // general loop.
            for (const int end = std::min(tile.right, source.width / 2); x < end; ++x) {
                // Two bytes are summed per word, each in 16 bits, where 4 × 255 + 2 fits easily.
                // The 2 rounds the division by four: 10, 11, 11 and 11 give 45 / 4, hence 11.
                std::uint32_t even = 0x00020002;
                std::uint32_t odd = 0x00020002;
                for (const std::uint32_t word : {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]}) {
                    even += word & evenBytes;
                    odd += word >> 8 & evenBytes;
                }
                // The odd bytes need a shift right by 2 and then left by 8, which is 6 to the
                // left. The masks drop the bits that spill into the neighbouring byte.
                out[x] = (even >> 2 & evenBytes) | (odd << 6 & ~evenBytes);
            }
        }
        for (; x < tile.right; ++x) {
            const int nextX = std::min(2 * x + 1, source.width - 1);
            // Loading premultiplies, so transparent pixels add no colour to the mean.
            Pixel sum{};
            for (const std::uint8_t* row : {source.row(2 * y), source.row(nextY)})
                sum += loadPixel(source.format, row, 2 * x) + loadPixel(source.format, row, nextX);
            storePixel(target.format, target.row(y), x, sum / 4);
        }
    }
}

/// Blurs each of the `count` lines of `lines` and stores them as the columns of the result.
std::vector<Pixel> blurAndTranspose(const std::vector<Pixel>& lines, int count, const std::vector<float>& kernel) {
    // The lines lie one after another and are equally long; the count must not be 0.
    const int length = int(lines.size()) / count;
    const int reach = int(kernel.size()) / 2;
    std::vector<Pixel> result(lines.size());
    // Each line writes its own column of the result, so the bands share no element. The result is
    // returned right after, so this call has to wait for all of them.
    DispatchQueue::global().concurrentPerform((count + maximumTileHeight - 1) / maximumTileHeight, [&](int band) {
        for (int line = band * maximumTileHeight; line < std::min(count, (band + 1) * maximumTileHeight); ++line) {
            for (int position = 0; position < length; ++position) {
                Pixel sum{};
                // Beyond either end the line's outermost pixel is repeated.
                for (int tap = -reach; tap <= reach; ++tap)
                    sum += lines[line * length + std::clamp(position + tap, 0, length - 1)] * kernel[tap + reach];
                result[position * count + line] = sum;
            }
        }
    });
    return result;
}

} // namespace

// From 131072 pixels on, such as 512 × 256, the work is called from several threads at once and
// must allow for that. Tiles do not overlap, and those at the right and bottom are trimmed to the
// area.
void forEachTile(const PixelRect& area, const std::function<void(const PixelRect&)>& work) {
    if (area.isEmpty())
        return;
    const int bands = (area.height() + maximumTileHeight - 1) / maximumTileHeight;
    const auto drawBand = [&](int band) {
        const int top = area.top + band * maximumTileHeight;
        for (int left = area.left; left < area.right; left += maximumTileWidth)
            work(area.intersection({left, top, left + maximumTileWidth, top + maximumTileHeight}));
    };

    constexpr std::int64_t worthSharing = 1 << 17;
    if (std::int64_t(area.width()) * area.height() < worthSharing) {
        for (int band = 0; band < bands; ++band)
            drawBand(band);
        return;
    }

    // Bands that run at the same time lie far apart, or their threads would fault in the same huge page together.
    constexpr int lanes = 8;
    // With 20 bands each lane has 3, so the order is 0, 3, 6 and so on, then 1, 4, 7. Rounding up
    // makes 24 indices, and the 4 past the last band do nothing.
    const int bandsPerLane = (bands + lanes - 1) / lanes;
    DispatchQueue::global().concurrentPerform(lanes * bandsPerLane, [&](int index) {
        if (const int band = index % lanes * bandsPerLane + index / lanes; band < bands)
            drawBand(band);
    });
}

void clearPixels(const Bitmap& bitmap) {
    for (int y = 0; y < bitmap.height; ++y) {
        if (isPlainWord(bitmap.format)) {
            // A layout without alpha is cleared to black with its top byte set.
            std::fill_n(bitmap.row<std::uint32_t>(y), bitmap.width, hasAlpha(bitmap.format) ? 0 : 0xff000000);
        } else {
            for (int x = 0; x < bitmap.width; ++x)
                storePixel(bitmap.format, bitmap.row(y), x, Pixel{});
        }
    }
}

void fillTile(const Bitmap& tile, UIColor color, const Bitmap* mask) {
    // Painting a translucent colour over a pixel is the same as mixing the opaque colour in.
    alignas(16) std::uint8_t opaque[maximumTileWidth * 8];
    const std::size_t rowSize = std::size_t(tile.width) * bytesPerPixel(tile.format);
    storePixel(tile.format, opaque, 0, Pixel{float(color.r), float(color.g), float(color.b), 1});
    // The filled part doubles with each copy, and the last is cut short: 10 pixels of 4 bytes grow
    // from 4 to 8, 16, 32 and 40 bytes. Source and destination never overlap.
    for (std::size_t done = bytesPerPixel(tile.format); done < rowSize; done *= 2)
        std::memcpy(opaque + done, opaque, std::min(done, rowSize - done));

    Weights weights;
    for (int y = 0; y < tile.height; ++y) {
        if (color.alpha == 1 && !mask) {
            std::memcpy(tile.row(y), opaque, rowSize);
        } else {
            weighRow(weights, tile.width, mask, y, color.alpha, /*inverted=*/false);
            mixRow(tile, y, opaque, weights);
        }
    }
}

// The size and layout are the target's; the source must have the same layout and be at least as
// large.
void copyPixels(const Bitmap& target, const Bitmap& source) {
    const std::size_t rowSize = std::size_t(target.width) * bytesPerPixel(target.format);
    for (int y = 0; y < target.height; ++y)
        std::memcpy(target.row(y), source.row(y), rowSize);
}

void fadeToBackdrop(const Bitmap& target, const Bitmap& backdrop, double alpha, const Bitmap* mask) {
    Weights weights;
    for (int y = 0; y < target.height; ++y) {
        // The weights are the backdrop's share, so the target keeps what alpha and mask grant it:
        // at an alpha of 0.25 without a mask, the backdrop gets 192 of 256.
        weighRow(weights, target.width, mask, y, alpha, /*inverted=*/true);
        mixRow(target, y, backdrop.row(y), weights);
    }
}

std::optional<Bitmap> halved(const Bitmap& source) {
    // Means are taken of premultiplied colour, so the copy stays premultiplied and need not be
    // divided by alpha again.
    const PixelFormat format = source.format == PixelFormat::argb32   ? PixelFormat::argb32Premultiplied
                               : source.format == PixelFormat::rgba64 ? PixelFormat::rgba64Premultiplied
                                                                      : source.format;
    // Rounded up, so no side reaches 0 and a single pixel stays one. A failed allocation is passed
    // on as an empty result.
    const auto target = Bitmap::allocate((source.width + 1) / 2, (source.height + 1) / 2, format);
    if (target)
        forEachTile(target->rect(), [&](const PixelRect& tile) { halveTile(*target, source, tile); });
    return target;
}

void blurPixels(const Bitmap& bitmap, double standardDeviation) {
    // The deviation must be above 0, as it is a divisor below. A deviation of 2 reaches 5 pixels
    // to each side, making 11 weights.
    const int reach = int(std::ceil(2.5 * standardDeviation));
    std::vector<float> kernel;
    float total = 0;
    for (int tap = -reach; tap <= reach; ++tap)
        total += kernel.emplace_back(float(std::exp(-0.5 * std::pow(tap / standardDeviation, 2))));
    // Scaled to a sum of 1, so that an even colour keeps its value and no part exceeds the range
    // storePixel() expects.
    for (float& weight : kernel)
        weight /= total;

    std::vector<Pixel> pixels(std::size_t(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            pixels[y * bitmap.width + x] = loadPixel(bitmap.format, bitmap.row(y), x);
    }
    // The inner pass blurs the rows and turns the columns into lines; the outer pass blurs those
    // and turns them back.
    pixels = blurAndTranspose(blurAndTranspose(pixels, bitmap.height, kernel), bitmap.width, kernel);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            storePixel(bitmap.format, bitmap.row(y), x, pixels[y * bitmap.width + x]);
    }
}

} // namespace fendral
