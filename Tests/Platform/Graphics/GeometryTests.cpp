/*
 * Checks transforms, rectangles and arcs against points worked out by hand, with y growing
 * downwards, so that positive angles turn clockwise.
 */
#include "Platform/Graphics/UIBezierPath.h"
#include "Support/Geometry.h"

#include <numbers>

namespace fendral::test {
namespace {

using std::numbers::pi;

TEST(CGAffineTransform, StepsGoBeforeTheExistingTransformAndTurnClockwise) {
    const auto transform = CGAffineTransform::translation(100, 0).rotated(pi / 2).scaledBy(2, 3).translatedBy(1, 0);
    // (0, 1) moves to (1, 1), scales to (2, 3), turns to (-3, 2) and moves to (97, 2).
    EXPECT_TRUE(isNear(transform.apply(CGPoint{0, 1}), {97, 2}));
    EXPECT_TRUE(isNear(transform.inverted()->apply(CGPoint{97, 2}), {0, 1}));
    // (0, 0) goes to (100, 2) and (1, 1) to (97, 4), and the result is the upright rectangle
    // around the turned corners.
    EXPECT_TRUE(isNear(transform.apply(CGRect{0, 0, 1, 1}), {97, 2, 3, 2}));
    // Scaling x by 0 loses it for good, so there is no inverse.
    EXPECT_FALSE(CGAffineTransform::scale(0, 1).inverted());
}

TEST(CGRect, ReadsNegativeSizesAsAreasAndNeverTurnsInsideOut) {
    const CGRect rect{10, 10, -4, -6};
    EXPECT_EQ(rect.standardized(), (CGRect{6, 4, 4, 6}));
    EXPECT_TRUE(rect.contains({6, 4}));
    // The edge at x = 10 is no longer part of the area, while the one at 6 is.
    EXPECT_FALSE(rect.contains({10, 5}));
    // Starts from {6, 4, 4, 6}: -1 widens x to 5 through 11, and 1 narrows y to 5 through 9.
    EXPECT_EQ(rect.insetBy(-1, 1), (CGRect{5, 5, 6, 4}));
    // Taking 3 from both sides of a width of 4 leaves nothing, so even the middle is outside.
    EXPECT_FALSE(rect.insetBy(3, 0).contains(rect.mid()));
}

TEST(UIBezierPath, AClockwiseArcRunsThroughGrowingAnglesAndIsJoinedByALine) {
    UIBezierPath path;
    path.moveTo({0, 0});
    path.addArc({10, 10}, 5, 1.5 * pi, 0.5 * pi, true);

    const auto& elements = path.elements();
    EXPECT_EQ(elements[1].kind, UIBezierPath::Element::Kind::line);
    // The joining line ends where the arc begins, at its top, 10 - 5 = 5.
    EXPECT_TRUE(isNear(elements[1].point, {10, 5}));
    // Growing from 1.5 pi by half a turn, the arc passes its rightmost point, 10 + 5 = 15,
    // halfway.
    EXPECT_TRUE(isNear(elements[(elements.size() + 1) / 2].point, {15, 10}));
    EXPECT_TRUE(isNear(elements.back().point, {10, 15}));
}

} // namespace
} // namespace fendral::test
