#include "Platform/Graphics/ImageSampler.h"

#include "Platform/Graphics/Pixel.h"
#include "Platform/Graphics/PixelOperations.h"

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace fendral {
namespace {

/// A run of target pixels: where the first lies in a bitmap, in pixel indices, and the step to the next.
struct Span {
    CGPoint start;
    CGPoint step;
    int count;
};

Span spanOf(const CGAffineTransform& toIndices, const PixelRect& rect, int y) {
    return {toIndices.apply(CGPoint{CGFloat(rect.left), CGFloat(y)}), {toIndices.a, toIndices.b}, rect.width()};
}

/// The transform with whole numbers, if it is within rounding of one that maps whole pixels to whole pixels.
std::optional<CGAffineTransform> asPermutation(const CGAffineTransform& t, CGSize imageSize) {
    const CGAffineTransform whole{std::round(t.a), std::round(t.b),  std::round(t.c),
                                  std::round(t.d), std::round(t.tx), std::round(t.ty)};
    const CGFloat drift =
        (std::abs(t.a - whole.a) + std::abs(t.b - whole.b) + std::abs(t.c - whole.c) + std::abs(t.d - whole.d)) *
            std::max(imageSize.width, imageSize.height) +
        std::abs(t.tx - whole.tx) + std::abs(t.ty - whole.ty);
    const bool keepsSize = std::abs(whole.a) + std::abs(whole.b) == 1 && std::abs(whole.determinant()) == 1 &&
                           std::abs(whole.c) + std::abs(whole.d) == 1;
    return keepsSize && drift < 1e-3 ? std::optional(whole) : std::nullopt;
}

bool storesAsIs(PixelFormat source, PixelFormat target) {
    return source == target || (!hasAlpha(source) && bytesPerPixel(source) == bytesPerPixel(target));
}

template <int size>
void copyStrided(std::uint8_t* out, const std::uint8_t* in, std::ptrdiff_t stride, int count) {
    for (int x = 0; x < count; ++x)
        std::memcpy(out + x * size, in + x * stride, size);
}

/// Adds the span's pixels, times `weight`, to `out`.
void accumulate(Pixel* out, const Bitmap& source, const Span& span, float weight) {
    const PixelFormat format = source.format;
    for (int index = 0; index < span.count; ++index) {
        const CGFloat u = std::clamp(span.start.x + span.step.x * index, 0.0, source.width - 1.0);
        const CGFloat v = std::clamp(span.start.y + span.step.y * index, 0.0, source.height - 1.0);
        const int x = int(u);
        const int y = int(v);
        const auto across = [&](const std::uint8_t* row) {
            const Pixel left = loadPixel(format, row, x);
            return left + (loadPixel(format, row, std::min(x + 1, source.width - 1)) - left) * float(u - x);
        };
        const Pixel upper = across(source.row(y));
        out[index] +=
            (upper + (across(source.row(std::min(y + 1, source.height - 1))) - upper) * float(v - y)) * weight;
    }
}

#ifdef __x86_64__

bool canSampleWords(const Bitmap& source) {
    // Positions are 32-bit numbers with 8 fractional bits, and pixels are loaded in pairs.
    constexpr int longestSide = 1 << 22;
    return __builtin_cpu_supports("avx2") && isPlainWord(source.format) && std::min(source.width, source.height) >= 2 &&
           std::max(source.width, source.height) < longestSide;
}

/// The positions of eight pixels along one axis.
struct AxisTaps {
    __m256i index;
    /// From 0 to 256, in both halves of each word.
    __m256i weight;
};

__attribute__((target("avx2"))) inline AxisTaps tapsAlong(CGFloat start, CGFloat step, int length, __m256 counts) {
    // Single precision is enough for the distance from a whole pixel near the start.
    const int base = int(std::clamp(start, 0.0, length - 1.0));
    __m256 offset = _mm256_add_ps(_mm256_set1_ps(float((start - base) * 256)),
                                  _mm256_mul_ps(counts, _mm256_set1_ps(float(step * 256))));
    offset = _mm256_max_ps(offset, _mm256_set1_ps(base * -256.0f));
    offset = _mm256_min_ps(offset, _mm256_set1_ps((length - 1 - base) * 256.0f));
    const __m256i position = _mm256_add_epi32(_mm256_cvtps_epi32(offset), _mm256_set1_epi32(base * 256));
    const __m256i index = _mm256_min_epi32(_mm256_srli_epi32(position, 8), _mm256_set1_epi32(length - 2));
    const __m256i weight = _mm256_sub_epi32(position, _mm256_slli_epi32(index, 8));
    return {index, _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16))};
}

/// Mixes bytes that lie in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i mixLanes(__m256i from, __m256i to, __m256i weight) {
    const __m256i start = _mm256_or_si256(_mm256_slli_epi16(from, 8), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(start, _mm256_mullo_epi16(_mm256_sub_epi16(to, from), weight)), 8);
}

struct SplitWords {
    __m256i even;
    __m256i odd;
};

/// Eight pixels, each mixed with its right neighbour. `indices` are in the order 0 1 4 5 2 3 6 7.
__attribute__((target("avx2"))) inline SplitWords mixAcross(const std::uint8_t* row, __m256i indices, __m256i weight) {
    const auto* pairs = reinterpret_cast<const long long*>(row);
    const __m256 first = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_castsi256_si128(indices), 4));
    const __m256 second = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_extracti128_si256(indices, 1), 4));
    const __m256i left = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0x88));
    const __m256i right = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0xdd));
    const __m256i lowBytes = _mm256_set1_epi16(0xff);
    return {mixLanes(_mm256_and_si256(left, lowBytes), _mm256_and_si256(right, lowBytes), weight),
            mixLanes(_mm256_srli_epi16(left, 8), _mm256_srli_epi16(right, 8), weight)};
}

__attribute__((target("avx2"))) void sampleWords(std::uint32_t* out, const Bitmap& source, const Span span) {
    const int width = source.width;
    const int height = source.height;
    const std::uint8_t* const upperRows = source.row(0);
    const std::uint8_t* const lowerRows = source.row(1);
    const __m256i wordsPerRow = _mm256_set1_epi32(int(source.bytesPerRow / 4));
    __m256 counts = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);

    for (int done = 0; done < span.count; done += 8, counts = _mm256_add_ps(counts, _mm256_set1_ps(8))) {
        const AxisTaps x = tapsAlong(span.start.x, span.step.x, width, counts);
        const AxisTaps y = tapsAlong(span.start.y, span.step.y, height, counts);
        const __m256i indices =
            _mm256_permute4x64_epi64(_mm256_add_epi32(_mm256_mullo_epi32(y.index, wordsPerRow), x.index), 0xd8);
        const SplitWords upper = mixAcross(upperRows, indices, x.weight);
        const SplitWords lower = mixAcross(lowerRows, indices, x.weight);
        const __m256i words = _mm256_or_si256(mixLanes(upper.even, lower.even, y.weight),
                                              _mm256_slli_epi16(mixLanes(upper.odd, lower.odd, y.weight), 8));
        if (span.count - done >= 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), words);
        } else {
            const __m256 isWanted = _mm256_cmp_ps(counts, _mm256_set1_ps(float(span.count)), _CMP_LT_OQ);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + done), _mm256_castps_si256(isWanted), words);
        }
    }
}

#else

bool canSampleWords(const Bitmap&) {
    return false;
}

void sampleWords(std::uint32_t*, const Bitmap&, Span) {}

#endif

} // namespace

ImageSampler::ImageSampler(const CGImage& image, const CGAffineTransform& toImage, MinificationFilter filter,
                           bool smoothsEdges)
    : toImage_(toImage), imageSize_{CGFloat(image.width()), CGFloat(image.height())},
      edgeScale_{1 / std::hypot(toImage.a, toImage.c), 1 / std::hypot(toImage.b, toImage.d)},
      edgeReach_(smoothsEdges ? 0.5 : 0) {
    if (const auto permutation = asPermutation(toImage, imageSize_)) {
        toImage_ = *permutation;
        isExact_ = true;
    }

    int level = 0;
    if (filter == MinificationFilter::trilinear) {
        const CGFloat deepest = std::ceil(std::log2(std::max(imageSize_.width, imageSize_.height)));
        const CGFloat halvings = std::clamp(-std::log2(std::max(edgeScale_.width, edgeScale_.height)), 0.0, deepest);
        level = int(halvings + 1e-6);
        // The coarser copy joins in only half way down, which keeps the picture sharp and still never jumps.
        coarseWeight_ = float(std::max(0.0, 2 * (halvings - level) - 1));
    }
    fine_ = levelOf(image, level);
    coarse_ = coarseWeight_ > 0 ? levelOf(image, level + 1) : fine_;
}

ImageSampler::Level ImageSampler::levelOf(const CGImage& image, int level) const {
    const CGImage::Reduction reduction = image.reduced(level);
    const CGFloat scale = std::ldexp(1.0, -reduction.level);
    // A pixel's centre lies half a pixel beyond its indices.
    return {reduction.bitmap, toImage_.translatedBy(0.5, 0.5).concatenating({scale, 0, 0, scale, -0.5, -0.5})};
}

std::array<CGFloat, 4> ImageSampler::edgeDistances(int x, int y) const {
    const CGPoint point = toImage_.apply(CGPoint{x + 0.5, y + 0.5});
    return {point.x * edgeScale_.width, (imageSize_.width - point.x) * edgeScale_.width, point.y * edgeScale_.height,
            (imageSize_.height - point.y) * edgeScale_.height};
}

Coverage ImageSampler::coverage(const PixelRect& rect) const {
    const std::array corners{edgeDistances(rect.left, rect.top), edgeDistances(rect.right - 1, rect.top),
                             edgeDistances(rect.left, rect.bottom - 1), edgeDistances(rect.right - 1, rect.bottom - 1)};
    Coverage result = Coverage::full;
    for (int edge = 0; edge < 4; ++edge) {
        const auto [nearest, farthest] =
            std::minmax({corners[0][edge], corners[1][edge], corners[2][edge], corners[3][edge]});
        if (!(farthest >= -edgeReach_))
            return Coverage::none;
        if (nearest < edgeReach_)
            result = Coverage::partial;
    }
    return result;
}

void ImageSampler::sample(const Bitmap& tile, const PixelRect& rect) const {
    const Coverage covered = coverage(rect);
    if (covered == Coverage::none)
        clearPixels(tile);
    else if (covered == Coverage::full && isExact_ && storesAsIs(fine_.bitmap.format, tile.format))
        copy(tile, rect);
    else
        interpolate(tile, rect);

    if (covered == Coverage::partial)
        trimToEdges(tile, rect);
}

void ImageSampler::copy(const Bitmap& tile, const PixelRect& rect) const {
    const Bitmap& source = fine_.bitmap;
    const std::ptrdiff_t size = bytesPerPixel(source.format);
    for (int y = 0; y < tile.height; ++y) {
        const Span span = spanOf(fine_.toIndices, rect, rect.top + y);
        const std::uint8_t* in = source.row(int(span.start.y)) + int(span.start.x) * size;
        const std::ptrdiff_t stride = int(span.step.x) * size + int(span.step.y) * source.bytesPerRow;
        const auto copyRow = size == 1   ? copyStrided<1>
                             : size == 2 ? copyStrided<2>
                             : size == 4 ? copyStrided<4>
                                         : copyStrided<8>;
        if (stride == size)
            std::memcpy(tile.row(y), in, span.count * size);
        else
            copyRow(tile.row(y), in, stride, span.count);
    }
}

void ImageSampler::interpolate(const Bitmap& tile, const PixelRect& rect) const {
    const bool isFast =
        canSampleWords(fine_.bitmap) && canSampleWords(coarse_.bitmap) && storesAsIs(fine_.bitmap.format, tile.format);
    const int count = tile.width;
    for (int y = 0; y < tile.height; ++y) {
        const Span fine = spanOf(fine_.toIndices, rect, rect.top + y);
        const Span coarse = spanOf(coarse_.toIndices, rect, rect.top + y);
        if (isFast) {
            auto* out = tile.row<std::uint32_t>(y);
            sampleWords(out, fine_.bitmap, fine);
            if (const auto weight = std::uint32_t(coarseWeight_ * 256)) {
                std::uint32_t reduced[maximumTileWidth];
                sampleWords(reduced, coarse_.bitmap, coarse);
                for (int x = 0; x < count; ++x)
                    out[x] = mixWords(out[x], reduced[x], weight);
            }
        } else {
            Pixel pixels[maximumTileWidth] = {};
            accumulate(pixels, fine_.bitmap, fine, 1 - coarseWeight_);
            if (coarseWeight_ > 0)
                accumulate(pixels, coarse_.bitmap, coarse, coarseWeight_);
            for (int x = 0; x < count; ++x)
                storePixel(tile.format, tile.row(y), x, pixels[x]);
        }
    }
}

void ImageSampler::trimToEdges(const Bitmap& tile, const PixelRect& rect) const {
    for (int y = 0; y < tile.height; ++y) {
        // Answers whether the pixel is wholly inside. The image is convex, so all between two such pixels are too.
        const auto trim = [&](int x) {
            const auto distances = edgeDistances(rect.left + x, rect.top + y);
            const CGFloat nearest = std::min({distances[0], distances[1], distances[2], distances[3]});
            if (nearest >= edgeReach_)
                return true;
            const Pixel kept =
                nearest > -edgeReach_ ? loadPixel(tile.format, tile.row(y), x) * float(nearest + edgeReach_) : Pixel{};
            storePixel(tile.format, tile.row(y), x, kept);
            return false;
        };
        int left = 0;
        while (left < tile.width && !trim(left))
            ++left;
        for (int right = tile.width - 1; right > left && !trim(right); --right) {
        }
    }
}

} // namespace fendral
