/*
 * Feeds scripted horizon observations to the helper and checks the angle it settles on and what it
 * reports as success.
 */
#include "Fendral/Helpers/ImageAutoAdjustHelper.h"
#include "Support/Images.h"

#include <gtest/gtest.h>

namespace fendral::test {
namespace {

/// Sees what it is told to, and fails when it is told nothing.
struct ScriptedHelper : ImageAutoAdjustHelper {
    ScriptedHelper() : ImageAutoAdjustHelper(gradientImage(2, 2)) {}

    std::vector<VNHorizonObservation> observeHorizons(const UIImage&) override {
        if (!observations)
            throw std::runtime_error("no memory");
        return *observations;
    }

    std::optional<std::vector<VNHorizonObservation>> observations;
};

TEST(ImageAutoAdjustHelper, LevelsTheFirstOfTheSurestHorizonsAndKeepsItsAngleUntilItSeesAnother) {
    ScriptedHelper helper;
    // Two horizons share the top confidence of 0.9; the first, at 0.05, wins, and the correction
    // is its negative.
    helper.observations = {{{0.01, 0.4f}, {0.05, 0.9f}, {-0.2, 0.9f}, {0.3, 0.1f}}};
    EXPECT_TRUE(helper.detectHorizon());
    EXPECT_EQ(helper.adjustAngle.radians(), -0.05);

    // Seeing no horizon counts as success, and the angle found earlier stays.
    helper.observations->clear();
    EXPECT_TRUE(helper.detectHorizon());
    EXPECT_FALSE(helper.detectHorizon(UIImage()));

    // Without observations the override throws; the helper must catch that, print it and return
    // false.
    helper.observations.reset();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(helper.detectHorizon());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: no memory\n");
    EXPECT_EQ(helper.adjustAngle.radians(), -0.05);
}

} // namespace
} // namespace fendral::test
