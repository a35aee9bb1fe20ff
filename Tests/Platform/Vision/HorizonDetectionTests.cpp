#include "Platform/Vision/HorizonDetection.h"

#include "Platform/Graphics/UIGraphicsImageRenderer.h"
#include "Support/Images.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <random>

namespace fendral::test {
namespace {

constexpr double degree = std::numbers::pi / 180;

struct Scene {
    CGSize size{640, 480};
    /// Clockwise, in degrees.
    double tilt = 0;
    UIColor sky{0.55, 0.7, 0.9, 1};
    UIColor ground{0.25, 0.35, 0.15, 1};
    unsigned seed = 1;
};

/// Sky over ground behind bushes, poles and boxes, crossed by a bright wire at another angle, under grain.
UIImage paint(const Scene& scene) {
    std::mt19937 engine(scene.seed);
    const auto random = [&] { return double(engine()) / std::mt19937::max(); };
    const auto [width, height] = scene.size;

    return *UIGraphicsImageRenderer(scene.size, {.scale = 1, .opaque = true}).image([&](CGContext& context) {
        const auto fillBand = [&](double y, double tilt, double thickness, UIColor color) {
            auto band = UIBezierPath::rect({-width, 0, 2 * width, thickness});
            band.apply(CGAffineTransform::translation(width / 2, y).rotated(tilt * degree));
            context.fill(band, color);
        };
        context.fill({{}, scene.size}, scene.sky);
        fillBand(height * (0.4 + 0.2 * random()), scene.tilt, width + height, scene.ground);
        fillBand(height * 0.15, scene.tilt + 4, 4, UIColor::white());

        for (int count = 0; count < 20; ++count) {
            const CGRect box{width * random(), height * random(), width * 0.1 * random(), height * 0.2 * random()};
            const UIColor color{random(), random(), random(), 1};
            context.fill(count % 2 ? UIBezierPath::ovalIn(box) : UIBezierPath::rect(box), color);
        }
        context.multiplyAlpha(0.2);
        noiseImage(int(width), int(height), PixelFormat::rgb32, scene.seed).draw(context, {{}, scene.size});
    });
}

testing::AssertionResult findsTilt(const UIImage& image, double degrees) {
    const auto found = detectHorizons(image);
    if (found.size() != 1 || !(found[0].confidence > 0 && found[0].confidence <= 1))
        return testing::AssertionFailure() << "no horizon was found at " << degrees << " degrees";
    if (std::abs(found[0].angle / degree - degrees) > 0.3)
        return testing::AssertionFailure() << "found " << found[0].angle / degree << " degrees for " << degrees;
    return testing::AssertionSuccess();
}

TEST(HorizonDetection, MeasuresTheTiltThroughNoiseAndClutter) {
    unsigned seed = 0;
    for (const double tilt : {-20.0, -12.3, -5.0, -0.6, 0.8, 2.9, 9.5, 20.0}) {
        for (const CGSize size : {CGSize{640, 480}, {300, 450}})
            EXPECT_TRUE(findsTilt(paint({.size = size, .tilt = tilt, .seed = ++seed}), tilt)) << size.width;
    }
    EXPECT_TRUE(findsTilt(paint({.size = {3000, 400}, .tilt = -2}), -2));
}

TEST(HorizonDetection, TellsSeaFromSkyByColourAlone) {
    EXPECT_TRUE(findsTilt(paint({.tilt = 6, .sky = {0.6, 0.5, 0.6, 1}, .ground = {0.4, 0.57, 0.7, 1}}), 6));
}

TEST(HorizonDetection, FollowsARoughSkyline) {
    for (const double tilt : {-3.0, 7.0}) {
        const UIImage hills = makeImage(400, 250, [&](int x, int y) {
            const double skyline = 125 + (x - 200) * std::tan(tilt * degree) + 3 * std::sin(x * 18 * degree);
            return UIColor::fromWhite(0.5 + 0.5 * std::clamp(skyline - y, 0.0, 1.0));
        });
        EXPECT_TRUE(findsTilt(hills, tilt));
    }
}

TEST(HorizonDetection, SeesASteepHazyHorizonThroughStalks) {
    // Stalks stand square to the horizon, so they lean with it: one in each 16 pixels along it, of any height.
    std::mt19937 engine(1);
    std::vector<double> offsets(100);
    for (double& offset : offsets)
        offset = 13 * double(engine()) / std::mt19937::max();

    for (const double tilt : {-20.0, 20.0}) {
        const double along = std::cos(tilt * degree), across = std::sin(tilt * degree);
        const UIImage meadow = makeImage(600, 400, [&](int x, int y) {
            const double u = (x - 300) * along + (y - 200) * across + 800;
            const double v = (y - 200) * along - (x - 300) * across;
            const double offset = offsets[int(u / 16)];
            const double intoStalk = u - 16 * std::floor(u / 16) - offset;
            if (intoStalk >= 0 && intoStalk < 3 && v > -15 - 3 * offset)
                return UIColor{0.8, 0.7, 0.4, 1};
            const double sea = 1 / (1 + std::exp(-v / 8));
            return UIColor{0.65 - 0.12 * sea, 0.75 - 0.1 * sea, 0.9 - 0.05 * sea, 1};
        });
        EXPECT_TRUE(findsTilt(meadow, tilt));
    }
}

/// A point of a scene turned clockwise by `tilt` degrees about the middle of a `width` by `height` picture: `along` the
/// horizon, and `below` it, from a horizon through the middle.
struct Turned {
    Turned(int x, int y, int width, int height, double tilt) {
        const double cos = std::cos(tilt * degree), sin = std::sin(tilt * degree);
        along = (x - width / 2.0) * cos + (y - height / 2.0) * sin;
        below = (y - height / 2.0) * cos - (x - width / 2.0) * sin;
    }
    double along;
    double below;
};

/// 0 on one side of a soft edge at `at`, 1 on the other.
double rise(double at, double value) {
    return std::clamp(value - at + 0.5, 0.0, 1.0);
}

/// A dusky sky over a dark sea whose glitter lies in rows of rough streaks, each turned a little against the horizon
/// and brighter than it.
UIImage glitteringSea(double tilt) {
    return makeImage(640, 400, [&](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        const double sea = rise(0, at.below);
        double glitter = 0;
        for (int row = 0; row < 6; ++row) {
            const double top =
                25 + 20 * row + (row % 2 ? -1 : 1) * (0.02 + 0.01 * row) * at.along + std::sin(at.along * 0.3 + row);
            if (row % 2 ? at.along > -120 : at.along < 120)
                glitter = std::max(glitter, 0.35 * rise(top, at.below) * (1 - rise(top + 8, at.below)));
        }
        return UIColor{0.32 - 0.12 * sea + glitter, 0.25 - 0.09 * sea + 0.66 * glitter,
                       0.4 - 0.12 * sea + 0.66 * glitter, 1};
    });
}

TEST(HorizonDetection, FollowsSmallTurnsPastTheGlitterOnTheSea) {
    for (int tenths = -30; tenths <= 30; ++tenths) {
        const auto found = detectHorizons(glitteringSea(tenths / 10.0));
        ASSERT_EQ(found.size(), 1u) << tenths / 10.0;
        EXPECT_NEAR(found[0].angle / degree, tenths / 10.0, 0.5);
    }
}

/// A misty lake: a ragged band of woods stands on the shore and is mirrored below it, rippled and darkening towards
/// the near water. Just below the shore the mirror is as light as the woods above, so only a thin light waterline,
/// broken and under grain, shows where the water begins. `seed` draws the trees and the grain.
UIImage mistyLake(double tilt, unsigned seed) {
    std::mt19937 engine(seed);
    const auto random = [&] { return double(engine()) / std::mt19937::max(); };
    // A tree every 6 pixels along the shore, of its own height and shade; the band reaches past the turned corners.
    struct Tree {
        double height, shade;
    };
    std::vector<Tree> trees(200);
    for (Tree& tree : trees)
        tree = {12 * random(), 0.1 * random()};
    std::vector<double> grain(640 * 400);
    std::normal_distribution<double> spread(0, 0.01);
    for (double& value : grain)
        value = spread(engine);

    // How light the scene stands `height` pixels above the shore, `along` it.
    const auto above = [&](double along, double height) {
        const double place = along / 6 + 100;
        const Tree& tree = trees[std::clamp(int(place), 0, int(trees.size()) - 1)];
        // Pointed crowns on a rolling band, lighter at their sides, with mist between the tops.
        const double woods = 30 + 12 * std::sin(along * 0.021 + 1) + 8 * std::sin(along * 0.057);
        const double crown = woods + tree.height - 16 * std::abs(place - std::floor(place) - 0.5);
        const double mist = 0.72 - 0.1 * std::exp(-height / 40);
        return height < crown ? 0.42 - tree.shade + 0.1 * std::abs(place - std::floor(place) - 0.5) + 0.002 * height
                              : mist;
    };
    return makeImage(640, 400, [&](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        double light;
        if (at.below < 0) {
            light = above(at.along, -at.below);
        } else {
            const double ripple =
                2 * (1 - std::exp(-at.below / 20)) * std::sin(at.below * 0.7 + std::sin(at.along * 0.05));
            light = above(at.along + ripple, at.below) * (0.8 + 0.2 * std::exp(-at.below * at.below / 1600));
        }
        // Some 3 pixels wide, and gone in places, so that its flanks as edges cross too little of the picture.
        const double broken =
            std::clamp(4 * (0.4 + std::sin(at.along * 0.045) + 0.5 * std::sin(at.along * 0.13)), 0.0, 1.0);
        light += 0.05 * broken * std::exp(-at.below * at.below / 3) + grain[y * 640 + x];
        return UIColor{0.55 * light + 0.2, 0.7 * light + 0.12, 0.8 * light + 0.15, 1};
    });
}

TEST(HorizonDetection, FindsAFaintWaterlineInMist) {
    for (const unsigned seed : {7, 9}) {
        for (const double tilt : {-20.0, -12.0, -5.0, 5.0, 12.0, 20.0})
            EXPECT_TRUE(findsTilt(mistyLake(tilt, seed), tilt)) << seed;
    }
}

TEST(HorizonDetection, OffersNothingBeyondTheSteepestTiltThatItReports) {
    // A shore, and a weaker edge of a field below it turned less.
    const auto shore = [](double tilt, double fieldTilt) {
        return makeImage(600, 400, [=](int x, int y) {
            const double ground = rise(0, Turned(x, y, 600, 400, tilt).below);
            const double field = rise(60, Turned(x, y, 600, 400, fieldTilt).below);
            return UIColor{0.6 - 0.35 * ground + 0.08 * field, 0.7 - 0.3 * ground + 0.08 * field, 0.9 - 0.6 * ground,
                           1};
        });
    };
    EXPECT_TRUE(findsTilt(shore(-24, -16.4), -24));
    EXPECT_TRUE(findsTilt(shore(24, 16.4), 24));
    for (const double tilt : {-26.0, 27.0, -30.0, 33.0})
        EXPECT_TRUE(detectHorizons(shore(tilt, tilt + (tilt < 0 ? 7.6 : -7.6))).empty()) << tilt;
}

/// Faint grain, the same for every scene of a size.
double grainAt(int x, int y) {
    return 0.02 * std::sin(x * 12.9898 + y * 78.233) * std::sin(x * 4.1 + y * 7.7);
}

/// Over a lake whose far shore is the horizon, a dark pier runs off to the right: its two sides and the boards between
/// them converge on a point of the horizon near the right side, and stand out far more than the shore. `tilt` turns the
/// whole scene clockwise.
UIImage pierOverALake(double tilt) {
    return makeImage(640, 400, [=](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        // Along the horizon from the vanishing point, and below the horizon.
        const double along = at.along - 200, below = at.below + 40;
        double light = below < 0 ? 0.71 - 0.001 * below : 0.67;
        // How far down the fan of the pier, from the horizon at 0: its far side at 1, its near side at 2.5.
        const double spread = along < 0 ? below / (-along * 0.12) : 0;
        if (spread > 1 && spread < 2.5)
            light = 0.12 + 0.05 * std::sin(spread * 40);
        light += grainAt(x, y);
        return UIColor{0.8 * light, 0.85 * light, light, 1};
    });
}

TEST(HorizonDetection, TakesTheFarShoreAndNotThePierThatRunsTowardsIt) {
    for (const double tilt : {-10.0, -6.0, -2.0, 0.0, 3.0, 8.0, 12.0})
        EXPECT_TRUE(findsTilt(pierOverALake(tilt), tilt));
}

/// A lake's level shore, and above it a long straight hillside that rises from the water to the right side, darker and
/// of more contrast against the sky than the shore is against the water.
UIImage hillsideOverALake(double tilt) {
    return makeImage(640, 400, [=](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        const double foot = -200;
        const double hill = at.along > foot ? (at.along - foot) * std::tan(19 * degree) : 0;
        const double grain = grainAt(x, y);
        if (at.below > 0)
            return UIColor{0.12 + grain, 0.2 + grain, 0.3 + grain, 1};
        if (-at.below < hill)
            return UIColor{0.3 + grain, 0.42 + grain, 0.2 + grain, 1};
        return UIColor{0.75 + grain, 0.85 + grain, 0.95 + grain, 1};
    });
}

TEST(HorizonDetection, TakesTheShoreAndNotTheSlopeAboveIt) {
    for (const double tilt : {-8.0, -3.0, 0.0, 4.0, 10.0})
        EXPECT_TRUE(findsTilt(hillsideOverALake(tilt), tilt));
}

/// A lake's level shore, and above it a long straight ridge that falls across the whole picture, 7 degrees off level
/// and of more contrast against the sky than the shore is against the water. Three towers stand upright on the shore in
/// front of it.
UIImage towersBelowARidge(double tilt) {
    return makeImage(640, 400, [=](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        const double shore = 70, ridge = -50 + at.along * std::tan(7 * degree);
        const double grain = grainAt(x, y);
        const bool tower = at.below < shore && at.below > -170 &&
                           std::ranges::any_of(std::array{-190.0, 40.0, 210.0},
                                               [&](double middle) { return std::abs(at.along - middle) < 45; });
        if (tower)
            return UIColor{0.85 + grain, 0.75 + grain, 0.55 + grain, 1};
        if (at.below > shore)
            return UIColor{0.3 + grain, 0.38 + grain, 0.45 + grain, 1};
        if (at.below > ridge)
            return UIColor{0.15 + grain, 0.25 + grain, 0.12 + grain, 1};
        return UIColor{0.75 + grain, 0.85 + grain, 0.95 + grain, 1};
    });
}

TEST(HorizonDetection, TakesTheShoreThatTheUprightsStandSquareToAndNotTheRidgeBehindThem) {
    for (const double tilt : {-12.0, -3.0, 0.0, 5.0, 9.0})
        EXPECT_TRUE(findsTilt(towersBelowARidge(tilt), tilt));
}

/// Boards of a wall or a floor, turned by `tilt`: long straight stripes of two shades, grained along their length.
UIImage boards(double tilt) {
    return makeImage(640, 400, [=](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        const double board = std::floor(at.below / 16);
        // Lit from one side, so that the boards above a line are darker than those below it.
        const double light = (int(board) % 2 ? 0.65 : 0.3) +
                             0.06 * std::sin(at.below * 1.7 + std::sin(at.along * 0.1)) + 0.001 * at.below +
                             grainAt(x, y);
        return UIColor{light, 0.8 * light, 0.6 * light, 1};
    });
}

/// The corner of a building against the sky, seen from below: two walls whose roof lines, rows of windows and feet
/// run towards points far to each side.
UIImage buildingCorner() {
    return makeImage(640, 480, [](int x, int y) {
        const double corner = 320;
        const bool left = x < corner;
        // Where the two walls' lines run to, and how far up the wall a point is, from 0 at its foot to 1 at its roof.
        const CGPoint vanishing = left ? CGPoint{-900, 300} : CGPoint{1540, 300};
        const double roofAtCorner = 40, footAtCorner = 460;
        const double share = (x - vanishing.x) / (corner - vanishing.x);
        const double roof = vanishing.y + (roofAtCorner - vanishing.y) * share;
        const double foot = vanishing.y + (footAtCorner - vanishing.y) * share;
        double light;
        if (y < roof)
            light = 0.8;
        else if (y > foot)
            light = 0.35;
        else {
            const double up = (foot - y) / (foot - roof);
            const bool window = std::fmod(up * 7, 1) > 0.55 && std::fmod((x - vanishing.x) / share / 40, 1) > 0.5;
            light = (left ? 0.6 : 0.5) - (window ? 0.3 : 0);
        }
        light += grainAt(x, y);
        return UIColor{light, light, light + (y < roof ? 0.15 : 0), 1};
    });
}

TEST(HorizonDetection, OffersNoTurnForAPatternOrABuildingInPerspective) {
    for (const double tilt : {-12.0, -4.0, 7.0, 15.0})
        EXPECT_TRUE(detectHorizons(boards(tilt)).empty()) << "boards at " << tilt;
    EXPECT_TRUE(detectHorizons(buildingCorner()).empty()) << "a building's corner";
}

/// A calm sea under a plain sky, and above its horizon the straight lower edge of a bank of cloud that fades upwards,
/// turned 5 degrees against the horizon, across the whole picture. `cloud` is how dark the bank is at its edge.
UIImage cloudBankOverTheSea(double tilt, double cloud) {
    return makeImage(640, 400, [=](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        const double horizon = 70, edge = -60 + at.along * std::tan(5 * degree);
        const double grain = grainAt(x, y);
        if (at.below > horizon)
            return UIColor{0.55 + grain, 0.63 + grain, 0.75 + grain, 1};
        const double bank = at.below < edge ? cloud * std::exp((at.below - edge) / 50) : 0;
        return UIColor{0.75 - bank + grain, 0.82 - bank + grain, 0.92 - bank + grain, 1};
    });
}

TEST(HorizonDetection, OffersNothingWhereALineAtAnotherTiltIsNearlyAsStrong) {
    for (const double tilt : {-9.0, -2.0, 0.0, 4.0, 11.0}) {
        EXPECT_TRUE(detectHorizons(cloudBankOverTheSea(tilt, 0.33)).empty()) << tilt;
        EXPECT_TRUE(findsTilt(cloudBankOverTheSea(tilt, 0.1), tilt));
    }
}

/// Blotches some 5 pixels across, in no order, from -1 to 1.
double roughness(double along, double below) {
    const auto blotch = [](int u, int v) {
        const double hash = std::sin(u * 127.1 + v * 311.7) * 43758.5453;
        return 2 * (hash - std::floor(hash)) - 1;
    };
    const double u = along / 5, v = below / 5;
    const int u0 = int(std::floor(u)), v0 = int(std::floor(v));
    const double su = u - u0, sv = v - v0;
    return (blotch(u0, v0) * (1 - su) + blotch(u0 + 1, v0) * su) * (1 - sv) +
           (blotch(u0, v0 + 1) * (1 - su) + blotch(u0 + 1, v0 + 1) * su) * sv;
}

/// A table top that reaches from the left side over `share` of the picture's width, turned by `tilt`, before a wall.
/// The wood is blotched, and so is the plaster of the wall unless `plainWall`.
UIImage tableBeforeAWall(double tilt, double share, bool plainWall) {
    return makeImage(640, 400, [=](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        const double rough = roughness(at.along, at.below);
        if (at.below > 0 && at.along < 640 * (share - 0.5)) {
            const double light = 0.35 + 0.2 * rough + grainAt(x, y);
            return UIColor{light, 0.75 * light, 0.5 * light, 1};
        }
        const double light = 0.75 + (plainWall ? 0 : 0.2 * rough) + grainAt(x, y);
        return UIColor{light, light, 0.95 * light, 1};
    });
}

TEST(HorizonDetection, TakesAShortLineOnlyWithAPlainSide) {
    for (const double share : {0.42, 0.6}) {
        for (const double tilt : {-10.0, -6.0, 5.0, 12.0}) {
            EXPECT_TRUE(detectHorizons(tableBeforeAWall(tilt, share, false)).empty()) << share << " " << tilt;
            EXPECT_TRUE(findsTilt(tableBeforeAWall(tilt, share, true), tilt)) << share;
        }
    }
}

/// A deck of boards before a lake, turned by `tilt`. The boards run towards a point of the far shore well beyond the
/// left side of the picture, or lie level where `level`, so that the deck's far edge, bright against the water, is
/// turned against the shore or not.
UIImage deckBeforeALake(double tilt, bool level) {
    return makeImage(640, 400, [=](int x, int y) {
        const Turned at(x, y, 640, 400, tilt);
        const double shore = -60;
        // Where a point lies across the boards: the slope of the line through it from the vanishing point, or its
        // height where they lie level.
        const double across = level ? (at.below - 40) / 1000 + 0.1 : (at.below - shore) / (at.along + 1000);
        double light = at.below < shore ? 0.6 : 0.5;
        if (across > 0.1) {
            const double board = (across - 0.1) / 0.02;
            // Darker towards the near side, where they are seen more from above.
            light = board - std::floor(board) > 0.85 ? 0.25 : 0.95 - 0.05 * std::floor(board);
        }
        light += grainAt(x, y);
        return UIColor{0.9 * light, 0.95 * light, light, 1};
    });
}

TEST(HorizonDetection, OffersNoTurnForTheFarEdgeOfBoardsInPerspective) {
    for (const double tilt : {-8.0, -2.0, 0.0, 3.0, 10.0}) {
        const auto found = detectHorizons(deckBeforeALake(tilt, false));
        EXPECT_TRUE(found.empty() || std::abs(found[0].angle / degree - tilt) < 0.5)
            << tilt << " read as " << found[0].angle / degree;
        EXPECT_TRUE(findsTilt(deckBeforeALake(tilt, true), tilt));
    }
}

TEST(HorizonDetection, ReportsALevelSceneAsExactlyLevel) {
    for (const unsigned seed : {1, 2, 3}) {
        const auto found = detectHorizons(paint({.seed = seed}));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].angle, 0);
    }
}

TEST(HorizonDetection, LooksAtThePictureAsItIsShown) {
    const CGImage upright = *paint({.size = {480, 360}, .tilt = 7}).cgImage();
    EXPECT_TRUE(findsTilt(UIImage(upright, 3, UIImage::Orientation::upMirrored), -7));
    EXPECT_TRUE(detectHorizons(UIImage(upright, 1, UIImage::Orientation::right)).empty());

    const auto drawOnItsSide = [&](CGContext& context) {
        UIImage(upright, 1, UIImage::Orientation::left).draw(context, {0, 0, 360, 480});
    };
    const CGImage onItsSide = *UIGraphicsImageRenderer({360, 480}, {.scale = 1}).image(drawOnItsSide)->cgImage();
    EXPECT_TRUE(findsTilt(UIImage(onItsSide, 1, UIImage::Orientation::right), 7));
}

TEST(HorizonDetection, FindsNothingWhereThereIsNoHorizon) {
    const std::pair<const char*, UIImage> pictures[] = {
        {"flat", makeImage(200, 150, [](int, int) { return UIColor::gray(); })},
        {"noise", noiseImage(640, 480)},
        {"small noise", noiseImage(90, 300)},
        {"tilted gradient", makeImage(200, 100, [](int x, int y) { return UIColor::fromWhite((y + 0.1 * x) / 120); })},
        {"clutter and a wire", paint({.tilt = 5, .sky = UIColor::gray(), .ground = UIColor::gray()})},
        {"no pixels", UIImage()},
        {"one pixel", noiseImage(1, 1)},
        {"one column", noiseImage(1, 3000)},
        {"strip", noiseImage(40000, 4, PixelFormat::gray8)},
    };
    for (const auto& [name, picture] : pictures)
        EXPECT_TRUE(detectHorizons(picture).empty()) << name;
}

} // namespace
} // namespace fendral::test
