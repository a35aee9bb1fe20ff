// Layout, touches, operations and reports. What must hold after any edit at all is in CropViewRandomTests.cpp.

#include "Fendral/CropView/CropViewBuilder.h"
#include "Fendral/RotationDial/RotationDial.h"
#include "Fendral/RotationDial/SlideDial.h"
#include "Fendral/Support/Editor.h"
#include "Platform/Controllers/UIApplication.h"
#include "Support/Geometry.h"
#include "Support/Images.h"

namespace fendral::test {
namespace {

using Reports = std::vector<std::string>;
using OnlyRatio = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio;
constexpr auto clockwise = RotateBy90DegreeType::clockwise;

// Width over height, so a quarter turn of the box changes 2 into 0.5.
CGFloat ratioOf(const CGRect& box) {
    return box.width() / box.height();
}

// Takes any angle without a limit of its own and just remembers it, so the tests can read what the
// crop view sent. The constructor's flag decides whether the crop view places the control or
// leaves it to a host.
struct PlainControl : RotationControlViewProtocol {
    explicit PlainControl(bool isAttached = true) { isAttachedToCropView = isAttached; }

    bool updateRotationValue(const Angle& angle) override {
        degrees = angle.degrees();
        return true;
    }
    void reset() override { degrees = 0; }
    void setupUI(const CGRect& frame) override { setFrame(frame); }
    CGFloat getTotalRotationValue() const override { return degrees; }

    CGFloat degrees = 7;
};

// Layout

TEST(CropViewLayout, TheBoxFillsTheContentAreaWithTheControlBesideIt) {
    using enum UIInterfaceOrientation;
    // In portrait the content is 800 - 2 * 14 - 60 = 712 high, the 60 being the control's. An
    // image of 3 to 2 fills the width of 372 with a height of 248 and is centred at 14 + (712 -
    // 248) / 2 = 246. The control follows at 246 + 248 = 494.
    const struct {
        UIInterfaceOrientation orientation;
        CGSize size;
        // In landscape the height of 372 is the limit, so the box is 558 wide. On the left the
        // control starts at the box's right edge, 91 + 558 = 649. On the right the content begins
        // 60 further in, and the control ends where the box starts, at 151.
        CGRect content, box, control;
    } cases[] = {
        {portrait, {400, 800}, {14, 14, 372, 712}, {14, 246, 372, 248}, {80, 494, 240, 60}},
        {landscapeLeft, {800, 400}, {14, 14, 712, 372}, {91, 14, 558, 372}, {649, 80, 60, 240}},
        {landscapeRight, {800, 400}, {74, 14, 712, 372}, {151, 14, 558, 372}, {91, 80, 60, 240}},
    };
    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    for (const auto& [orientation, size, content, box, control] : cases) {
        // The orientation is shared by the whole application and has to be set before the editor
        // is made, because the test triggers no second layout.
        UIApplication::shared().setInterfaceOrientation(orientation);
        const Editor editor({.size = size, .rotationControl = std::make_shared<PlainControl>()});
        EXPECT_EQ(editor.view->getContentBounds(), content);
        EXPECT_TRUE(isNear(editor.box(), box));
        EXPECT_TRUE(isNear(editor.view->rotationControlView()->frame(), control));
        EXPECT_TRUE(isNear(editor.region(), wholeImage));
    }
}

TEST(CropViewLayout, TheBuilderChoosesTheRotationControl) {
    // Builds a view without an image and returns the control it ended up with. The cast is needed
    // because the builder's return type does not offer the control.
    const auto installed = [](const CropViewConfig& config, std::shared_ptr<RotationControlViewProtocol> own) {
        return std::static_pointer_cast<CropView>(buildCropView({}, config, own))->rotationControlView();
    };
    const auto attached = std::make_shared<PlainControl>();
    const auto detached = std::make_shared<PlainControl>(false);

    CropViewConfig config;
    EXPECT_TRUE(std::dynamic_pointer_cast<RotationDial>(installed(config, {})));
    config.builtInRotationControlViewType = CropViewConfig::BuiltInRotationControlViewType::SlideDial{};
    EXPECT_TRUE(std::dynamic_pointer_cast<SlideDial>(installed(config, {})));
    // A control of the caller's own takes precedence over the built-in type that is configured.
    EXPECT_EQ(installed(config, attached), attached);

    // Hiding the attached control drops the built-in one and an attached one of the caller's, but
    // not a detached one, which takes no room in the crop view.
    config.showAttachedRotationControlView = false;
    EXPECT_FALSE(installed(config, {}));
    EXPECT_FALSE(installed(config, attached));
    EXPECT_EQ(installed(config, detached), detached);
}

TEST(CropViewLayout, ADetachedControlIsWiredButLeftWhereItsHostPutIt) {
    const auto control = std::make_shared<PlainControl>(false);
    Editor editor({.rotationControl = control});
    EXPECT_FALSE(control->superview());
    // The height is 600 - 2 * 14 = 572: nothing is set aside for a control that lies elsewhere.
    EXPECT_EQ(editor.view->getContentBounds(), (CGRect{14, 14, 372, 572}));

    const auto panel = std::make_shared<UIView>(CGRect{0, 600, 400, 60});
    editor.window->addSubview(panel);
    panel->addSubview(control);
    control->setFrame(panel->bounds());
    // The control's frame is measured in its panel and starts at (0, 0) there. Read as coordinates
    // of the crop view it would cover (100, 30) and take touches meant for the picture.
    EXPECT_EQ(editor.view->hitTest({100, 30}), editor.view->cropWorkbenchView.get());

    control->didUpdateRotationValue(Angle::fromDegrees(50));
    // 50 degrees are cut to a hair below 45. The flip that follows reverses the sign, and the
    // control has to be told of it.
    EXPECT_NEAR(editor.view->viewModel->degrees, 45 - 1e-10, 1e-12);
    editor.view->horizontallyFlip();
    EXPECT_NEAR(control->degrees, -45, 1e-9);
    EXPECT_EQ(control->frame(), panel->bounds());
}

TEST(CropViewLayout, EditsBeforeTheViewHasASizeHoldAtTheFirstLayout) {
    const auto view = std::static_pointer_cast<CropView>(buildCropView(patternImage(300, 200), {}));
    // The ratio of 2 becomes 0.5 when the cropper is altered and 2 again with the turn, which is
    // what the first layout has to show.
    view->setFixedRatio(2, true, OnlyRatio{2});
    view->handleAlterCropper90Degree();
    view->rotateBy90(clockwise);
    view->verticallyFlip();
    view->handleViewWillTransition();
    // Without a size there is no box to cut out, so the crop fails rather than guessing one.
    EXPECT_FALSE(view->crop().croppedImage);

    const auto window = std::make_shared<UIWindow>(CGSize{300, 400});
    window->addSubview(view);
    view->setFrame(window->bounds());
    // Comes after the view has a window and a frame, so the stored edits are laid out in a real
    // size.
    view->resetComponents();
    settle();
    EXPECT_NEAR(ratioOf(view->viewModel->cropBoxFrame()), 2, 1e-9);
    EXPECT_TRUE(isAtRestOnImage(*view));
    EXPECT_TRUE(showsWhatItCrops(*view));
}

TEST(CropViewLayout, AnImageWithoutPixelsSurvivesEverythingAndGivesNoCrop) {
    Editor editor({.image = {}, .presetRatio = OnlyRatio{1}});
    editor.dragBy({2, 2}, {80, 80});
    editor.touch.pinch({200, 200}, 2);
    editor.straighten(10);
    editor.view->rotateBy90(clockwise);
    editor.view->handleAlterCropper90Degree();
    // The transformation comes from an editor with a real image, so ordinary values meet an image
    // of no size.
    editor.view->applyTransform(Editor().view->makeTransformation());
    editor.resize({300, 300});
    editor.view->reset();
    settle();
    // The picture is thrown away; what counts is that drawing the empty view works too.
    editor.window->snapshot();
    EXPECT_FALSE(editor.view->crop().croppedImage);
}

// Changes of size

TEST(CropViewSize, TheCropOutlastsAViewWithoutRoom) {
    // The margins alone take 28 points, so 10 by 10 leaves no room and the preset has to wait for
    // a larger size.
    EditorOptions options{.size = {10, 10}};
    options.config.presetTransformationType = PresetTransformationType::PresetNormalizedInfo{{0.5, 0, 0.25, 0.5}};
    Editor editor(options);
    // 0 by 0 leaves nothing at all and 30 by 900 a strip 2 points wide. If the crop were worked
    // out again from such a box, rounding would destroy it.
    for (const CGSize size : {CGSize{500, 400}, CGSize{0, 0}, CGSize{30, 900}, CGSize{400, 600}}) {
        editor.resize(size);
        settle();
        EXPECT_TRUE(isAtRestOnImage(*editor.view));
        // The corners run top left, top right, bottom left, bottom right. Half the width plus a
        // quarter gives 0.75 on the right.
        EXPECT_TRUE(isNear(editor.region(), {{0.5, 0}, {0.75, 0}, {0.5, 0.5}, {0.75, 0.5}}));
    }
    // The control has its full length again after the sizes that were too narrow for it.
    EXPECT_EQ(editor.view->rotationControlView()->frame().width(), 240);
}

TEST(CropViewSize, ThePictureKeepsUpWithABurstThatEndsInOneReport) {
    Editor editor;
    editor.view->horizontallyFlip();
    editor.view->verticallyFlip();
    settle();
    const CropRegion region = editor.region();
    editor.recorder->take();

    // The presentation layer tells what is on screen at this moment, whereas the layer's own
    // values may already be those at the end of an animation.
    const CALayer& workbench = editor.view->cropWorkbenchView->layer();
    for (int step = 1; step <= 30; ++step) {
        // The change is announced before the window gets its new size and handled after the
        // layout. The first six steps leave out the handling, so the picture has to follow from
        // the layout alone.
        editor.view->prepareForViewWillTransition();
        editor.window->resize({400.0 + 10 * step, 600});
        editor.window->layoutIfNeeded();
        if (step > 6)
            editor.view->handleViewWillTransition();
        // The width limits the box throughout: 400 + 10 * step less the margins of 28. Any
        // animation towards the new size would lag behind this number.
        EXPECT_NEAR(workbench.presentation(Clock::now()).bounds.width(), 372 + 10 * step, 1e-6);
        EXPECT_TRUE(editor.view->cropAuxiliaryIndicatorView->isHidden());
        wait(1.0 / 60);
    }
    settle();
    // Thirty changes of size count as one. The report says resettable because of the two flips,
    // not because of the sizes.
    EXPECT_EQ(editor.recorder->take(), Reports{"resettable"});
    EXPECT_TRUE(isAtRestOnImage(*editor.view));
    EXPECT_TRUE(isNear(editor.region(), region));
}

TEST(CropViewSize, ANewSizeThatNobodyAnnouncesKeepsTheCropToo) {
    Editor editor;
    editor.setRatio(1);
    editor.straighten(20);
    const CropRegion region = editor.region();
    // Neither the announcement nor the handling is called here, so the view has to notice its new
    // size in the layout.
    editor.window->resize({700, 300});
    settle();
    EXPECT_TRUE(isAtRestOnImage(*editor.view));
    EXPECT_TRUE(isNear(editor.region(), region));
}

// Touches

TEST(CropViewTouches, TheBandAlongTheBorderTakesHandlesAndTheRestPans) {
    Editor editor({.rotationControl = std::make_shared<PlainControl>()});
    const CGRect box = editor.box();
    const UIView* workbench = editor.view->cropWorkbenchView.get();
    // The band reaches 16 points to either side of the border, with the outer end included and the
    // inner one not: -16 and 15 hit it, -17 and 16 do not. At the bottom the control takes over
    // from 3 points on. A hit on the view itself means a handle, and y = 601 lies outside the
    // view.
    const std::pair<CGPoint, const UIView*> cases[] = {
        {{200, box.minY() - 17}, workbench},
        {{200, box.minY() - 16}, editor.view.get()},
        {{200, box.minY() + 15}, editor.view.get()},
        {{200, box.minY() + 16}, workbench},
        {{200, box.maxY() + 2}, editor.view.get()},
        {{200, box.maxY() + 3}, editor.view->rotationControlView().get()},
        {{200, 601}, nullptr},
    };
    for (const auto& [point, expected] : cases)
        EXPECT_EQ(editor.view->hitTest(point), expected) << testing::PrintToString(point);

    EditorOptions rigid;
    // With a rigid box there are no handles, so the corner pans like the rest.
    rigid.config.disableCropBoxDeformation = true;
    const Editor other(rigid);
    EXPECT_EQ(other.view->hitTest(box.origin), other.view->cropWorkbenchView.get());
}

TEST(CropViewTouches, AHandleDragIsRefittedAndOnlyThenReported) {
    // A cancelled drag has to end like a finished one, with the same box and the same reports.
    for (const bool isCancelled : {false, true}) {
        Editor editor;
        editor.recorder->take();
        editor.touch.down(editor.inBox(1, 0.5));
        editor.touch.glide(editor.inBox(0.5, 0.5));
        EXPECT_TRUE(editor.view->rotationControlView()->isHidden());
        isCancelled ? editor.touch.cancel() : editor.touch.up();

        wait(0.2);
        // The end is held back until the box has been refitted, so 0.2 seconds after the release
        // just the beginning is known.
        EXPECT_EQ(editor.recorder->take(), Reports{"beginResize"});
        wait(0.1);
        EXPECT_EQ(editor.recorder->take(), (Reports{"endResize", "resettable"}));
        // The left half is 186 by 248. Widened to 372 it is 496 high, and in a content area 512
        // high it starts at 14 + (512 - 496) / 2 = 22.
        EXPECT_TRUE(isNear(editor.box(), {14, 22, 372, 496}));
        EXPECT_TRUE(isNear(editor.region(), {{0, 0}, {0.5, 0}, {0, 1}, {0.5, 1}}));
        EXPECT_TRUE(isAtRestOnImage(*editor.view));
    }
}

TEST(CropViewTouches, EachGestureReportsItsBeginAndEnd) {
    Editor editor;
    // Empties the recorder, runs the gesture and waits, so the result holds the reports of this
    // gesture alone, including those that come late.
    const auto reportsOf = [&](const std::function<void()>& gesture) {
        editor.recorder->take();
        gesture();
        settle();
        EXPECT_TRUE(isAtRestOnImage(*editor.view));
        return editor.recorder->take();
    };
    const CGPoint middle = editor.box().mid();

    // A tap on a corner moves nothing, yet the resize it began must be closed, and the outcome
    // stays unresettable.
    EXPECT_EQ(reportsOf([&] { editor.touch.tap(editor.box().origin); }),
              (Reports{"beginResize", "endResize", "unresettable"}));
    EXPECT_EQ(reportsOf([&] { editor.touch.flick(middle, {0, 0}); }), (Reports{"beginCrop", "unresettable"}));
    // A touch that is cancelled before it moves starts no crop, so just the outcome is reported.
    EXPECT_EQ(reportsOf([&] {
                  editor.touch.down(middle);
                  editor.touch.cancel();
              }),
              Reports{"unresettable"});
    EXPECT_EQ(reportsOf([&] { editor.touch.wheel(middle, 3); }), (Reports{"beginResize", "endResize", "resettable"}));
    EXPECT_TRUE(editor.view->makeTransformation().isManuallyZoomed);

    // Also after the box has been changed.
    reportsOf([&] { editor.dragBy(editor.box().origin, {50, 20}); });
    EXPECT_EQ(reportsOf([&] {
                  editor.dragBy(pointInWindow(*editor.view->rotationControlView()), {40, 0});
              }),
              (Reports{"beginResize", "endResize", "resettable"}));
    // Makes sure that the drag really turned the image, since the wheel above gives the same three
    // reports.
    EXPECT_NE(editor.view->getTotalRadians(), 0);
}

TEST(CropViewTouches, ADraggedBoxStaysOnTheImageAndAboveItsMinimumSize) {
    // The quarter turns and the flip change which side of the image lies at the top, and the
    // limits have to follow.
    for (int turns = 0; turns < 4; ++turns) {
        Editor editor({.image = patternImage(200, 200)});
        editor.touch.wheel(editor.box().mid(), 0.3);
        for (int turn = 0; turn < turns; ++turn)
            editor.view->rotateBy90(clockwise);
        editor.view->horizontallyFlip();
        settle();
        const CGRect box = editor.box();
        // The image's bounds in the view's coordinates. After quarter turns this rectangle is
        // exactly the image, without the empty corners that a slanted one would add.
        const CGRect image =
            editor.view->convertFrom(editor.view->imageContainer->bounds(), *editor.view->imageContainer);

        // Taken from outside, the edge neither jumps nor stops short of the image's.
        const CGPoint grip = editor.inBox(0.5, 0) - CGPoint{0, 12};
        editor.touch.down(grip);
        // The grip lies 12 points above the edge. A move of one point sideways must not pull the
        // edge up to the finger.
        editor.touch.move(grip + CGPoint{1, 0});
        EXPECT_TRUE(isNear(editor.box(), box));
        // Pulls to the top of the view, beyond the image, so the edge has to stop within a point
        // of the image's own.
        editor.touch.move({200, 0});
        EXPECT_NEAR(editor.box().minY(), image.minY(), 1);

        editor.touch.move(grip + CGPoint{0, box.height() - 42.5});
        EXPECT_NEAR(editor.box().height(), 42, 1e-9);
        // This would leave 41.5 points, less than the minimum of 42, so the height stays at 42.
        editor.touch.move(grip + CGPoint{0, box.height() - 41.5});
        EXPECT_NEAR(editor.box().height(), 42, 1e-9);
    }
}

TEST(CropViewTouches, AnEdgeThatMeetsTheImagesEdgeLeavesTheOthersWhereTheyAre) {
    for (const CGPoint handle : {CGPoint{0, 0.5}, CGPoint{0, 0}, CGPoint{0.5, 0}, CGPoint{1, 1}}) {
        // The image ends at the handle, and has room on the far side.
        Editor editor;
        // The zoom is centred on the handle, so that point of the image stays put and the rest
        // grows away from it.
        editor.touch.wheel(editor.inBox(handle.x, handle.y), 3);
        settle();
        const CGRect box = editor.box();

        const CGPoint edge = editor.inBox(handle.x, handle.y);
        // Starts a twentieth of the way towards the middle, 9.3 of 186 points for the left edge,
        // which is still within the band. Gliding back to the edge then pushes outwards against
        // the end of the image.
        editor.touch.down(edge + (box.mid() - edge) * 0.05);
        editor.touch.glide(edge);
        EXPECT_TRUE(isNear(editor.box(), box, 1)) << testing::PrintToString(handle);
    }
}

TEST(CropViewTouches, ACornerThatWouldLeaveATurnedImageStillFollowsTheTouchAlongOneAxis) {
    // A straightened image is zoomed just enough to hold the box, so the box's corners touch its edges.
    const std::pair<CGPoint, UIEdgeInsets> cases[] = {
        {{30, -30}, {0, 30, 0, 0}},
        {{-30, 30}, {30, 0, 0, 0}},
        // Outwards too, along the axis on which the image has room.
        {{-3, -10}, {0, -3, 0, 0}},
    };
    for (const auto& [distance, change] : cases) {
        Editor editor;
        editor.straighten(10);
        const CGRect box = editor.box();
        editor.touch.down(box.origin);
        editor.touch.move(box.origin + distance);
        EXPECT_TRUE(isNear(editor.box(), box.insetBy(change))) << testing::PrintToString(distance);
        // The half point of tolerance allows for the rounding of the box's position.
        EXPECT_TRUE(editor.view->imageContainer->contains(editor.box(), *editor.view, /*tolerance=*/0.5));
    }
}

TEST(CropViewTouches, ABoxThatStartsBelowTheMinimumCanBeShortenedButGetsNoThinner) {
    // At 12 to 1 the box is 372 wide and just 31 high, below the minimum of 42 from the start.
    Editor editor({.image = patternImage(1200, 100)});
    const CGRect box = editor.box();
    editor.touch.down(box.origin);
    editor.touch.move(box.origin + CGPoint{100, 0});
    const CGRect shortened = box.insetBy({0, 100, 0, 0});
    EXPECT_TRUE(isNear(editor.box(), shortened));

    // Both moves count from the original corner. The first would thin the box by 5 points, the
    // second would leave it 41 wide, so both are refused and the last good box stays.
    for (const CGPoint distance : {CGPoint{100, 5}, CGPoint{box.width() - 41, 0}}) {
        editor.touch.move(box.origin + distance);
        EXPECT_TRUE(isNear(editor.box(), shortened));
    }
}

TEST(CropViewTouches, ALockedBoxKeepsItsRatioAndDoesNotTurnInsideOut) {
    Editor editor;
    editor.setRatio(16.0 / 9);
    for (int time = 0; time < 3; ++time) {
        settle();
        // 77 to 31 is flatter than 16 to 9, so the drag has to be bent to the ratio. Three rounds
        // would show an error that grows with each refit.
        editor.dragBy(editor.box().origin, {77, 31});
        EXPECT_NEAR(ratioOf(editor.box()), 16.0 / 9, 1e-9);
    }

    settle();
    const CGRect box = editor.box();
    editor.touch.down(editor.inBox(0.5, 0));
    // The target lies below the bottom edge by 0.4 of the height, where the box would have a
    // negative height. The move is refused as a whole.
    editor.touch.move(editor.inBox(0.5, 1.4));
    EXPECT_EQ(editor.box(), box);
}

// Operations

TEST(CropViewEditing, ARatioIsCutFromTheMiddleAndSetOnlyOnce) {
    Editor editor;
    editor.recorder->take();
    editor.setRatio(1);
    // The second call finds the ratio already in place and must not report again.
    editor.setRatio(1);
    EXPECT_EQ(editor.recorder->take(), Reports{"resettable"});
    // A square takes two thirds of the width of a 3 to 2 image, which leaves 1/6 on either side.
    EXPECT_TRUE(isNear(editor.region(), {{1.0 / 6, 0}, {5.0 / 6, 0}, {1.0 / 6, 1}, {5.0 / 6, 1}}));

    editor.setRatio(2);
    editor.view->rotateBy90(clockwise);
    EXPECT_NEAR(ratioOf(editor.box()), 0.5, 1e-9);
    // The same number as before the turn, but the box now stands at 0.5, so the call must not be
    // taken for a repetition.
    editor.setRatio(2);
    EXPECT_NEAR(ratioOf(editor.box()), 2, 1e-9);
    editor.view->handleAlterCropper90Degree();
    EXPECT_NEAR(ratioOf(editor.box()), 0.5, 1e-9);
}

TEST(CropViewEditing, ARatioThatIsAlmostTheImagesOwnLeavesNoSliverOffTheImage) {
    Editor editor;
    // The image's own ratio is 1.5. At a height of 248 the two differ by 0.124 points of width,
    // little enough for rounding to push the box past the edge.
    editor.setRatio(1.4995, /*zoom=*/false);
    EXPECT_TRUE(isAtRestOnImage(*editor.view));
}

TEST(CropViewEditing, ARatioThatIsNoPositiveNumberKeepsTheBoxesOwn) {
    // 1e-300 is above zero, but a box of that ratio would have practically no width, so it is
    // treated like the others. NaN fails any comparison and needs a check that allows for it.
    for (const double ratio : {0.0, -1.0, 1e-300, double(INFINITY), double(NAN)}) {
        Editor editor({.presetRatio = OnlyRatio{ratio}});
        EXPECT_TRUE(editor.view->aspectRatioLockEnabled());
        EXPECT_TRUE(isAtRestOnImage(*editor.view));
        EXPECT_TRUE(isNear(editor.region(), wholeImage)) << ratio;
    }
}

TEST(CropViewEditing, TurnsThatLeaveTheBoxAloneKeepItOnTheImage) {
    EditorOptions options;
    // The box stays while the image turns beneath it, so a wide box meets an upright image and the
    // zoom has to make up for it.
    options.config.rotateCropBoxFor90DegreeRotation = false;
    Editor editor(options);
    editor.straighten(20);
    const CGRect box = editor.box();
    for (int turn = 1; turn <= 4; ++turn) {
        editor.view->rotateBy90(clockwise);
        settle();
        EXPECT_TRUE(isAtRestOnImage(*editor.view)) << turn;
        EXPECT_TRUE(isNear(editor.box(), box)) << turn;
        // A zoom of the user's own is kept for as long as the image covers the box, here pulled to one side.
        editor.touch.wheel(editor.box().mid(), 1);
        editor.touch.drag(editor.box().mid(), editor.box().mid() + CGPoint{300, 300});
        settle();
    }
    EXPECT_TRUE(showsWhatItCrops(*editor.view));
}

TEST(CropViewEditing, StraighteningKeepsOnlyAZoomThatTheUserChose) {
    Editor editor;
    editor.straighten(30);
    // At 30 degrees the height needed is 372 * 0.5 + 248 * 0.866, about 401 points. Against 248
    // that is a zoom of about 1.62.
    EXPECT_GT(editor.view->makeTransformation().scale, 1.5);
    // The change of size in between must not turn the automatic zoom into one that counts as the
    // user's.
    editor.resize({500, 450});
    editor.straighten(0);
    EXPECT_TRUE(isNear(editor.region(), wholeImage));

    // A zoom of 3 is more than the 1.62 that 30 degrees need, so straightening has no reason to
    // touch it, and the scale stays exactly equal.
    editor.touch.pinch(editor.box().mid(), 3);
    const CGFloat chosen = editor.view->makeTransformation().scale;
    editor.straighten(30);
    EXPECT_EQ(editor.view->makeTransformation().scale, chosen);
}

TEST(CropViewEditing, AnImageThatIsBackWhereItStartedIsNotResettable) {
    // The widths give fractional box sizes. At 331 the content is 303 wide, and 97 by 3 pixels
    // become a box about 9.4 points high.
    for (int width = 331; width < 700; width += 53) {
        // The thinner the box, the more the rounding of its position weighs.
        Editor editor({.image = patternImage(97, 3), .size = {CGFloat(width), 587}});
        const Transformation start = editor.view->makeTransformation();
        // Each detour ends where it began and runs on the same editor, so small errors left by one
        // would add to the next.
        const std::function<void()> detours[] = {
            [&] {
                editor.resize({width * 1.37, 411});
            },
            [&] {
                for (int turn = 0; turn < 4; ++turn)
                    editor.view->rotateBy90(clockwise);
            },
            [&] {
                editor.view->verticallyFlip();
                editor.view->verticallyFlip();
            },
            [&] {
                editor.straighten(17);
                editor.view->applyTransform(start);
            },
        };
        for (const auto& detour : detours) {
            detour();
            settle();
            // The last report counts, since the image may well be resettable along the way.
            EXPECT_EQ(editor.recorder->take().back(), "unresettable") << width;
        }
    }
}

TEST(CropViewEditing, AForcedRatioHidesNoOtherEditFromTheOwner) {
    // The forced ratio equals the image's own, so the box starts on the whole image and the edits
    // that follow are what makes it resettable.
    Editor editor({.presetRatio = OnlyRatio{1.5}});
    editor.view->horizontallyFlip();
    editor.setRatio(3);
    EXPECT_EQ(editor.recorder->take().back(), "resettable");

    // The ratio that was set at an angle excuses nothing once the image is level again.
    editor.view->reset();
    editor.straighten(5);
    editor.setRatio(2);
    // This transformation is level but was made for a forced ratio of 4. Neither this editor's own
    // start nor the 2 set at an angle matches it.
    editor.view->applyTransform(Editor({.presetRatio = OnlyRatio{4}}).view->makeTransformation());
    EXPECT_EQ(editor.recorder->take().back(), "resettable");
}

TEST(CropViewEditing, AResetReportsOnlyItsOutcomeAndKeepsOnlyAForcedRatio) {
    for (const bool isForced : {false, true}) {
        Editor editor(isForced ? EditorOptions{.presetRatio = OnlyRatio{1}} : EditorOptions{});
        const Transformation start = editor.view->makeTransformation();
        editor.setRatio(1);
        editor.view->rotateBy90(clockwise);
        editor.view->horizontallyFlip();
        editor.straighten(12);
        editor.recorder->take();

        editor.view->reset();
        settle();
        // The operations before were still being animated, yet none of their ends may be reported
        // after the reset.
        EXPECT_EQ(editor.recorder->take(), (Reports{"unresettable", "endResize"}));
        EXPECT_EQ(editor.view->makeTransformation(), start);
        // The lock from setRatio goes with the reset, while a preset ratio stays locked.
        EXPECT_EQ(editor.view->aspectRatioLockEnabled(), isForced);
        EXPECT_TRUE(showsWhatItCrops(*editor.view));
    }
}

TEST(CropViewEditing, ATurnEndsOnceWhenItsTimeIsUpOrTheNextOperationBegins) {
    Editor editor;
    editor.recorder->take();
    const auto turn = [&] { editor.view->rotateBy90(clockwise, [&] { editor.recorder->note("turned"); }); };

    // A turn ends between 0.2 and 0.3 seconds after it starts. The second call comes earlier and
    // has to finish the first one at once, with its report and its completion.
    turn();
    wait(0.2);
    EXPECT_TRUE(editor.view->cropAuxiliaryIndicatorView->isHidden());
    turn();
    EXPECT_EQ(editor.recorder->take(), (Reports{"resettable", "turned"}));
    wait(0.2);
    // The second turn is timed from its own start, so the first one's deadline must not end it.
    EXPECT_EQ(editor.recorder->take(), Reports{});
    wait(0.1);
    EXPECT_EQ(editor.recorder->take(), (Reports{"resettable", "turned"}));
    EXPECT_TRUE(isAtRestOnImage(*editor.view));
}

TEST(CropViewEditing, AResetOrRestoreInMidAnimationShowsItsResultAtOnce) {
    Editor editor;
    const Transformation start = editor.view->makeTransformation();
    const UIImage untouched = editor.window->snapshot();
    for (const bool resets : {true, false}) {
        editor.setRatio(1);
        editor.view->rotateBy90(clockwise);
        editor.view->horizontallyFlip();
        // Long enough for the animations to be under way and too short for them to end.
        wait(0.1);
        resets ? editor.view->reset() : editor.view->applyTransform(start);
        // Nothing waits before this snapshot, so a result that is still being animated would show
        // up as different pixels.
        EXPECT_TRUE(hasSamePixels(editor.window->snapshot(), untouched));
    }
}

// Crosses nine edits with six ways to interfere. The view's methods have to cope with losing their
// owner, or with being reset, inside a report they are making.
TEST(CropViewEditing, TheOwnerMayResetOrReleaseTheViewInAnyReport) {
    const std::function<void(Editor&, CropView&)> edits[] = {
        [](Editor& editor, CropView&) {
            // The top left corner of the box: 372 by 248 in a content area 512 high starts at 14 +
            // 132 = 146.
            editor.dragBy({14, 146}, {60, 60});
        },
        [](Editor& editor, CropView&) {
            // On the rotation control, which begins at the bottom of the box, 146 + 248 = 394, and
            // is 60 high.
            editor.dragBy({200, 420}, {60, 0});
        },
        [](Editor& editor, CropView&) {
            // The middle of the box, 146 + 124 = 270.
            editor.touch.pinch({200, 270}, 2);
        },
        [](Editor&, CropView& view) { view.setFixedRatio(1, true, OnlyRatio{1}); },
        [](Editor&, CropView& view) { view.rotateBy90(clockwise); },
        [](Editor&, CropView& view) { view.horizontallyFlip(); },
        [](Editor&, CropView& view) { view.applyTransform(view.makeTransformation()); },
        [](Editor&, CropView& view) { view.handleViewWillTransition(); },
        [](Editor&, CropView& view) { view.reset(); },
    };
    for (const auto& edit : edits) {
        // Half the number picks the report and its parity the act: 2 releases the view in the
        // second report, 5 resets it in the third.
        for (int fatalReport = 0; fatalReport < 6; ++fatalReport) {
            Editor editor;
            const std::weak_ptr<CropView> view = editor.view;
            const bool releases = fatalReport % 2 == 0;
            editor.recorder->onReport = [&, countdown = fatalReport / 2]() mutable {
                // The count goes on below zero, so the act happens once. The reports of the reset
                // itself come back here and return, instead of resetting without end.
                if (countdown-- != 0)
                    return;
                if (releases)
                    std::exchange(editor.view, nullptr)->removeFromSuperview();
                else
                    editor.view->reset();
            };
            edit(editor, *editor.view);
            settle();
            // A view that is still there must have come to rest. One that was released must be
            // gone, or an animation or callback has kept it alive.
            EXPECT_TRUE(editor.view ? isAtRestOnImage(*editor.view) : testing::AssertionResult(view.expired()));
        }
    }
}

} // namespace
} // namespace fendral::test
