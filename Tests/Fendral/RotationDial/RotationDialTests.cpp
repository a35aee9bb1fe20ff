/*
 * Drives the round dial with simulated touches, pushed angles and screen reader steps, and checks
 * the angles it reports, the text it speaks and what it draws. The fixture builds a plate and a
 * dial around it, and the base class installs the dial in a window and records its callbacks.
 * Gestures are given as sweeps around the plate's centre, so the same test code fits every
 * orientation. Building again replaces the controls but keeps the recorded angles and finishes.
 * The calculator behind the drags is also tested alone.
 */
#include "Fendral/RotationDial/RotationDial.h"
#include "Fendral/RotationDial/RotationDialViewModel.h"
#include "Platform/Layers/CATextLayer.h"
#include "RotationControlTest.h"

namespace fendral {
namespace {

using test::isNear;

// Keeps the plate as well as the dial, because the plate's centre and layers are needed to aim
// touches and read the numbers.
class RotationDialTest : public test::RotationControlTest {
protected:
    RotationDialTest() { build({}); }

    void build(const RotationDialConfig& config, CGSize size = {234, 60}) {
        plate = std::make_shared<RotationDialPlate>(CGRect{}, config);
        dial = std::make_shared<RotationDial>(CGRect{}, config, std::make_shared<RotationDialViewModel>(), plate);
        install(dial, size);
    }

    /// Where a finger that started under the pointer is after sweeping clockwise by `sweep` degrees.
    CGPoint swept(CGFloat sweep) const {
        // Both points are taken from the current layout, so the result holds only until the next
        // build. With y pointing down, a positive rotation is clockwise on screen.
        const CGPoint center = test::pointInWindow(*plate);
        return center + CGAffineTransform::rotation(degreesToRadians(sweep)).apply(test::pointInWindow(*dial) - center);
    }

    // Looks exactly two levels down, in layer order. The pointers are borrowed from the plate and
    // must not be kept across a setup or reset, which replaces or removes the numbers.
    std::vector<CATextLayer*> numbers() const {
        std::vector<CATextLayer*> found;
        for (const auto& group : plate->layer().sublayers()) {
            for (const auto& layer : group->sublayers()) {
                if (auto* number = dynamic_cast<CATextLayer*>(layer.get()))
                    found.push_back(number);
            }
        }
        return found;
    }

    std::shared_ptr<RotationDialPlate> plate;
    std::shared_ptr<RotationDial> dial;
};

TEST(RotationCalculator, TakesTheShortWayRoundEverywhere) {
    RotationCalculator calculator({5, 7});
    const auto at = [](CGFloat degrees) {
        return CGPoint{5, 7} + CGAffineTransform::rotation(degreesToRadians(degrees)).apply(CGPoint{10, 0});
    };
    // Starting points go all the way round to cross the place where a measured angle jumps. From
    // 165 to 185 degrees, a reading between -180 and 180 goes from 165 to -175; the raw difference
    // of -340 must come out as 20.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        EXPECT_NEAR(radiansToDegrees(calculator.getRotationRadians(at(degrees), at(degrees + 20))), 20, 1e-6);
        EXPECT_NEAR(radiansToDegrees(calculator.getRotationRadians(at(degrees), at(degrees - 170))), -170, 1e-6);
    }
}

TEST_F(RotationDialTest, FitsThePlateToTheTighterSide) {
    // The expected frames agree with an arc reaching 40 degrees to each side. A width of 234
    // allows a radius of 117 / sin 40° = 182.02, and the height allows 46 / (1 - cos 40°) =
    // 196.62, so the width decides. At 290 wide, the width would allow 225.6 and the height
    // decides.
    EXPECT_TRUE(isNear(plate->frame(), {-65.02, -321.45, 364.04, 364.04}, 0.02));
    build({}, {290, 60});
    EXPECT_TRUE(isNear(plate->frame(), {145 - 196.62, 46 - 393.24, 393.24, 393.24}, 0.02));
}

TEST_F(RotationDialTest, DrawsMarksAndPointerInEachOrientation) {
    using enum RotationDialConfig::Orientation;
    struct Case {
        RotationDialConfig::Orientation orientation;
        CGSize size;
        CGPoint zeroMark;
        CGPoint pointer;
    };
    // The cases mirror one another: in a depth of 60 pixels, pixel n becomes 59 - n, so 42 turns
    // into 17 and 54 into 5. For right and left, x and y also change places.
    const Case cases[] = {{normal, {234, 60}, {117, 42}, {117, 54}},
                          {upsideDown, {234, 60}, {117, 17}, {117, 5}},
                          {right, {60, 234}, {17, 117}, {5, 117}},
                          {left, {60, 234}, {42, 117}, {54, 117}}};
    for (const auto& [orientation, size, zeroMark, pointer] : cases) {
        SCOPED_TRACE(int(orientation));
        RotationDialConfig config;
        config.orientation = orientation;
        config.bigScaleColor = UIColor::red();
        config.indicatorColor = UIColor::blue();
        build(config, size);

        // Taken before the drag, since turning the plate would move the zero mark away from the
        // probed pixel.
        const UIImage screen = window->snapshot();
        EXPECT_TRUE(isNear(test::pixelAt(screen, int(zeroMark.x), int(zeroMark.y)), UIColor::red()));
        EXPECT_TRUE(isNear(test::pixelAt(screen, int(pointer.x), int(pointer.y)), UIColor::blue()));
        finger.drag(swept(0), swept(10));
        EXPECT_NEAR(degrees.back(), 10, 1e-6);
    }
}

TEST_F(RotationDialTest, TheNumberOverThePointerIsTheAngle) {
    RotationDialConfig config;
    config.setNumberShowSpan(4);
    build(config);
    dial->updateRotationValue(Angle::fromDegrees(-40));
    // Setting up again, with the plate turned, neither doubles the face nor shifts it.
    dial->setupUI(dial->frame());

    std::string texts;
    for (const CATextLayer* number : numbers())
        texts += number->string() + ' ';
    // A span of 4 puts a number at every 40 degrees, nine in all. Past 180 they count as negative:
    // 200 reads -160 and 320 reads -40. This must hold before the next check, which takes the last
    // number to be -40.
    ASSERT_EQ(texts, "0 40 80 120 160 -160 -120 -80 -40 ");
    // With the dial at -40, that number must stand at x 117, the middle of the 234 points and in
    // line with the pointer.
    EXPECT_TRUE(isNear(plate->convertTo(numbers().back()->position(), *dial), {117, 32.58}, 0.01));
}

TEST_F(RotationDialTest, ReportsTotalsWhileDraggedAndStartsEachGestureAfresh) {
    // Touching down only fixes the starting point, so nothing is reported until the finger moves.
    finger.down(swept(-5));
    EXPECT_TRUE(degrees.empty());
    finger.move(swept(5));
    // Angles are totals for the dial, not steps: from -5 to 5 is 10, then back to -15 is -10.
    finger.move(swept(-15));
    finger.cancel();
    ASSERT_EQ(degrees.size(), 2u);
    EXPECT_NEAR(degrees[0], 10, 1e-6);
    EXPECT_NEAR(degrees[1], -10, 1e-6);
    // A cancelled touch ends the gesture just as a lifted one does.
    EXPECT_EQ(finishes, 1);

    // The new sweep of 12 adds to the -10 left by the first gesture, giving 2, wherever the finger
    // lands.
    finger.drag(swept(0), swept(12));
    EXPECT_NEAR(degrees.back(), 2, 1e-6);
    EXPECT_EQ(dial->accessibilityValue, "2 degrees");
    EXPECT_EQ(finishes, 2);
}

TEST_F(RotationDialTest, ADragPastTheLimitReportsTheLimitOnce) {
    finger.down(swept(0));
    // 30 is reported as it is, 60 as 45, and 70 not at all because the angle stays at the limit.
    // The excess is not remembered, so going back from 70 to 65 takes 5 off at once and gives 40.
    for (const CGFloat sweep : {30, 60, 70, 65})
        finger.move(swept(sweep));
    ASSERT_EQ(degrees.size(), 3u);
    EXPECT_NEAR(degrees[1], 45, 1e-6);
    EXPECT_NEAR(degrees[2], 40, 1e-6);

    // One leap across zero and past the other limit.
    finger.move(swept(-40));
    // The sweep from 65 to -40 is -105, and 40 - 105 = -65 is held at -45.
    EXPECT_NEAR(degrees.back(), -45, 1e-6);
    EXPECT_NEAR(dial->getTotalRotationValue(), -45, 1e-6);
}

TEST_F(RotationDialTest, APushedAngleIsShownSilentlyOrRefused) {
    const std::pair<CGFloat, const char*> cases[] = {
        {0.4, "0 degree"}, {1.49, "1 degree"}, {1.51, "2 degrees"}, {-30, "-30 degree"}, {45, "45 degrees"}};
    for (const auto& [angle, spoken] : cases) {
        EXPECT_TRUE(dial->updateRotationValue(Angle::fromDegrees(angle)));
        EXPECT_EQ(dial->accessibilityValue, spoken);
    }
    // A refused angle changes nothing, so the dial still stands at 45 from the last accepted case.
    EXPECT_FALSE(dial->updateRotationValue(Angle::fromDegrees(-45.1)));
    EXPECT_FALSE(dial->updateRotationValue(Angle::fromDegrees(std::nan(""))));
    EXPECT_NEAR(dial->getTotalRotationValue(), 45, 1e-6);
    // Only gestures and screen reader steps are reported; a pushed angle comes from the owner, who
    // already knows it.
    EXPECT_TRUE(degrees.empty());

    dial->reset();
    EXPECT_EQ(dial->getTotalRotationValue(), 0);
    // A reset also takes the face down, which is why the fixture's install calls setupUI after it.
    EXPECT_TRUE(numbers().empty());
}

TEST_F(RotationDialTest, AScreenReaderStepIsAWholeGesture) {
    EXPECT_EQ(dial->accessibilityLabel, "Adjust image angle");
    for (int step = 0; step < 50; ++step)
        dial->accessibilityIncrement();
    // The last five steps start at the limit, and they report neither an angle nor a finish.
    EXPECT_EQ(degrees.size(), 45u);
    EXPECT_EQ(finishes, 45);

    for (int step = 0; step < 45; ++step)
        dial->accessibilityDecrement();
    // Exactly zero: 45 steps up and 45 down may leave no rounding residue.
    EXPECT_EQ(degrees.back(), 0);
    EXPECT_FALSE(isTurning);
}

TEST_F(RotationDialTest, ACustomCentreCountsFromTheNextSetup) {
    // The centre is given in window coordinates and is used once the dial is set up again, so the
    // order of these two calls matters.
    dial->setRotationCenter({117, 130}, *window);
    dial->setupUI(dial->frame());
    // The finger starts 100 points above the centre and moves 10 to the right, a turn of atan(10 /
    // 100), about 5.71 degrees.
    finger.drag({117, 30}, {127, 30});
    EXPECT_NEAR(degrees.back(), radiansToDegrees(std::atan(0.1)), 1e-6);
}

} // namespace
} // namespace fendral
