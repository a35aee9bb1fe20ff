/*
 * Tests the crop screen that is embedded in another controller with its own label, undo and redo
 * buttons. Gestures go to the inner crop view, and the outer screen is expected to follow with the
 * size in its label and with its undo history. preview() runs the crop on the photo without
 * closing the screen, which gives the label and the history something to be compared with.
 */
#include "ExampleTest.h"

#include "EmbeddedCropViewController.h"

namespace fendral::test {
namespace {

class EmbeddedScreen : public ExampleTest {
protected:
    void open(std::optional<UIImage> image) {
        launchWith(std::move(image));
        tap("showEmbeddedCrop");
    }

    example::EmbeddedCropViewController& screen() {
        // The frontmost controller is a container that holds the embedded screen as its first
        // child. Both at() and the cast throw if another screen is in front, so a wrong state ends
        // the test at once.
        return dynamic_cast<example::EmbeddedCropViewController&>(*window->frontmostViewController()->children().at(0));
    }

    std::string resolution() { return screen().resolutionLabel->text(); }

    /// What a crop would give now.
    UIImage preview() { return cropScreen().process(photo).value(); }

    void dragCorner() {
        touch.drag(pointOnCropBox(1, 1), pointOnCropBox(0.75, 0.5));
        rest();
    }
};

TEST_F(EmbeddedScreen, TellsTheSizeOfTheResultAndHandsItToTheDemoScreen) {
    open(photo);
    EXPECT_EQ(resolution(), "240 x 360 pixels");
    EXPECT_FALSE(find("DoneButton") || find("CancelButton"));

    // Taken before the finger goes down, because the box, and with it any point given in
    // fractions, moves during the drag.
    const CGPoint target = pointOnCropBox(0.75, 0.5);
    touch.down(pointOnCropBox(1, 1));
    touch.glide(target);
    // While the corner is held the size is not settled, so the label shows dots until the finger
    // lifts and the crop view rests.
    EXPECT_EQ(resolution(), "...");
    touch.up();
    rest();
    EXPECT_EQ(resolution(), "180 x 180 pixels");

    tap("Done");
    EXPECT_TRUE(isOnDemoScreen());
    EXPECT_EQ(shown().size(), (CGSize{180, 180}));
}

// Some of these gestures may change nothing, yet the label must not be left on the dots. They run
// one after another on the same screen, so each starts from the crop that the last one left.
TEST_F(EmbeddedScreen, TellsASizeAgainAfterAnyGesture) {
    open(photo);
    const CGPoint picture = pointOnCropBox(0.5, 0.5);
    const CGPoint dial = pointOf("Adjust image angle");
    const std::pair<const char*, std::function<void()>> gestures[] = {
        {"tap on the picture", [&] { touch.tap(picture); }},
        {"tap on the dial", [&] { touch.tap(dial); }},
        {"turn of the dial",
         [&] {
             touch.drag(dial, dial + CGPoint{40, 0});
         }},
        {"pinch", [&] { touch.pinch(picture, 1.5); }},
        {"wheel", [&] { touch.wheel(picture, 1); }},
        {"pan",
         [&] {
             touch.drag(picture, picture + CGPoint{30, 30});
         }},
    };
    // The expected text is cut to whole numbers by int, as the label does.
    for (const auto& [name, perform] : gestures) {
        perform();
        rest();
        const CGSize size = preview().size();
        EXPECT_EQ(resolution(), std::to_string(int(size.width)) + " x " + std::to_string(int(size.height)) + " pixels")
            << name;
    }
}

TEST_F(EmbeddedScreen, UndoesAndRedoesEachEditAsOneStep) {
    open(photo);
    // Index 0 is the untouched crop and index 3 the state after the third edit, so the step
    // numbers below are indices into this list.
    std::vector<UIImage> crops{preview()};
    dragCorner();
    crops.push_back(preview());
    tap("CounterClockwiseRotationButton");
    crops.push_back(preview());
    touch.drag(pointOf("Adjust image angle"), pointOf("Adjust image angle") + CGPoint{40, 0});
    rest();
    crops.push_back(preview());
    EXPECT_EQ(screen().undoManager().undoActionName(), "Change Crop");

    // Each direction is pressed once more than it has steps.
    for (const auto& [button, step] : {std::pair{"Undo", 2},
                                       {"Undo", 1},
                                       {"Undo", 0},
                                       {"Undo", 0},
                                       {"Redo", 1},
                                       {"Redo", 2},
                                       {"Redo", 3},
                                       {"Redo", 3}}) {
        SCOPED_TRACE(button + std::to_string(step));
        tap(button);
        const UIImage crop = preview();
        EXPECT_EQ(crop.size(), crops[step].size());
        // Two points far apart across the width tell a turned crop from one that merely has the
        // same size.
        for (const int x : {10, 120})
            EXPECT_TRUE(isNear(pixelAt(crop, x, 10), pixelAt(crops[step], x, 10)));
        EXPECT_EQ(screen().isUndoEnabled(), step > 0);
        EXPECT_EQ(screen().isRedoEnabled(), step < 3);
    }

    tap("Cancel");
    tap("showEmbeddedCrop");
    // Opening the screen again starts with an empty history.
    EXPECT_FALSE(screen().isUndoEnabled());
}

TEST_F(EmbeddedScreen, TruncatesAFractionalSize) {
    // At scale 3 the picture measures 99.67 x 66.67, and rounding would give 100 x 67.
    open(UIImage(*gradientImage(299, 200).cgImage(), 3));
    EXPECT_EQ(resolution(), "99 x 66 pixels");
}

TEST_F(EmbeddedScreen, OpensEmptyWithoutAnImage) {
    open(std::nullopt);
    EXPECT_EQ(resolution(), "unknown");
    EXPECT_TRUE(screen().children().empty());

    for (const char* button : {"Undo", "Redo", "Done"})
        tap(button);
    EXPECT_FALSE(isOnDemoScreen());
    tap("Cancel");
    EXPECT_TRUE(isOnDemoScreen());
}

} // namespace
} // namespace fendral::test
