// From the crop view to pixels.

#include "Fendral/PublicEntry.h"
#include "Fendral/Support/Editor.h"
#include "Platform/Views/UIActivityIndicatorView.h"
#include "Support/Geometry.h"
#include "Support/Images.h"

#include <thread>

namespace fendral::test {
namespace {

// value() throws when the crop gave no image, so a failed crop ends the test here instead of being
// compared.
UIImage cropOf(const Editor& editor) {
    return editor.view->crop().croppedImage.value();
}

// Width and height change places, and the pixel at (x, y) comes from (y, height - 1 - x). For 53
// by 31 pixels the result is 31 by 53, and its top left pixel is the source's bottom left one, (0,
// 30).
UIImage turnedClockwise(const UIImage& image) {
    const Bitmap& pixels = image.cgImage()->bitmap();
    return makeImage(
        pixels.height, pixels.width, [&](int x, int y) { return pixelAt(image, y, pixels.height - 1 - x); },
        pixels.format);
}

// Column x is read from width - 1 - x, so in a row of 53 pixels column 0 comes from column 52.
UIImage mirrored(const UIImage& image) {
    const Bitmap& pixels = image.cgImage()->bitmap();
    return makeImage(
        pixels.width, pixels.height, [&](int x, int y) { return pixelAt(image, pixels.width - 1 - x, y); },
        pixels.format);
}

TEST(CropViewCropping, TheWholeImageComesOutExactlyHoweverItIsTurnedAndFlipped) {
    // The expected image keeps the format through each turn and flip, so the comparison is exact
    // in both.
    for (const PixelFormat format : {PixelFormat::rgb32, PixelFormat::rgb64}) {
        UIImage expected = noiseImage(53, 31, format);
        Editor editor({.image = expected, .size = {377, 613}});
        EXPECT_TRUE(hasSamePixels(cropOf(editor), expected));

        // No step waits for the animation of the last.
        for (const char step : std::string("tthtvtsttht")) {
            if (step == 't') {
                editor.view->rotateBy90(RotateBy90DegreeType::clockwise);
                expected = turnedClockwise(expected);
            } else if (step == 'h') {
                editor.view->horizontallyFlip();
                expected = mirrored(expected);
            } else if (step == 'v') {
                editor.view->verticallyFlip();
                // Mirroring and then turning by half a circle reads (x, y) from (x, height - 1 -
                // y), which is a vertical flip.
                expected = turnedClockwise(turnedClockwise(mirrored(expected)));
            } else {
                // The expected image stays as it is, because a new view size must not change the
                // crop.
                editor.resize({811, 333});
            }
            EXPECT_EQ(editor.view->getExpectedCropImageSize(), expected.size());
            // Both images carry the earlier steps along, so the first mismatch ends the test and
            // names its step.
            ASSERT_TRUE(hasSamePixels(cropOf(editor), expected)) << step;
        }
    }
}

TEST(CropViewCropping, APhotoIsShownAndCroppedUprightInEveryOrientation) {
    // The pixels are copied out of the temporary image, which is gone after this statement. The
    // eight orientations then wrap the same 90 by 60 pixels.
    const CGImage pixels = *patternImage(90, 60).cgImage();
    for (int orientation = 0; orientation < 8; ++orientation) {
        Editor editor({.image = UIImage(pixels, 1, UIImage::Orientation(orientation)), .size = {200, 260}});
        editor.straighten(15);
        settle();
        EXPECT_TRUE(showsWhatItCrops(*editor.view)) << orientation;
    }
}

TEST(CropViewCropping, ABoxDraggedAgainstTheEdgeOfAStraightenedPhotoLeavesNoFringe) {
    // Many pixels to the point, with an alpha that would show any gap.
    Editor editor({.image = makeImage(
                       900, 600, [](int, int) { return UIColor::white(); }, PixelFormat::argb32),
                   .size = {200, 260}});
    editor.straighten(3);
    editor.touch.drag(editor.inBox(0.5, 0), {100, 0}, 200);
    editor.touch.flick(editor.box().mid(), {0, 0});

    const UIImage cropped = cropOf(editor);
    const auto [width, height] = cropped.size();
    // Starts at full alpha, so that the minimum over the four border lines falls as soon as one
    // pixel on them is partly transparent.
    CGFloat weakest = 1;
    for (int x = 0; x < width; ++x)
        weakest = std::min({weakest, pixelAt(cropped, x, 0).alpha, pixelAt(cropped, x, int(height) - 1).alpha});
    for (int y = 0; y < height; ++y)
        weakest = std::min({weakest, pixelAt(cropped, 0, y).alpha, pixelAt(cropped, int(width) - 1, y).alpha});
    EXPECT_EQ(weakest, 1);
}

TEST(CropViewCropping, AnotherCopyOfTheImageIsCroppedAtItsOwnResolution) {
    Editor editor;
    // A square on an image of 3 to 2 spans its full height and the middle two thirds of its width.
    // On 600 by 400 pixels that is 400 by 400, starting at x = 100.
    editor.setRatio(1);
    const UIImage cropped = editor.view->crop(gradientImage(600, 400)).croppedImage.value();
    EXPECT_EQ(cropped.size(), (CGSize{400, 400}));
    EXPECT_EQ(pixelAt(cropped, 0, 0), pixelAt(gradientImage(600, 400), 100, 0));
}

TEST(CropViewCropping, APreviewInMidGestureShowsTheBoxAndDisturbsNobody) {
    // The photo has as many pixels as the box has points, 372 by 248, so a distance dragged in
    // points is also a distance in pixels.
    const UIImage photo = gradientImage(372, 248);
    Editor editor({.image = photo});
    const CGPoint grip = editor.inBox(0, 0.5);
    editor.touch.down(grip);
    // Discards the reports so far, so that the check after the loop sees just those of the moves
    // and previews.
    editor.recorder->take();
    for (const int distance : {40, 100}) {
        // Distances count from the grip, not from the last move: 40 leaves a preview 332 wide, 100
        // leaves one 272 wide.
        editor.touch.move(grip + CGPoint{CGFloat(distance), 0});
        const UIImage preview = editor.view->crop(photo).croppedImage.value();
        EXPECT_EQ(preview.size(), (CGSize{372.0 - distance, 248}));
        EXPECT_EQ(pixelAt(preview, 0, 0), pixelAt(photo, distance, 0));
    }
    EXPECT_TRUE(editor.recorder->take().empty());
    editor.touch.up();
    settle();

    // The final crop, though, does not take the gap that a pull beyond the image's edge has opened.
    editor.touch.down(editor.box().mid());
    editor.touch.glide(editor.inBox(0.5, 0.8));
    // A crop of a given image is a preview and must leave the pull going, as the next line checks.
    // The crop without an argument ends the movement first and so starts at the photo's top row,
    // at x = 100 from the earlier drag.
    editor.view->crop(photo);
    EXPECT_TRUE(editor.view->cropWorkbenchView->isMoving());
    EXPECT_EQ(pixelAt(cropOf(editor), 0, 0), pixelAt(photo, 100, 0));
    EXPECT_TRUE(isAtRestOnImage(*editor.view));
}

TEST(CropViewCropping, ShapeAndBorderFollowTheSettings) {
    const auto outputFor = [](CropShapeType shape, CGFloat borderWidth = 0) {
        EditorOptions options{.image = noiseImage(60, 40)};
        options.config.cropShapeType = shape;
        options.config.cropBorderColor = UIColor::red();
        // Without a width the configuration keeps its own default.
        if (borderWidth > 0)
            options.config.setCropBorderWidth(borderWidth);
        return Editor(options).view->crop();
    };
    // With maskOnly the shape does not cut into the output, so even a heart returns the full
    // rectangle of pixels.
    EXPECT_TRUE(hasSamePixels(*outputFor(CropShapeType::Heart{.maskOnly = true}).croppedImage, noiseImage(60, 40)));
    // The border of a mask-only circle follows the rectangle: (3, 3) is the last pixel on the
    // diagonal within a width of 4. The ellipse below is really cut, so its border is sampled at
    // the top of the curve, in the middle column.
    EXPECT_EQ(pixelAt(*outputFor(CropShapeType::Circle{.maskOnly = true}, 4).croppedImage, 3, 3), UIColor::red());
    EXPECT_TRUE(isNear(pixelAt(*outputFor(CropShapeType::Ellipse{}, 6).croppedImage, 30, 4), UIColor::red()));

    // These give no image: a path of two points encloses no area, a polygon of 0 has no outline,
    // and two borders of 30 do not fit into a height of 40. The crop info must still describe the
    // whole image.
    for (const CropOutput& failed : {outputFor(CropShapeType::Path{{{0, 0}, {1, 1}}}),
                                     outputFor(CropShapeType::Polygon{0}), outputFor(CropShapeType::Rect{}, 30)}) {
        EXPECT_FALSE(failed.croppedImage);
        EXPECT_TRUE(isNear(failed.cropInfo.cropRegion, wholeImage));
    }
}

TEST(CropViewCropping, TheExpectedSizeIsZeroWhereNoImageCanCome) {
    const Editor empty({.image = UIImage()});
    EXPECT_FALSE(empty.view->crop().croppedImage);
    EXPECT_EQ(empty.view->getExpectedCropImageSize(), CGSize{});
    empty.view->rotateBy90(RotateBy90DegreeType::clockwise);
    // Dividing 0 by 0 would give NaN, which equals nothing, so this also shows that the empty size
    // is handled apart.
    EXPECT_EQ(empty.view->getImageHorizontalToVerticalRatio(), 0);

    // Before its first layout a screen has no crop box.
    const auto screen = cropViewController(patternImage(30, 20));
    EXPECT_FALSE(screen->process(patternImage(30, 20)));
    EXPECT_EQ(screen->getExpectedCropImageSize(), CGSize{});
}

TEST(CropViewCropping, AnAsynchronousCropShowsTheIndicatorAndHoldsTheViewUntilItIsDone) {
    EditorOptions options;
    options.config.cropShapeType = CropShapeType::Ellipse{};
    options.config.cropActivityIndicatorSize = {80, 40};
    Editor editor(options);
    const UIImage expected = cropOf(editor);
    // A reset puts the image in front of the indicator that an earlier crop has left behind.
    editor.view->asyncCrop({});
    settle();
    editor.view->reset();

    // Declared ahead of the crop because the callback refers to it, but filled in only after
    // asyncCrop has returned. That works as long as the callback never runs inside the call
    // itself.
    std::shared_ptr<UIActivityIndicatorView> indicator;
    int completions = 0;
    editor.view->asyncCrop([&, mainThread = std::this_thread::get_id()](const CropOutput& output) {
        ++completions;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(hasSamePixels(output.croppedImage.value(), expected));
        EXPECT_TRUE(indicator->isHidden() && !indicator->isAnimating());
    });
    indicator = shared(findView<UIActivityIndicatorView>(*editor.view));
    editor.window->layoutIfNeeded();
    EXPECT_TRUE(!indicator->isHidden() && indicator->isAnimating());
    // The last subview is drawn in front, so the indicator has to be moved there again after the
    // reset.
    EXPECT_EQ(editor.view->subviews().back(), indicator);
    // The centre is the middle of a view of 400 by 600, and the frame is twice the configured 80
    // by 40.
    EXPECT_TRUE(isNear(indicator->frame(), CGRect::centeredAt({200, 300}, {160, 80})));

    const std::weak_ptr<CropView> view = editor.view;
    // Gives up the test's pointer and the window's in one statement. The view must live on, held
    // by the pending crop, and go once the callback has run.
    std::exchange(editor.view, nullptr)->removeFromSuperview();
    EXPECT_FALSE(view.expired());
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(view.expired());
}

} // namespace
} // namespace fendral::test
