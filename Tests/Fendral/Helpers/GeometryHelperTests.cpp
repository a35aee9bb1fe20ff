/*
 * Pins down small geometry helpers with numbers that can be checked by hand: fitting rectangles,
 * telling which crop handle a point hits, and angles between vectors. It also covers finding
 * subviews by identifier and the choice between portrait and landscape layouts. That choice reads
 * shared device and application state, so the order of the settings in its test matters.
 */
#include "Fendral/Extensions/CoreGraphicsExtensions.h"
#include "Fendral/Extensions/UIViewExtensions.h"
#include "Fendral/Helpers/GeometryHelper.h"
#include "Fendral/Helpers/Orientation.h"
#include "Platform/Views/UILabel.h"
#include "Support/Geometry.h"

#include <numbers>

namespace fendral {
namespace {

using std::numbers::pi;

TEST(GeometryHelper, InscribesOneRectangleInAnother) {
    const CGRect outside{10, 20, 100, 100};
    // The second rectangle counts by its size, not its origin. 200 x 100 shrinks by half to 100 x
    // 50, and the spare height of 50 is split evenly, which gives y = 20 + 25 = 45.
    EXPECT_EQ(GeometryHelper::getInscribeRect(outside, {7, 7, 200, 100}), (CGRect{10, 45, 100, 50}));
    EXPECT_EQ(GeometryHelper::getInscribeRect(outside, {7, 7, 10, 20}), (CGRect{35, 20, 50, 100}));
    EXPECT_EQ(GeometryHelper::getInscribeRect(outside, {0, 0, 3, 3}), outside);
}

TEST(GeometryHelper, FindsTheHandleUnderAPoint) {
    using enum CropViewAuxiliaryIndicatorHandleType;
    // The box spans x from 10 to 210 and y from 20 to 120, with its far sides excluded. A handle
    // reaches 30 points inward, so x = 39 still belongs to a left corner and x = 40 to the bottom
    // edge.
    const std::pair<CGPoint, CropViewAuxiliaryIndicatorHandleType> cases[] = {
        {{10, 20}, topLeft},      {{100, 49}, top},   {{209, 21}, topRight},  {{10, 70}, left},
        {{100, 70}, none},        {{180, 70}, right}, {{39, 90}, bottomLeft}, {{40, 119}, bottom},
        {{180, 90}, bottomRight}, {{210, 70}, none},  {{100, 120}, none},     {{9, 70}, none},
    };
    for (const auto& [point, handle] : cases)
        EXPECT_EQ(GeometryHelper::getCropEdge(point, {10, 20, 200, 100}, 30), handle) << testing::PrintToString(point);

    // Where a narrow box makes the corners overlap, the first one wins.
    EXPECT_EQ(GeometryHelper::getCropEdge({20, 20}, {0, 0, 40, 40}, 30), topLeft);
}

TEST(CoreGraphicsExtensions, MeasuresAnglesBetweenVectors) {
    EXPECT_DOUBLE_EQ(signedTheta(rootVector, {0, 3}), -pi / 2);
    EXPECT_DOUBLE_EQ(signedTheta({0, 3}, rootVector), pi / 2);
    EXPECT_NEAR(theta(rotate(vectorAtAngle(-0.5), 2)), 1.5, 1e-12);
    // For some of these the product of the unit vectors comes out above 1.
    for (int dy = 1; dy < 50; ++dy)
        EXPECT_NEAR(theta(CGVector{1, 1.0 * dy}, scale({1, 1.0 * dy}, 3)), 0, 1e-7);
}

TEST(UIViewExtensions, TheFirstMatchEndsTheSearchOfItsSubtree) {
    const auto addTo = [](UIView& parent, const std::shared_ptr<UIView>& view) {
        view->accessibilityIdentifier = "wanted";
        parent.addSubview(view);
        return view.get();
    };
    const auto root = std::make_shared<UIView>();
    UIView* plain = addTo(*root, std::make_shared<UIView>());
    addTo(*plain, std::make_shared<UILabel>());
    UIView* label = addTo(*root, std::make_shared<UILabel>());

    EXPECT_EQ(findSubview(*root, "wanted"), plain);
    // The plain view has the identifier but the wrong type. It still ends the search below it, so
    // the nested label is passed over and the one beside the plain view is found.
    EXPECT_EQ(findSubview<UILabel>(*root, "wanted"), label);
    EXPECT_EQ(findSubview<UILabel>(*plain, "wanted"), nullptr);
    EXPECT_EQ(findSubview(*root, ""), nullptr);
}

TEST(Orientation, OnlyAPhoneHasALandscapeLayout) {
    UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation::landscapeRight);
    EXPECT_TRUE(Orientation::isLandscape());
    // Not being a phone outweighs the landscape orientation here.
    EXPECT_TRUE(Orientation::treatAsPortrait());

    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    EXPECT_FALSE(Orientation::treatAsPortrait());
    UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation::portraitUpsideDown);
    EXPECT_TRUE(Orientation::treatAsPortrait());
}

} // namespace
} // namespace fendral
