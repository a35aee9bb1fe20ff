/*
 * Draws generated images through contexts and renderers and compares the pixels with exact copies,
 * with a slow reference sampler or with a second way of drawing. Several tests share a helper that
 * puts the origin in the middle with y pointing up, applies a transform and draws the source
 * centred, in the source's own layout. Equality is demanded where pixels map onto pixels or a
 * drawing is repeated, and elsewhere a tolerance applies. The thread limit and the switch for the
 * wide loops are shared state and are set back after use.
 */
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/ImageSampler.h"
#include "Platform/Graphics/UIGraphicsImageRenderer.h"
#include "Platform/Qt/HostWidget.h"
#include "Support/Geometry.h"
#include "Support/Images.h"

#include <QColorSpace>
#include <numbers>

namespace fendral::test {
namespace {

using enum PixelFormat;
constexpr std::array allFormats{gray8, gray16, rgb32, argb32, argb32Premultiplied, rgb64, rgba64, rgba64Premultiplied};

/// Draws `source`, centred, through `transform` into a context of the same kind.
UIImage redraw(const UIImage& source, int width, int height, const CGAffineTransform& transform = {}) {
    const CGImage& image = *source.cgImage();
    auto context =
        CGContext::create(width, height, image.bitsPerComponent(), 0, *image.colorSpace(), image.bitmapInfo());
    // Access through value() checks that a context was made, so the unchecked accesses after it
    // can rely on one.
    context.value().translateBy(width / 2.0, height / 2.0);
    context->concatenate(transform);
    context->draw(image, CGRect::centeredAt({}, source.size()));
    return UIImage(std::move(*context).makeImage());
}

/// The slow and obvious way, with alpha premultiplied.
std::array<CGFloat, 4> bilinear(const UIImage& image, CGPoint point) {
    std::array<CGFloat, 4> sum{};
    // Pixel centres lie at + 0.5, so this finds the first of the pixels around the point: for x =
    // 3.2 it is floor(2.7) = 2, and the neighbours are 2 and 3.
    const CGPoint corner{std::floor(point.x - 0.5), std::floor(point.y - 0.5)};
    // The corners of a one by one rectangle are just the four pixels to blend.
    for (const CGPoint tap : CGRect{corner, {1, 1}}.corners()) {
        const UIColor color = pixelAt(image, int(tap.x), int(tap.y));
        // For x = 3.2, pixel 2 weighs 1 - 0.7 = 0.3 and pixel 3 weighs 1 - 0.3 = 0.7. With alpha
        // folded in, the sum of the weights is the alpha of the result.
        const CGFloat weight =
            (1 - std::abs(tap.x + 0.5 - point.x)) * (1 - std::abs(tap.y + 0.5 - point.y)) * color.alpha;
        sum = {sum[0] + color.r * weight, sum[1] + color.g * weight, sum[2] + color.b * weight, sum[3] + weight};
    }
    return sum;
}

/// No byte of an 8-bit image lies more than one level from the same byte of the other.
testing::AssertionResult differsByAtMostALevel(const CGImage& actual, const CGImage& expected) {
    const Bitmap& a = actual.bitmap();
    const Bitmap& b = expected.bitmap();
    // Bytes at the same index belong together only if size and layout agree.
    if (a.rect() != b.rect() || a.format != b.format)
        return testing::AssertionFailure() << "the images differ in size or layout";
    const int size = bytesPerPixel(a.format);
    for (int y = 0; y < a.height; ++y) {
        for (int index = 0; index < a.width * size; ++index) {
            if (std::abs(a.row(y)[index] - b.row(y)[index]) > 1) {
                // With 4 bytes per pixel, index 10 is reported as byte 2 of pixel 2.
                return testing::AssertionFailure()
                       << "byte " << index % size << " of the pixel at " << index / size << ", " << y << " is "
                       << int(a.row(y)[index]) << ", not " << int(b.row(y)[index]);
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(CGContext, KeepsEveryPixelOfEveryLayoutThroughQuarterTurnsAndMirrorings) {
    for (const PixelFormat format : allFormats) {
        SCOPED_TRACE(int(format));
        // The sides differ, so a mix-up of width and height would show.
        const UIImage source = noiseImage(301, 70, format);
        EXPECT_TRUE(hasSamePixels(redraw(source, 301, 70), source));

        // With y pointing up, a positive angle turns counterclockwise.
        const UIImage turned = redraw(source, 70, 301, CGAffineTransform::rotation(std::numbers::pi / 2));
        // A counterclockwise quarter turn brings the top right corner to the top left.
        EXPECT_EQ(pixelAt(turned, 0, 0), pixelAt(source, 300, 0));
        const UIImage transposed = redraw(turned, 70, 301, CGAffineTransform::scale(1, -1));
        // The turn takes (x, y) to (-y, x) and the mirroring takes that to (-y, -x). The last
        // matrix swaps and negates once more, which leads back to (x, y), so no pixel may have
        // changed.
        EXPECT_TRUE(hasSamePixels(redraw(transposed, 301, 70, {0, -1, -1, 0}), source));
    }
}

TEST(CGContext, ATurnedImageMatchesBilinearSamplingInDoubles) {
    const auto transform = CGAffineTransform::rotation(0.3).scaledBy(1.1, -1.1).translatedBy(3.3, -1.7);
    for (const PixelFormat format : allFormats) {
        SCOPED_TRACE(int(format));
        const UIImage source = noiseImage(400, 200, format);
        const UIImage drawn = redraw(source, 275, 40, transform);

        CGFloat squaredError = 0;
        // Every third row from 0 to 39 makes the 14 rows by which the error is divided.
        for (int y = 0; y < 40; y += 3) {
            for (int x = 0; x < 275; ++x) {
                // Leads from the centre of a drawn pixel back into the source. 137.5 and 20 are
                // half of 275 and 40, and y is flipped because it points up in the context.
                const CGPoint point = transform.inverted()->apply(CGPoint{x + 0.5 - 137.5, 20 - (y + 0.5)});
                // Half of 400 and of 200 turns the centred point into pixel coordinates, with y
                // flipped back.
                const auto expected = bilinear(source, {200 + point.x, 100 - point.y});
                // At a pixel's centre the sampler returns that pixel, premultiplied like the
                // expected value. The caps keep it in range: 274.5 would ask for columns 274 and
                // 275, but 274.4999 asks for 273 and 274.
                const auto actual = bilinear(UIImage(drawn), {std::min(x + 0.5, 274.4999), std::min(y + 0.5, 39.4999)});
                for (int channel = 0; channel < 4; ++channel)
                    squaredError += std::pow(actual[channel] - expected[channel], 2) / (14 * 275 * 4);
            }
        }
        // The mean squared error in decibels, for a peak of 1. 48 stands for a typical error of
        // about 0.004, one level of 255, and 80 for 0.0001.
        EXPECT_GT(-10 * std::log10(squaredError), isDeep(format) ? 80 : 48);
    }
}

TEST(CGContext, TheResultDoesNotDependOnTheNumberOfThreads) {
    const UIImage source = noiseImage(900, 700);
    // Drawn before the limit is lowered, to serve as the reference.
    const UIImage onAllCores = redraw(source, 803, 601, CGAffineTransform::rotation(0.17));
    const int threads = GlobalQueue::maxThreadCount();
    GlobalQueue::setMaxThreadCount(1);
    EXPECT_TRUE(hasSamePixels(redraw(source, 803, 601, CGAffineTransform::rotation(0.17)), onAllCores));
    GlobalQueue::setMaxThreadCount(threads);
}

TEST(CGContext, AnImagesEdgeIsNeitherDarkenedNorSmeared) {
    for (const PixelFormat format : {rgb32, argb32}) {
        const UIImage white = makeImage(
            20, 20, [](int, int) { return UIColor::white(); }, format);
        // The diagonal of the 20 by 20 square is about 28.3, so no corner is cut off within 40 by
        // 40.
        const UIImage drawn = redraw(white, 40, 40, CGAffineTransform::rotation(0.4));
        const UIColor outside = format == rgb32 ? UIColor::black() : UIColor::clear();
        int inside = 0;
        for (int index = 0; index < 40 * 40; ++index) {
            const UIColor color = pixelAt(drawn, index % 40, index / 40);
            inside += color == UIColor::white();
            // No blended pixel is allowed, not even along the edge: each is fully white or
            // untouched.
            ASSERT_TRUE(color == UIColor::white() || color == outside) << testing::PrintToString(color);
        }
        // Turning keeps the area of 20 * 20 = 400, give or take a few pixels at the edge.
        EXPECT_NEAR(inside, 400, 8);
    }
}

TEST(CGContext, AReducedImageIsAveragedRatherThanAliased) {
    for (const PixelFormat format : {rgb32, gray16}) {
        // Columns alternate between black and white. A reduced pixel spans about 1 / 0.07 = 14 of
        // them, so picking single columns would give stripes, while averaging gives an even gray.
        const UIImage stripes = makeImage(
            999, 999, [](int x, int) { return UIColor::fromWhite(x % 2); }, format);
        // 999 * 0.07 is about 70, so the image covers all 60 columns.
        const UIImage drawn = redraw(stripes, 60, 60, CGAffineTransform::scale(0.07, 0.07));
        for (int x = 0; x < 60; ++x)
            ASSERT_TRUE(isNear(pixelAt(drawn, x, 30), UIColor::gray(), 0.01));
    }
}

TEST(CGContext, TheWideLoopsDrawWhatThePlainOnesDo) {
#ifdef __x86_64__
    const bool hasWideLoops = __builtin_cpu_supports("avx2");
#else
    const bool hasWideLoops = false;
#endif
    // Without wide loops both drawings would take the same way, and the final check, which asks
    // for a difference, would fail.
    if (!hasWideLoops)
        GTEST_SKIP() << "this processor has only the plain loops";

    // The wide loops take 8-bit colour only, with or without alpha.
    struct Draw {
        const char* name;
        UIImage source;
        CGSize size;
        /// About the middle of both, with y up.
        CGAffineTransform transform;
        MinificationFilter filter = MinificationFilter::trilinear;
        bool overBackground = false;
    };
    constexpr auto linear = MinificationFilter::linear;
    constexpr auto trilinear = MinificationFilter::trilinear;
    const UIImage noise = noiseImage(400, 200);
    const UIImage large = noiseImage(900, 700);
    const UIImage translucent = noiseImage(400, 200, PixelFormat::argb32Premultiplied);
    // The sources range from 2 by 5 pixels, enlarged about twentyfold, to 40000 by 3, where each
    // drawn column advances 1 / 0.005 = 200 pixels.
    const Draw draws[] = {
        {"turned", noise, {275, 140}, CGAffineTransform::rotation(0.3).scaledBy(1.1, -1.1).translatedBy(3.3, -1.7)},
        {"mirrored", noise, {300, 180}, CGAffineTransform::scale(-0.9, 1.2).translatedBy(0.37, 0.21)},
        {"to its edges", noiseImage(13, 9), {260, 170}, CGAffineTransform::rotation(-0.2).scaledBy(13.7, 14.1)},
        {"two pixels wide", noiseImage(2, 5), {60, 90}, CGAffineTransform::rotation(0.1).scaledBy(21, 15)},
        {"between reduced copies", large, {300, 250}, CGAffineTransform::rotation(0.05).scaledBy(0.3, 0.3)},
        {"in long steps", large, {70, 60}, CGAffineTransform::scale(0.06, 0.07), linear},
        {"in overlong steps", noiseImage(40000, 3), {200, 3}, CGAffineTransform::scale(0.005, 1), linear},
        {"with alpha", translucent, {275, 140}, CGAffineTransform::rotation(0.7).scaledBy(0.8, 1.3)},
        {"over what is drawn", noise, {275, 140}, CGAffineTransform::rotation(0.3), trilinear, true},
    };
    const auto drawn = [](const Draw& draw) {
        const CGImage& image = *draw.source.cgImage();
        const auto [width, height] = draw.size;
        auto context =
            CGContext::create(width, height, image.bitsPerComponent(), 0, *image.colorSpace(), image.bitmapInfo());
        // Filled before the origin moves to the middle, since the rectangle starts at the corner.
        if (draw.overBackground)
            context.value().fill(CGRect{{}, draw.size}, UIColor::red());
        context.value().setMinificationFilter(draw.filter);
        context->translateBy(width / 2, height / 2);
        context->concatenate(draw.transform);
        context->draw(image, CGRect::centeredAt({}, draw.source.size()));
        return std::move(*context).makeImage();
    };

    bool allAlike = true;
    for (const Draw& draw : draws) {
        const CGImage wide = drawn(draw);
        ImageSampler::setWideLoopsEnabledForTests(false);
        const CGImage plain = drawn(draw);
        // Must follow the plain drawing at once, or the next case would compare the plain loops
        // with themselves.
        ImageSampler::setWideLoopsEnabledForTests(true);
        // Their weights across have 7 bits, so the wide loops may miss the nearest level by one.
        EXPECT_TRUE(differsByAtMostALevel(wide, plain)) << draw.name;
        // Gathered over all cases, because a single one may well come out identical.
        allAlike &= hasSamePixels(UIImage(wide), UIImage(plain));
    }
    // That one-level difference shows that both ways were taken.
    EXPECT_FALSE(allAlike);
}

TEST(CGContext, RefusesWhatItCannotHold) {
    const CGColorSpace rgb = CGColorSpace::deviceRGB();
    const CGColorSpace gray = *gradientImage(1, 1, gray8).cgImage()->colorSpace();
    EXPECT_FALSE(CGContext::create(0, 10, 8, 0, rgb, CGImageAlphaInfo::last));
    // 2^40 times 2^40 doesn't fit in 64 bits, so a wrapped product must not pass for a small size.
    EXPECT_FALSE(CGContext::create(1ll << 40, 1ll << 40, 8, 0, rgb, CGImageAlphaInfo::last));
    EXPECT_FALSE(CGContext::create(10, 10, 5, 0, rgb, CGImageAlphaInfo::last));
    // Ten pixels of 4 bytes need 40 bytes a row, so 39 is one too few.
    EXPECT_FALSE(CGContext::create(10, 10, 8, 39, rgb, CGImageAlphaInfo::last));
    // The row length would do, but a gray colour space doesn't go with a layout of three colours
    // and a skipped byte.
    EXPECT_FALSE(CGContext::create(10, 10, 8, 40, gray, CGImageAlphaInfo::noneSkipLast));
    // The block fails the test when called, so a size that isn't a number has to be refused before
    // any drawing.
    EXPECT_FALSE(UIGraphicsImageRenderer({NAN, 10}).image([](CGContext&) { FAIL(); }));
}

TEST(UIGraphicsImageRenderer, ClipsSmoothlyBeyondTheRasterisersOwnSizeLimit) {
    const CGRect rect{0, 0, 40000, 40};
    const UIImage drawn = UIGraphicsImageRenderer(rect.size, {.scale = 1})
                              .image([&](CGContext& context) {
                                  // A circle of radius 20 about (39980, 20), at the far right end
                                  // of the image.
                                  context.clip(UIBezierPath::ovalIn({39960, 0, 40, 40}));
                                  context.fill(CGRect{0, 0, 40000, 20}, UIColor::red());
                              })
                              .value();
    EXPECT_EQ(pixelAt(drawn, 39980, 10), UIColor::red());
    // Row 30 is within the circle but below the fill, and the next pixel is within the fill but
    // outside the circle.
    EXPECT_EQ(pixelAt(drawn, 39980, 30), UIColor::clear());
    EXPECT_EQ(pixelAt(drawn, 39961, 1), UIColor::clear());
    // This pixel's centre is about 19.8 from the middle of the circle, so the edge at 20 crosses
    // it and covers it only in part.
    EXPECT_NEAR(pixelAt(drawn, 39965, 6).alpha, 0.75, 0.2);
}

TEST(UIGraphicsImageRenderer, ConvertsBetweenColourProfilesOnlyWhereTheyDiffer) {
    QImage wide(4, 4, QImage::Format_RGBX64);
    wide.fill(QColor::fromRgbF(0.8f, 0.3f, 0.2f));
    wide.setColorSpace(QColorSpace::DisplayP3);
    const UIImage source = toUIImage(wide);
    const auto paint = [&](CGContext& context) {
        source.draw(context, {0, 0, 4, 4});
        // Covers the first pixel only, so the one at (2, 2) still shows the image.
        context.fill(CGRect{0, 0, 1, 1}, UIColor::red());
    };

    // In the source's own format its pixels must pass unchanged, while the red has to be
    // converted: pure sRGB red is about 0.92, 0.20, 0.14 in Display P3.
    const UIImage kept = UIGraphicsImageRenderer({4, 4}, source.imageRendererFormat()).image(paint).value();
    EXPECT_EQ(toQImage(kept).colorSpace(), wide.colorSpace());
    EXPECT_EQ(pixelAt(kept, 2, 2), pixelAt(source, 2, 2));
    EXPECT_TRUE(isNear(pixelAt(kept, 0, 0), {0.9175, 0.2003, 0.1386, 1}));

    const UIImage converted = UIGraphicsImageRenderer({4, 4}, {.scale = 1}).image(paint).value();
    EXPECT_TRUE(
        isNear(pixelAt(converted, 2, 2), pixelAt(toUIImage(wide.convertedToColorSpace(QColorSpace::SRgb)), 2, 2)));
    // The red channel was 0.8 in the wide profile and grows in the narrower one, so a conversion
    // did take place.
    EXPECT_GT(pixelAt(converted, 2, 2).r, 0.85);
}

} // namespace
} // namespace fendral::test
