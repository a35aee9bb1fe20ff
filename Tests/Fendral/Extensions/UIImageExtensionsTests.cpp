/*
 * Checks the pixels that come out of cropping and shape masking against results worked out
 * independently. Small noise images go through turns and flips and are compared with a plain
 * pixel-by-pixel copy, while gradients let a colour tell which spot of the source was sampled. A
 * second group masks images with shapes and probes pixels on both sides of the edge. Unusable
 * records must yield no image, and the size announced beforehand has to agree with what the crop
 * returns.
 */
#include "Fendral/Angle.h"
#include "Fendral/Extensions/UIImageExtensions.h"
#include "Fendral/MaskBackground/ShapePaths.h"
#include "Support/Geometry.h"
#include "Support/Images.h"

#include <QColorSpace>
#include <cstring>

namespace fendral {
namespace {

using test::isNear;
using test::pixelAt;

constexpr CGFloat infinity = std::numeric_limits<CGFloat>::infinity();
constexpr CGFloat notANumber = std::numeric_limits<CGFloat>::quiet_NaN();

/// The whole image, shown at an awkward scale, then mirrored and turned clockwise.
CropInfo wholeImage(const UIImage& image, int quarterTurns = 0, bool isMirrored = false) {
    // The box is the zoomed view itself, so both factors cancel out: 13 pixels become 94.9 points,
    // zoomed to about 130, and the crop must still come out 13 pixels wide.
    const CGSize shown{image.size().width * 7.3, image.size().height * 7.3};
    const CGFloat zoom = 1.37;
    CGSize box{shown.width * zoom, shown.height * zoom};
    if (quarterTurns % 2)
        std::swap(box.width, box.height);
    return {.rotation = degreesToRadians(90 * quarterTurns),
            .scaleX = isMirrored ? -zoom : zoom,
            .scaleY = zoom,
            .cropSize = box,
            .imageViewSize = shown};
}

/// The slow and obvious way to mirror and then turn clockwise.
UIImage rearranged(const UIImage& image, int quarterTurns, bool isMirrored) {
    const Bitmap& from = image.cgImage()->bitmap();
    const bool swapsSides = quarterTurns % 2;
    const Bitmap to =
        *Bitmap::allocate(swapsSides ? from.height : from.width, swapsSides ? from.width : from.height, from.format);
    const int size = bytesPerPixel(from.format);
    for (int y = 0; y < from.height; ++y) {
        for (int x = 0; x < from.width; ++x) {
            int column = isMirrored ? from.width - 1 - x : x;
            int row = y;
            // One clockwise turn moves (column, row) to (height - 1 - row, column), where height
            // is that of the picture as turned so far, hence the alternation. In a 13 x 8 image,
            // (0, 0) goes to (7, 0) and after a second turn to (12, 7).
            for (int turn = 0; turn < quarterTurns; ++turn)
                row = std::exchange(column, (turn % 2 ? from.width : from.height) - 1 - row);
            std::memcpy(to.row(row) + column * size, from.row(y) + x * size, size);
        }
    }
    return UIImage(CGImage(to));
}

// The sides differ and the pixels are noise, so a swapped side or a misplaced pixel shows up in a
// comparison. The pixels are wrapped a second time to attach the profile.
UIImage noiseIn(PixelFormat format, const QColorSpace& profile = {}) {
    const auto model = bytesPerPixel(format) <= 2 ? CGColorSpaceModel::monochrome : CGColorSpaceModel::rgb;
    return UIImage(CGImage(test::noiseImage(13, 8, format).cgImage()->bitmap(), CGColorSpace(model, profile)));
}

TEST(ImageRenderer, QuarterTurnsAndFlipsKeepEveryPixelInEveryLayout) {
    using enum PixelFormat;
    // Quarter turns land pixel centres on pixel centres, so the comparison can be exact with no
    // allowance for blending, in 8 and 16 bits per channel alike.
    for (const auto format : {gray8, gray16, rgb32, argb32, argb32Premultiplied, rgb64, rgba64, rgba64Premultiplied}) {
        const UIImage image = noiseIn(format);
        for (int turns = 0; turns < 4; ++turns) {
            for (const bool isMirrored : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "format " << int(format) << ", " << turns << " turns " << isMirrored);
                const auto output = crop(image, wholeImage(image, turns, isMirrored));
                ASSERT_TRUE(output);
                EXPECT_TRUE(test::hasSamePixels(*output, rearranged(image, turns, isMirrored)));
            }
        }
    }
}

TEST(ImageRenderer, EveryOrientationComesOutUpright) {
    using enum UIImage::Orientation;
    const std::tuple<UIImage::Orientation, int, bool> cases[] = {
        {up, 0, false},        {right, 1, false},        {down, 2, false},        {left, 3, false},
        {upMirrored, 0, true}, {rightMirrored, 1, true}, {downMirrored, 2, true}, {leftMirrored, 3, true},
    };
    const UIImage stored = noiseIn(PixelFormat::rgb32);
    for (const auto& [orientation, turns, isMirrored] : cases) {
        SCOPED_TRACE(int(orientation));
        const UIImage image(*stored.cgImage(), 1, orientation);
        const UIImage upright = rearranged(stored, turns, isMirrored);
        EXPECT_TRUE(test::hasSamePixels(UIImage(cgImageWithFixedOrientation(image).value()), upright));
        EXPECT_TRUE(test::hasSamePixels(crop(image, wholeImage(image)).value(), upright));
        EXPECT_TRUE(test::hasSamePixels(crop(image, wholeImage(image, 1, true)).value(), rearranged(upright, 1, true)));
    }
}

TEST(ImageRenderer, ShowsWhatLiesUnderTheBoxAtTheImagesResolutionInPoints) {
    // The 400 x 300 image is shown at half size and zoomed by 2, so one point of the box is one
    // pixel of the image. At an image scale of 2 the output shrinks from 120 x 80 to 60 x 40, one
    // pixel per point.
    const CropInfo info{.translation = {30, -20},
                        .rotation = 0.4,
                        .scaleX = -2,
                        .scaleY = 2,
                        .cropSize = {120, 80},
                        .imageViewSize = {200, 150}};
    for (const CGFloat imageScale : {1, 2}) {
        const UIImage image(*test::gradientImage(400, 300).cgImage(), imageScale);
        const UIImage output = crop(image, info).value();
        const CGSize size{120 / imageScale, 80 / imageScale};
        ASSERT_EQ(output.size(), size);
        EXPECT_EQ(getOutputCropImageSize(image, info), size);

        for (const CGPoint pixel : CGRect{0, 0, size.width - 1, size.height - 1}.corners()) {
            // Works back from an output pixel to the image: its centre in box points, measured
            // from the middle of the box, then less the translation and turned back. With an image
            // scale of 2, column 59 lies at 59.5 * 2 - 60 = 59 points right of the middle.
            const CGPoint inBox = (pixel + CGPoint{0.5, 0.5}) * imageScale - CGPoint{60, 40};
            const CGPoint zoomed = CGAffineTransform::rotation(-0.4).apply(inBox - info.translation);
            const UIColor color = pixelAt(output, int(pixel.x), int(pixel.y));
            // The minus sign for red comes from the negative scaleX. Dividing by 400 and 300, the
            // view at zoom 2, turns the offset into a fraction of the gradient.
            EXPECT_TRUE(isNear(CGPoint{color.r, color.g}, {0.5 - zoomed.x / 400, 0.5 + zoomed.y / 300}, 0.006));
        }
    }
}

TEST(ImageRenderer, WhatLiesBeyondTheImageStaysClear) {
    const UIImage image = test::makeImage(
        20, 20, [](int, int) { return UIColor::red(); }, PixelFormat::argb32);
    const UIImage output =
        crop(image, {.translation = {10, 0}, .cropSize = {20, 20}, .imageViewSize = {20, 20}}).value();
    EXPECT_EQ(pixelAt(output, 9, 10).alpha, 0);
    EXPECT_EQ(pixelAt(output, 10, 10), UIColor::red());

    // At 20 the image just leaves the box; 1e30 is far beyond the range of an int. Both are valid
    // records that yield a clear image of the usual size, not a missing one.
    for (const CGFloat distance : {20.0, 1e30}) {
        const auto beyond =
            crop(image, {.translation = {0, distance}, .cropSize = {20, 20}, .imageViewSize = {20, 20}});
        ASSERT_TRUE(beyond) << distance;
        EXPECT_EQ(beyond->size(), image.size());
        EXPECT_EQ(pixelAt(*beyond, 10, 0).alpha, 0);
        EXPECT_EQ(pixelAt(*beyond, 10, 19).alpha, 0);
    }
}

TEST(ImageRenderer, DepthAndProfileSurviveTheCropAndTheShape) {
    const UIImage image = noiseIn(PixelFormat::rgb64, QColorSpace::DisplayP3);
    // The ellipse covers (6, 4) near the middle and misses the corner. The exact match could be
    // lost if the 16-bit channels passed through 8 bits.
    const UIImage output = ellipseMasked(crop(image, wholeImage(image)).value()).value();
    EXPECT_EQ(output.cgImage()->colorSpace(), image.cgImage()->colorSpace());
    EXPECT_EQ(pixelAt(output, 6, 4), pixelAt(image, 6, 4));
    EXPECT_EQ(pixelAt(output, 0, 0).alpha, 0);
}

TEST(ImageRenderer, AnUnusableRecordYieldsNoImageAndAnnouncesNone) {
    const UIImage image = test::gradientImage(40, 30);
    const CropInfo sound{.cropSize = {40, 30}, .imageViewSize = {40, 30}};
    ASSERT_TRUE(crop(image, sound));
    EXPECT_FALSE(crop(UIImage(), sound));
    EXPECT_EQ(getOutputCropImageSize(UIImage(), sound), CGSize{});

    const auto cropWith = [&](const auto& change) {
        CropInfo info = sound;
        change(info);
        const auto cropped = crop(image, info);
        // The size that is announced beforehand says the same.
        EXPECT_EQ(getOutputCropImageSize(image, info), cropped ? cropped->size() : CGSize{});
        return cropped;
    };
    EXPECT_TRUE(cropWith([](CropInfo& info) { info.scaleY = -2; }));
    // 1e300 and 1e-300 are finite and positive, so tests for zero, infinity and NaN do not catch
    // them; rejecting them takes a limit on size.
    for (const CGFloat bad : {0.0, infinity, notANumber, 1e300, 1e-300}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cropWith([&](CropInfo& info) { info.scaleX = bad; }));
        EXPECT_FALSE(cropWith([&](CropInfo& info) { info.cropSize.height = bad; }));
        EXPECT_FALSE(cropWith([&](CropInfo& info) { info.imageViewSize.width = bad; }));
    }
    EXPECT_FALSE(cropWith([](CropInfo& info) { info = {}; }));
    EXPECT_FALSE(cropWith([](CropInfo& info) { info.cropSize.width = -100; }));
    // The two negative widths cancel in a quotient, -40 / -40 = 1, so the sign of each has to be
    // checked by itself.
    EXPECT_FALSE(cropWith([](CropInfo& info) { info.cropSize.width = info.imageViewSize.width = -40; }));
    EXPECT_FALSE(cropWith([](CropInfo& info) { info.rotation = notANumber; }));
    EXPECT_FALSE(cropWith([](CropInfo& info) { info.translation.x = infinity; }));
    // A bitmap of 12000 x 9000 pixels could be had, but a crop of this image cannot mean it.
    EXPECT_FALSE(cropWith([](CropInfo& info) { info.scaleX = info.scaleY = 1.0 / 300; }));
}

TEST(ImageRenderer, LogsWhyItFailed) {
    const UIImage image = test::gradientImage(40, 30);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(crop(UIImage(CGImage(image.cgImage()->bitmap(), std::nullopt)), wholeImage(image)));
    EXPECT_FALSE(crop(image, {.cropSize = {0.1, 0.1}, .imageViewSize = {40, 30}}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "*** Failed to get transfromed image ***\n"
              "Failed reason: noColorSpace\n"
              "*** Failed to get transfromed image ***\n"
              "Failed reason: failedToBuildContext(colorSpaceModel: rgb, bitsPerPixel: 32, bitsPerComponent: 8)\n");
}

TEST(OutputShapes, KeepThePixelsInsideAndClearThoseOutside) {
    const UIImage image = test::noiseImage(100, 100);
    const auto triangle = normalizedPoints(CropShapeType::Polygon{.sides = 3});
    const auto turnedTriangle = normalizedPoints(CropShapeType::Polygon{.sides = 3, .offset = 90});
    struct Case {
        const char* name;
        std::optional<UIImage> output;
        std::vector<CGPoint> inside;
        std::vector<CGPoint> outside;
    };
    // Pixel (16, 16) has its centre 33.5 * 1.414 = 47.4 from the middle, inside the ellipse's
    // radius of 50, while (13, 13) is 51.6 away. The diamond's edge near that corner runs where x
    // and y add up to 50: 26.5 + 26.5 is inside, 23.5 + 23.5 outside.
    const Case cases[] = {
        {"rectangle", rectangleMasked(image, -3, UIColor::red()), {{0, 0}, {99, 99}}, {}},
        {"ellipse", ellipseMasked(image), {{1, 50}, {50, 98}, {16, 16}}, {{13, 13}}},
        {"rounded", roundRect(image, 20), {{0, 25}, {7, 7}}, {{4, 4}, {95, 95}}},
        {"heart", heart(image), {{30, 12}, {70, 12}, {50, 90}}, {{50, 15}, {20, 75}, {50, 97}}},
        {"diamond", clipPath(image, normalizedPoints(CropShapeType::Diamond{})), {{26, 26}, {50, 97}}, {{23, 23}}},
        {"triangle", clipPath(image, triangle), {{50, 4}, {12, 73}}, {{50, 76}, {30, 20}}},
        {"turned triangle", clipPath(image, turnedTriangle), {{4, 50}, {73, 12}}, {{76, 50}}},
    };
    for (const auto& [name, output, inside, outside] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(output);
        EXPECT_EQ(output->size(), image.size());
        for (const auto [x, y] : inside)
            EXPECT_EQ(pixelAt(*output, int(x), int(y)), pixelAt(image, int(x), int(y))) << x << ", " << y;
        for (const auto [x, y] : outside)
            EXPECT_EQ(pixelAt(*output, int(x), int(y)).alpha, 0) << x << ", " << y;
    }
}

TEST(OutputShapes, AWideHeartIsStretchedLikeTheOpeningOnScreen) {
    const UIImage output = heart(test::gradientImage(300, 100)).value();
    // At three times the width, column 90 corresponds to column 30 of a square heart, whose edge
    // there lies between rows 8 and 12.
    EXPECT_EQ(pixelAt(output, 90, 8).alpha, 0);
    EXPECT_EQ(pixelAt(output, 90, 12).alpha, 1);
    EXPECT_EQ(pixelAt(output, 18, 35).alpha, 1);
}

TEST(OutputShapes, ABorderShowsAsTheOuterHalfOfItsStroke) {
    // A gray image has to gain colour channels to show a red border.
    for (const auto format : {PixelFormat::rgb32, PixelFormat::gray8}) {
        const UIImage stored = test::noiseImage(100, 100, format);
        const UIImage output = rectangleMasked(UIImage(*stored.cgImage(), 2), 5, UIColor::red()).value();
        EXPECT_EQ(output.scale(), 2);
        // A width of 5 points is 10 pixels at scale 2. The stroke is centred on the edge of the
        // shape, 10 pixels in, and the image covers its inner half: columns 0 to 4 are clear, 5 to
        // 9 red, and the image starts at 10.
        EXPECT_EQ(pixelAt(output, 4, 50).alpha, 0);
        EXPECT_EQ(pixelAt(output, 5, 5), UIColor::red());
        EXPECT_EQ(pixelAt(output, 9, 50), UIColor::red());
        EXPECT_EQ(pixelAt(output, 10, 50), pixelAt(stored, 10, 50));
    }
}

TEST(OutputShapes, AShapeThatLeavesNothingYieldsNoImage) {
    const UIImage image = test::gradientImage(40, 30);
    EXPECT_FALSE(ellipseMasked(UIImage()));
    // Half of the 30 pixel height is the smallest width at which nothing is left between the
    // borders.
    for (const CGFloat borderWidth : {15.0, 1e9, infinity})
        EXPECT_FALSE(ellipseMasked(image, borderWidth, UIColor::red())) << borderWidth;
    EXPECT_FALSE(clipPath(image, {{0, 0}, {1, 1}}));
    EXPECT_FALSE(clipPath(image, {{0, 0}, {1, 1}, {notANumber, 0}}));
    for (const int sides : {-1, 0, 2})
        EXPECT_FALSE(clipPath(image, normalizedPoints(CropShapeType::Polygon{sides}))) << sides;
}

TEST(OutputShapes, AbsurdNumbersDoNoHarm) {
    const UIImage image = test::gradientImage(40, 30);
    const CropShapeType::Polygon polygon{std::numeric_limits<int>::max()};
    // The work has to stay bounded whatever the number of sides, and the middle pixel must survive
    // each shape.
    for (const auto& output : {clipPath(image, normalizedPoints(polygon)), roundRect(image, infinity),
                               roundRect(image, notANumber), clipPath(image, {{-1e12, -1e12}, {1e12, 0}, {0, 1e12}})}) {
        ASSERT_TRUE(output);
        EXPECT_EQ(pixelAt(*output, 20, 15), pixelAt(image, 20, 15));
    }
}

} // namespace
} // namespace fendral
