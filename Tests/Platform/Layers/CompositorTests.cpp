/*
 * Builds small scenes of views and layers in a window of 100 by 100 points, draws them, and checks
 * the result by single pixels or by the total of red paint in a rectangle. The fixture's helpers
 * add boxes and layers to the one window that a test owns, and its probes take a fresh snapshot at
 * each call, so they see the tree as it stands then. Tests of animation alternate between `wait`,
 * which lets part of the time pass, and such probes, and call `settle` before they check an end
 * state.
 */
#include "Platform/Layers/CAReplicatorLayer.h"
#include "Platform/Layers/CAShapeLayer.h"
#include "Platform/Layers/CATextLayer.h"
#include "Platform/Views/UIImageView.h"
#include "Platform/Views/UIVisualEffectView.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <numbers>

namespace fendral::test {
namespace {

using std::numbers::pi;

// GoogleTest makes a new fixture for each test, so no view, layer or running animation carries
// over from one test to the next.
class Compositor : public testing::Test {
protected:
    std::shared_ptr<UIView> addBox(const CGRect& frame, UIColor color, UIView* parent = nullptr) {
        auto view = std::make_shared<UIView>(frame);
        view->setBackgroundColor(color);
        (parent ? *parent : *window).addSubview(view);
        return view;
    }

    template <class Layer>
    std::shared_ptr<Layer> addLayer(const CGRect& frame) {
        auto layer = std::make_shared<Layer>();
        layer->setFrame(frame);
        window->layer().addSublayer(layer);
        return layer;
    }

    UIColor at(int x, int y) { return pixelAt(window->snapshot(), x, y); }
    // Asking has a cost: this draws a whole frame into a throwaway bitmap and passes on what
    // `drawFrame` returns.
    bool needsAnotherFrame() { return window->drawFrame(*Bitmap::allocate(100, 100, PixelFormat::rgb32), 1); }

    /// The sum of the red of some pixels: the area that red or white paint covers there.
    CGFloat paintIn(const PixelRect& rect, CGFloat scale = 1) {
        // The rectangle is in pixels of the snapshot, not in points, so its numbers must grow with
        // `scale`. Its right and bottom edges are excluded.
        const UIImage frame = window->snapshot(scale);
        CGFloat sum = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                sum += pixelAt(frame, x, y).r;
        }
        return sum;
    }

    // Where nothing is painted the window reads as black, which adds nothing to `paintIn`.
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{100, 100});
};

TEST_F(Compositor, DrawsBordersCornersAndClips) {
    const auto box = addBox({10, 10, 60, 60}, UIColor::blue());
    addBox({-20, -20, 40, 200}, UIColor::red(), box.get());
    // The red child spans -10 to 30 across in the window, so it shows outside its parent, which
    // starts at 10, until the parent clips.
    EXPECT_EQ(at(5, 5), UIColor::red());

    box->setClipsToBounds(true);
    box->layer().setBorderWidth(2);
    box->layer().setBorderColor(UIColor::white());
    EXPECT_EQ(at(9, 40), UIColor::black());
    EXPECT_EQ(at(10, 10), UIColor::white());
    EXPECT_EQ(at(12, 40), UIColor::red());
    // The box ends at 70 and its border takes columns 68 and 69, so column 67 is the last of the
    // plain blue.
    EXPECT_EQ(at(67, 40), UIColor::blue());

    box->layer().setCornerRadius(20);
    // With a radius of 20 the corner's circle is centred at 30, 30. Pixel 12, 12 lies about 25
    // from there and is cut off; pixel 20, 20 lies about 13 away and stays.
    EXPECT_EQ(at(12, 12), UIColor::black());
    EXPECT_EQ(at(11, 40), UIColor::white());
    EXPECT_EQ(at(20, 20), UIColor::red());
}

TEST_F(Compositor, FadesOverlappingPartsAsOnePicture) {
    const auto group = addBox({0, 0, 50, 50}, UIColor::blue());
    addBox({0, 0, 20, 20}, UIColor::red(), group.get());
    group->setAlpha(0.5);
    // Red hides blue before the group fades, which leaves half of red over black. Were each box
    // faded on its own, blue would shine through as 0.5, 0, 0.25.
    EXPECT_TRUE(isNear(at(10, 10), {0.5, 0, 0, 1}));
    group->setHidden(true);
    EXPECT_EQ(at(10, 10), UIColor::black());
}

TEST_F(Compositor, HairlinesAreCrispAtEveryScale) {
    addBox({10.3, 0, 1, 100}, UIColor::white());
    // Both edges round to whole pixels. At scale 1.5 the line runs from 15.45 to 16.95, hence from
    // 15 to 17, two pixels; at scale 1 it runs from 10.3 to 11.3, hence from 10 to 11, one pixel.
    for (const auto& [scale, thickness] : {std::pair{1.0, 1}, {1.5, 2}, {2.0, 2}}) {
        const UIImage frame = window->snapshot(scale);
        int lit = 0;
        for (int x = 0; x < 40; ++x) {
            ASSERT_TRUE(pixelAt(frame, x, 5) == UIColor::white() || pixelAt(frame, x, 5) == UIColor::black());
            lit += pixelAt(frame, x, 5) == UIColor::white();
        }
        EXPECT_EQ(lit, thickness);
    }
}

TEST_F(Compositor, AnUprightImageCoversThePixelsOfARectangleInItsPlace) {
    // A red rectangle, a yellow image and a blue rectangle in a row, meeting on halves and other fractions of a pixel.
    constexpr UIColor yellow = UIColor::yellow();
    // One flat colour, enlarged from 7 pixels to 20 points, so that any blending at the image's
    // edges shows up as a colour that is not exactly yellow.
    const UIImage image = makeImage(7, 7, [&](int, int) { return yellow; });
    for (const auto& [start, scale] : {std::pair{10.5, 1.0}, {10.25, 2.0}, {10.75, 2.0}, {10.2, 1.5}, {9.5, 3.0}}) {
        for (const NSLayoutAxis axis : bothAxes) {
            SCOPED_TRACE(testing::Message() << "from " << start << " at scale " << scale
                                            << (axis == NSLayoutAxis::horizontal ? " across" : " down"));
            const auto span = [&](CGFloat from, CGFloat length) {
                return axis == NSLayoutAxis::horizontal ? CGRect{from, 0, length, 10} : CGRect{0, from, 10, length};
            };
            const auto red = addBox(span(0, start), UIColor::red());
            const auto picture = std::make_shared<UIImageView>(span(start, 20));
            picture->setImage(image);
            window->addSubview(picture);
            const auto blue = addBox(span(start + 20, 20), UIColor::blue());

            // Rectangles end on the nearest whole pixel.
            const UIImage shot = window->snapshot(scale);
            // `std::round` takes halves away from zero: a start of 10.5 at scale 1 gives 11, and
            // the image then ends at 31 and the blue at 51.
            const int redEnd = int(std::round(start * scale));
            const int imageEnd = int(std::round((start + 20) * scale));
            const int blueEnd = int(std::round((start + 40) * scale));
            // Three pixels past the end are checked too, so that blue which runs over is noticed.
            for (int along = 0; along < blueEnd + 3; ++along) {
                const int across = int(5 * scale);
                const UIColor pixel =
                    axis == NSLayoutAxis::horizontal ? pixelAt(shot, along, across) : pixelAt(shot, across, along);
                const UIColor expected = along < redEnd     ? UIColor::red()
                                         : along < imageEnd ? yellow
                                         : along < blueEnd  ? UIColor::blue()
                                                            : UIColor::black();
                EXPECT_EQ(pixel, expected) << "pixel " << along;
            }
            // The window is shared by all combinations, so leftovers would cover the black that
            // the next one expects.
            for (UIView* view : {red.get(), static_cast<UIView*>(picture.get()), blue.get()})
                view->removeFromSuperview();
        }
    }
}

TEST_F(Compositor, ARectangularHoleMeetsItsBorderWithoutASeam) {
    const CGRect hole{20.4, 20.6, 50.2, 50.2};
    const auto shade = addLayer<CAShapeLayer>(window->bounds());
    UIBezierPath path = UIBezierPath::rect(shade->bounds());
    path.append(UIBezierPath::rect(hole));
    shade->setPath(path);
    shade->setFillRule(CAShapeLayerFillRule::evenOdd);
    window->setBackgroundColor(UIColor::red());
    const auto border = addLayer<CALayer>(hole.insetBy(-1, -1));
    border->setBorderWidth(1);
    border->setBorderColor(UIColor::white());
    // Red seen through the hole and the white border both count as 1, while the shade counts as 0,
    // so a dark seam would lower the sum. The border's outer edges, 19.4 to 71.6 across and 19.6
    // to 71.8 down, round to 19 to 72 and 20 to 72, which makes 53 by 52.
    EXPECT_EQ(paintIn({0, 0, 100, 100}), 53 * 52);
}

TEST_F(Compositor, AHoleInAHugeLayerIsSharp) {
    // Drawn, these layers are 3e7, 2e7 and 1e12 pixels wide, beyond the 2^24 up to which a 32-bit
    // float can hold every whole number.
    for (const auto& [length, scale] : {std::pair{1e3, 3e4}, {1e7, 2.0}, {1e9, 1e3}}) {
        // A hole whose right end lies at x = 50 in the window.
        const auto layer = addLayer<CAShapeLayer>({0, 0, length, length});
        UIBezierPath path = UIBezierPath::rect(layer->bounds());
        path.append(UIBezierPath::ovalIn(CGRect::centeredAt(layer->bounds().mid(), {30, 300})));
        layer->setPath(path);
        layer->setFillRule(CAShapeLayerFillRule::evenOdd);
        layer->setFillColor(UIColor::red());
        layer->setTransform(CGAffineTransform::scale(scale, scale));
        // The layer's middle goes to its position, and the hole reaches 15 units to the right of
        // the middle, so its end lands on 50 whatever the scale. Its height of 300 keeps the edge
        // almost upright there.
        layer->setPosition({50 - 15 * scale, 50});
        EXPECT_EQ(at(48, 50), UIColor::black()) << length;
        EXPECT_EQ(at(51, 50), UIColor::red()) << length;
        layer->removeFromSuperlayer();
    }
}

TEST_F(Compositor, BlursAndDarkensWhatLiesBehindAnEffectViewOutsideItsMask) {
    addBox({0, 0, 50, 100}, UIColor::white());
    const auto effect = std::make_shared<UIVisualEffectView>(UIBlurEffect::dark);
    effect->setFrame({-1e6, -1e6, 2e6, 2e6});
    // The mask is placed in the effect view's own coordinates. With that view's origin at -1e6, it
    // covers 0, 0 to 100, 60 in the window, so row 60 is the first that stays untouched.
    const auto mask = std::make_shared<UIView>(CGRect{1e6, 1e6, 100, 60});
    mask->setBackgroundColor(UIColor::black());
    effect->setMask(mask);
    window->addSubview(effect);

    EXPECT_EQ(at(49, 60), UIColor::white());
    EXPECT_EQ(at(50, 60), UIColor::black());
    EXPECT_LT(at(2, 30).r, 0.4);
    EXPECT_GT(at(30, 30).r, at(49, 30).r + 0.05);
    // The blur turns the hard edge at x = 50 into a slope, so its two neighbours, white and black
    // before, are now almost equal.
    EXPECT_NEAR(at(49, 30).r, at(50, 30).r, 0.02);
    EXPECT_GT(at(50, 30).r, at(70, 30).r + 0.05);
}

TEST_F(Compositor, ReplicatesSublayersAboutTheCentre) {
    const auto replicator = addLayer<CAReplicatorLayer>({0, 0, 100, 100});
    replicator->setInstanceCount(3);
    replicator->setInstanceTransform(CGAffineTransform::rotation(pi / 2));
    const auto mark = addLayer<CALayer>({45, 0, 10, 10});
    mark->setBackgroundColor(UIColor::red());
    replicator->addSublayer(mark);
    // The mark's middle, 50, 5, goes to 95, 50 and then to 50, 95 by quarter turns about the
    // replicator's centre. The count of 3 includes the mark itself, so the place of a fourth, 5,
    // 50, stays empty.
    EXPECT_EQ(at(95, 50), UIColor::red());
    EXPECT_EQ(at(50, 95), UIColor::red());
    EXPECT_EQ(at(5, 50), UIColor::black());
}

TEST_F(Compositor, DrawsTextAlignedAndTurned) {
    const auto text = addLayer<CATextLayer>({0, 35, 100, 30});
    text->setString("40");
    text->setFontSize(20);
    text->setAlignmentMode(NSTextAlignment::right);
    const CGFloat ink = paintIn({70, 40, 100, 60});
    EXPECT_GT(ink, 50);
    EXPECT_EQ(paintIn({0, 0, 70, 100}), 0);
    // At twice the scale the same ink covers four times the pixels, and the rectangle's numbers
    // double.
    EXPECT_NEAR(paintIn({140, 80, 200, 120}, 2), 4 * ink, ink);

    text->setTransform(CGAffineTransform::rotation(1.5));
    // The turn is about the layer's centre, 50, 50, and takes the text from the right side to the
    // bottom. At 1.5 it falls just short of a quarter turn, so the glyphs are not aligned with the
    // pixels.
    EXPECT_NEAR(paintIn({35, 65, 70, 100}), ink, ink / 4);
}

TEST_F(Compositor, ARepeatingAnimationTurnsAPartlyStrokedCircle) {
    const auto arc = addLayer<CAShapeLayer>({10, 10, 80, 80});
    arc->setPath(UIBezierPath::ovalIn(arc->bounds()));
    arc->setFillColor(UIColor::clear());
    arc->setStrokeColor(UIColor::red());
    arc->setLineWidth(4);
    arc->setStrokeEnd(0.25);
    // Line width times the length of a quarter of a circle of radius 40, about 251 pixels.
    const CGFloat quarter = 4 * 40 * pi / 2;
    EXPECT_NEAR(paintIn({0, 0, 100, 100}), quarter, 5);
    // The stroke starts at the right and runs down, so a quarter of it lies wholly in the lower
    // right.
    EXPECT_NEAR(paintIn({50, 50, 100, 100}), quarter, 5);

    arc->addAnimation({.toValue = 2 * pi, .duration = 1, .repeatCount = INFINITY}, "spin");
    // Seven whole turns and a quarter, which carries the arc to the lower left and shows that it
    // still repeats.
    wait(7.25);
    EXPECT_NEAR(paintIn({0, 50, 50, 100}), quarter, 5);
    EXPECT_TRUE(needsAnotherFrame());
    arc->removeAnimation("spin");
    EXPECT_FALSE(needsAnotherFrame());
}

TEST_F(Compositor, AnAnimationChangesTheModelAtOnceAndCompletesOnceLater) {
    const auto box = addBox({0, 0, 10, 10}, UIColor::red());
    int completions = 0;
    UIView::animate(
        1,
        [&] {
            box->setCenter({85, 5});
        },
        [&] { ++completions; });
    // Even with no duration and nothing to animate, the completion does not run inside the call:
    // the count is still 0 below.
    UIView::animate(
        0, [] {}, [&] { ++completions; });
    EXPECT_EQ(box->center(), (CGPoint{85, 5}));
    EXPECT_EQ(at(5, 5), UIColor::red());
    EXPECT_EQ(completions, 0);

    wait(0.5);
    EXPECT_EQ(at(45, 5), UIColor::red());
    UIView::animate(
        0.25,
        [&] {
            box->setCenter({5, 5});
        },
        [&] { ++completions; });
    EXPECT_EQ(at(45, 5), UIColor::red()) << "an interruption must not make it jump";
    EXPECT_TRUE(needsAnotherFrame());

    settle();
    EXPECT_EQ(at(5, 5), UIColor::red());
    // The interrupted animation completes as well, so all three completions have run, once each.
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(needsAnotherFrame());
}

TEST_F(Compositor, AQuarterTurnRotatesAndAFlipPassesThroughZeroWidth) {
    const auto box = addBox({10, 40, 80, 20}, UIColor::red());
    for (const CGFloat mirror : {1, -1}) {
        box->setTransform(CGAffineTransform::scale(mirror, 1));
        UIView::animate(1, [&] { box->setTransform(box->transform().rotated(mirror * pi / 2)); });
        wait(0.5);
        EXPECT_EQ(at(76, 76), UIColor::red());
        // A rotation keeps the area of 80 by 20. Blending the two matrices entry by entry would
        // shrink it to half at this point, 800.
        EXPECT_NEAR(paintIn({0, 0, 100, 100}), 1600, 10);
        settle();
    }

    box->setTransform(CGAffineTransform::rotation(0.3));
    UIView::animate(1, [&] { box->setTransform(CGAffineTransform::scale(-1, 1).rotated(0.3)); });
    wait(1.0 / 3);
    // Half the area means that the width's factor has gone from 1 to 0.5, a quarter of its way to
    // -1, after a third of the time: the animation starts slowly.
    EXPECT_NEAR(paintIn({0, 0, 100, 100}), 800, 10);
    wait(1.0 / 6);
    EXPECT_NEAR(paintIn({0, 0, 100, 100}), 0, 10);
}

TEST_F(Compositor, AsksForAFrameOnlyWhenSomethingChanged) {
    const auto box = addBox({0, 0, 10, 10}, UIColor::red());
    settle();
    int requests = 0;
    window->onNeedsFrame = [&] { ++requests; };
    // Setting a value that is already there must not ask for a frame, and neither must a snapshot.
    box->setFrame(box->frame());
    box->setAlpha(1);
    window->snapshot();
    settle();
    EXPECT_EQ(requests, 0);
    box->setAlpha(0.5);
    EXPECT_GT(requests, 0);
    // The window outlives this test's body, and the callback refers to a local variable of it.
    window->onNeedsFrame = nullptr;
}

TEST_F(Compositor, ASingularTransformDrawsNothingAndTakesNoTouch) {
    const auto box = addBox({0, 0, 100, 100}, UIColor::red());
    // A width of zero leaves the transform without an inverse, yet finding the touched view and
    // converting a point into the box both go backwards through it.
    box->setTransform(CGAffineTransform::scale(0, 1));
    EXPECT_EQ(paintIn({0, 0, 100, 100}), 0);
    EXPECT_EQ(window->hitTest({50, 50}), window.get());
    EXPECT_TRUE(window->convertTo(CGPoint{1, 2}, *box).isFinite());
}

} // namespace
} // namespace fendral::test
