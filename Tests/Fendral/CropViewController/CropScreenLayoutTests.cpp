/*
 * Drives a crop controller in a window through turns, resizes and configurations, and checks where
 * its views land and that the crop survives. A test first sets the fixture's config, image, window
 * or device, because the controller is built from them, then makes its edits and keeps region() as
 * the value to compare with later. host->pairs grows with the edits, so a layout change that
 * passed for an edit would show in its size. settle() lets animations finish before the checks;
 * where a test leaves it out between two steps, the overlap is what is being tested.
 * RecordingToolbar takes the place of the built-in toolbar in one test and logs the order of the
 * calls it gets.
 */
#include "Fendral/CropView/CropWorkbenchView.h"
#include "Fendral/CropViewController/CropScreen.h"
#include "Fendral/CropViewController/RatioSelector.h"
#include "Fendral/RotationDial/SlideRuler.h"
#include "Platform/Controllers/UINavigationController.h"

namespace fendral::test {
namespace {

using CropScreenLayout = CropScreen;
using Idiom = UIUserInterfaceIdiom;
using Turn = UIInterfaceOrientation;
using OneRatio = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio;

/// A host's toolbar with no buttons, which notes the controller's calls, and any news of the crop before it is built.
struct RecordingToolbar : CropToolbarProtocol {
    // The entry tells whether the delegate was already set when the controller asked for the
    // buttons; an empty or expired weak pointer gives the longer text. From here on hearState()
    // records nothing.
    void createToolbarUI(const CropToolbarConfig& toolbarConfig) override {
        config = toolbarConfig;
        calls.push_back(delegate.lock() ? "create" : "create without a delegate");
        isBuilt = true;
    }
    void handleFixedRatioSetted(double ratio) override { calls.push_back("ratio " + testing::PrintToString(ratio)); }
    void handleFixedRatioUnSetted() override { calls.push_back("free"); }
    void adjustLayoutWhenOrientationChange() override { calls.push_back("layout"); }
    void handleCropViewDidBecomeResettable() override { hearState(); }
    void handleCropViewDidBecomeUnResettable() override { hearState(); }
    void handleImageAutoAdjustable() override { hearState(); }
    void handleImageNotAutoAdjustable() override { hearState(); }
    // There is no width of its own, just a height of 100. Attached in a window 800 points high, it
    // leaves the crop view 700.
    CGSize intrinsicContentSize() const override { return {noIntrinsicMetric, 100}; }

    // The four state callbacks end here. News before createToolbarUI adds an entry, which breaks
    // the exact list a test expects; later news leaves no trace, so those lists need not name it.
    void hearState() {
        if (!isBuilt)
            calls.push_back("a state before the buttons");
    }

    Events calls;
    bool isBuilt = false;
};

// The crop is made once and then carried through all rows, so an error that builds up from turn to
// turn would show as well as one made by a single turn.
TEST_F(CropScreenLayout, PlacesTheToolbarForEachIdiomAndOrientationAndKeepsTheCrop) {
    // Frames are in window coordinates, for 800 by 600 in landscape and 600 by 800 in portrait. A
    // phone in landscape has a bar 80 points wide, at x 0 for landscapeLeft and at x 720 for
    // landscapeRight; in portrait the bar is 44 high, from y 800 - 44 = 756. Pad and mac keep the
    // bottom bar in landscape too, from y 600 - 44 = 556. Going from landscapeRight to
    // landscapeLeft changes the side of the bar but not the size of the window.
    const struct {
        Idiom idiom;
        Turn orientation;
        CGRect cropView;
        CGRect toolbar;
    } cases[] = {
        {Idiom::phone, Turn::landscapeLeft, {80, 0, 720, 600}, {0, 0, 80, 600}},
        {Idiom::phone, Turn::portraitUpsideDown, {0, 0, 600, 756}, {0, 756, 600, 44}},
        {Idiom::phone, Turn::landscapeRight, {0, 0, 720, 600}, {720, 0, 80, 600}},
        {Idiom::phone, Turn::landscapeLeft, {80, 0, 720, 600}, {0, 0, 80, 600}},
        {Idiom::phone, Turn::portrait, {0, 0, 600, 756}, {0, 756, 600, 44}},
        {Idiom::phone, Turn::portraitUpsideDown, {0, 0, 600, 756}, {0, 756, 600, 44}},
        {Idiom::pad, Turn::landscapeLeft, {0, 0, 800, 556}, {0, 556, 800, 44}},
        {Idiom::mac, Turn::landscapeRight, {0, 0, 800, 556}, {0, 556, 800, 44}},
    };
    open();
    // An off-centre box and a tilt: a refit that centred the box or dropped the angle would change
    // region().
    dragCorner({-150, -60});
    dragRotationControl(-40);
    const CropRegion crop = region();

    for (const auto& c : cases) {
        // The loop variable is a reference into the array, so the pointer difference is the row's
        // index, which a failure then prints.
        SCOPED_TRACE(&c - cases);
        UIDevice::current().userInterfaceIdiom = c.idiom;
        turnDevice(c.orientation);
        EXPECT_TRUE(isNear(frameInWindow(*controller->cropView()), c.cropView));
        EXPECT_TRUE(isNear(frameInWindow(*controller->cropToolbar), c.toolbar));
        EXPECT_TRUE(isAtRest());
        EXPECT_TRUE(isNear(region(), crop));
    }
    // The two drags above account for both pairs; the eight turns must add none.
    EXPECT_EQ(host->pairs.size(), 2u);
}

TEST_F(CropScreenLayout, ABurstOfSizeChangesEndsAtRestWithTheSameCrop) {
    open();
    // A quarter turn, a moved corner and a tilt together make each refit carry all parts of the
    // transformation.
    press("CounterClockwiseRotationButton");
    dragCorner({-100, -250});
    dragRotationControl(30);
    const CropRegion crop = region();

    // Changes faster than the refit, during its animation, and just after it.
    for (const TimeInterval pause : {0.016, 0.12, 0.3, 0.36}) {
        SCOPED_TRACE(pause);
        for (int step = 0; step < 12; ++step) {
            // In a round the window goes from tall to wide: with the first pause, step 5 gives
            // about 687 by 695 and step 6 about 724 by 654. The term with the pause gives each
            // round slightly different widths, 1.6 points more in the first and 36 more in the
            // last.
            window->resize({500 + 37.0 * step + 100 * pause, 900 - 41.0 * step});
            wait(pause);
        }
        settle();
        EXPECT_TRUE(isAtRest());
        EXPECT_TRUE(isNear(region(), crop));
    }
    // One pair for each of the three edits before the loop, and none from the 48 size changes.
    EXPECT_EQ(host->pairs.size(), 3u);
}

TEST_F(CropScreenLayout, AnEditJustAfterASizeChangeSurvivesTheRefit) {
    // The default row has no flip button, so the full set is needed for the tap below.
    config.cropToolbarConfig.toolbarButtonOptions = ToolbarButtonOptions::all;
    open();
    dragCorner({-150, -60});
    const CropRegion crop = region();

    window->resize({900, 500});
    // There is no settle() after the resize, so the flip meets a layout that has not come to rest.
    // The refit must neither undo the flip nor apply an older crop over it.
    user.tap("HorizontallyFlipButton");
    settle();
    EXPECT_TRUE(isAtRest());
    // A mirrored photo swaps left and right: the box's top left corner now lies on the image point
    // that was at its top right, and likewise at the bottom.
    EXPECT_TRUE(isNear(region(), {crop.topRight, crop.topLeft, crop.bottomRight, crop.bottomLeft}));

    window->resize({500, 700});
    // Undo gets the same treatment as the flip, arriving straight after a size change.
    host->undo();
    settle();
    EXPECT_TRUE(isAtRest());
    EXPECT_TRUE(isNear(region(), crop));
}

TEST_F(CropScreenLayout, ThePresetWaitsForAUsableFirstLayout) {
    config.cropViewConfig.presetTransformationType =
        PresetTransformationType::PresetNormalizedInfo{{0.25, 0.25, 0.5, 0.5}};
    // The normalized rect starts at 0.25 and is 0.5 wide and high, so its far edges are at 0.25 +
    // 0.5 = 0.75. The corners go top left, top right, bottom left, bottom right.
    const CropRegion preset{{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};

    // Size changes reach a screen that is not loaded, and one that has been laid out without any room.
    controller = cropViewController(image, config);
    controller->viewWillTransition({100, 100});
    // view() loads the screen before it is in a window. A preset worked out against this empty
    // layout would be lost or distorted by the time the window gives it room.
    controller->view()->layoutIfNeeded();
    controller->viewWillTransition({600, 800});
    window->setRootViewController(controller);
    window->resize({700, 500});
    settle();
    EXPECT_TRUE(isAtRest());
    EXPECT_TRUE(isNear(region(), preset));

    UIDevice::current().userInterfaceIdiom = Idiom::phone;
    // The second controller has its first layout under an unknown orientation and learns the real
    // one afterwards; the preset must hold through both.
    turnDevice(Turn::unknown);
    window->setRootViewController(controller = cropViewController(image, config));
    settle();
    turnDevice(Turn::landscapeLeft);
    EXPECT_TRUE(isAtRest());
    EXPECT_TRUE(isNear(region(), preset));
}

// Unknown comes after a proper portrait layout, on a phone and on a pad, and must leave the crop
// at the whole image.
TEST_F(CropScreenLayout, AnUnknownOrientationLeavesTheBoxVisible) {
    for (const Idiom idiom : {Idiom::phone, Idiom::pad}) {
        UIDevice::current().userInterfaceIdiom = idiom;
        turnDevice(Turn::portrait);
        open();
        turnDevice(Turn::unknown);
        EXPECT_TRUE(isAtRest());
        EXPECT_TRUE(isNear(region(), wholeImage));
    }
    // The orientation is still unknown here, so the new size alone has to bring a valid layout.
    window->resize({900, 400});
    settle();
    EXPECT_TRUE(isAtRest());
}

TEST_F(CropScreenLayout, AHostsToolbarIsBuiltAndDrivenWhetherAttachedOrNot) {
    config.presetFixedRatioType = PresetFixedRatioType::CanUseMultiplePresetFixedRatio{.defaultRatio = 2};
    for (const bool isAttached : {true, false}) {
        config.showAttachedCropToolbar = isAttached;
        const auto toolbar = std::make_shared<RecordingToolbar>();
        open(toolbar);
        // The default ratio is announced before the buttons are asked for, and layout comes last.
        // A host's toolbar therefore has to remember a ratio it hears before createToolbarUI.
        EXPECT_EQ(toolbar->calls, (Events{"ratio 2", "create", "layout"}));
        EXPECT_TRUE(toolbar->config.presetRatiosButtonSelected);
        EXPECT_EQ(toolbar->window() != nullptr, isAttached);
        // Attached, the toolbar takes its 100 points from the 800 of the window; otherwise the
        // crop view has the full height.
        EXPECT_EQ(controller->cropView()->bounds().height(), isAttached ? 700 : 800);
        EXPECT_NEAR(boxRatio(), 2, 1e-6);

        // It names no view for the list to point at.
        toolbar->calls.clear();
        controller->didSelectSetRatio(nullptr);
        EXPECT_EQ(controller->presentedViewController(), nullptr);
        controller->didSelectRatio(nullptr, 0.5625);
        settle();
        // Freeing the ratio lifts the lock but leaves the box as it is, so the checks below find
        // 0.5625 still there with the lock off.
        controller->didSelectFreeRatio(nullptr);
        EXPECT_EQ(toolbar->calls, (Events{"ratio 0.5625", "free"}));
        EXPECT_NEAR(boxRatio(), 0.5625, 1e-6);
        EXPECT_FALSE(controller->cropView()->aspectRatioLockEnabled());
    }
}

// A configured ratio of 2 is kept by the ellipse, while square, heart and circle force 1, the
// circle even as a mere mask.
TEST_F(CropScreenLayout, RoundAndSquareShapesLockTheBoxUnlessTheHostMadeTheController) {
    config.presetFixedRatioType = OneRatio{.ratio = 2};
    config.cropToolbarConfig.ratioCandidatesShowType = RatioCandidatesShowType::alwaysShowRatioList;
    const std::pair<CropShapeType, CGFloat> cases[] = {{CropShapeType::Ellipse{}, 2},
                                                       {CropShapeType::Square{}, 1},
                                                       {CropShapeType::Heart{}, 1},
                                                       {CropShapeType::Circle{.maskOnly = true}, 1}};
    for (const auto& [shape, ratio] : cases) {
        config.cropViewConfig.cropShapeType = shape;
        open();
        // A lopsided drag, far more across than down, would change the ratio of a box that is not
        // locked.
        dragCorner({-100, -10});
        EXPECT_NEAR(boxRatio(), ratio, 1e-6);
        press("ResetButton");
        EXPECT_NEAR(boxRatio(), ratio, 1e-6);
        // With a single fixed ratio there is nothing to choose, so the list stays away although
        // the config asks for it.
        EXPECT_EQ(findView<RatioSelector>(*window), nullptr);
    }

    // The shape is still the circle of the last row, yet the box keeps the configured 2: the
    // forced 1 does not apply to a controller the caller created and merely set up.
    const auto own = std::make_shared<CropViewController>();
    setupCropViewController(*own, image, config);
    present(own);
    EXPECT_NEAR(boxRatio(), 2, 1e-6);
}

TEST_F(CropScreenLayout, AStoredCropReopensWithItsRatioLocked) {
    open();
    press("CounterClockwiseRotationButton");
    dragCorner({-60, -300});
    dragRotationControl(-30);
    press("DoneButton");
    // Output and ratio are read before open() puts a new controller in place.
    const CropOutput stored = host->output;
    const CGFloat ratio = boxRatio();

    config.cropViewConfig.presetTransformationType = PresetTransformationType::PresetInfo{stored.transformation};
    // No ratio is given, so the lock has to take its ratio from the restored box and not from a
    // default.
    config.presetFixedRatioType = OneRatio{};
    // Another window shape shows that the stored crop does not depend on the size it was made in.
    window->resize({900, 500});
    open();
    EXPECT_TRUE(isNear(region(), stored.cropInfo.cropRegion));
    EXPECT_TRUE(shows("ResetButton"));
    EXPECT_FALSE(shows("RatioButton"));
    dragCorner({-100, -10});
    EXPECT_NEAR(boxRatio(), ratio, 1e-6);
}

TEST_F(CropScreenLayout, ASubclassWorksInsideANavigationController) {
    struct Subclass : CropViewController {
        using CropViewController::CropViewController;
        void viewDidLoad() override {
            CropViewController::viewDidLoad();
            setTitle("Own");
        }
    };
    const std::shared_ptr<Subclass> subclass = cropViewController<Subclass>(image);
    // open() is not used here, so the fixture's controller is set by hand for the checks below.
    controller = subclass;
    window->setRootViewController(std::make_shared<UINavigationController>(subclass));
    settle();
    EXPECT_TRUE(shows("Own"));
    // The navigation bar sits above the crop view, which must start below the window's top edge.
    EXPECT_GT(frameInWindow(*controller->cropView()).minY(), 0);

    window->resize({900, 500});
    settle();
    EXPECT_TRUE(isAtRest());
    EXPECT_TRUE(isNear(region(), wholeImage));
}

TEST_F(CropScreenLayout, TheBoxMeetsThePhotoWithoutASeamAtAnyScale) {
    // A tall photo leaves the box's sides on fractions of a pixel, right on the photo's edges.
    const UIColor grey = UIColor::fromWhite(0.75);
    image = makeImage(203, 307, [&](int, int) { return grey; });
    for (const CGFloat width : {600.0, 601.0, 603.0}) {
        window->resize({width, 800});
        open();
        for (const CGFloat scale : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << width << " points at scale " << scale);
            // Box positions are in points and the snapshot is in pixels, hence the products with
            // scale below.
            const UIImage shot = window->snapshot(scale);
            // Between the corner handles, from the inner pixel of each side line some way into the photo.
            const int row = int((box().minY() + 40) * scale);
            // The side line lies just outside the box. With minX at 50.3 and scale 2, 100.6 rounds
            // to 101, and pixel 100 is the line's inner one; the loop reads 100 to 107. On the
            // right it reads the mirror image, ending on the line's inner pixel.
            const int left = int(std::lround(box().minX() * scale)) - 1;
            const int right = int(std::lround(box().maxX() * scale));
            for (const int start : {left, right - 7}) {
                for (int x = start; x <= start + 7; ++x) {
                    const UIColor pixel = pixelAt(shot, x, row);
                    // A pixel has to be the line's white or the photo's grey. A blend, even of
                    // these two, such as 0.9, is a seam and fails.
                    EXPECT_TRUE(isNear(pixel, UIColor::white(), 0.02) || isNear(pixel, grey, 0.02))
                        << "pixel " << x << ": " << testing::PrintToString(pixel);
                }
            }
        }
    }
}

TEST_F(CropScreenLayout, TheWorkbenchTheRulerAndTheChipRowShowNoScrollIndicators) {
    config.cropViewConfig.builtInRotationControlViewType = CropViewConfig::BuiltInRotationControlViewType::SlideDial{};
    config.cropToolbarConfig.ratioCandidatesShowType = RatioCandidatesShowType::alwaysShowRatioList;
    config.cropToolbarConfig.toolbarButtonOptions = ToolbarButtonOptions::all;
    open();

    std::vector<const UIScrollView*> scrollViews;
    // A std::function, as the lambda has to call itself to walk down the whole view tree.
    const std::function<void(const UIView&)> collect = [&](const UIView& view) {
        if (const auto* scrollView = dynamic_cast<const UIScrollView*>(&view))
            scrollViews.push_back(scrollView);
        for (const auto& subview : view.subviews())
            collect(*subview);
    };
    collect(*window);
    // isDescendantOf also holds for the view itself, so the owner is left out of its own count. A
    // missing owner gives 0, and the expectation fails without a null access.
    const auto inside = [&](const UIView* owner) {
        return std::ranges::count_if(scrollViews, [&](const UIScrollView* scrollView) {
            return owner && scrollView->isDescendantOf(*owner) && scrollView != owner;
        });
    };
    // The total and the three counts of one below leave no room for a scroll view that is not
    // accounted for.
    EXPECT_EQ(scrollViews.size(), 3u);
    EXPECT_EQ(std::ranges::count_if(scrollViews,
                                    [](const UIScrollView* scrollView) {
                                        return dynamic_cast<const CropWorkbenchView*>(scrollView) != nullptr;
                                    }),
              1);
    EXPECT_EQ(inside(findView<SlideRuler>(*window)), 1);
    EXPECT_EQ(inside(findView<RatioSelector>(*window)), 1);
    for (const UIScrollView* scrollView : scrollViews) {
        EXPECT_FALSE(scrollView->showsHorizontalScrollIndicator);
        EXPECT_FALSE(scrollView->showsVerticalScrollIndicator);
    }
}

} // namespace
} // namespace fendral::test
