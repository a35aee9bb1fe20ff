// The crop view's collaborators, each by itself.

#include "Fendral/CropView/CropAuxiliaryIndicatorView.h"
#include "Fendral/CropView/CropViewModel.h"
#include "Fendral/CropView/CropWorkbenchView.h"
#include "Fendral/CropView/ImageContainer.h"
#include "Fendral/Support/Editor.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UIAccessibility.h"
#include "Support/Geometry.h"
#include "Support/Images.h"

namespace fendral::test {
namespace {

using Handle = CropViewAuxiliaryIndicatorHandleType;

// Each case takes the box by one grip, passes the point the finger has reached rather than the
// distance, and compares the whole frame. A free edge follows only its own axis: the right edge
// moved by 30, 9 widens the box from 200 to 230 and ignores the 9. With the ratio locked, an edge
// also resizes the other axis about its middle: 40 more width makes 240 by 120, and the top goes
// from 100 to 90.
TEST(CropViewModel, ADragMovesTheHandleThatItTook) {
    constexpr CGRect start{100, 100, 200, 100};
    const struct {
        CGPoint grip;
        CGPoint distance;
        bool isLocked;
        // A dragged edge lands on whole points: the left edge at 129.2 gives 130 with a width of
        // 170, and the top at 99.6 stays at 100. The corner pulled out by 500 stops at 0, 0, which
        // is 14 beyond the origin of the content rectangle passed below.
        CGRect expected;
    } cases[] = {
        {{300, 150}, {30, 9}, false, {100, 100, 230, 100}},
        {{100, 150}, {29.2, 9}, false, {130, 100, 170, 100}},
        {{200, 95}, {9, -0.4}, false, start},
        {{90, 90}, {-20, -10}, false, {80, 90, 220, 110}},
        {{100, 200}, {20, 10}, false, {120, 100, 180, 110}},
        {{200, 150}, {30, 30}, false, start},
        // No further out than the padding; not across one edge, nor across two.
        {{100, 100}, {-500, -500}, false, {0, 0, 300, 200}},
        {{300, 150}, {-250, 0}, false, start},
        {{300, 200}, {-280, -180}, false, start},

        {{300, 150}, {40, 9}, true, {100, 90, 240, 120}},
        {{100, 150}, {40, 9}, true, {140, 110, 160, 80}},
        {{200, 100}, {9, 20}, true, {120, 120, 160, 80}},
        {{200, 200}, {9, 20}, true, {80, 100, 240, 120}},
        {{300, 200}, {50, 25}, true, {100, 100, 250, 125}},
        {{100, 100}, {-50, -25}, true, {50, 75, 250, 125}},
        {{300, 100}, {50, -25}, true, {100, 75, 250, 125}},
        {{100, 200}, {-50, 25}, true, {50, 100, 250, 125}},
        {{300, 200}, {50, -25}, true, start},
        {{300, 200}, {20, 10}, true, {100, 100, 221, 111}},
        {{200, 150}, {30, 30}, true, start},
    };
    for (const auto& [grip, distance, isLocked, expected] : cases) {
        // The model remembers the box and the handle taken, so a new one for each case keeps the
        // cases apart.
        CropViewModel model(14, 40);
        model.setCropBoxFrame(start);
        model.prepareForCrop(grip);
        EXPECT_EQ(model.getNewCropBoxFrame(grip + distance, {14, 14, 372, 712}, isLocked), expected)
            << testing::PrintToString(grip) << " by " << testing::PrintToString(distance) << ", locked " << isLocked;
    }
}

// Two equal touches give two equal statuses, while setting the box to the frame it already has
// gives no second report.
TEST(CropViewModel, ReportsEveryStatusButOnlyRealChangesOfTheBox) {
    CropViewModel model(14, 40);
    std::vector<CropViewStatus> statuses;
    int boxChanges = 0;
    model.statusChanged = [&](const CropViewStatus& status) { statuses.push_back(status); };
    model.cropBoxFrameChanged = [&](const CGRect&) { ++boxChanges; };

    for (int time = 0; time < 2; ++time) {
        model.setCropBoxFrame({100, 100, 200, 200});
        // The point lies 5 above the top edge and still takes the top handle.
        model.prepareForCrop({200, 95});
    }
    // The middle of the box is 100 from each edge, so no handle is taken and the touch goes to the
    // image.
    model.prepareForCrop({200, 200});

    const CropViewStatus holdingTop = CropViewStatus::TouchCropboxHandle{Handle::top};
    EXPECT_EQ(statuses, (std::vector<CropViewStatus>{holdingTop, holdingTop, CropViewStatus::TouchImage{}}));
    EXPECT_EQ(boxChanges, 1);
}

// The scale that covers the bounds is the larger of 200 / 100 and 200 / 50, so 4. The configured
// factor multiplies it, 2 giving 8, but a factor below 1 does not take it under 4, which would
// leave part of the bounds bare.
TEST(CropWorkbench, TheLeastZoomCoversTheBoundsWhateverIsConfigured) {
    for (const auto& [configured, expected] : {std::pair{1.0, 4.0}, std::pair{2.0, 8.0}, std::pair{0.5, 4.0}}) {
        const auto container = std::make_shared<ImageContainer>(UIImage());
        container->setFrame({0, 0, 100, 50});
        const auto workbench = std::make_shared<CropWorkbenchView>(CGRect{0, 0, 200, 200}, configured, 15, container);
        workbench->updateMinZoomScale();
        EXPECT_EQ(workbench->minimumZoomScale(), expected);
    }
}

/// An overlay of 100 x 60 points at (10, 10) in a black window.
struct Overlay {
    // The view starts with an empty frame and gets its size only in the window, so the lines that
    // the tests measure come from the layout that follows setFrame.
    explicit Overlay(bool disableDeformation = false,
                     CropAuxiliaryIndicatorStyleType style = CropAuxiliaryIndicatorStyleType::normal)
        : view(std::make_shared<CropAuxiliaryIndicatorView>(CGRect{}, 32, disableDeformation, style)) {
        window->addSubview(view);
        view->setFrame({10, 10, 100, 60});
    }

    /// Of the pixel at this point of the overlay.
    CGFloat brightness(int x, int y) const { return pixelAt(window->snapshot(), x + 10, y + 10).g; }

    // Larger than the overlay on every side, because the handles reach outside it: the overlay's
    // point -3, -3 is pixel 7, 7 here.
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{140, 100});
    std::shared_ptr<CropAuxiliaryIndicatorView> view;
};

// The frames are compared as a list, so the order of the subviews counts too: the border, two
// pieces for each corner clockwise from the top left, then the top, right, bottom and left edges.
TEST(CropOverlay, BorderAndHandlesLieJustOutsideTheBox) {
    const Overlay overlay;
    std::vector<CGRect> frames;
    for (const auto& line : overlay.view->subviews())
        frames.push_back(line->frame());
    // Handles are 3 thick and begin where the box ends. Corner pieces are 20 long, so the top
    // right one starts at 100 + 3 - 20 = 83. Edge pieces are 30 long and centred, at (100 - 30) /
    // 2 = 35 and (60 - 30) / 2 = 15.
    const std::vector<CGRect> expected{{-1, -1, 102, 62}, {-3, -3, 3, 20},  {-3, -3, 20, 3},  {100, -3, 3, 20},
                                       {83, -3, 20, 3},   {100, 43, 3, 20}, {83, 60, 20, 3},  {-3, 43, 3, 20},
                                       {-3, 60, 20, 3},   {35, -3, 30, 3},  {100, 15, 3, 30}, {35, 60, 30, 3},
                                       {-3, 15, 3, 30}};
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(overlay.brightness(-2, -2), 1);
    EXPECT_EQ(overlay.brightness(0, 0), 0);

    const Overlay rigid(/*disableDeformation=*/true);
    EXPECT_EQ(rigid.brightness(-2, -2), 0);
    // Column 25 lies between the corner piece, which would end at 17, and the edge piece, which
    // would start at 35, so only the border can light it.
    EXPECT_EQ(rigid.brightness(25, -1), 1);
}

// The width of 91 puts the grid's thirds at 30.3 and its ninths at 10.1, so columns 30 and 10 tell
// the two kinds of line apart. Row 3 lies above the first horizontal line of either grid, at 20 or
// 6.7, so no such line can light it.
TEST(CropOverlay, AHeldEdgeIsMarkedAndShowsTheGridUntilItIsLetGo) {
    const Overlay overlay;
    overlay.view->handleIndicatorHandleTouched(Handle::right);
    overlay.view->setFrame({10, 10, 91, 60});
    // The mark is the last subview and follows the new frame. It straddles the held edge, from 90
    // to 92 around 91, and is 1 longer than the box at both ends.
    EXPECT_EQ(overlay.view->subviews().back()->frame(), (CGRect{90, -1, 2, 62}));
    EXPECT_EQ(overlay.brightness(90, 3), 1);
    EXPECT_EQ(overlay.brightness(30, 3), 1);
    EXPECT_EQ(overlay.brightness(10, 3), 0);

    overlay.view->handleEdgeUntouched();
    EXPECT_EQ(overlay.brightness(90, 3), 0);
    EXPECT_EQ(overlay.brightness(30, 3), 0);

    // The rotation grid keeps the thirds white and adds the ninths in light gray. It appears here
    // without any handle being held.
    overlay.view->gridLineNumberType = GridLineNumberType::rotate;
    overlay.view->setGridHidden(false);
    EXPECT_EQ(overlay.brightness(30, 3), 1);
    EXPECT_NEAR(overlay.brightness(10, 3), UIColor::lightGray().g, 0.01);
}

// Even with a handle held, the window must look like a bare one of the same size, with no border,
// handle, grid or mark.
TEST(CropOverlay, TheTransparentStyleDrawsNothing) {
    const Overlay overlay(false, CropAuxiliaryIndicatorStyleType::transparent);
    overlay.view->handleIndicatorHandleTouched(Handle::left);
    EXPECT_TRUE(hasSamePixels(overlay.window->snapshot(), std::make_shared<UIWindow>(CGSize{140, 100})->snapshot()));
}

TEST(CropOverlay, HandlesAreElementsOnlyForAnAssistiveTechnology) {
    EXPECT_TRUE(Overlay().view->accessibilityHelperViews.empty());
    EXPECT_FALSE(Overlay().view->pointInside({0, 0}));

    // Neither this state nor the languages belong to an overlay, so each check below builds its
    // overlay after they are set.
    UIAccessibility::setState({.speakScreen = true});
    Bundle::setPreferredLanguages({"de"});
    EXPECT_NE(Overlay().view->accessibilityHelperViews.at(0)->accessibilityLabel, "Top left crop handle");

    Bundle::setPreferredLanguages({"en"});
    const Overlay overlay;
    // Helpers are 32 across and centred on the outline of the box, half in and half out. The
    // corners take 16 from each end of an edge, which leaves 100 - 32 = 68 for the top and 60 - 32
    // = 28 for the left.
    for (const auto& [label, frame] : {std::pair{"Top crop handle", CGRect{16, -16, 68, 32}},
                                       std::pair{"Bottom right crop handle", CGRect{84, 44, 32, 32}},
                                       std::pair{"Left crop handle", CGRect{-16, 16, 32, 28}}}) {
        const UIView* helper = findView(*overlay.window, label);
        ASSERT_TRUE(helper && helper->isAccessibilityElement) << label;
        EXPECT_EQ(helper->frame(), frame);
        EXPECT_EQ(helper->accessibilityHint, "Double tap and hold to adjust crop area");
    }
    // With helpers present the overlay takes points near its outline, even 10 outside the box, but
    // not those in the middle.
    EXPECT_TRUE(overlay.view->pointInside({-10, 30}));
    EXPECT_FALSE(overlay.view->pointInside({50, 30}));
}

// On white, a pixel shows the tint of the mask directly. Inside a padding of 14 the view leaves
// 240 by 160, which is 3:2 like the image, so the box fills it. An attached rotation control would
// take some of that height.
EditorOptions whiteImageUnder(CropMaskVisualEffectType look, CropShapeType shape = {}) {
    EditorOptions options{.image = makeImage(30, 20, [](int, int) { return UIColor::white(); }), .size = {268, 188}};
    options.config.cropMaskVisualEffectType = look;
    options.config.cropShapeType = shape;
    options.config.showAttachedRotationControlView = false;
    return options;
}

TEST(CropMasks, EachLookShowsAtRestAndGivesWayToDimmingUnderATouch) {
    using Look = CropMaskVisualEffectType;
    // Each look covers the white image by 0.98. Dark thus leaves 1 - 0.735 = 0.265, Light 1 -
    // 0.343 = 0.657, and red keeps its own channel full while the other two fall to 0.02.
    const std::pair<Look, UIColor> looks[] = {{Look::Dark{}, UIColor::fromWhite(1 - 0.75 * 0.98)},
                                              {Look::Light{}, UIColor::fromWhite(1 - 0.35 * 0.98)},
                                              {Look::Standard{}, UIColor::fromWhite(0.02)},
                                              {Look::Custom{UIColor::red()}, {1, 0.02, 0.02, 1}}};
    for (const auto& [look, atRest] : looks) {
        Editor editor(whiteImageUnder(look, CropShapeType::Ellipse{}));
        // Pixel 24, 24 is inside the box but outside the ellipse, so it shows the image through
        // the mask.
        EXPECT_TRUE(isNear(pixelAt(editor.window->snapshot(), 24, 24), atRest));
        editor.touch.down(editor.box().mid());
        // The finger stays down while the change of look runs its course, so the next picture
        // shows the dimming and not the look at rest.
        wait(0.1);
        EXPECT_TRUE(isNear(pixelAt(editor.window->snapshot(), 24, 24), UIColor::gray()));
    }

    EditorOptions options = whiteImageUnder({}, CropShapeType::Ellipse{});
    options.config.setBackgroundColor(UIColor::yellow());
    Editor editor(options);
    EXPECT_TRUE(isNear(pixelAt(editor.window->snapshot(), 3, 3), UIColor::yellow()));
    editor.touch.down(editor.box().mid());
    wait(0.1);
    // Dimming mixes the image and the background by halves: white with yellow leaves 0.5 of blue.
    EXPECT_TRUE(isNear(pixelAt(editor.window->snapshot(), 24, 24), {1, 1, 0.5, 1}));
}

// Samples the same 40 by 40 places on the screen and in the cropped image. Where the mask lets the
// white image through, the output must be opaque, and elsewhere it must be transparent.
TEST(CropMasks, TheOpeningIsTheShapeThatTheOutputIsCutTo) {
    using Shape = CropShapeType;
    const Shape shapes[] = {Shape::Rect{},
                            Shape::Ellipse{},
                            Shape::RoundedRect{0.3},
                            Shape::Diamond{},
                            Shape::Heart{},
                            Shape::Polygon{5, 20},
                            Shape::Path{{{0, 0}, {1, 0.3}, {0.4, 1}}}};
    for (const Shape& shape : shapes) {
        EditorOptions options = whiteImageUnder(CropMaskVisualEffectType::Standard{}, shape);
        options.image = makeImage(160, 160, [](int, int) { return UIColor::white(); });
        Editor editor(options);
        // The 3:2 box stretches the shapes, so a shape that kept its own proportions in only one
        // of the two pictures would be noticed.
        editor.setRatio(1.5);
        settle();

        const UIImage screen = editor.window->snapshot();
        const UIImage cropped = editor.view->crop().croppedImage.value();
        int differences = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const CGPoint share{(x + 0.5) / 40, (y + 0.5) / 40};
                const CGPoint onScreen = editor.inBox(share.x, share.y);
                const CGFloat shown = pixelAt(screen, int(onScreen.x), int(onScreen.y)).g;
                const CGFloat kept =
                    pixelAt(cropped, int(share.x * cropped.size().width), int(share.y * cropped.size().height)).alpha;
                // Only a clear contradiction counts, such as 0.02 on the screen against an alpha
                // of 1. A pixel that the outline merely cuts may differ by less.
                differences += std::abs(shown - kept) > 0.9;
            }
        }
        EXPECT_EQ(differences, 0) << "shape " << shape.value.index();
    }
}

// The image makes a box 272 wide and less than 1 high, far from the corners of the view, which the
// mask must still reach. White behind the mask would show wherever it falls short.
TEST(CropMasks, CoverALargeViewAroundASmallBox) {
    EditorOptions options = whiteImageUnder(CropMaskVisualEffectType::Custom{UIColor::red()});
    options.image = patternImage(4000, 10);
    options.size = {300, 900};
    Editor editor(options);
    editor.view->setBackgroundColor(UIColor::white());
    // The first pass checks the mask as the view opens, the second after a reset has laid it out
    // again.
    for (int time = 0; time < 2; ++time) {
        EXPECT_TRUE(isNear(pixelAt(editor.window->snapshot(), 0, 0), UIColor::red(), 0.03));
        EXPECT_TRUE(isNear(pixelAt(editor.window->snapshot(), 299, 899), UIColor::red(), 0.03));
        editor.view->reset();
    }
}

} // namespace
} // namespace fendral::test
