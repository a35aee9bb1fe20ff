/*
 * Opens the demonstrations from the demo screen by tapping views by name, and checks what the demo
 * screen shows once the crop screen has closed. A test puts a working image in place, a tap opens
 * a crop screen and lets it settle, and the finishing button brings a result back that shown()
 * reads. The photo's two colour gradients tell turned and mirrored results from plain ones, and
 * plain blue or white images make shapes and masks measurable. The checks that the demo screen is
 * in front matter for the order of steps, since a later tap looks for its view in whatever the
 * window holds.
 */
#include "ExampleTest.h"

#include "CustomWaitingIndicator.h"
#include "CustomizedCropToolbar.h"
#include "CustomizedCropToolbarWithoutList.h"
#include "Platform/Vision/HorizonDetection.h"

#include <gmock/gmock.h>

namespace fendral::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

using Demonstrations = ExampleTest;

// One row of the table below. It is an aggregate, so the tests can unpack it by position, and the
// order of the fields must match both the rows and the structured binding.
struct Demonstration {
    const char* button;
    const char* done;
    /// Null where the screen has no such button.
    const char* cancel;
    /// Of an untouched crop, in pixels.
    CGSize result;
};

// The sizes follow from the 240 x 360 photo. A locked ratio of 16:9, for example, keeps the full
// width and gives 240 * 9 / 16 = 135 pixels of height.
const Demonstration demonstrations[] = {
    {"normalPresent", "Done", "Cancel", {240, 360}},
    {"customViewController", "Done", nullptr, {240, 360}},
    {"presentWithPresetTransformation", "Done", "Cancel", {82, 180}},
    {"hideRotationDialPresent", "Done", "Close", {120, 180}},
    {"alwayUserOnPresetRatioPresent", "Done", "Cancel", {240, 135}},
    {"customizedCropToolbarButtonTouched", "Crop", "Cancel", {240, 360}},
    {"customizedCropToolbarWithoutListButtonTouched", "Crop", "Cancel", {240, 360}},
    {"clockwiseRotationButtonTouched", "Done", "Cancel", {240, 120}},
    {"darkBackgroundEffect", "Done", "Cancel", {240, 360}},
    {"lightBackgroundEffect", "Done", "Cancel", {240, 360}},
    {"customColorBackgroundEffect", "Done", "Cancel", {240, 360}},
    {"showEmbeddedCrop", "Done", "Cancel", {240, 360}},
};

TEST_F(Demonstrations, EachCancelsAndCropsTheWorkingImageAndIsReleased) {
    launchWith(photo);
    // The crops start from the working image and not from the last result: rows after the one that
    // gives 82 x 180 expect 240 x 360 again.
    for (const auto& [button, done, cancel, result] : demonstrations) {
        SCOPED_TRACE(button);
        const UIImage before = shown();
        if (cancel) {
            tap(button);
            ASSERT_FALSE(isOnDemoScreen());
            tap(cancel);
            ASSERT_TRUE(isOnDemoScreen());
            // Cancelling must leave the very image that was there, which on later rounds is the
            // result of the previous row.
            EXPECT_EQ(shown(), before);
        }

        tap(button);
        // Weak pointers watch the screen and its toolbar without keeping them alive. They have to
        // be taken before the finishing tap, while the crop screen is still in front.
        const std::weak_ptr<Object> screen = cropScreen().weak_from_this();
        const std::weak_ptr<Object> toolbar = cropScreen().cropToolbar;
        tap(done);
        ASSERT_TRUE(isOnDemoScreen());
        EXPECT_TRUE(screen.expired() && toolbar.expired());
        // A new image must have arrived even if it looks the same. In the first row both images
        // have the photo's pixels, so this comparison has to tell apart images that hasSamePixels
        // finds alike.
        EXPECT_NE(shown(), before);
        EXPECT_NEAR(shown().size().width, result.width, 1);
        EXPECT_NEAR(shown().size().height, result.height, 1);
        // An untouched crop of the full size must not resample the picture, so the pixels are
        // compared exactly. Smaller results have no such reference.
        if (result == photo.size()) {
            EXPECT_TRUE(hasSamePixels(shown(), photo));
        }
    }
}

TEST_F(Demonstrations, DoNothingWithoutAWorkingImage) {
    launchWith(std::nullopt);
    tap("cropShapes");
    EXPECT_TRUE(isOnDemoScreen());
    for (const Demonstration& demonstration : demonstrations) {
        // This one opens its screen even without an image, so it is left out. The comparison goes
        // through std::string because two const char pointers would be compared by address.
        if (demonstration.button == std::string("showEmbeddedCrop"))
            continue;
        tap(demonstration.button);
        EXPECT_TRUE(isOnDemoScreen()) << demonstration.button;
    }
}

// Counts exact matches of the whole 32-bit value, alpha included, so blended pixels along an
// antialiased edge are not counted.
int countPixels(const UIImage& image, std::uint32_t argb) {
    const Bitmap& bitmap = image.cgImage()->bitmap();
    int count = 0;
    for (int y = 0; y < bitmap.height; ++y)
        count += std::count(bitmap.row<std::uint32_t>(y), bitmap.row<std::uint32_t>(y) + bitmap.width, argb);
    return count;
}

TEST_F(Demonstrations, EachShapeCutsItsOutlineWithARedBorder) {
    // The result's size, and the share of the area inside the 40-point border that still shows the picture.
    const std::tuple<std::string, CGSize, double> shapes[] = {
        {"Rect", {400, 600}, 1},
        {"Square", {400, 400}, 1},
        {"Ellipse", {400, 600}, 0.785},
        {"Circle", {400, 400}, 0.785},
        {"pentagon", {400, 600}, 0.594},
        {"hexagon", {400, 600}, 0.650},
        {"Rounded rectangle", {400, 600}, 0.992},
        {"Diamond", {400, 600}, 0.5},
        {"Heart", {400, 400}, 0.495},
        {"Arbitrary path", {400, 600}, 0.35},
    };
    // With a plain blue picture, a pixel is either picture, red border, transparent or a blend of
    // these, so counting two colours is enough to measure a shape.
    launchWith(makeImage(400, 600, [](int, int) { return UIColor::blue(); }));

    tap("cropShapes");
    std::vector<std::string> titles;
    for (const auto& action : dynamic_cast<UIAlertController&>(*window->frontmostViewController()).actions())
        titles.push_back(action.title);
    // Ten shapes and Cancel. Stopping here on a mismatch also keeps the iterator in the loop below
    // from running past the end.
    ASSERT_EQ(titles.size(), 11u);
    EXPECT_EQ(titles.back(), "Cancel");
    window->sendEscape();
    rest();
    ASSERT_TRUE(isOnDemoScreen());

    auto listed = titles.begin();
    for (const auto& [title, size, share] : shapes) {
        SCOPED_TRACE(title);
        // The table must list the shapes in the order of the menu, because both are walked in
        // step.
        EXPECT_EQ(*listed++, title);
        tap("cropShapes");
        tap(title);
        tap("Done");
        ASSERT_TRUE(isOnDemoScreen());
        ASSERT_EQ(shown().size(), size);

        // The 40-point border takes 80 off each side, so a 400 x 600 result leaves 320 * 520 =
        // 166,400 pixels. The ellipse fills about pi / 4 of them, or 0.785, and the tolerance of
        // 0.007 allows some 1,165 pixels for the blended edge.
        EXPECT_NEAR(countPixels(shown(), 0xff0000ff) / ((size.width - 80) * (size.height - 80)), share, 0.007);
        EXPECT_GT(countPixels(shown(), 0xffff0000), 15'000);
        // Holds for all the shapes, Rect included: the top left pixel must be fully transparent.
        EXPECT_EQ(pixelAt(shown(), 0, 0).alpha, 0);
    }
}

TEST_F(Demonstrations, PrintTheEditsAndTheRecordsOfACrop) {
    launchWith(photo);
    tap("clockwiseRotationButtonTouched");
    // The fixture sends std::cout to this buffer. Emptying it after the screen has opened lets the
    // ^ in the pattern stand for the first thing that the flip prints.
    printed.str({});
    tap("VerticallyFlipButton");
    EXPECT_THAT(printed.str(),
                ContainsRegex("^image is transformed. transformation is Transformation\\(offset: .*"
                              "horizontallyFlipped: false, verticallyFlipped: true, rotationType: none\\)\n"
                              "Is resettable: true\n"));
    tap("ResetButton");
    EXPECT_THAT(printed.str(), HasSubstr("Is resettable: false\n"));
    // The buffer was not emptied after the flip, so this covers both edits: neither may print the
    // record of a crop, which belongs to Done.
    EXPECT_THAT(printed.str(), Not(HasSubstr("cropInfo is ")));

    printed.str({});
    tap("Done");
    EXPECT_THAT(printed.str(), ContainsRegex("^transformation is Transformation\\([^\n]*\\)\n"
                                             "cropInfo is CropInfo\\(translation: [^\n]*cropRegion: \\(topLeft: "));
}

TEST_F(Demonstrations, TheSamplePictureIsLevelledWhileTheHostsIndicatorSpins) {
    // Plain launch() keeps the sample picture, where launchWith() would replace it.
    launch();
    ASSERT_EQ(shown().size(), (CGSize{1600, 2400}));
    tap("normalPresent");
    EXPECT_TRUE(find("Demo"));
    tap("AutoAdjustButton");
    EXPECT_NEAR(Angle::fromRadians(cropScreen().cropView()->getCropInfo().rotation).degrees(), -3.5, 0.3);

    // The fixture's tap() would rest until the work is over, and the indicator would have stopped
    // before it could be seen. Touching directly leaves the crop under way.
    touch.tap("Done");
    // Shared ownership keeps the indicator valid for the last check, after the crop screen has
    // gone.
    const auto indicator = shared(findView<example::CustomWaitingIndicator>(*window));
    const auto isSpinning = [&] {
        return indicator->layer().sublayers().at(0)->presentation(Clock::now()).isAnimating;
    };
    EXPECT_FALSE(indicator->isHidden());
    EXPECT_TRUE(isSpinning());
    rest();
    EXPECT_FALSE(isSpinning());
    EXPECT_EQ(detectHorizons(shown()).at(0).angle, 0);
}

TEST_F(Demonstrations, TheSavedCropOpensTurnedAndMirrored) {
    launchWith(photo);
    tap("presentWithPresetTransformation");
    const Transformation state = cropScreen().cropView()->makeTransformation();
    // In radians, about -26.4 degrees.
    EXPECT_NEAR(state.rotation, -0.4604, 1e-3);
    EXPECT_TRUE(state.horizontallyFlipped);

    tap("Done");
    // Red grows to the right in the photo, so more red on the left shows that the result is
    // mirrored. Both points lie at half the height of the 82 x 180 result.
    EXPECT_GT(pixelAt(shown(), 0, 90).r, pixelAt(shown(), 80, 90).r);
}

TEST_F(Demonstrations, TheItemsInTheNavigationBarTurnThePictureClockwise) {
    launchWith(photo);
    for (const auto& [button, title] : {std::pair{"customViewController", "Custom View Controller"},
                                        {"hideRotationDialPresent", "Change Profile Picture"}}) {
        SCOPED_TRACE(button);
        tap(button);
        EXPECT_TRUE(find(title));
        // Neither the usual toolbar's button nor the dial may be present, so the taps below can
        // only reach the items in the bar.
        EXPECT_FALSE(find("DoneButton") || find("Adjust image angle"));
        EXPECT_GT(pointOf("Done").x, pointOf("Rotate").x);
        tap("Rotate");
        tap("Done");
        // The bottom of the photo is now on the left.
        EXPECT_GT(pixelAt(shown(), 0, 0).g, pixelAt(shown(), int(shown().size().width) - 1, 0).g + 0.4);
    }
}

TEST_F(Demonstrations, TheThreeMasksShadeWhatIsOutsideTheBox) {
    launchWith(makeImage(240, 360, [](int, int) { return UIColor::white(); }));
    for (const auto& [button, outside] : {std::pair{"darkBackgroundEffect", UIColor::fromWhite(0.25)},
                                          {"lightBackgroundEffect", UIColor::fromWhite(0.65)},
                                          {"customColorBackgroundEffect", UIColor::yellow()}}) {
        tap(button);
        // Enlarging the picture makes it reach beyond the crop box. The point measured next, a
        // tenth of the box's width to the left of it, then shows the white picture through the
        // mask and not the empty background.
        touch.pinch(pointOnCropBox(0.5, 0.5), 2);
        rest();
        const CGPoint beside = pointOnCropBox(-0.1, 0.5);
        EXPECT_TRUE(isNear(pixelAt(window->snapshot(), int(beside.x), int(beside.y)), outside, 0.03)) << button;
        tap("Cancel");
    }
}

TEST_F(Demonstrations, TheCustomizedToolbarLocksAndUnlocksARatio) {
    launchWith(photo);
    tap("customizedCropToolbarButtonTouched");
    EXPECT_EQ(cropScreen().cropToolbar->backgroundColor(), UIColor::red());
    tap("Ratio");
    tap("Square");
    EXPECT_EQ(dynamic_cast<UIButton&>(*find("Unlock")).titleColor(), UIColor::blue());
    EXPECT_TRUE(cropScreen().cropView()->aspectRatioLockEnabled());

    // Unlocking frees the ratio but leaves the box as it is, which is why the crop below is still
    // 240 x 240.
    tap("Unlock");
    EXPECT_EQ(dynamic_cast<UIButton&>(*find("Ratio")).titleColor(), UIColor::white());
    EXPECT_FALSE(cropScreen().cropView()->aspectRatioLockEnabled());
    tap("Crop");
    EXPECT_EQ(shown().size(), (CGSize{240, 240}));
}

TEST_F(Demonstrations, TheToolbarWithoutListMarksItsRatioAndFollowsAPhonesOrientation) {
    launchWith(photo);
    tap("customizedCropToolbarWithoutListButtonTouched");
    // Looks the button up on every call, so it reads the present colour even if the toolbar has
    // replaced its buttons.
    const auto isMarked = [&](const char* title) {
        return dynamic_cast<UIButton&>(*find(title)).titleColor() == UIColor::blue();
    };
    tap("9:16");
    EXPECT_TRUE(isMarked("9:16") && !isMarked("16:9"));
    tap("16:9");
    EXPECT_TRUE(!isMarked("9:16") && isMarked("16:9"));
    EXPECT_EQ(cropScreen().cropToolbar->bounds().size, (CGSize{900, 160}));
    EXPECT_LT(pointOf("Cancel").x, pointOf("Crop").x);

    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation::landscapeLeft);
    rest();
    // In landscape on a phone the toolbar becomes a column along the full 760 points of the
    // window's height, and its buttons are ordered from top to bottom.
    EXPECT_EQ(cropScreen().cropToolbar->bounds().size, (CGSize{80, 760}));
    EXPECT_LT(pointOf("Cancel").y, pointOf("Crop").y);
    tap("Crop");
    EXPECT_NEAR(shown().size().width / shown().size().height, 16.0 / 9, 0.02);
}

TEST_F(Demonstrations, TheCustomizedToolbarsAcceptAPresetRatioBeforeTheyAreBuilt) {
    launchWith(photo);
    Config config;
    // A ratio of 2 makes the 240-pixel width give a height of 120.
    config.presetFixedRatioType = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio{2};
    const std::shared_ptr<CropToolbarProtocol> toolbars[] = {
        std::make_shared<example::CustomizedCropToolbar>(),
        std::make_shared<example::CustomizedCropToolbarWithoutList>()};
    for (const auto& toolbar : toolbars) {
        const auto controller = cropViewController(photo, config, toolbar);
        // The controller is presented by hand here, so the demo screen must be made its delegate
        // for the result to arrive in shown().
        controller->setDelegate(demo);
        demo->present(controller, false);
        rest();
        tap("Crop");
        EXPECT_EQ(shown().size(), (CGSize{240, 120}));
    }
}

TEST_F(Demonstrations, TheLastButtonCanBeReachedAndThePictureStaysLargeInAnyWindow) {
    launchWith(photo);
    for (const CGSize size : {CGSize{320, 568}, {568, 320}, {700, 1000}, {1920, 1080}}) {
        SCOPED_TRACE(testing::PrintToString(size));
        window->resize(size);
        rest();
        EXPECT_GT(demo->croppedImageView->bounds().height(), size.height / 3);

        // Scrolls far enough to reach the end of the list in the smallest window. The button's
        // middle must then lie inside the window before it is tapped.
        touch.wheel(pointInWindow(*findView<UIScrollView>(*window)), -20);
        rest();
        EXPECT_TRUE(window->bounds().contains(pointOf("customColorBackgroundEffect")));
        tap("customColorBackgroundEffect");
        ASSERT_FALSE(isOnDemoScreen());
        tap("Cancel");
    }
}

} // namespace
} // namespace fendral::test
