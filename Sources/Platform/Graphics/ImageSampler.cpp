/*
 * Fills target tiles with an image seen through a transform from target to image coordinates. The
 * constructor settles the transform, the one or two reduced copies to read and the weight between
 * them. For each tile, `sample` then asks `coverage` how much the image covers, and clears, copies
 * or interpolates, trimming the tile afterwards if it is only partly covered. Interpolation has a
 * general loop over `Pixel` values and an AVX2 loop over 32-bit words; both use stack buffers of
 * `maximumTileWidth`, so tiles may not be wider.
 */
#include "Platform/Graphics/ImageSampler.h"

#include "Platform/Graphics/Pixel.h"
#include "Platform/Graphics/PixelOperations.h"

#include <atomic>

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace fendral {
namespace {

// Relaxed access is enough, as no other data depends on this flag; when it is off, `interpolate`
// takes its general loop.
std::atomic<bool> wideLoopsEnabled = true;

/// A run of target pixels: where the first lies in a bitmap, in pixel indices, and the step to the next.
struct Span {
    CGPoint start;
    CGPoint step;
    int count;
};

// One column to the right adds (a, b) to the position, so a row needs the full transform only for
// its first pixel.
Span spanOf(const CGAffineTransform& toIndices, const PixelRect& rect, int y) {
    return {toIndices.apply(CGPoint{CGFloat(rect.left), CGFloat(y)}), {toIndices.a, toIndices.b}, rect.width()};
}

/// The transform with whole numbers, if it is within rounding of one that maps whole pixels to whole pixels.
std::optional<CGAffineTransform> asPermutation(const CGAffineTransform& t, CGSize imageSize) {
    const CGAffineTransform whole{std::round(t.a), std::round(t.b),  std::round(t.c),
                                  std::round(t.d), std::round(t.tx), std::round(t.ty)};
    // Errors in the four factors grow with distance, hence the longer side. A factor of 1.000001
    // drifts by 0.0005 over 500 pixels and passes, but by 0.002 over 2000 and fails.
    const CGFloat drift =
        (std::abs(t.a - whole.a) + std::abs(t.b - whole.b) + std::abs(t.c - whole.c) + std::abs(t.d - whole.d)) *
            std::max(imageSize.width, imageSize.height) +
        std::abs(t.tx - whole.tx) + std::abs(t.ty - whole.ty);
    // Leaves only quarter turns and mirrorings. The determinant rules out cases such as a = c = 1
    // with b = d = 0, where both target axes would run along one image axis.
    const bool keepsSize = std::abs(whole.a) + std::abs(whole.b) == 1 && std::abs(whole.determinant()) == 1 &&
                           std::abs(whole.c) + std::abs(whole.d) == 1;
    return keepsSize && drift < 1e-3 ? std::optional(whole) : std::nullopt;
}

// Tells whether pixels can be stored without conversion: `rgb32` may go into
// `argb32Premultiplied`, but a source with alpha needs exactly its own format.
bool storesAsIs(PixelFormat source, PixelFormat target) {
    return source == target || (!hasAlpha(source) && bytesPerPixel(source) == bytesPerPixel(target));
}

// The constant size lets each `memcpy` become a single load and store. `stride` may be negative or
// a whole row, for mirrored and turned images.
template <int size>
void copyStrided(std::uint8_t* out, const std::uint8_t* in, std::ptrdiff_t stride, int count) {
    for (int x = 0; x < count; ++x)
        std::memcpy(out + x * size, in + x * stride, size);
}

/// Adds the span's pixels, times `weight`, to `out`.
void accumulate(Pixel* out, const Bitmap& source, const Span& span, float weight) {
    const PixelFormat format = source.format;
    for (int index = 0; index < span.count; ++index) {
        // Clamping repeats the border pixels outwards, so positions beyond the image still read
        // valid memory.
        const CGFloat u = std::clamp(span.start.x + span.step.x * index, 0.0, source.width - 1.0);
        const CGFloat v = std::clamp(span.start.y + span.step.y * index, 0.0, source.height - 1.0);
        const int x = int(u);
        const int y = int(v);
        // Mixes two neighbours in one row: u = 2.25 gives three quarters of pixel 2 and one
        // quarter of pixel 3. In the last column the pixel is mixed with itself.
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

// Only a and b are limited, because a span runs along a target row; c and d merely move its start.
bool canSampleWords(const Bitmap& source, const CGAffineTransform& toIndices) {
    // Pixels are loaded in pairs, and a span must fit numbers with 15 whole bits.
    constexpr CGFloat longestStep = 32;
    return wideLoopsEnabled.load(std::memory_order_relaxed) && __builtin_cpu_supports("avx2") &&
           isPlainWord(source.format) && std::min(source.width, source.height) >= 2 &&
           std::max(std::abs(toIndices.a), std::abs(toIndices.b)) < longestStep;
}

/// Walks along one axis of a bitmap, eight pixels at a time. Positions count from `base`, with 16 fractional bits.
class Walk {
public:
    // Counting from `base` keeps the numbers small in a large bitmap: a start of 20000.25 becomes
    // base 20000 and position 0.25, stored as 16384. If the start lies at or past the last pixel,
    // the highest position is just below zero, so offsets can be −1.
    [[gnu::target("avx2")]] Walk(CGFloat start, CGFloat step, int length)
        : base(int(std::clamp(start, 0.0, length - 1.0))),
          positions_(_mm256_add_epi32(fixed(start - base),
                                      _mm256_mullo_epi32(fixed(step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)))),
          step_(fixed(8 * step)), lowest_(fixed(-base)),
          // Just short of the last pixel, which is thus reached as the neighbour of the one before it.
          highest_(_mm256_sub_epi32(fixed(length - 1 - base), _mm256_set1_epi32(1))) {}

    // Only the returned copy is clamped. The walk itself goes on outside the bitmap, so that it
    // enters at the right position.
    [[gnu::target("avx2")]] __m256i next() {
        const __m256i inside = _mm256_min_epi32(_mm256_max_epi32(positions_, lowest_), highest_);
        positions_ = _mm256_add_epi32(positions_, step_);
        return inside;
    }

    // Must stay declared before the vectors: members are initialised in order of declaration, and
    // the vectors' first values use it.
    const int base;

private:
    // The limit leaves headroom in 32 bits for the steps added later: 16000 is stored as
    // 1,048,576,000, about half of the largest value.
    [[gnu::target("avx2")]] static __m256i fixed(CGFloat value) {
        return _mm256_set1_epi32(_mm_cvtsd_si32(_mm_set_sd(std::clamp(value, -16000.0, 16000.0) * 65536)));
    }

    __m256i positions_;
    __m256i step_;
    __m256i lowest_;
    __m256i highest_;
};

/// The pixels at 0, 1, 4 and 5 of `offsets`, each mixed with its right neighbour: 128 × (value − 128) per channel.
[[gnu::target("avx2")]] inline __m256i mixAcross(const std::uint32_t* row, const int* offsets, __m256i weightPairs) {
    // Plain loads, since gathers are slow on many processors.
    const auto pairAt = [&](int index) {
        long long pair;
        std::memcpy(&pair, row + offsets[index], sizeof pair);
        return pair;
    };
    // Pixels 0 and 1 go to the lower 128-bit lane, 4 and 5 to the upper. Packing works within
    // lanes, so this order makes the eight results come out in sequence.
    const __m256i pairs = _mm256_blend_epi32(
        _mm256_blend_epi32(_mm256_set1_epi64x(pairAt(0)), _mm256_set1_epi64x(pairAt(1)), 0xcc),
        _mm256_blend_epi32(_mm256_set1_epi64x(pairAt(4)), _mm256_set1_epi64x(pairAt(5)), 0xcc), 0xf0);
    const __m256i byChannel =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
    // The instruction wants its second operand signed, hence value − 128. Neighbours 200 and 100
    // with weights 96 and 32 give 96 × 72 − 32 × 28 = 6016, which is 128 × 47 and stands for 175.
    return _mm256_maddubs_epi16(weightPairs,
                                _mm256_xor_si256(_mm256_shuffle_epi8(pairs, byChannel), _mm256_set1_epi8(-128)));
}

/// Half of a group of eight: the pixels 0, 1, 4, 5 from `first` on, as value − 128 per channel.
template <int first>
[[gnu::target("avx2")]] inline __m256i mixFour(const std::uint32_t* upperRow, const std::uint32_t* lowerRow,
                                               const int* offsets, __m256i xWeights, __m256i yWeights) {
    // Shuffle indices that repeat the low 16 bits of a pixel's weight for its four channels. With
    // `first` = 2 they are bytes 8 and 9, then 12 and 13: pixels 2 and 3 in the lower lane, 6 and
    // 7 in the upper.
    constexpr long long lowHalfOfWord = 0x0100010001000100 + first * 0x0404040404040404;
    const __m256i spread =
        _mm256_broadcastsi128_si256(_mm_set_epi64x(lowHalfOfWord + 0x0404040404040404, lowHalfOfWord));
    const __m256i weightPairs = _mm256_shuffle_epi8(xWeights, spread);
    const __m256i upper = mixAcross(upperRow, offsets + first, weightPairs);
    // The difference fits 16 bits, since both rows lie between −16384 and 16256.
    const __m256i down = _mm256_sub_epi16(mixAcross(lowerRow, offsets + first, weightPairs), upper);
    const __m256i mixed = _mm256_add_epi16(upper, _mm256_mulhrs_epi16(down, _mm256_shuffle_epi8(yWeights, spread)));
    // A rounded division by 128, as the instruction computes mixed × 256 / 32768: 6016 becomes 47.
    return _mm256_mulhrs_epi16(mixed, _mm256_set1_epi16(256));
}

[[gnu::target("avx2")]] void sampleWords(std::uint32_t* out, const Bitmap& source, const Span span) {
    const int wordsPerRow = int(source.bytesPerRow / 4);
    Walk across(span.start.x, span.step.x, source.width);
    Walk down(span.start.y, span.step.y, source.height);

    // Groups of eight are stored whole even at the end of a span, so `maximumTileWidth` has to be
    // a multiple of eight.
    int offsets[maximumTileWidth];
    __m256i xWeights[maximumTileWidth / 8];
    __m256i yWeights[maximumTileWidth / 8];
    for (int done = 0; done < span.count; done += 8) {
        const __m256i x = across.next();
        const __m256i y = down.next();
        // Offsets count words from the base pixel: with 100 words per row, 2.5 down and 3.25
        // across give 203. The arithmetic shift keeps negative positions rounding down.
        const __m256i rows = _mm256_mullo_epi32(_mm256_srai_epi32(y, 16), _mm256_set1_epi32(wordsPerRow));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets + done),
                            _mm256_add_epi32(rows, _mm256_srai_epi32(x, 16)));
        // Across, the two bytes 128 − w and w; down, a fraction of 32768.
        const __m256i w = _mm256_avg_epu16(_mm256_srli_epi16(x, 8), _mm256_setzero_si256());
        // w × 255 + 128 equals 256 × w + (128 − w), which puts both weights in place at once. A
        // fraction of 0.25 gives w = 32 and 8288, the bytes 96 and 32.
        xWeights[done / 8] = _mm256_add_epi16(_mm256_mullo_epi16(w, _mm256_set1_epi16(255)), _mm256_set1_epi16(128));
        yWeights[done / 8] = _mm256_srli_epi16(y, 1);
    }

    const std::uint32_t* const upperRow = source.row<const std::uint32_t>(down.base) + across.base;
    const std::uint32_t* const lowerRow = upperRow + wordsPerRow;
    // The processor cannot foresee a slanted walk through memory, so it is told what the next tile will read.
    const std::uintptr_t nextTile =
        reinterpret_cast<std::uintptr_t>(upperRow) + 4 * std::ptrdiff_t(offsets[span.count - 1]);
    for (int done = 0; done < span.count; done += 8) {
        // The address stays an integer because it may lie outside the bitmap, where forming a
        // pointer is not allowed; a prefetch there does not fault.
        __builtin_prefetch(reinterpret_cast<const void*>(nextTile + 4 * std::ptrdiff_t(offsets[done])), 0, 2);
        // Packing narrows to signed bytes with saturation, and the exclusive or adds the 128 back.
        const __m256i words = _mm256_xor_si256(
            _mm256_packs_epi16(mixFour<0>(upperRow, lowerRow, offsets + done, xWeights[done / 8], yWeights[done / 8]),
                               mixFour<2>(upperRow, lowerRow, offsets + done, xWeights[done / 8], yWeights[done / 8])),
            _mm256_set1_epi8(-128));
        if (span.count - done >= 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), words);
        } else {
            // Writes only the pixels left in the span, so with three left lanes 3 to 7 leave the
            // memory after the row alone.
            const __m256i isWanted =
                _mm256_cmpgt_epi32(_mm256_set1_epi32(span.count - done), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + done), isWanted, words);
        }
    }
}

#else

// Always false here, so the empty `sampleWords` below is never reached and `interpolate` needs no
// conditional compilation.
bool canSampleWords(const Bitmap&, const CGAffineTransform&) {
    return false;
}

void sampleWords(std::uint32_t*, const Bitmap&, Span) {}

#endif

} // namespace

void ImageSampler::setWideLoopsEnabledForTests(bool enabled) {
    wideLoopsEnabled.store(enabled, std::memory_order_relaxed);
}

// `edgeScale_` turns distances from the image's edges into target pixels. Drawn at half size,
// `toImage.a` is 2 and the scale 0.5, so 10 image pixels from the left edge are 5 on the target.
ImageSampler::ImageSampler(const CGImage& image, const CGAffineTransform& toImage, MinificationFilter filter,
                           bool smoothsEdges, std::optional<PixelRect> wholePixels)
    : toImage_(toImage), imageSize_{CGFloat(image.width()), CGFloat(image.height())},
      edgeScale_{1 / std::hypot(toImage.a, toImage.c), 1 / std::hypot(toImage.b, toImage.d)},
      edgeReach_(smoothsEdges ? 0.5 : 0), wholePixels_(wholePixels) {
    // The rounded transform replaces the given one, so that `copy` can cut positions to integers
    // without landing one pixel off.
    if (const auto permutation = asPermutation(toImage, imageSize_)) {
        toImage_ = *permutation;
        isExact_ = true;
    }

    int level = 0;
    if (filter == MinificationFilter::trilinear) {
        const CGFloat deepest = std::ceil(std::log2(std::max(imageSize_.width, imageSize_.height)));
        // The larger scale decides, so the side that shrinks least keeps its detail: scales of
        // 0.25 and 0.5 give one halving. Enlarged images clamp to zero.
        const CGFloat halvings = std::clamp(-std::log2(std::max(edgeScale_.width, edgeScale_.height)), 0.0, deepest);
        // The small addition keeps a result like 1.9999999 from falling to level 1. At a third of
        // the size, halvings are 1.585, so level 1 is mixed with a weight of 0.17 for level 2.
        level = int(halvings + 1e-6);
        // The coarser copy joins in only half way down, which keeps the picture sharp and still never jumps.
        coarseWeight_ = float(std::max(0.0, 2 * (halvings - level) - 1));
    }
    fine_ = levelOf(image, level);
    // Without a second copy `coarse_` equals `fine_`, so `interpolate` can test and walk both in
    // either case.
    coarse_ = coarseWeight_ > 0 ? levelOf(image, level + 1) : fine_;
}

ImageSampler::Level ImageSampler::levelOf(const CGImage& image, int level) const {
    const CGImage::Reduction reduction = image.reduced(level);
    // Uses the level that was delivered, which may be finer than the one asked for. At level 1
    // with an identity transform, target index 4 maps to 4.5 / 2 − 0.5 = 1.75.
    const CGFloat scale = std::ldexp(1.0, -reduction.level);
    // A pixel's centre lies half a pixel beyond its indices.
    return {reduction.bitmap, toImage_.translatedBy(0.5, 0.5).concatenating({scale, 0, 0, scale, -0.5, -0.5})};
}

// Distances from the pixel's centre to the left, right, top and bottom edges, in target pixels;
// negative means outside that edge.
std::array<CGFloat, 4> ImageSampler::edgeDistances(int x, int y) const {
    const CGPoint point = toImage_.apply(CGPoint{x + 0.5, y + 0.5});
    return {point.x * edgeScale_.width, (imageSize_.width - point.x) * edgeScale_.width, point.y * edgeScale_.height,
            (imageSize_.height - point.y) * edgeScale_.height};
}

// The distances change linearly across a tile, so the four corner pixels hold their extremes.
// Edges are tested one by one: a tile diagonally off a corner may count as partial, and
// `trimToEdges` then clears it.
Coverage ImageSampler::coverage(const PixelRect& rect) const {
    if (wholePixels_) {
        const PixelRect inside = rect.intersection(*wholePixels_);
        return inside.isEmpty() ? Coverage::none : inside == rect ? Coverage::full : Coverage::partial;
    }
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
    // `copy` does not clamp its positions, so partly covered tiles go through `interpolate` even
    // when the transform is exact. Trimming comes last because it scales what is already in the
    // tile.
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
        // The distance in bytes between source pixels: minus one pixel for a mirrored image, plus
        // or minus a row for a quarter turn. Only the upright case can copy the row in one piece.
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
    // The fast loop writes source words unconverted, so the formats must agree as well, and both
    // copies must qualify.
    const bool isFast = canSampleWords(fine_.bitmap, fine_.toIndices) &&
                        canSampleWords(coarse_.bitmap, coarse_.toIndices) &&
                        storesAsIs(fine_.bitmap.format, tile.format);
    const int count = tile.width;
    for (int y = 0; y < tile.height; ++y) {
        const Span fine = spanOf(fine_.toIndices, rect, rect.top + y);
        const Span coarse = spanOf(coarse_.toIndices, rect, rect.top + y);
        if (isFast) {
            auto* out = tile.row<std::uint32_t>(y);
            sampleWords(out, fine_.bitmap, fine);
            // The weight counts in 256ths: 0.17 becomes 43. Below 1/256 it is zero, and the second
            // pass is skipped.
            if (const auto weight = std::uint32_t(coarseWeight_ * 256)) {
                std::uint32_t reduced[maximumTileWidth];
                sampleWords(reduced, coarse_.bitmap, coarse);
                mixWords(out, reduced, count, [weight](int) { return weight; });
            }
        } else {
            // Has to start at zero, since `accumulate` adds; the two weights sum to one.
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
    if (wholePixels_) {
        // What is kept, counted from the tile's corner.
        const PixelRect kept = rect.intersection(*wholePixels_);
        // A tile 64 wide from column 64 with columns 70 to 100 kept gives 6 and 36. `right` is
        // held at or above `left`, so the cleared parts cannot overlap.
        const int left = std::clamp(kept.left - rect.left, 0, tile.width);
        const int right = std::clamp(kept.right - rect.left, left, tile.width);
        for (int y = 0; y < tile.height; ++y) {
            if (rect.top + y < kept.top || rect.top + y >= kept.bottom) {
                clearPixels(tile.region({0, y, tile.width, y + 1}));
                continue;
            }
            if (left > 0)
                clearPixels(tile.region({0, y, left, y + 1}));
            if (right < tile.width)
                clearPixels(tile.region({right, y, tile.width, y + 1}));
        }
        return;
    }
    for (int y = 0; y < tile.height; ++y) {
        // Answers whether the pixel is wholly inside. The image is convex, so all between two such pixels are too.
        const auto trim = [&](int x) {
            const auto distances = edgeDistances(rect.left + x, rect.top + y);
            const CGFloat nearest = std::min({distances[0], distances[1], distances[2], distances[3]});
            if (nearest >= edgeReach_)
                return true;
            // Fades linearly across the edge: with a reach of 0.5, a centre 0.2 inside keeps 0.7
            // of its value, one 0.2 outside keeps 0.3. With a reach of 0, pixels outside are
            // cleared.
            const Pixel kept =
                nearest > -edgeReach_ ? loadPixel(tile.format, tile.row(y), x) * float(nearest + edgeReach_) : Pixel{};
            storePixel(tile.format, tile.row(y), x, kept);
            return false;
        };
        // Works inwards from both ends and stops at the first pixel wholly inside. The second loop
        // ends before `left`, as trimming a pixel twice would fade it twice.
        int left = 0;
        while (left < tile.width && !trim(left))
            ++left;
        for (int right = tile.width - 1; right > left && !trim(right); --right) {
        }
    }
}

} // namespace fendral
