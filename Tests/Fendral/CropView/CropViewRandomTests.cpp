// Random sequences of real operations, over a table of settings and image shapes.
//
// FENDRAL_SEQUENCES sets how many sequences run, and FENDRAL_FIRST_SEED the seed of the first.

#include "Fendral/Support/Editor.h"
#include "Platform/Controllers/UIApplication.h"
#include "Support/Geometry.h"

#include <random>

namespace fendral::test {
namespace {

// An unset variable gives the fallback. Text that does not start with a number makes stoul throw,
// which fails the test instead of quietly running the default.
unsigned fromEnvironment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text ? std::stoul(text) : fallback;
}

using Setting = void (*)(EditorOptions&);

// There are seven settings and five images, and a seed picks one of each by its remainders. As 7
// and 5 share no factor, any 35 seeds in a row meet every pair once; seed 12, for example, takes
// the sixth setting and the third image. Adding an entry to either table changes what a known seed
// runs.
const Setting settings[] = {
    [](EditorOptions&) {},
    [](EditorOptions& options) { options.config.rotateCropBoxFor90DegreeRotation = false; },
    [](EditorOptions& options) {
        options.config.builtInRotationControlViewType = CropViewConfig::BuiltInRotationControlViewType::SlideDial{};
        options.config.cropShapeType = CropShapeType::RoundedRect{0.2};
    },
    [](EditorOptions& options) {
        options.config.setMinimumZoomScale(2);
        options.config.maximumZoomScale = 5;
        options.config.showAttachedRotationControlView = false;
    },
    [](EditorOptions& options) {
        options.config.cropShapeType = CropShapeType::Circle{};
        options.presetRatio = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio{1};
    },
    [](EditorOptions& options) {
        options.config.setPadding(40);
        options.config.presetTransformationType = PresetTransformationType::PresetNormalizedInfo{{0.1, 0.3, 0.4, 0.6}};
    },
    [](EditorOptions&) {
        // This entry leaves the options alone and changes the shared device and application, which
        // outlive the sequence.
        UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
        UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation::landscapeRight);
    },
};

EditorOptions optionsFor(unsigned seed) {
    // Made on the first call and kept for all later seeds.
    static const UIImage images[] = {patternImage(300, 200), patternImage(200, 300), patternImage(256, 256),
                                     patternImage(900, 100), patternImage(61, 333)};
    // Undoes the phone idiom that an earlier seed may have left. It has to come before the setting
    // is applied, which may choose the phone again.
    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::pad;
    EditorOptions options{.image = images[seed % std::size(images)], .size = {330, 420}};
    options.config.cropMaskVisualEffectType = CropMaskVisualEffectType::Dark{};
    settings[seed % std::size(settings)](options);
    return options;
}

/// One editor and the seeded operations on it. Each operation checks what it promises about the crop.
class Sequence {
public:
    // Remembering the opening state means that states_ is never empty, which restore needs for its
    // remainder by the size.
    explicit Sequence(unsigned seed) : random_(seed), options_(optionsFor(seed)), editor_(options_) {
        log_ << "seed " << seed << ':';
        remember();
    }

    Editor& editor() { return editor_; }
    std::string log() const { return log_.str(); }
    // The generator yields 32 bits, so dividing by 2 to the 32nd gives a share from 0 to just
    // under 1. A draw of 2147483648 is the exact middle between low and high.
    CGFloat between(CGFloat low, CGFloat high) { return std::lerp(low, high, random_() / 4294967296.0); }
    // The count must not be 0, as it is the divisor.
    bool oneIn(unsigned count) { return random_() % count == 0; }

    /// Leaves whatever the operation sets going to itself.
    void perform() {
        using Operation = std::pair<const char*, void (Sequence::*)()>;
        // Handle and turn stand here twice, so each comes up in 2 draws of 15 and every other
        // operation in 1.
        static constexpr Operation operations[] = {
            {"handle", &Sequence::dragHandle}, {"handle", &Sequence::dragHandle}, {"pan", &Sequence::pan},
            {"pinch", &Sequence::pinch},       {"wheel", &Sequence::wheel},       {"straighten", &Sequence::straighten},
            {"dial", &Sequence::dragControl},  {"turn", &Sequence::turn},         {"turn", &Sequence::turn},
            {"flip", &Sequence::flip},         {"ratio", &Sequence::setRatio},    {"swap", &Sequence::swap},
            {"reset", &Sequence::reset},       {"resize", &Sequence::resize},     {"restore", &Sequence::restore},
        };
        const auto& [name, operation] = operations[random_() % std::size(operations)];
        // Logged before the operation runs, so that the log of a failure ends with the step that
        // caused it.
        log_ << ' ' << name;
        (this->*operation)();
    }

    /// A finger that comes, moves or goes, whatever else is happening.
    void sendRawTouch() {
        // Finger 0 acts three times in four. A finger already down is not put down again but goes
        // on from where it is, and half the time it stays down afterwards, so that the next
        // operations happen under a held touch.
        const int finger = oneIn(4) ? 1 : 0;
        const CGPoint point = oneIn(2) ? anyHandle() : editor_.inBox(between(-0.2, 1.2), between(-0.2, 1.2));
        log_ << " touch";
        if (!fingers_[finger])
            editor_.touch.down(point, finger);
        if (!oneIn(3))
            editor_.touch.glide(point + anyDistance(), 3, finger);
        fingers_[finger] = oneIn(2);
        if (!fingers_[finger])
            editor_.touch.up(finger);
    }

    // The record of the fingers is cleared together with the touches. If it lagged behind,
    // sendRawTouch would move a finger that is no longer there.
    void cancelTouches() {
        editor_.touch.cancel();
        fingers_ = {};
    }

    void remember() {
        // Some settings hide the control, and 0 then stands in for its value.
        const auto& control = editor_.view->rotationControlView();
        states_.push_back(
            {editor_.view->makeTransformation(), editor_.region(), control ? control->getTotalRotationValue() : 0});
    }

    // Needs the state of this moment to be the last one remembered, since that is what the other
    // view is compared with.
    void expectLastStateAsPresetInAnotherView() {
        log_ << " preset";
        EditorOptions options = options_;
        options.size = anySize();
        options.config.setPadding(between(3, 40));
        options.config.presetTransformationType = PresetTransformationType::PresetInfo{states_.back().transformation};
        // A ratio of 0 keeps the shape of the preset crop, whereas the ratio 1 that one of the
        // settings brings could cut it anew.
        options.presetRatio = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio{0};
        const Editor other(options);
        EXPECT_TRUE(isAtRestOnImage(*other.view));
        expectState(other, states_.back());
    }

private:
    struct State {
        Transformation transformation;
        CropRegion region;
        CGFloat controlValue;
    };

    // Compares what does not depend on the size of the view: the region on the image, the flips,
    // the quarter turns and the control's value. Offsets, scale and frames may differ between
    // views that show the same crop.
    static void expectState(const Editor& editor, const State& state) {
        const Transformation actual = editor.view->makeTransformation();
        EXPECT_TRUE(isNear(editor.region(), state.region));
        EXPECT_EQ(actual.horizontallyFlipped, state.transformation.horizontallyFlipped);
        EXPECT_EQ(actual.verticallyFlipped, state.transformation.verticallyFlipped);
        EXPECT_EQ(actual.rotationType, state.transformation.rotationType);
        if (const auto& control = editor.view->rotationControlView()) {
            EXPECT_NEAR(control->getTotalRotationValue(), state.controlValue, 1e-6);
        }
    }

    CGSize anySize() { return {std::round(between(200, 700)), std::round(between(200, 600))}; }
    // Three distances in four stay within 120 on each axis, and the fourth may reach 400, far
    // enough to leave the view.
    CGPoint anyDistance() { return CGPoint{between(-1, 1), between(-1, 1)} * (oneIn(4) ? 400 : 120); }
    CGPoint anyHandle() {
        // Numbers the box's corners, edge middles and centre from 0 to 8, row by row. The sum runs
        // over 5 to 12, so the remainder is never 4, the centre. Place 5 gives 1 across and 0.5
        // down, the middle of the right edge.
        const unsigned place = (random_() % 8 + 5) % 9;
        return editor_.inBox(place % 3 / 2.0, place / 3 / 2.0) + CGPoint{between(-12, 12), between(-12, 12)};
    }

    // Unfinished work could still move the crop, so it is ended before the region is read as the
    // one an operation starts from.
    CropRegion finishedRegion() {
        editor_.view->finishPendingOperations();
        return editor_.region();
    }

    void swipe(CGPoint from) {
        // Lifts whatever sendRawTouch has left down, so that the swipe starts with no other finger
        // in play.
        cancelTouchesIfDown();
        if (oneIn(2))
            editor_.touch.flick(from, from + anyDistance(), 4);
        else
            editor_.touch.drag(from, from + anyDistance(), 4);
    }
    void cancelTouchesIfDown() {
        if (fingers_[0] || fingers_[1])
            cancelTouches();
    }

    void dragHandle() { swipe(anyHandle()); }
    void pan() { swipe(editor_.inBox(0.5, 0.5)); }
    void dragControl() {
        // Without a control the operation does nothing.
        if (const auto& control = editor_.view->rotationControlView())
            swipe(pointInWindow(*control, {control->bounds().width() * between(0.2, 0.8), 30}));
    }
    void pinch() {
        cancelTouchesIfDown();
        editor_.touch.pinch(editor_.inBox(between(0.4, 0.6), between(0.4, 0.6)), between(0.3, 3));
    }
    void wheel() { editor_.touch.wheel(editor_.inBox(between(0, 1), between(0, 1)), between(-5, 8)); }
    void straighten() { editor_.straighten(oneIn(5) ? 0 : between(-44, 44)); }
    void swap() { editor_.view->handleAlterCropper90Degree(); }

    void setRatio() {
        if (oneIn(3))
            return editor_.view->setFreeCrop();
        const double ratio = std::array{1.0, 16.0 / 9, 9.0 / 16, 3.0 / 2, 4.0 / 5}[random_() % 5];
        editor_.setRatio(ratio, /*zoom=*/oneIn(2));
        // Checked without settling: the box must have its new ratio as soon as the call returns.
        EXPECT_NEAR(editor_.box().width() / editor_.box().height(), ratio, 1e-6);
    }

    void reset() {
        editor_.view->reset();
        const Transformation state = editor_.view->makeTransformation();
        EXPECT_TRUE(state.rotation == 0 && !state.horizontallyFlipped && !state.verticallyFlipped);
    }

    // A horizontal flip exchanges the left and right corners, a vertical one the top and bottom
    // corners. The box must go on showing the same part of the image, so the corners only trade
    // places.
    void flip() {
        const auto [topLeft, topRight, bottomLeft, bottomRight] = finishedRegion();
        if (oneIn(2)) {
            editor_.view->horizontallyFlip();
            EXPECT_TRUE(isNear(editor_.region(), {topRight, topLeft, bottomRight, bottomLeft}));
        } else {
            editor_.view->verticallyFlip();
            EXPECT_TRUE(isNear(editor_.region(), {bottomLeft, bottomRight, topLeft, topRight}));
        }
    }

    void turn() {
        const auto [topLeft, topRight, bottomLeft, bottomRight] = finishedRegion();
        const bool clockwise = oneIn(2);
        editor_.view->rotateBy90(clockwise ? RotateBy90DegreeType::clockwise : RotateBy90DegreeType::counterClockwise);

        // Turned clockwise, the image brings its old bottom left corner to the top left of the
        // box, and the old top left to the top right.
        const CropRegion turned = clockwise ? CropRegion{bottomLeft, topLeft, bottomRight, topRight}
                                            : CropRegion{topRight, bottomRight, topLeft, bottomLeft};
        if (options_.config.rotateCropBoxFor90DegreeRotation) {
            EXPECT_TRUE(isNear(editor_.region(), turned));
            return;
        }
        // The box keeps its shape, so only the directions of its sides on the image are known.
        const auto direction = [](CGPoint from, CGPoint to) { return (to - from) * (1 / distance(from, to)); };
        const CropRegion now = editor_.region();
        EXPECT_TRUE(isNear(direction(now.topLeft, now.topRight), direction(turned.topLeft, turned.topRight)));
        EXPECT_TRUE(isNear(direction(now.topLeft, now.bottomLeft), direction(turned.topLeft, turned.bottomLeft)));
    }

    void resize() {
        cancelTouchesIfDown();
        const CropRegion before = finishedRegion();
        // One time in eight the view becomes 20 wide, less than the padding on its two sides
        // together. The region must survive even that.
        editor_.resize(oneIn(8) ? CGSize{20, 300} : anySize());
        EXPECT_TRUE(isNear(editor_.region(), before));
    }

    void restore() {
        // Any earlier state will do, whatever has been flipped, turned or resized since.
        const State state = states_[random_() % states_.size()];
        editor_.view->applyTransform(state.transformation);
        expectState(editor_, state);
    }

    // Each random choice draws from this one generator, so an added or removed draw changes
    // everything that a seed does after it. It is declared first, then the options, then the
    // editor that is built from them.
    std::mt19937 random_;
    EditorOptions options_;
    Editor editor_;
    std::vector<State> states_;
    std::array<bool, 2> fingers_{};
    std::ostringstream log_;
};

// Runs up to 24 steps for each seed and stops at the first failure, since later steps would only
// repeat its effects. The failed assertion ends the whole run and prints the seed and the
// operations so far. To replay it, set the first seed to that number and the count to 1.
void runSequences(const std::function<void(Sequence&)>& step, const std::function<void(Sequence&)>& finish) {
    const unsigned first = fromEnvironment("FENDRAL_FIRST_SEED", 0);
    const unsigned count = fromEnvironment("FENDRAL_SEQUENCES", 35);
    for (unsigned seed = first; seed < first + count; ++seed) {
        Sequence sequence(seed);
        for (int index = 0; index < 24 && !testing::Test::HasFailure(); ++index)
            step(sequence);
        if (!testing::Test::HasFailure())
            finish(sequence);
        ASSERT_FALSE(testing::Test::HasFailure()) << sequence.log();
    }
}

// Remembers the state only after everything has settled, so restore and the preset check work with
// states at rest.
void expectSoundAtRest(Sequence& sequence) {
    settle();
    const CropView& view = *sequence.editor().view;
    EXPECT_TRUE(isAtRestOnImage(view));
    if (const auto& control = view.rotationControlView()) {
        // The control and the view model each hold the angle, and the two must agree after any
        // operation.
        EXPECT_NEAR(control->getTotalRotationValue(), view.viewModel->degrees, 1e-6);
    }
    sequence.remember();
}

// Has to follow expectSoundAtRest, which remembers the state that the preset check takes.
void expectOutputAndPreset(Sequence& sequence) {
    EXPECT_TRUE(showsWhatItCrops(*sequence.editor().view));
    sequence.expectLastStateAsPresetInAnotherView();
}

TEST(CropViewRandom, EveryEditKeepsTheRules) {
    runSequences(
        [](Sequence& sequence) {
            sequence.perform();
            expectSoundAtRest(sequence);
            if (sequence.oneIn(20))
                expectOutputAndPreset(sequence);
        },
        expectOutputAndPreset);
}

// Operations here overlap with animations and held fingers, so the rules are checked only when the
// view is brought to rest, on average after every sixth step.
TEST(CropViewRandom, EditsThatWaitForNothingKeepTheRules) {
    const auto comeToRest = [](Sequence& sequence) {
        // Half the time the motion runs out with the fingers still down, and otherwise the
        // cancelled touches cut it short.
        if (sequence.oneIn(2))
            settle();
        sequence.cancelTouches();
        expectSoundAtRest(sequence);
    };
    runSequences(
        [&](Sequence& sequence) {
            if (sequence.oneIn(3))
                sequence.sendRawTouch();
            sequence.perform();
            wait(sequence.oneIn(2) ? 0 : sequence.between(0, 0.3));
            if (sequence.oneIn(6))
                comeToRest(sequence);
        },
        [&](Sequence& sequence) {
            // The last step may have left work unfinished, and the output is compared with a state
            // at rest.
            comeToRest(sequence);
            expectOutputAndPreset(sequence);
        });
}

} // namespace
} // namespace fendral::test
