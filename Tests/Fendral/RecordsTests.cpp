/*
 * Pins down the value types and settings records: angles, quarter turns, enumerations built from
 * raw values, crop shapes, option sets and the config structs. Each test builds its own values and
 * shares nothing with the others except the infinity constant. Most expectations are exact,
 * because these types promise exact results at their edges: zero divisors, NaN, wrap-around and
 * unknown raw values. The death test relies on assertions, so what it checks depends on the build
 * type.
 */
#include "Fendral/Angle.h"
#include "Fendral/Config.h"
#include "Fendral/Global.h"
#include "Support/Geometry.h"

#include <unordered_set>

namespace fendral {
namespace {

constexpr CGFloat infinity = std::numeric_limits<CGFloat>::infinity();

TEST(Angle, ConvertsAndDescribesItself) {
    EXPECT_EQ(Angle::fromDegrees(180).radians(), std::numbers::pi);
    EXPECT_EQ(Angle::fromRadians(std::numbers::pi).degrees(), 180);
    // The text is in degrees with two decimals, whatever unit the angle was made from.
    EXPECT_EQ(Angle::fromRadians(-std::numbers::pi / 2).description(), "-90.00°");
}

TEST(Angle, IsEqualByIdentityButOrderedByValue) {
    Angle angle = Angle::fromRadians(1);
    const Angle copy = angle;
    const Angle twin = Angle::fromRadians(1);
    EXPECT_TRUE(angle == copy);
    // Two angles made separately from the same number are not equal, yet both <= and >= hold
    // between them. To compare values, compare radians() or use the ordering, not ==.
    EXPECT_FALSE(angle == twin);
    EXPECT_TRUE(angle <= twin && angle >= twin && !(angle < twin));

    angle += twin;
    EXPECT_EQ(angle.radians(), 2);
    // The copy must keep 1 radian after the original grows to 2, so a change through += may not
    // show through a copy that was equal by identity.
    EXPECT_EQ(copy.radians(), 1);
    EXPECT_TRUE(angle > copy);
}

TEST(Angle, DividesByZero) {
    // Division departs from plain floating point in two cases: 0 / 0 gives 0 instead of NaN, and 1
    // / -0.0 gives plus infinity, so the sign comes from the dividend alone. An ordinary divisor
    // keeps its sign: 3 / -2 is -1.5.
    const CGFloat cases[][3] = {{1, 0, infinity}, {-1, 0, -infinity}, {0, 0, 0}, {1, -0.0, infinity}, {3, -2, -1.5}};
    for (const auto& [dividend, divisor, quotient] : cases)
        EXPECT_EQ((Angle::fromRadians(dividend) / Angle::fromRadians(divisor)).radians(), quotient);
}

TEST(ImageRotationType, StepsThroughTheQuarterTurnsBothWays) {
    auto type = ImageRotationType::none;
    // Turns run from 0 down to -270 and then wrap to 0, so -360 never appears. This loop ends on
    // none, which is where the next one starts: one clockwise step from 0 must give -270.
    for (const CGFloat degrees : {-90, -180, -270, 0}) {
        counterclockwiseRotate90(type);
        EXPECT_EQ(rawValue(type), degrees);
    }
    for (const CGFloat degrees : {-270, -180, -90, 0}) {
        clockwiseRotate90(type);
        EXPECT_EQ(rawValue(type), degrees);
    }
}

TEST(Enumerations, RefuseValuesThatNameNothing) {
    // Neither a positive quarter turn nor a full turn has a case of its own, so 90 and -360 are
    // refused, not converted to -270 and 0.
    for (const CGFloat degrees : {90.0, -360.0, -90.5})
        EXPECT_FALSE(imageRotationTypeFromRawValue(degrees));
    EXPECT_EQ(handleTypeFromRawValue(8), CropViewAuxiliaryIndicatorHandleType::left);
    EXPECT_FALSE(handleTypeFromRawValue(9));
    EXPECT_FALSE(handleTypeFromRawValue(-1));
    EXPECT_EQ(autoLayoutPriorityTypeFromRawValue(10000), AutoLayoutPriorityType::high);
    EXPECT_FALSE(autoLayoutPriorityTypeFromRawValue(1000));
    // A ratio that is not a number yields no item at all, even when the other ratio is usable.
    EXPECT_FALSE(RatioItemType::make("", std::nan(""), "", 1));
}

TEST(CropShapeType, ComparesAndHashesByCaseAndPayload) {
    using Shape = CropShapeType;
    // Some entries differ only in payload: one flag, one side count or one extra path point. All
    // seven must survive as separate keys.
    const std::unordered_set<Shape> shapes{
        Shape::Ellipse{},
        Shape::Ellipse{.maskOnly = true},
        Shape::Circle{},
        Shape::Polygon{5},
        Shape::Polygon{6},
        Shape::Path{{{0, 0}, {1, 0}, {1, 1}}},
        Shape::Path{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    EXPECT_EQ(shapes.size(), 7u);
    // -0.0 equals 0.0, so both must also hash alike, or this lookup would miss the pentagon stored
    // above.
    EXPECT_TRUE(shapes.contains(Shape::Polygon{5, -0.0, false}));
    EXPECT_FALSE(shapes.contains(Shape::Polygon{5, 10}));
}

TEST(OptionSet, WorksOnWholeGroupsOfBits) {
    using Buttons = ToolbarButtonOptions;
    // 13 is 1 + 4 + 8, and 127 is the seven lowest bits.
    EXPECT_EQ(Buttons::standard.rawValue(), 13);
    EXPECT_EQ(Buttons::all.rawValue(), 127);

    const RatioOptions pair{RatioOptions::original, RatioOptions::square};
    // 256 is a bit outside the named ratios. It has to survive every operation below, which shows
    // that unknown bits are kept.
    RatioOptions options{RatioOptions::original, RatioOptions(256)};
    EXPECT_FALSE(options.contains(pair));
    // The shared original drops out, leaving 256 from one side and 2 for square from the other.
    EXPECT_EQ(options.symmetricDifference(pair).rawValue(), 258);
    // The answer is the part of the group that was already present; the set itself now holds the
    // whole pair as well.
    EXPECT_EQ(options.update(pair), RatioOptions::original);
    EXPECT_TRUE(pair.isSubset(options) && !options.isSubset(pair));
    // Inserting reports false only when the whole group is present. With just some bits missing,
    // as on the next line, it reports true.
    EXPECT_FALSE(options.insert(pair).inserted);
    EXPECT_TRUE(options.insert(RatioOptions::all).inserted);
    EXPECT_EQ(options.remove(pair), pair);
    // None of the pair is left after the first removal, so there is nothing to hand back.
    EXPECT_EQ(options.remove(pair), std::nullopt);
    EXPECT_EQ(options.rawValue(), 256 + 12);
}

TEST(Config, OffersCustomRatiosInBothForms) {
    Config config;
    config.addCustomRatioByHorizontal(16, 9);
    config.addCustomRatioByVertical(9, 16);
    // Pushed straight into the list, this pair skips the checks of the two add methods. It still
    // takes its place in the result, as an empty entry, so positions match those in customRatios.
    config.customRatios.push_back({5, 0});

    const auto items = config.getCustomRatioItems();
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : {items[0], items[1]}) {
        ASSERT_TRUE(item);
        // 16 by 9 given horizontally and 9 by 16 given vertically describe the same ratio, so both
        // must give identical names and values.
        EXPECT_EQ(item->nameH + ' ' + item->nameV, "16:9 9:16");
        EXPECT_EQ(item->ratioH, 16.0 / 9);
        EXPECT_EQ(item->ratioV, 9.0 / 16);
    }
    EXPECT_FALSE(items[2]);
}

TEST(Config, SettersCarryOverToRelatedFields) {
    CropViewConfig view;
    view.setBackgroundColor(UIColor::red());
    // Clearing the background colour leaves the custom mask colour from the call before; std::get
    // would throw if the effect were no longer Custom.
    view.setBackgroundColor(std::nullopt);
    EXPECT_EQ(std::get<CropMaskVisualEffectType::Custom>(view.cropMaskVisualEffectType.value).color, UIColor::red());
    view.setShowRotationDial(false);
    EXPECT_FALSE(view.showAttachedRotationControlView);

    RotationDialConfig dial;
    // Both colours are set beforehand to show that choosing a theme overwrites them.
    dial.numberColor = dial.backgroundColor = UIColor::red();
    dial.setTheme(RotationDialConfig::Theme::dark);
    EXPECT_EQ(dial.numberColor, UIColor::lightGray());
    EXPECT_EQ(dial.backgroundColor, UIColor::clear());
    dial.setTheme(RotationDialConfig::Theme::light);
    EXPECT_EQ(dial.indicatorColor, UIColor::darkGray());
}

TEST(ConfigDeathTest, ADebugBuildStopsAtAnInvalidSetting) {
    CropViewConfig view;
    // These are the smallest values accepted, so none of the three calls may stop the program.
    view.setPadding(3);
    view.setMinimumZoomScale(1);
    CropToolbarConfig().setWidthForHorizontalOrientation(44);

    // In a debug build the statement runs in a child process that must die with this message. With
    // NDEBUG defined it simply runs here, and nothing has to die.
    EXPECT_DEBUG_DEATH(view.setPadding(2.9), "padding is need to be at least 3");
    EXPECT_DEBUG_DEATH(view.setCropBorderWidth(0), "width > 0");
    // Every ordered comparison with NaN is false, so a condition written as margin >= 0 also
    // catches NaN.
    EXPECT_DEBUG_DEATH(RotationDialConfig().setMargin(std::nan("")), "margin >= 0");
    EXPECT_DEBUG_DEATH(Config().addCustomRatioByVertical(4, -1), "height > 0");
}

TEST(Global, PointsAreTheSameButForRounding) {
    // The tolerance lies between these two differences: 1e-15 is taken for rounding, 1e-12 for a
    // real move.
    EXPECT_TRUE(isTheSamePoint({1, 1}, {1 + 1e-15, 1}));
    EXPECT_FALSE(isTheSamePoint({1, 1}, {1, 1 + 1e-12}));
}

} // namespace
} // namespace fendral
