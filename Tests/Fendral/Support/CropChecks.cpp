/*
 * Supplies checks that a crop view has come to rest in a valid state and that its cropped image
 * matches the screen. The first check works on geometry: it takes the output's corners back
 * through the renderer's transform and compares them with the reported region. The second works on
 * pixels, sampling the same places in the crop and in a window snapshot. Both return an assertion
 * result with the reason for a failure, and the pattern image gives them colours that tell
 * positions apart.
 */
#include "Fendral/Support/CropChecks.h"

#include "Fendral/Extensions/CoreGraphicsExtensions.h"
#include "Support/Geometry.h"
#include "Support/Images.h"

namespace fendral {

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CropRegion. It prints the corners row by row, unlike cornersOf, which goes round the edge.
void PrintTo(const CropRegion& region, std::ostream* out) {
    *out << testing::PrintToString(std::array{region.topLeft, region.topRight, region.bottomLeft, region.bottomRight});
}

namespace test {
namespace {

/// In the order of `CGRect::corners`.
std::array<CGPoint, 4> cornersOf(const CropRegion& region) {
    // Bottom right comes before bottom left here, the reverse of the field order in CropRegion.
    return {region.topLeft, region.topRight, region.bottomRight, region.bottomLeft};
}

/// The corners of the output, taken back through the transform that the renderer draws with.
CropRegion renderedRegion(const CropInfo& info) {
    CGAffineTransform imageToBox;
    transformed(imageToBox, info);
    // Each step applies after the one before: undo the drawing transform, divide by the size of
    // the image view, then move the origin from the centre to the top left. With a 200 by 100
    // view, the image point (50, -25) becomes (0.25, -0.25) and then (0.75, 0.25). A transform
    // without an inverse is replaced by the identity.
    const CGAffineTransform boxToImage =
        imageToBox.inverted()
            .value_or(CGAffineTransform{})
            .concatenating(CGAffineTransform::scale(1 / info.imageViewSize.width, 1 / info.imageViewSize.height))
            .concatenating(CGAffineTransform::translation(0.5, 0.5));
    const auto [topLeft, topRight, bottomRight, bottomLeft] = CGRect::centeredAt({}, info.cropSize).corners();
    // The corners arrive going round, but the region lists both top corners and then bottom left
    // and bottom right, so the last two change places.
    return {boxToImage.apply(topLeft), boxToImage.apply(topRight), boxToImage.apply(bottomLeft),
            boxToImage.apply(bottomRight)};
}

/// Interpolated; `point` counts from the centre of the first pixel, and has a whole pixel to its right and below.
UIColor colorAt(const UIImage& image, CGPoint point) {
    const auto mix = [](UIColor a, UIColor b, CGFloat share) {
        return UIColor{std::lerp(a.r, b.r, share), std::lerp(a.g, b.g, share), std::lerp(a.b, b.b, share),
                       std::lerp(a.alpha, b.alpha, share)};
    };
    // The cast cuts off the fraction, which then becomes the weight: x = 2.25 takes three quarters
    // of pixel 2 and one quarter of pixel 3. This works only for coordinates that are not
    // negative.
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    return mix(mix(pixelAt(image, x, y), pixelAt(image, x + 1, y), point.x - x),
               mix(pixelAt(image, x, y + 1), pixelAt(image, x + 1, y + 1), point.x - x), point.y - y);
}

} // namespace

testing::AssertionResult isNear(const CropRegion& actual, const CropRegion& expected, CGFloat tolerance) {
    // The tolerance applies to the straight distance between matching corners, not to x and y
    // separately.
    const auto isClose = [&](CGPoint a, CGPoint b) { return distance(a, b) <= tolerance; };
    return compared(std::ranges::equal(cornersOf(actual), cornersOf(expected), isClose), actual, expected);
}

UIImage patternImage(int width, int height) {
    // The longer side spans 30 radians, a little under five waves, whatever the image size.
    const CGFloat frequency = 30.0 / std::max(width, height);
    return makeImage(width, height, [&](int x, int y) {
        const CGFloat waves = std::sin(x * frequency) + std::sin(y * frequency);
        // Red grows to the right and green downwards, so a shifted, mirrored or turned crop shows
        // other colours. Both start above 0.2, which keeps the image apart from a black surround.
        // The waves lie between -2 and 2, so a quarter of them around 0.5 keeps blue between 0 and
        // 1.
        return UIColor{0.2 + 0.8 * (x + 0.5) / width, 0.2 + 0.8 * (y + 0.5) / height, 0.5 + waves / 4, 1};
    });
}

testing::AssertionResult isAtRestOnImage(const CropView& cropView) {
    const CropViewStatus status = cropView.viewModel->viewStatus();
    // Straightening by call leaves its status behind, but not a dimmed view with a grid.
    const bool isResting = status == CropViewStatus::Initial{} || status == CropViewStatus::Rotating{} ||
                           status == CropViewStatus::BetweenOperation{};
    const auto& overlay = *cropView.cropAuxiliaryIndicatorView;
    const auto& control = cropView.rotationControlView();
    // Status alone is not enough: the grid must be gone and the workbench must have stopped, or
    // the geometry below would be read in mid-movement.
    if (!isResting || !overlay.gridHidden() || cropView.cropWorkbenchView->isMoving())
        return testing::AssertionFailure() << "not at rest, in status " << status.value.index();
    if (overlay.isHidden() || (control && control->isHidden()))
        return testing::AssertionFailure() << "the crop box or the rotation control is hidden";

    const CGRect box = overlay.frame();
    const CGRect area = cropView.getContentBounds();
    // An area less than one point wide or high cannot hold a crop box, so the position is not
    // checked then; an empty box still fails.
    const bool hasRoom = area.width() >= 1 && area.height() >= 1;
    const auto liesInArea = [&](CGPoint corner) { return area.insetBy(-1e-6, -1e-6).contains(corner); };
    if (box.isEmpty() || (hasRoom && !std::ranges::all_of(box.corners(), liesInArea)))
        return testing::AssertionFailure()
               << "the crop box " << testing::PrintToString(box) << " is not in " << testing::PrintToString(area);

    const CropInfo info = cropView.getCropInfo();
    // The region is in fractions of the image, so the whole image is the unit square, widened a
    // little to allow for rounding.
    const auto liesOnImage = [](CGPoint corner) { return CGRect{0, 0, 1, 1}.insetBy(-1e-8, -1e-8).contains(corner); };
    if (!std::ranges::all_of(cornersOf(info.cropRegion), liesOnImage))
        return testing::AssertionFailure() << "off the image: " << testing::PrintToString(info.cropRegion);
    // The two regions are worked out by different routes, so a mistake in either the transform or
    // cropRegion makes them disagree.
    return isNear(renderedRegion(info), info.cropRegion) << " (what the renderer cuts out, and `cropRegion`)";
}

testing::AssertionResult showsWhatItCrops(CropView& cropView) {
    const std::optional<UIImage> cropped = cropView.crop().croppedImage;
    if (!cropped) {
        const CGSize expected = cropView.getExpectedCropImageSize();
        // Having no image is accepted only when the expected size is below one pixel in some
        // direction.
        return testing::AssertionResult(expected.width < 1 || expected.height < 1) << "there is no cropped image";
    }

    UIWindow& window = *cropView.window();
    const UIImage screen = window.snapshot();
    const CGRect box = cropView.convertTo(cropView.cropAuxiliaryIndicatorView->frame(), window);
    const CGRect visible = cropView.convertTo(cropView.getContentBounds(), window);
    // In colorAt's coordinates the first pixel centre is 0 and the last is size - 1. Samples
    // beyond that range would need pixels outside the image.
    const CGRect betweenPixelCentres{0, 0, cropped->size().width - 1, cropped->size().height - 1};
    // Shapes other than a rectangle may cut off the corners, so for them only the middle 30
    // percent of the box is sampled in each direction.
    const CGFloat margin = cropView.cropViewConfig.cropShapeType == CropShapeType::Rect{} ? 0.05 : 0.35;

    constexpr int steps = 8;
    // One index walks a grid of 9 by 9 samples: the remainder gives the column and the quotient
    // the row.
    for (int index = 0; index < (steps + 1) * (steps + 1); ++index) {
        const auto along = [&](int step) { return std::lerp(margin, 1 - margin, CGFloat(step) / steps); };
        const int x = static_cast<int>(box.minX() + box.width() * along(index % (steps + 1)));
        const int y = static_cast<int>(box.minY() + box.height() * along(index / (steps + 1)));
        // The sample is moved to the centre of a whole screen pixel, so the screen colour can be
        // read without interpolation.
        const CGPoint onScreen{x + 0.5, y + 0.5};
        // Goes from the screen to a fraction of the box, then to crop pixels. With a box 100 wide
        // starting at 10 and a crop 200 pixels wide, 60.5 gives 0.505 * 200 - 0.5 = 100.5.
        const CGPoint inCrop{(onScreen.x - box.minX()) / box.width() * cropped->size().width - 0.5,
                             (onScreen.y - box.minY()) / box.height() * cropped->size().height - 0.5};
        // Leaves out a band of 4 points inside the box, where its border and handles may cover the
        // picture, and whatever lies outside the content area. A sample left out does not count as
        // a failure.
        if (!box.insetBy(4, 4).contains(onScreen) || !visible.contains(onScreen) ||
            !betweenPixelCentres.contains(inCrop))
            continue;
        if (auto matches = isNear(colorAt(*cropped, inCrop), pixelAt(screen, x, y), 0.03); !matches)
            return matches << " (the crop, and the screen at " << x << ", " << y << ')';
    }
    return testing::AssertionSuccess();
}

} // namespace test
} // namespace fendral
