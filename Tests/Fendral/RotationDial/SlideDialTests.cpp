/*
 * Exercises the sliding ruler dial through touches, pushed angles, taps and screen reader steps,
 * watching the reported angles, the label, the scroll offset and the haptic impacts. An angle is a
 * scroll distance from the middle: with the default ruler, offset 120 is zero and 120 points make
 * 45 degrees. Much of the effort goes into the snap at zero, which depends on finger speed and
 * leaves delayed work behind. Helpers therefore move the finger relative to the current offset,
 * and tests wait for that work before judging the result.
 */
#include "Fendral/RotationDial/SlideDial.h"
#include "Platform/Controllers/UIApplication.h"
#include "Platform/Views/UIImpactFeedbackGenerator.h"
#include "RotationControlTest.h"

#include <climits>

namespace fendral {
namespace {

/// The ruler is 240 points wide: 120 points make the limit, and it snaps within 3 points of zero.
class SlideDialTest : public test::RotationControlTest {
protected:
    SlideDialTest() {
        // The observer is one hook shared by all generators and captures this fixture, so the
        // destructor has to clear it before a later test could call into a destroyed object.
        UIImpactFeedbackGenerator::observer = [this](auto) { ++impacts; };
        build({});
    }
    ~SlideDialTest() override { UIImpactFeedbackGenerator::observer = nullptr; }

    // The ruler and dial are new each time, but recorded angles, finishes and impacts carry over;
    // a test that builds in a loop has to clear what it counts.
    void build(const SlideDialConfig& config) {
        ruler = std::make_shared<SlideRuler>(CGRect{}, config);
        dial = std::make_shared<SlideDial>(CGRect{}, config, std::make_shared<SlideDialViewModel>(), ruler);
        install(dial, {240, 60});
    }

    UILabel& label() const { return *test::findView<UILabel>(*dial); }
    // Half the ruler's width means zero: at 240 wide, 120 is zero and 160 is 15 degrees.
    CGFloat offset() const { return ruler->scrollRulerView().contentOffset().x; }
    bool push(CGFloat angle) const { return dial->updateRotationValue(Angle::fromDegrees(angle)); }

    bool showsZeroDot() const {
        // Zero lies one ruler width into the scrolled content, so its place on screen is the width
        // minus the offset. At offset 200, that is 40. The probe is one pixel further right.
        return test::pixelAt(window->snapshot(), int(ruler->bounds().width() - offset()) + 1, 33).r > 0.5;
    }

    /// Moves the finger, slower than a snap allows, so that the scale stands `points` from zero.
    void creepTo(CGFloat points) {
        test::wait(2);
        // Moving the finger left raises the offset. Working from the offset as it is now makes up
        // for any difference between finger and scale so far: at offset 150, a target of 3.2 moves
        // the finger 26.8 points right.
        fingerX -= 120 + points - offset();
        finger.move({fingerX, 50});
    }

    /// Starts a drag that leaves the scale just outside the reach of a snap.
    void grabNearZero() {
        finger.down({fingerX = 200, 50});
        finger.glide({fingerX = 170, 50});
        // The first creep covers most of the way back; the second moves only 0.1 point in two
        // seconds, so speed cannot be what prevents a snap at 3.1.
        creepTo(3.2);
        creepTo(3.1);
    }

    std::shared_ptr<SlideRuler> ruler;
    std::shared_ptr<SlideDial> dial;
    CGFloat fingerX = 0;
    int impacts = 0;
};

TEST_F(SlideDialTest, ADragTurnsInProportionUpToTheLimit) {
    // The image turns no further than 45 degrees, whatever the setting; a limit that is none counts as that.
    for (const auto& [limitation, limit] : {std::pair{45.0, 45.0}, {30, 30}, {90, 45}, {0, 45}, {-30, 45}}) {
        SCOPED_TRACE(limitation);
        build({.limitation = limitation});
        // 40 points are a third of the 120 that make the limit: 15 degrees at a limit of 45, 10 at
        // a limit of 30.
        finger.drag({200, 50}, {160, 50});
        EXPECT_NEAR(degrees.back(), limit / 3, 1e-6);
        EXPECT_EQ(label().text(), std::to_string(int(limit / 3)));
        EXPECT_EQ(dial->accessibilityValue, label().text() + " degrees");

        finger.drag({20, 50}, {280, 50});
        test::settle();
        // The pull goes well past the end of the scale. The lowest angle seen is still the limit,
        // so overshoot is never reported, not even while the ruler springs back.
        EXPECT_NEAR(std::ranges::min(degrees), -limit, 1e-6);
        EXPECT_NEAR(degrees.back(), -limit, 1e-6);
        EXPECT_FALSE(isTurning);

        // A flip hands the dial its own angle back, mirrored.
        EXPECT_TRUE(push(-degrees.back()));
        // Otherwise the minimum of -45 from one round would still be found in the next, where the
        // limit is 30.
        degrees.clear();
    }
}

TEST_F(SlideDialTest, APushedAngleIsShownSilentlyOrRefused) {
    // The text is rounded, but the colour follows the unrounded angle: 0.4 reads 0 in yellow, for
    // above zero. -0.4 reads 0, not -0. The last case must stay 22.5, since the checks after the
    // loop build on it.
    const std::tuple<CGFloat, const char*, UIColor> cases[] = {
        {0, "0", UIColor::white()},     {0.4, "0", UIColor::yellow()},   {-0.4, "0", UIColor::white()},
        {-0.6, "-1", UIColor::white()}, {44.9, "45", UIColor::yellow()}, {22.5, "23", UIColor::yellow()},
    };
    for (const auto& [angle, text, color] : cases) {
        EXPECT_TRUE(push(angle));
        EXPECT_EQ(label().text(), text);
        EXPECT_EQ(label().textColor(), color);
    }
    EXPECT_FALSE(push(45));
    EXPECT_FALSE(push(std::nan("")));
    // Refused pushes leave 22.5 in place: 120 + 120 * 22.5 / 45 = 180.
    EXPECT_EQ(offset(), 180);
    EXPECT_EQ(dial->accessibilityValue, "23 degrees");

    test::settle();
    EXPECT_TRUE(degrees.empty());
    EXPECT_EQ(finishes, 0);
}

TEST_F(SlideDialTest, ANewLayoutKeepsTheAngleAndReportsNothing) {
    push(20);
    // As when its owner lays it out again, wider: the ruler is built afresh.
    dial->setupUI({{}, {300, 60}});
    // The middle is now 150, and 150 points make 45 degrees, so 20 degrees stand at about 216.67.
    // Keeping the old offset would show a different angle.
    EXPECT_NEAR(offset(), 150 + 150 * 20 / 45.0, 1e-9);
    EXPECT_EQ(label().text(), "20");

    test::settle();
    EXPECT_TRUE(degrees.empty());
    finger.drag({200, 50}, {170, 50});
    // On the wider ruler 30 points are 9 degrees, so the drag ends at 29.
    EXPECT_NEAR(degrees.back(), 20 + 45 * 30 / 150.0, 1e-6);
}

TEST_F(SlideDialTest, AScreenReaderStepsFromTheRealAngleAndStopsAtTheLimit) {
    push(14);
    dial->accessibilityIncrement();
    EXPECT_NEAR(degrees.back(), 15, 1e-6);
    // The scale moves along with the step: 120 + 120 * 15 / 45 = 160.
    EXPECT_NEAR(offset(), 160, 1e-6);
    EXPECT_FALSE(isTurning);

    // Thirty steps reach 45 from 15; the other ten must leave it there.
    for (int step = 0; step < 40; ++step)
        dial->accessibilityIncrement();
    EXPECT_NEAR(degrees.back(), 45, 1e-6);
    EXPECT_EQ(label().text(), "45");

    for (int step = 0; step < 45; ++step)
        dial->accessibilityDecrement();
    EXPECT_EQ(degrees.back(), 0);
}

TEST_F(SlideDialTest, TellsAScreenReaderItsOwnLimitAsItsRange) {
    // A limit above 45 is announced as 45, the furthest the dial can really go.
    for (const auto& [limitation, limit] : {std::pair{20.0, 20.0}, {45.0, 45.0}, {60.0, 45.0}}) {
        build({.limitation = limitation});
        const auto range = dial->accessibilityValueRange();
        ASSERT_TRUE(range) << limitation;
        EXPECT_EQ(range->minimum, -limit) << limitation;
        EXPECT_EQ(range->maximum, limit) << limitation;
    }
}

TEST_F(SlideDialTest, ATapOnTheNumberReturnsToZero) {
    // The zero mark shows once the scale has been moved by hand, and only then.
    EXPECT_FALSE(showsZeroDot());
    push(20);
    EXPECT_FALSE(showsZeroDot());
    finger.drag({200, 50}, {170, 50});
    test::settle();
    EXPECT_TRUE(showsZeroDot());
    // Clears what the drag recorded, so that the tap's own reports can be counted exactly.
    degrees.clear();
    finishes = 0;
    // The label lies over the ruler and takes touches in the middle; elsewhere they reach the
    // scroll view, so dragging still works.
    EXPECT_EQ(dial->getTouchTarget({120, 30}), &label());
    EXPECT_EQ(dial->getTouchTarget({20, 5}), &ruler->scrollRulerView());

    finger.tap(label());
    // The tap counts as a whole gesture: one report of exactly zero, then one finish.
    EXPECT_EQ(degrees, std::vector<CGFloat>{0});
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(label().text(), "0");
    EXPECT_EQ(offset(), 120);
    EXPECT_FALSE(showsZeroDot());
}

TEST_F(SlideDialTest, SnapsOnceEachTimeItComesSlowlyToZero) {
    finger.down({200, 50});
    // The scale swings across zero from one side to the other, too fast for a snap, so passing
    // through the reach is not enough.
    finger.glide({170, 50}, 15);
    finger.glide({230, 50}, 30);
    finger.cancel();
    EXPECT_EQ(impacts, 0);

    // The swing left the scale away from zero, so it is put back before the slow approach.
    push(0);
    grabNearZero();
    EXPECT_EQ(impacts, 0);
    // With 41 bars the gap is 240 / 40 = 6 points and the reach is half of that, so 3.1 stays free
    // and 2.9 is pulled to zero.
    creepTo(2.9);
    EXPECT_EQ(offset(), 120);
    EXPECT_EQ(degrees.back(), 0);
    // Still within reach, the scale follows the finger without a second snap. It has to leave the
    // reach first, as the next two moves do.
    creepTo(0.5);
    EXPECT_GT(degrees.back(), 0);
    EXPECT_EQ(impacts, 1);

    creepTo(3.1);
    creepTo(2.9);
    EXPECT_EQ(impacts, 2);
    // What the finger overshoots right after a snap is taken back.
    finger.move({fingerX + 0.2, 50});
    // 0.2 points are reported at first, as about -0.075 degrees. The correction comes a moment
    // later, so the test must wait before it sees zero again.
    EXPECT_LT(degrees.back(), 0);
    test::wait(0.11);
    EXPECT_EQ(degrees.back(), 0);
}

TEST_F(SlideDialTest, NothingFollowsTheEndOfAGestureThatSnapped) {
    grabNearZero();
    creepTo(2.9);
    finger.up();
    test::settle();
    EXPECT_EQ(impacts, 1);
    EXPECT_EQ(degrees.back(), 0);
    // The delayed correction may not report an angle after the finish, or a crop view would take
    // the control for still turning.
    EXPECT_FALSE(isTurning);
}

TEST_F(SlideDialTest, ASnapDoesNotUndoAnAngleSetRightAfterIt) {
    grabNearZero();
    creepTo(2.9);
    // The pushed angle has to cancel the pending correction, which would otherwise pull the scale
    // back to zero during the wait.
    push(15);
    test::wait(0.2);
    EXPECT_EQ(label().text(), "15");

    creepTo(3.1);
    creepTo(2.9);
    // 40 points are 15 degrees, far more than an overshoot, so this move is kept although it
    // follows the snap at once.
    finger.move({fingerX - 40, 50});
    test::wait(0.2);
    EXPECT_EQ(impacts, 2);
    EXPECT_EQ(label().text(), "15");
}

TEST_F(SlideDialTest, ACoastAlwaysEndsAtRest) {
    // Slowly enough that one of its steps falls near zero.
    push(-20);
    // From -20 degrees, 53.3 points short of zero, the drag covers up to 30 and the coast brings
    // the scale to zero, where the snap also ends the coast.
    finger.flick({220, 50}, {190, 50});
    test::settle();
    EXPECT_EQ(impacts, 1);
    EXPECT_EQ(degrees.back(), 0);
    EXPECT_FALSE(isTurning);

    finger.flick({220, 50}, {190, 50});
    test::wait(0.05);
    ASSERT_TRUE(isTurning);
    // A push stops the coast and is itself silent, but the interrupted gesture must still report
    // its finish, or isTurning would stay true.
    push(-10);
    test::settle();
    EXPECT_EQ(label().text(), "-10");
    EXPECT_FALSE(isTurning);
}

TEST_F(SlideDialTest, MayGoAwayWhileItsDelayedWorkWaits) {
    grabNearZero();
    creepTo(2.9);
    ruler->setBounds(ruler->bounds());
    const std::weak_ptr<SlideRuler> watched = ruler;
    // The window lets go of the dial first, then the fixture drops its own references. The ruler
    // must be gone by then, so neither the finger nor the waiting work may own it.
    dial->removeFromSuperview();
    dial.reset();
    ruler.reset();
    finger.up();
    EXPECT_TRUE(watched.expired());
    // Runs the delayed work after its dial and ruler are gone; it has to notice that and do
    // nothing.
    test::settle();
}

TEST_F(SlideDialTest, WorksWithTooFewBarsToSpace) {
    // With fewer than two bars there is no gap, and half of 240 / (count - 1) would be infinite
    // for a count of 1. Snapping has to stay off instead of catching the scale everywhere.
    for (const int count : {1, 0, -3}) {
        build({.scaleBarNumber = count, .majorScaleBarNumber = count});
        window->snapshot();
        grabNearZero();
        finger.up();
        EXPECT_NEAR(degrees.back(), 45 * 3.1 / 120, 1e-6) << count;
        EXPECT_EQ(impacts, 0) << "the reach of a snap is not endless";
    }
}

TEST_F(SlideDialTest, ShowsNoMoreBarsThanCanBeToldApart) {
    // A bar and a gap take two of the ruler's 240 points.
    const std::pair<int, int> cases[] = {{41, 41}, {120, 120}, {121, 120}, {1'000'000, 120}, {INT_MAX, 120}};
    for (const auto& [count, shown] : cases) {
        SCOPED_TRACE(count);
        build({.scaleBarNumber = count, .majorScaleBarNumber = count});
        std::vector<int> rows;
        for (const auto& layer : ruler->scrollRulerView().layer().sublayers()) {
            if (const auto* bars = dynamic_cast<const CAReplicatorLayer*>(layer.get()))
                rows.push_back(bars->instanceCount());
        }
        // The minor and the major bars are separate replicated rows, and both are held to the cap
        // of 240 / 2 = 120, even for INT_MAX.
        EXPECT_EQ(rows, (std::vector{shown, shown}));

        // Left of the pointer.
        const UIImage frame = window->snapshot();
        const auto isBar = [&](int x) { return test::pixelAt(frame, x, 55).r > 0.25; };
        int touching = 0;
        // Two lit neighbours would mean bars run together. Stopping at 110 keeps the pointer in
        // the middle out of the count.
        for (int x = 0; x < 110; ++x)
            touching += isBar(x) && isBar(x + 1);
        EXPECT_EQ(touching, 0);

        // A snap reaches half the way to the next bar.
        const CGFloat reach = 240.0 / (shown - 1) / 2;
        // 41 bars give a reach of 3 points and 120 bars about 1.008, so the starting place at 3.1
        // is outside both.
        grabNearZero();
        creepTo(reach + 0.1);
        EXPECT_EQ(impacts, 0);
        creepTo(reach - 0.1);
        EXPECT_EQ(impacts, 1);
        finger.up();
        // Building again does not reset the count.
        impacts = 0;
    }
}

TEST_F(SlideDialTest, TurnsItsNumberAgainstALandscapePhone) {
    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    using enum UIInterfaceOrientation;
    // The b entry of a rotation matrix is the sine of its angle, so 1 and -1 are quarter turns in
    // opposite directions. Portrait comes last, so the label also has to turn back.
    for (const auto& [orientation, sine] : {std::pair{landscapeLeft, 1}, {landscapeRight, -1}, {portrait, 0}}) {
        UIApplication::shared().setInterfaceOrientation(orientation);
        dial->handleDeviceRotation();
        EXPECT_NEAR(label().transform().b, sine, 1e-9);
    }
}

} // namespace
} // namespace fendral
