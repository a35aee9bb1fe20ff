// Presets and unusable records. That any state comes back, here or in another view, is in CropViewRandomTests.cpp.

#include "Fendral/Support/Editor.h"
#include "Support/Geometry.h"

namespace fendral::test {
namespace {

using Preset = PresetTransformationType;
using OnlyRatio = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio;

// Recorded in a view 430 wide: the initial frame of 402 leaves 14 on each side, and 402 by 603 is
// the 2:3 shape of a 200 by 300 picture. The rotation is in radians, about -26.38 degrees.
const Transformation storedCrop{.offset = {169, 152},
                                .rotation = -0.46043267846107483,
                                .scale = 2.129973210831677,
                                .isManuallyZoomed = true,
                                .initialMaskFrame = {14, 33, 402, 603},
                                .maskFrame = {67.90047201716507, 14, 294.19905596566986, 641},
                                .cropWorkbenchViewBounds = {169, 152, 548.380489739444, 704.9696330065433},
                                .horizontallyFlipped = true};

// Replaces any preset that the options already hold and keeps the rest of them.
EditorOptions startingFrom(const Preset& preset, EditorOptions options = {}) {
    options.config.presetTransformationType = preset;
    return options;
}

// The corners of a rectangle come in order around it, while a region lists the bottom left before
// the bottom right, so the last two change places.
CropRegion regionOf(const CGRect& rect) {
    const auto [topLeft, topRight, bottomRight, bottomLeft] = rect.corners();
    return {topLeft, topRight, bottomLeft, bottomRight};
}

// The region is measured in shares of the image, so one expectation serves both sizes. The
// record's own frames fit the first size, and the second forces them to be rescaled. The top right
// corner lies left of the top left one on the image because the crop is flipped.
TEST(CropViewRestore, AStoredCropReopensInAViewOfAnySize) {
    for (const CGSize size : {CGSize{430, 729}, CGSize{1200, 760}}) {
        Editor editor(startingFrom(Preset::PresetInfo{storedCrop}, {.image = patternImage(200, 300), .size = size}));
        EXPECT_TRUE(
            isNear(editor.region(), {{0.5052, 0.1183}, {0.1974, 0.2201}, {0.8378, 0.5654}, {0.5300, 0.6672}}, 1e-4));
        EXPECT_NEAR(editor.view->rotationControlView()->getTotalRotationValue(), -26.38, 0.01);
        // The last report must say that there is something to reset, as a restored crop is not the
        // initial one.
        EXPECT_EQ(editor.recorder->take().back(), "resettable");
    }
}

TEST(CropViewRestore, TurnedFlippedAndDraggedStatesComeBackHereAndInAnotherView) {
    using Edit = void (*)(Editor&);
    // The edits cover a turn alone, a turn the other way followed by a drag of the box's corner,
    // and a drag followed by a flip and a tilt.
    const Edit edits[] = {
        [](Editor& editor) { editor.view->rotateBy90(RotateBy90DegreeType::clockwise); },
        [](Editor& editor) {
            editor.view->rotateBy90(RotateBy90DegreeType::counterClockwise);
            settle();
            editor.dragBy(editor.box().origin, {60, 40});
        },
        [](Editor& editor) {
            editor.dragBy(editor.box().origin, {50, 70});
            settle();
            editor.view->horizontallyFlip();
            editor.straighten(20);
        },
    };
    const UIImage image = patternImage(200, 300);
    for (const Edit edit : edits) {
        Editor editor({.image = image});
        edit(editor);
        settle();
        // Taken after settling, so the record and the region describe the same state at rest.
        const Transformation stored = editor.view->makeTransformation();
        const CropRegion region = editor.region();
        const CGFloat angle = editor.view->rotationControlView()->getTotalRotationValue();

        // Moves angle, turn and flip away from the stored state, so that a restore which forgot
        // one of them would be noticed.
        editor.straighten(-33);
        editor.view->rotateBy90(RotateBy90DegreeType::clockwise);
        editor.view->verticallyFlip();
        settle();
        editor.view->applyTransform(stored);
        settle();
        EXPECT_TRUE(isAtRestOnImage(*editor.view));
        EXPECT_TRUE(isNear(editor.region(), region));
        EXPECT_NEAR(editor.view->rotationControlView()->getTotalRotationValue(), angle, 1e-6);

        // A flip after the restore still mirrors what the box shows.
        editor.view->horizontallyFlip();
        settle();
        EXPECT_TRUE(showsWhatItCrops(*editor.view));

        // Another size and shape of view, so the stored frames cannot be used as they are.
        const Editor other(startingFrom(Preset::PresetInfo{stored}, {.image = image, .size = {620, 380}}));
        EXPECT_TRUE(isAtRestOnImage(*other.view));
        EXPECT_TRUE(isNear(other.region(), region));
    }
}

// The view leaves 300 by 300 for the box, so a frame of 400 by 300 shrinks by 0.75 to 300 by 225
// and is centred at 14 + (300 - 225) / 2 = 51.5. The offset and the workbench bounds shrink by the
// same factor, 40 to 30 and 440 to 330. Scale and rotation are relative and stay as they are.
TEST(CropViewRestore, RescalingFitsTheBoxAndTheWorkbenchButNotTheZoom) {
    const Editor editor({.size = {328, 388}});
    const Transformation rescaled =
        editor.view->getTransformInfo(Transformation{.offset = {40, 20},
                                                     .rotation = 0.1,
                                                     .scale = 3,
                                                     .maskFrame = {5, 5, 400, 300},
                                                     .cropWorkbenchViewBounds = {40, 20, 440, 340}});
    EXPECT_EQ(rescaled, (Transformation{.offset = {30, 15},
                                        .rotation = 0.1,
                                        .scale = 3,
                                        .maskFrame = {14, 51.5, 300, 225},
                                        .cropWorkbenchViewBounds = {30, 15, 330, 255}}));

    // With the flag off, the control stays at 0 although the image turns by 0.1 radians.
    editor.view->transform(rescaled, /*isUpdateRotationControlView=*/false);
    EXPECT_TRUE(isNear(editor.box(), rescaled.maskFrame));
    EXPECT_EQ(editor.view->rotationControlView()->getTotalRotationValue(), 0);
}

// The record comes from a 2:3 picture, while these are 10:1 and 1:10. The box must not reach
// beyond the image even so.
TEST(CropViewRestore, ARecordOfAnotherPictureStillLeavesTheBoxOnThisOne) {
    for (const UIImage& image : {patternImage(600, 60), patternImage(40, 400)})
        EXPECT_TRUE(isAtRestOnImage(*Editor(startingFrom(Preset::PresetInfo{storedCrop}, {.image = image})).view));
}

TEST(CropViewRestore, ANormalizedRectangleBecomesTheCrop) {
    // The initial box is (14, 14, 300, 200).
    const struct {
        CGRect rect;
        CGFloat scale;
        CGPoint offset;
        CGRect box;
    } cases[] = {
        {{0, 0, 1, 1}, 1, {0, 0}, {14, 14, 300, 200}},
        {{0.25, 0.25, 0.5, 0.5}, 2, {150, 100}, {14, 14, 300, 200}},
        {{0, 0, 1, 0.5}, 1, {0, 0}, {14, 64, 300, 100}},
        {{0.5, 0, 0.5, 1}, 1, {150, 0}, {89, 14, 150, 200}},
    };
    // The scale is what makes the rectangle fill the box in one direction. Half of each side needs
    // 2, and the offset is then 0.25 * 300 * 2 = 150 across and 0.25 * 200 * 2 = 100 down. The top
    // half already has the full width, so the scale stays 1 and the box is 100 high, centred at 14
    // + 50 = 64.
    for (const auto& [rect, scale, offset, box] : cases) {
        const Editor editor(startingFrom(Preset::PresetNormalizedInfo{rect}, {.size = {328, 288}}));
        const Transformation transformation = editor.view->getTransformInfo(rect);
        EXPECT_EQ(transformation.scale, scale);
        // Only a scale other than 1 counts as zoomed by hand.
        EXPECT_EQ(transformation.isManuallyZoomed, scale != 1);
        EXPECT_TRUE(isNear(transformation.offset, offset));
        EXPECT_TRUE(isNear(editor.box(), box));
        EXPECT_TRUE(isNear(editor.region(), regionOf(rect)));
    }
}

// The result is asked for once in a fresh view and once after the box has been reshaped and
// dragged. Both must agree, as the rectangle refers to the image and not to the current box.
TEST(CropViewRestore, ANormalizedRectangleIsMeasuredOnTheImageWhateverTheBoxIsNow) {
    constexpr CGRect rightHalf{0.5, 0, 0.5, 1};
    Editor editor({.size = {328, 288}});
    const Transformation atStart = editor.view->getTransformInfo(rightHalf);
    editor.setRatio(0.5);
    editor.dragBy(editor.box().origin, {10, 30});
    settle();

    const Transformation later = editor.view->getTransformInfo(rightHalf);
    EXPECT_TRUE(isNear(later.maskFrame, atStart.maskFrame));
    EXPECT_TRUE(isNear(later.offset, atStart.offset));
    EXPECT_EQ(later.scale, atStart.scale);
    editor.view->transform(later);
    EXPECT_TRUE(isNear(editor.region(), regionOf(rightHalf)));
}

TEST(CropViewRestore, ANormalizedRectangleGivesWayToTheZoomLimitsAboutItsMiddle) {
    const std::pair<CGRect, CGRect> cases[] = {{{0.5, 0.1, 0.25, 0.25}, {0.5, 0.1, 0.25, 0.25}},
                                               {{0.2, 0.2, 0.8, 0.8}, {0.35, 0.35, 0.5, 0.5}},
                                               {{0.7, 0.3, 0.02, 0.02}, {0.61, 0.21, 0.2, 0.2}},
                                               {{0.9, -0.2, 0.4, 0.4}, {0.6, 0, 0.4, 0.4}}};
    for (const auto& [rect, expected] : cases) {
        EditorOptions options = startingFrom(Preset::PresetNormalizedInfo{rect});
        options.config.setMinimumZoomScale(2);
        options.config.maximumZoomScale = 5;
        EXPECT_TRUE(isNear(Editor(options).region(), regionOf(expected)));
    }
}

// On a 3:2 picture, a third of the width and half of the height make a square. A ratio of 0 or 1
// therefore leaves it alone, and 2 halves its height about the middle by taking 0.125 off the top
// and the bottom. The lock is on in all three cases, even for 0.
TEST(CropViewRestore, APresetRatioLocksThePresetCropAndChangesOnlyOneOfAnotherShape) {
    constexpr CGRect square{0.5, 0.25, 1.0 / 3, 0.5};
    for (const double ratio : {0.0, 1.0, 2.0}) {
        const Editor editor(startingFrom(Preset::PresetNormalizedInfo{square}, {.presetRatio = OnlyRatio{ratio}}));
        EXPECT_TRUE(editor.view->aspectRatioLockEnabled());
        EXPECT_TRUE(isNear(editor.region(), regionOf(ratio == 2 ? square.insetBy(0, 0.125) : square))) << ratio;
    }
}

TEST(CropViewRestore, AnUnusableRecordLeavesTheStateAsItWas) {
    using Damage = void (*)(Transformation&);
    // Each function spoils a record that is otherwise usable, so a check that is dropped shows up
    // by itself.
    const Damage damages[] = {
        [](Transformation& record) { record = {}; },
        [](Transformation& record) { record.scale = 0; },
        [](Transformation& record) { record.scale = 1e300; },
        [](Transformation& record) { record.rotation = NAN; },
        [](Transformation& record) { record.offset.y = INFINITY; },
        [](Transformation& record) { record.maskFrame.size.height = 0; },
        [](Transformation& record) { record.maskFrame.size.width = -5; },
        [](Transformation& record) { record.initialMaskFrame = {}; },
        [](Transformation& record) { record.cropWorkbenchViewBounds.size.width = NAN; },
        [](Transformation& record) { record.rotationType = ImageRotationType(45); },
        [](Transformation& record) { record.rotationType = ImageRotationType(90); },
        [](Transformation& record) { record.rotationType = ImageRotationType(-360); },
    };
    Editor editor;
    // A state other than the initial one, so that a bad record which reset the view would be
    // noticed as well as one that was applied.
    editor.straighten(5);
    const Transformation before = editor.view->makeTransformation();
    for (const Damage damage : damages) {
        // A fresh copy each time, so the damages do not add up.
        Transformation record = storedCrop;
        damage(record);
        editor.view->applyTransform(record);
        EXPECT_EQ(editor.view->makeTransformation(), before);
        // A view that opens with the bad record shows the whole image, as if it had been given no
        // preset.
        EXPECT_TRUE(isNear(Editor(startingFrom(Preset::PresetInfo{record})).region(), wholeImage));
    }

    // The one preset ratio, which waits for the preset, applies all the same.
    for (const CGRect& rect : {CGRect{}, CGRect{0, 0, 1, 0}, CGRect{NAN, 0, 1, 1}, CGRect{0, 0, INFINITY, 1}}) {
        const Editor square(startingFrom(Preset::PresetNormalizedInfo{rect}, {.presetRatio = OnlyRatio{1}}));
        // The largest square on a 3:2 picture takes its full height and 2/3 of its width, which
        // leaves 1/6 on either side.
        EXPECT_TRUE(isNear(square.region(), regionOf({1.0 / 6, 0, 2.0 / 3, 1})));
    }
}

} // namespace
} // namespace fendral::test
