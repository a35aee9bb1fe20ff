/*
 * Drives the crop screen by buttons, touches and direct calls, and checks the events its host
 * hears, the state it ends in and the pixels it delivers. Many tests keep their actions in arrays
 * of lambdas and open a new screen for each combination, so that nothing carries over. Edits are
 * followed through the host's list of pairs, where each pair holds the state before and after.
 * Later tests cover synchronous, asynchronous and failing crops, then automatic levelling. The
 * last group holds weak pointers to the screen, its views and its bitmap, to see that they are
 * freed.
 */
#include "Fendral/CropViewController/CropScreen.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Views/UIActivityIndicatorView.h"
#include "Support/FailingAllocation.h"

#include <random>

namespace fendral::test {
namespace {

using RotationControlType = CropViewConfig::BuiltInRotationControlViewType;

// Lists are compared whole, so the order counts as well as the names. A gesture adds "begin" and
// "end" in front of the events of a plain edit.
const Events oneEdit{"changed", "state", "resettable", "pair"};
const Events oneGesture{"begin", "end", "changed", "state", "resettable", "pair"};
const RotationControlType bothRotationControls[] = {RotationControlType::RotationDial{},
                                                    RotationControlType::SlideDial{}};

struct CropScreenEditing : CropScreen {
    CropScreenEditing() { config.cropToolbarConfig.toolbarButtonOptions = ToolbarButtonOptions::all; }
};

/// Sky over ground, with the horizon turned clockwise by `degrees`.
UIImage seascape(int width, int height, CGFloat degrees) {
    return makeImage(width, height, [=](int x, int y) {
        // `depth` is how many rows a pixel's centre lies below a horizon through the middle of the
        // picture. A depth of -2 gives 0.9 for sky, 0 gives 0.55 and 3 gives 0.2 for ground, so
        // the edge is blended over one row.
        const CGFloat depth = y + 0.5 - height / 2.0 - (x + 0.5 - width / 2.0) * std::tan(degreesToRadians(degrees));
        return UIColor::fromWhite(0.9 - 0.7 * std::clamp(depth + 0.5, 0.0, 1.0));
    });
}

/// The tilt of a `seascape`'s horizon, from the amount of sky in two columns.
CGFloat tiltOf(const UIImage& picture) {
    const auto skyIn = [&](int x) {
        CGFloat rows = 0;
        // Undoes the shades of `seascape`: 0.9 counts as one row of sky, 0.2 as none and a blended
        // 0.55 as half, which makes the height finer than a whole row.
        for (int y = 0; y < picture.cgImage()->height(); ++y)
            rows += (pixelAt(picture, x, y).r - 0.2) / 0.7;
        return rows;
    };
    const int right = picture.cgImage()->width() - 10;
    // More sky on the right means a horizon that falls to the right, a positive tilt. At 7 degrees
    // and a width of 360 the columns are 340 apart and differ by about 41.7 rows, which gives 7
    // again. The horizon has to cross both columns.
    return radiansToDegrees(std::atan2(skyIn(right) - skyIn(10), right - 10));
}

TEST_F(CropScreenEditing, EachButtonMakesItsEditAndTheCropShowsIt) {
    const struct {
        const char* button;
        // Corners are fractions of the source image, in the order top left, top right, bottom
        // left, bottom right of the result. After a counterclockwise turn the top left shows the
        // source's top right, {1, 0}.
        CropRegion region;
        CGSize size;
        // Turning only the crop box gives no "pair". In a 300 by 200 image the turned box is 133.3
        // wide and starts at 83.3, which is 5/18 of the width.
        Events events;
    } cases[] = {
        {"CounterClockwiseRotationButton", {{1, 0}, {1, 1}, {0, 0}, {0, 1}}, {200, 300}, oneEdit},
        {"ClockwiseRotationButton", {{0, 1}, {0, 0}, {1, 1}, {1, 0}}, {200, 300}, oneEdit},
        {"HorizontallyFlipButton", {{1, 0}, {0, 0}, {1, 1}, {0, 1}}, {300, 200}, oneEdit},
        {"VerticallyFlipButton", {{0, 1}, {1, 1}, {0, 0}, {1, 0}}, {300, 200}, oneEdit},
        {"AlterCropper90DegreeButton",
         {{5 / 18.0, 0}, {13 / 18.0, 0}, {5 / 18.0, 1}, {13 / 18.0, 1}},
         {133, 200},
         {"changed", "state", "resettable"}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The reset at the end of each round has to bring back the initial state, or the next
        // button would start from a changed one.
        EXPECT_FALSE(shows("ResetButton"));
        press(c.button);
        EXPECT_EQ(host->takeEvents(), c.events);
        EXPECT_TRUE(isNear(region(), c.region));
        EXPECT_EQ(controller->getExpectedCropImageSize(), c.size);

        press("DoneButton");
        ASSERT_EQ(host->takeEvents(), Events{"crop"});
        const UIImage cropped = *host->output.croppedImage;
        EXPECT_EQ(cropped.size(), c.size);
        // Red and green in the gradient follow the place in the source, so the first pixel tells
        // which corner landed there: about (0, 1) after a clockwise turn.
        EXPECT_TRUE(isNear({pixelAt(cropped, 0, 0).r, pixelAt(cropped, 0, 0).g}, c.region.topLeft, 0.02));
        // Cropping the source again from the reported info, or through `process`, has to give the
        // same pixels as the crop the host received.
        EXPECT_TRUE(hasSamePixels(*crop(image, host->output.cropInfo), cropped));
        EXPECT_TRUE(hasSamePixels(*controller->process(image), cropped));

        press("ResetButton");
        EXPECT_EQ(host->takeEvents(), (Events{"initial", "end"}));
        EXPECT_TRUE(isNear(region(), wholeImage));
    }

    press("CancelButton");
    EXPECT_EQ(host->takeEvents(), Events{"cancel"});
    EXPECT_EQ(host->original, image);
    // Cancelling only tells the host; the screen stays presented until someone dismisses it.
    EXPECT_NE(controller->presentingViewController(), nullptr);
}

TEST_F(CropScreenEditing, EachGestureIsOneEditFromItsStartToItsEnd) {
    open();
    // Runs one gesture from a settled state and expects a single pair that begins at that state.
    // The pair's offset may differ slightly from the final one, but the scale must match exactly.
    // A failed ASSERT leaves just this lambda, so the later gestures still run.
    const auto expectOnePair = [&](const std::function<void()>& gesture) {
        const Transformation before = state();
        host->pairs.clear();
        host->events.clear();
        gesture();
        settle();
        EXPECT_NE(state(), before);
        ASSERT_EQ(host->pairs.size(), 1u);
        EXPECT_EQ(host->pairs[0].first, before);
        EXPECT_TRUE(isNear(host->pairs[0].second.offset, state().offset));
        EXPECT_EQ(host->pairs[0].second.scale, state().scale);
    };

    expectOnePair([&] { dragCorner({-200, -100}); });
    EXPECT_EQ(host->events, oneGesture);
    expectOnePair([&] { user.drag(box().mid(), box().mid() - CGPoint{60, 40}); });
    // Dragging the image reports no "begin" or "end", unlike dragging a corner or turning the
    // wheel.
    EXPECT_EQ(host->events, oneEdit);
    expectOnePair([&] { user.pinch(box().mid(), 2); });
    expectOnePair([&] { user.wheel(box().mid(), 2); });
    EXPECT_EQ(host->events, oneGesture);
    expectOnePair([&] { user.flick(box().mid(), box().mid() - CGPoint{60, 40}); });
    // A drag turns into a pinch without lifting the first finger: the second comes down 100 points
    // away and moves out to 170. The whole sequence still has to be one edit.
    expectOnePair([&] {
        user.down(box().mid());
        user.glide(box().mid() + CGPoint{50, 0});
        user.down(box().mid() - CGPoint{50, 0}, 1);
        user.glide(box().mid() - CGPoint{120, 0}, 8, 1);
        wait(0.2);
        user.up(1);
        user.up(0);
    });
}

TEST_F(CropScreenEditing, BothRotationControlsStraightenByTouchAndByScreenReader) {
    for (const auto& type : bothRotationControls) {
        SCOPED_TRACE(type.value.index());
        config.cropViewConfig.builtInRotationControlViewType = type;
        open();
        // Dragging to the left turns the picture by a positive angle.
        dragRotationControl(-70);
        const CGFloat degrees = radiansToDegrees(state().rotation);
        EXPECT_GT(degrees, 3);
        EXPECT_NEAR(rotationControl().getTotalRotationValue(), degrees, 1e-6);
        EXPECT_EQ(host->takeEvents(), oneGesture);
        EXPECT_TRUE(isAtRest());

        rotationControl().accessibilityIncrement();
        settle();
        // One step by screen reader adds one degree to the angle that the drag left, and the host
        // hears it as a full gesture.
        EXPECT_NEAR(radiansToDegrees(state().rotation), degrees + 1, 1e-6);
        EXPECT_EQ(host->takeEvents(), oneGesture);

        press("ResetButton");
        EXPECT_EQ(rotationControl().getTotalRotationValue(), 0);
        EXPECT_TRUE(isNear(region(), wholeImage));
    }
}

TEST_F(CropScreenEditing, ATurnDuringATurnIsDroppedAndStoresNothing) {
    open();
    const Transformation initial = state();
    user.tap("ClockwiseRotationButton");
    // The second tap has to come while the first turn is still animating. Were it accepted, there
    // would be two pairs and a half turn instead of a single clockwise one.
    wait(0.1);
    user.tap("ClockwiseRotationButton");
    settle();
    ASSERT_EQ(host->pairs.size(), 1u);
    EXPECT_EQ(host->pairs[0].first, initial);
    EXPECT_EQ(state().rotationType, ImageRotationType::counterclockwise270);
}

TEST_F(CropScreenEditing, AnEditThatInterruptsAnotherIsAStepOfItsOwn) {
    // The order matters: index 2 is the flick on the ruler, which the expected number of pairs
    // below refers to.
    const std::function<void()> edits[] = {
        [&] { user.tap("ClockwiseRotationButton"); },
        [&] {
            user.drag(bottomRightHandle(), bottomRightHandle() - CGPoint{40, 40});
        },
        [&] {
            user.flick(pointInWindow(rotationControl(), {60, 50}), pointInWindow(rotationControl(), {90, 50}));
        },
        [&] {
            user.flick(box().mid(), box().mid() + CGPoint{30, 30});
        },
        [&] { user.tap("VerticallyFlipButton"); },
    };
    config.cropViewConfig.builtInRotationControlViewType = RotationControlType::SlideDial{};
    for (const auto& first : edits) {
        for (const auto& second : edits) {
            // Both loops walk the same array, so equal addresses mean the same edit; each
            // remaining ordered pair of edits is tried.
            if (&first == &second)
                continue;
            SCOPED_TRACE(testing::Message() << &first - edits << " then " << &second - edits);
            open();
            // Enlarges the image so that a flick has room to move it. This pinch is itself the
            // first recorded pair.
            user.pinch(box().mid(), 2);
            settle();
            first();
            wait(0.05);
            second();
            settle();
            // The ruler reports its drag and its coast apart.
            const auto& pairs = host->pairs;
            // The pinch and the two edits make three pairs; a ruler flick on either side adds a
            // fourth.
            ASSERT_EQ(pairs.size(), &first == &edits[2] || &second == &edits[2] ? 4u : 3u);
            for (std::size_t step = 1; step < pairs.size(); ++step) {
                // Each step has to start exactly where the last one ended, or undo would jump
                // through a state that was never recorded.
                EXPECT_EQ(pairs[step].first, pairs[step - 1].second);
                EXPECT_NE(pairs[step].first, pairs[step].second);
            }
            EXPECT_EQ(pairs.back().second, state());
            EXPECT_TRUE(isAtRest());
        }
    }
}

TEST_F(CropScreenEditing, ARestoreIsNeverReportedAsAnEdit) {
    // Each entry leaves something behind that a later restore might wrongly report: a list opened
    // and closed, a reset, a freed ratio, a finished flip, or a turn that is still running.
    const std::function<void()> leftovers[] = {
        [&] {
            press("RatioButton");
            window->sendEscape();
        },
        [&] { press("ResetButton"); },
        [&] { controller->didSelectFreeRatio(nullptr); },
        [&] { press("HorizontallyFlipButton"); },
        [&] { user.tap("ClockwiseRotationButton"); },
    };
    for (const auto& leaveSomething : leftovers) {
        SCOPED_TRACE(&leaveSomething - leftovers);
        open();
        press("HorizontallyFlipButton");
        const Transformation flipped = state();
        const CropRegion crop = region();
        leaveSomething();

        // Pairs from the leftovers themselves are dropped here, so that whatever is in the list
        // afterwards comes from the restore.
        host->pairs.clear();
        controller->didSelectTransform(flipped);
        settle();
        EXPECT_TRUE(host->pairs.empty());
        EXPECT_TRUE(isNear(region(), crop));
        EXPECT_TRUE(shows("ResetButton"));
    }
}

TEST_F(CropScreenEditing, ARecordThatMakesNoSenseChangesNothingAndReachesNoHost) {
    using Damage = void (*)(Transformation&);
    const Damage damages[] = {
        [](Transformation& record) { record.rotationType = ImageRotationType(45); },
        [](Transformation& record) { record.rotationType = ImageRotationType(90); },
        [](Transformation& record) { record.scale = -2; },
        [](Transformation& record) { record.maskFrame.size.width = NAN; },
    };
    open();
    press("ClockwiseRotationButton");
    // The damaged records start from one that the screen made itself, so each differs from a good
    // record in a single field.
    const Transformation turned = state();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(&damage - damages);
        Transformation record = turned;
        damage(record);

        // First the record comes in as a preset. It has to be ignored as a whole, leaving the full
        // image at scale 1.
        config.cropViewConfig.presetTransformationType = PresetTransformationType::PresetInfo{record};
        open();
        settle();
        EXPECT_TRUE(isNear(region(), wholeImage));
        EXPECT_EQ(state().scale, 1);

        // Then it comes in while the screen is running. This turn brings the state back to exactly
        // `turned`, so the record differs from it only in the damaged field and any other effect
        // would show.
        press("ClockwiseRotationButton");
        host->takeEvents();
        controller->didSelectTransform(record, /*isUpdateRotationControlView=*/true);
        settle();
        EXPECT_EQ(state(), turned);
        EXPECT_TRUE(host->takeEvents().empty());
    }
}

TEST_F(CropScreenEditing, AnEditStartsFromThePresentStateWhateverIsStillHeld) {
    const std::function<void()> leftovers[] = {
        [&] {
            press("RatioButton");
            window->sendEscape();
        },
        [&] { user.tap(bottomRightHandle()); },
    };
    // These change the state without giving the host a pair, so the end of the last recorded pair
    // is no longer where the screen stands.
    const std::function<void()> unrecordedChanges[] = {
        [&] { press("AlterCropper90DegreeButton"); },
        [&] {
            window->resize({window->bounds().width() + 20, 800});
        },
        [&] { controller->cropView()->rotate(Angle::fromDegrees(5)); },
    };
    const std::function<void()> edits[] = {
        [&] { press("VerticallyFlipButton"); },
        [&] {
            dragCorner({-40, -40});
        },
    };
    for (const auto& leaveSomething : leftovers) {
        for (const auto& change : unrecordedChanges) {
            for (const auto& edit : edits) {
                // The three indices are printed side by side: 120 is the second leftover, the
                // third change and the first edit.
                SCOPED_TRACE(testing::Message()
                             << &leaveSomething - leftovers << &change - unrecordedChanges << &edit - edits);
                open();
                leaveSomething();
                settle();
                change();
                settle();

                const Transformation before = state();
                host->pairs.clear();
                edit();
                ASSERT_EQ(host->pairs.size(), 1u);
                // The pair has to begin at the state just before the edit, including the
                // unrecorded change, not at a state remembered from earlier.
                EXPECT_EQ(host->pairs[0].first, before);
            }
        }
    }
}

TEST_F(CropScreenEditing, EditsBeforeTheFirstLayoutGiveTheHostNoRecord) {
    controller = cropViewController(image, config);
    controller->setDelegate(host);
    // Loads the view without putting it in a window. `open` is avoided here because it would
    // present and settle the screen.
    controller->view();
    controller->didSelectClockwiseRotate(nullptr);
    settle();
    controller->didSelectHorizontallyFlip(nullptr);
    // This also holds for an empty list; what it rules out is a "pair" or "state" carrying a
    // record made without a layout.
    EXPECT_THAT(host->events, testing::Each("initial"));
}

TEST_F(CropScreenEditing, UndoingAllAndRedoingAllGivesBackEachCrop) {
    const std::function<void()> edits[] = {
        [&] { press("ClockwiseRotationButton"); },
        [&] { press("CounterClockwiseRotationButton"); },
        [&] { press("HorizontallyFlipButton"); },
        [&] { press("VerticallyFlipButton"); },
        [&] {
            dragCorner({-0.2 * box().width(), -0.1 * box().height()});
        },
        [&] { dragRotationControl(rotationControl().getTotalRotationValue() > 0 ? 70 : -50); },
        [&] { user.pinch(box().mid(), 1.3); },
        [&] {
            controller->didSelectFreeRatio(nullptr);
            // Picks a ratio of the other orientation, so the box has to change: a wide box gets
            // 0.75 and a tall or square one 1.6.
            controller->didSelectRatio(nullptr, boxRatio() > 1 ? 0.75 : 1.6);
        },
    };
    for (unsigned seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        config.cropViewConfig.builtInRotationControlViewType = bothRotationControls[seed % 2];
        open();
        // Entry 0 is the opened screen and entry n the crop after n edits, so an undo goes to the
        // entry before and a redo to the one after.
        std::vector<std::pair<CropRegion, CGFloat>> crops{{region(), 0}};
        // A fixed seed gives the same sequence in each run, so a failure can be repeated from the
        // seed in its trace.
        std::mt19937 random(seed);
        // The first two flips lead back to the initial state.
        for (std::size_t step = 0; step < 14; ++step) {
            const auto edit = step < 2 ? 2 : random() % std::size(edits);
            edits[edit]();
            settle();
            crops.emplace_back(region(), rotationControl().getTotalRotationValue());
            ASSERT_EQ(host->pairs.size(), step + 1) << "edit " << edit;
        }
        // Undo then runs in a window of another size: seed 0 keeps 600 by 800, seed 5 gives 850 by
        // 600. Crops are compared as fractions of the image, which do not depend on the window.
        window->resize({600 + 50.0 * seed, 800 - 40.0 * seed});
        settle();

        const auto expectCrop = [&](std::size_t index) {
            settle();
            EXPECT_TRUE(isNear(region(), crops[index].first)) << "crop " << index;
            EXPECT_NEAR(rotationControl().getTotalRotationValue(), crops[index].second, 1e-6) << "crop " << index;
        };
        // The decrement happens in the condition, so with 15 crops the first undo is checked
        // against entry 13 and the last against entry 0.
        for (auto index = crops.size() - 1; index-- > 0;) {
            host->undo();
            expectCrop(index);
        }
        EXPECT_FALSE(host->isUndoEnabled());
        EXPECT_FALSE(shows("ResetButton"));
        for (std::size_t index = 1; index < crops.size(); ++index) {
            host->redo();
            expectCrop(index);
        }
        // Neither undo nor redo may report a new edit, so the count is still the 14 made in the
        // loop above.
        EXPECT_EQ(host->pairs.size(), crops.size() - 1);
    }
}

TEST_F(CropScreenEditing, AnAsynchronousCropArrivesLaterAndEqualsTheSynchronousOne) {
    config.cropViewConfig.cropShapeType = CropShapeType::Ellipse{};
    open();
    dragCorner({-100, -100});
    press("DoneButton");
    const CropOutput synchronous = host->output;
    host->events.clear();

    // Set on the controller's own configuration, because the fixture's is read only when a screen
    // is opened.
    controller->config.cropMode = Config::CropMode::async;
    user.tap("DoneButton");
    // A second crop starts before the first has been delivered. Both have to be reported, and the
    // indicator has to stop once they are done.
    controller->crop();
    EXPECT_TRUE(findView<UIActivityIndicatorView>(*window)->isAnimating());
    settle();
    EXPECT_EQ(host->events, (Events{"crop", "crop"}));
    EXPECT_FALSE(findView<UIActivityIndicatorView>(*window)->isAnimating());
    EXPECT_TRUE(hasSamePixels(*host->output.croppedImage, *synchronous.croppedImage));
    EXPECT_EQ(host->output.transformation, synchronous.transformation);
}

TEST_F(CropScreenEditing, AnAsynchronousCropArrivesOnceWhenNoThreadCanBeHad) {
    struct NoThreads {
        NoThreads() { GlobalQueue::setMaxThreadCount(0); }
        ~NoThreads() { GlobalQueue::setMaxThreadCount(threads); }
        // Members are initialized before the constructor's body runs, so this saves the old count
        // before it is set to 0. The destructor puts it back however the test ends.
        int threads = GlobalQueue::maxThreadCount();
    };
    config.cropViewConfig.cropShapeType = CropShapeType::Ellipse{};
    open();
    press("DoneButton");
    const CropOutput synchronous = host->output;
    host->events.clear();

    const NoThreads noThreads;
    controller->config.cropMode = Config::CropMode::async;
    controller->crop();
    EXPECT_TRUE(findView<UIActivityIndicatorView>(*window)->isAnimating());
    // Even without a thread to work on, the result must not reach the host from inside `crop()`.
    EXPECT_TRUE(host->events.empty());
    // Only the run loop: waiting for background work would hang if any were left.
    wait(1);
    EXPECT_EQ(host->events, Events{"crop"});
    EXPECT_FALSE(findView<UIActivityIndicatorView>(*window)->isAnimating());
    EXPECT_TRUE(hasSamePixels(*host->output.croppedImage, *synchronous.croppedImage));
}

TEST_F(CropScreenEditing, ACropThatRunsOutOfMemoryAnywhereIsReportedOnceAsAFailure) {
    if (!FailingAllocation::isAvailable())
        GTEST_SKIP() << "allocations cannot be made to fail in this build";
    /// Takes no memory to hear a report, so that it is not the host that fails.
    struct CountingHost : CropViewControllerDelegate {
        void cropViewControllerDidCrop(CropViewController&, const UIImage&, const Transformation&,
                                       const CropInfo&) override {
            ++crops;
        }
        void cropViewControllerDidFailToCrop(CropViewController&, const UIImage&) override { ++failures; }
        void cropViewControllerDidCancel(CropViewController&, const UIImage&) override {}
        void cropViewControllerDidTransformImage(const Transformation&, const Transformation&, bool) override {}
        int crops = 0;
        int failures = 0;
    };
    struct Case {
        const char* name;
        CropShapeType shape;
        Config::CropMode mode;
    };
    // A path's points are copied before the mask is drawn.
    const CropShapeType triangle = CropShapeType::Path{.points = {{0.5, 0}, {1, 1}, {0, 1}}};
    config.cropViewConfig.setCropBorderWidth(2);
    image = gradientImage(120, 80);
    for (const auto& [name, shape, mode] :
         {Case{"sync ellipse", CropShapeType::Ellipse{}, Config::CropMode::sync},
          Case{"async ellipse", CropShapeType::Ellipse{}, Config::CropMode::async},
          Case{"sync path", triangle, Config::CropMode::sync}, Case{"async path", triangle, Config::CropMode::async}}) {
        SCOPED_TRACE(name);
        config.cropViewConfig.cropShapeType = shape;
        config.cropMode = mode;
        open();
        const auto counting = std::make_shared<CountingHost>();
        // Replaces the recording host only after opening, so its lists, which allocate, play no
        // part in the rounds below.
        controller->setDelegate(counting);
        // Every allocation of a burst of crops fails in turn, on whatever thread it comes, until one burst needs
        // fewer than that.
        const int burst = mode == Config::CropMode::sync ? 1 : 3;
        int failedRounds = 0;
        // If a burst made 40 allocations, rounds 1 to 40 would each lose one and round 41 would
        // end the loop.
        for (long nth = 1;; ++nth) {
            counting->crops = counting->failures = 0;
            bool hasFailed = false;
            {
                const auto failing = FailingAllocation::nth(nth);
                for (int crop = 0; crop < burst; ++crop)
                    controller->crop();
                // Waits while allocations are still being counted, so those on background threads
                // are reached too. The scope then ends before `settle` and the checks allocate
                // memory of their own.
                DispatchQueue::global().waitUntilIdle();
                hasFailed = failing.hasFailed();
            }
            settle();
            // Each crop of the burst is answered once, as a success or as a failure. One lost
            // allocation may cost one crop at most, and it may cost none.
            ASSERT_EQ(counting->crops + counting->failures, burst) << "failing allocation " << nth;
            EXPECT_LE(counting->failures, 1) << "failing allocation " << nth;
            failedRounds += counting->failures;
            if (!hasFailed)
                break;
        }
        EXPECT_GT(failedRounds, 0);
        // The last round ran without a failed allocation, so after all the failures before it the
        // same screen must still deliver each crop.
        EXPECT_EQ(counting->crops, burst);
        if (mode == Config::CropMode::async) {
            EXPECT_FALSE(findView<UIActivityIndicatorView>(*window)->isAnimating());
        }
    }
}

TEST_F(CropScreenEditing, ACropThatCannotBeMadeIsReportedAsAFailure) {
    // Two points enclose no area, so this shape leaves nothing to crop, whichever source is used.
    config.cropViewConfig.cropShapeType = CropShapeType::Path{.points = {{0, 0}, {1, 1}}};
    config.cropToolbarConfig.toolbarButtonOptions.insert(ToolbarButtonOptions::autoAdjust);
    // The list copies `image` before the loop assigns to it, so the first source stays the
    // gradient.
    for (const UIImage& source : {image, UIImage()}) {
        for (const auto mode : {Config::CropMode::sync, Config::CropMode::async}) {
            image = source;
            config.cropMode = mode;
            open();
            press("DoneButton");
            EXPECT_EQ(host->events, Events{"fail"});
            controller->didSelectReset(nullptr);
            EXPECT_EQ(host->original, source);
        }
    }
}

TEST_F(CropScreenEditing, AutoAdjustmentLevelsThePictureAsItIsShown) {
    config.cropToolbarConfig.toolbarButtonOptions.insert(ToolbarButtonOptions::autoAdjust);
    const UIImage upright = seascape(360, 240, 7);
    // Stores the picture turned to the left, with its top left pixel at the bottom left. The
    // `right` orientation turns it back for display, so it has to look like `upright`.
    const UIImage onItsSide = makeImage(240, 360, [&](int x, int y) { return pixelAt(upright, 359 - y, x); });
    for (const UIImage& source : {upright, UIImage(*onItsSide.cgImage(), 1, UIImage::Orientation::right),
                                  UIImage(*upright.cgImage(), 1, UIImage::Orientation::upMirrored)}) {
        image = source;
        open();
        press("DoneButton");
        // The mirrored picture tilts the other way, hence the absolute value. This also shows that
        // there is a tilt to remove before the button is pressed.
        EXPECT_NEAR(std::abs(tiltOf(*host->output.croppedImage)), 7, 0.1);
        press("AutoAdjustButton");
        press("DoneButton");
        EXPECT_NEAR(tiltOf(*host->output.croppedImage), 0, 0.3);
        // Automatic levelling is not reported to the host as an edit.
        EXPECT_TRUE(host->pairs.empty());
    }

    image = seascape(360, 240, 0);
    open();
    // A level picture leaves nothing to adjust, so the button is not offered.
    EXPECT_FALSE(shows("AutoAdjustButton"));
}

TEST_F(CropScreenEditing, TheAutoAdjustButtonFollowsThePicture) {
    image = seascape(360, 240, -5);
    open();
    dragCorner({-100, -50});
    const Transformation edited = state();
    controller->didSelectAutoAdjust(nullptr, true);
    EXPECT_EQ(state(), edited) << "auto adjustment is not configured";

    config.cropToolbarConfig.toolbarButtonOptions.insert(ToolbarButtonOptions::autoAdjust);
    open();
    const auto tintOf = [&](const char* name) { return findView(*window, name)->tintColor(); };
    press("RatioButton");
    press("Square");
    press("AutoAdjustButton");
    EXPECT_EQ(tintOf("AutoAdjustButton"), UIColor::yellow());
    EXPECT_EQ(tintOf("RatioButton"), UIColor::white()) << "the adjustment has freed the ratio";
    // The horizon is tilted by -5 degrees, so levelling it takes a turn of +5.
    EXPECT_NEAR(rotationControl().getTotalRotationValue(), 5, 0.3);
    // A second press switches the adjustment off and gives back the whole image.
    press("AutoAdjustButton");
    EXPECT_EQ(tintOf("AutoAdjustButton"), UIColor::gray());
    EXPECT_TRUE(isNear(region(), wholeImage));

    press("AutoAdjustButton");
    // A reset after another edit has to switch the adjustment off too, not just undo the flip.
    press("VerticallyFlipButton");
    press("ResetButton");
    EXPECT_EQ(tintOf("AutoAdjustButton"), UIColor::gray());

    dragCorner({-100, -50});
    // The button is there only while the picture has no crop made by hand; a reset brings it back.
    EXPECT_FALSE(shows("AutoAdjustButton"));
    press("ResetButton");
    EXPECT_TRUE(shows("AutoAdjustButton"));
}

// Lifetimes

struct CropScreenRelease : CropScreenEditing {
    CropScreenRelease() {
        // With asynchronous crops, work can still be under way when a test lets go of the screen.
        config.cropMode = Config::CropMode::async;
        config.cropViewConfig.cropShapeType = CropShapeType::Ellipse{};
    }

    /// Opens a screen on an image that nothing else holds.
    void openWatched(bool asRoot = false) {
        // Made anew for each screen, because the fixture's copy is given up below; otherwise the
        // bitmap could never be freed.
        image = gradientImage(300, 200);
        // As the root, the screen is held by the window itself. `host->screen` is not set on this
        // path, so undo through the host is not available.
        if (asRoot) {
            controller = cropViewController(image, config);
            controller->setDelegate(host);
            window->setRootViewController(controller);
            settle();
        } else {
            open();
        }
        dragCorner({-100, -50});
        watched = {controller, image.cgImage()->bitmap().memory};
        watchViews(controller->view());
        image = {};
    }

    // Walks the tree as it stands now; views that are added later are not watched.
    void watchViews(const std::shared_ptr<UIView>& view) {
        watched.emplace_back(view);
        for (const auto& subview : view->subviews())
            watchViews(subview);
    }

    void expectAllReleased() {
        settle();
        // A cancel leaves the source image with the host, which would keep the watched bitmap
        // alive.
        host->original.reset();
        EXPECT_EQ(std::ranges::count_if(watched, [](const auto& object) { return !object.expired(); }), 0);
    }

    // Pointers to `const void` let controllers, views and pixel memory share one list, and being
    // weak they keep none of them alive.
    std::vector<std::weak_ptr<const void>> watched;
};

TEST_F(CropScreenRelease, ADismissedScreenIsFreedWhateverItIsDoing) {
    // Leaves the finger down, so the screen is dismissed in the middle of a gesture. The touch is
    // cancelled only after the release has been checked.
    const auto hold = [&](CGPoint point) {
        user.down(point);
        user.glide(point - CGPoint{40, 20});
    };
    const std::function<void()> activities[] = {
        [] {},
        [&] { user.tap("ClockwiseRotationButton"); },
        [&] { user.tap("VerticallyFlipButton"); },
        [&] { user.drag(bottomRightHandle(), box().mid()); },
        [&] {
            user.flick(box().mid(), box().mid() - CGPoint{80, 0});
        },
        [&] { hold(bottomRightHandle()); },
        [&] { hold(box().mid()); },
        [&] {
            hold(pointInWindow(rotationControl()) + CGPoint{60, 10});
        },
        [&] { press("RatioButton"); },
        [&] {
            window->resize({window->bounds().width() + 10, 800});
        },
        [&] { controller->crop(); },
    };
    for (const auto& type : bothRotationControls) {
        config.cropViewConfig.builtInRotationControlViewType = type;
        for (const auto& start : activities) {
            SCOPED_TRACE(&start - activities);
            openWatched();
            start();
            controller = nullptr;
            // One rotation control is dismissed with animation and the other without, so each
            // activity meets both ways of leaving.
            window->rootViewController()->dismiss(/*animated=*/type.value.index() == 0);
            expectAllReleased();
            user.cancel();
        }
        // The last activity starts a crop, and its report has to arrive although the screen was
        // dismissed meanwhile.
        EXPECT_EQ(host->events.back(), "crop") << "a crop that has begun still reaches the host";
    }
}

TEST_F(CropScreenRelease, TheHostMayReleaseTheScreenInAnyCall) {
    config.cropToolbarConfig.ratioCandidatesShowType = RatioCandidatesShowType::alwaysShowRatioList;
    // Each event is paired with an action that sends it. The ratio list is shown from the start,
    // so "Square" can be tapped directly.
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"crop", [&] { user.tap("DoneButton"); }},
        {"cancel", [&] { user.tap("CancelButton"); }},
        {"begin", [&] { user.drag(bottomRightHandle(), box().mid()); }},
        {"end", [&] { user.drag(bottomRightHandle(), box().mid()); }},
        {"changed", [&] { user.tap("Square"); }},
        {"state", [&] { user.tap("ClockwiseRotationButton"); }},
        {"pair", [&] { controller->didSelectVerticallyFlip(nullptr); }},
        {"initial", [&] { controller->didSelectReset(nullptr); }},
        {"resettable", [&] { controller->didSelectTransform(state()); }},
    };
    for (const auto& [event, cause] : cases) {
        SCOPED_TRACE(event);
        // Unlike a dismissal, replacing the root lets go of the screen at once.
        openWatched(/*asRoot=*/true);
        // Set only after opening, because the corner drag in `openWatched` already sends events
        // such as "begin" and "end".
        host->onEvent = [&, awaited = event](const std::string& heard) {
            if (heard != awaited)
                return;
            // The screen loses its last owners while its own code is still calling the host, so
            // whatever follows that call must cope with being released. A drag let go at "begin"
            // still has its moves and its end to come.
            controller = nullptr;
            window->setRootViewController(std::make_shared<UIViewController>());
        };
        cause();
        expectAllReleased();
        // Removed before the next round, or opening the next screen could set off the old release.
        host->onEvent = nullptr;
    }
}

TEST_F(CropScreenRelease, AHostThatHasGoneReceivesNothing) {
    open();
    int calls = 0;
    host->onEvent = [&](const std::string&) { ++calls; };
    controller->crop();
    // The fixture gives up its host while a crop is under way, so the result has nobody to go to.
    // `open` and `present` cannot be used after this, since they need the host.
    host = nullptr;

    dragCorner({-100, -50});
    // The buttons still have to work with no host to tell, and the reset among them explains why
    // the whole image is expected at the end.
    for (const char* button : {"ClockwiseRotationButton", "DoneButton", "ResetButton", "CancelButton"})
        press(button);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(isNear(region(), wholeImage));
}

} // namespace
} // namespace fendral::test
