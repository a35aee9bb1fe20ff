/*
 * Sends a long run of random touches, clicks, resizes and device changes to the example program,
 * and now and then lets it rest to check that the crop view shows what it would crop. All choices
 * come from one seeded generator, so the order and number of calls to it decide the run. The map
 * of fingers carries the touches from one event to the next. Background work is waited for after
 * each event to keep a seed repeatable.
 */
#include "ExampleTest.h"
#include "Fendral/Support/CropChecks.h"
#include "Platform/Foundation/UIAccessibility.h"

#include <QtGlobal>
#include <random>

namespace fendral::test {
namespace {

/// Answers a moment later, with a file that cannot be read, or with none.
struct HastyFileChooser : FileChooser {
    void open(StartFolder, Completion completion) override {
        // The delay lets other events come between the request and the answer, so the screen that
        // asked may have changed by then. Odd calls give the unreadable file and even calls give
        // none.
        DispatchQueue::main().asyncAfter(0.05, [completion, isCancelled = ++count % 2 == 0] {
            completion(isCancelled ? std::nullopt : std::optional<std::filesystem::path>("no such picture.png"));
        });
    }
    int count = 0;
};

// Gathers elements depth first. A hidden view hides its whole subtree, while an element's own
// subviews are still searched.
void collectElements(UIView& view, std::vector<UIView*>& elements) {
    if (view.isHidden())
        return;
    if (view.isAccessibilityElement)
        elements.push_back(&view);
    for (const auto& subview : view.subviews())
        collectElements(*subview, elements);
}

/// Uses the example program without sense or patience. FENDRAL_MONKEY_EVENTS and FENDRAL_MONKEY_SEED set the run.
class Monkey : public ExampleTest {
protected:
    Monkey() { ImageSources::current() = {.fileChooser = std::make_shared<HastyFileChooser>(), .camera = nullptr}; }
    ~Monkey() override { ImageSources::current() = desktopSources_; }

    // The limit must not be 0, since it is the divisor. Callers check for empty lists first.
    int below(std::size_t limit) { return int(random() % limit); }
    CGFloat between(CGFloat low, CGFloat high) { return std::lerp(low, high, random() / CGFloat(std::mt19937::max())); }

    UIView& frontView() { return *window->frontmostViewController()->view(); }

    UIView* someElement() {
        std::vector<UIView*> elements;
        collectElements(frontView(), elements);
        return elements.empty() ? nullptr : elements[below(elements.size())];
    }

    /// Mostly where something can be touched.
    CGPoint somePoint() {
        const CropView* cropView = findView<CropView>(frontView());
        // With a crop view in front, four in ten points fall on the crop box and two in ten around
        // the dial, if there is one. The rest may fall anywhere, up to 20 points outside the
        // window.
        const int choice = below(10);
        if (cropView && choice < 4) {
            // Multiplying before dividing keeps the halves: for a box 200 wide, below(3) gives 0,
            // 100 or 200. This yields the corners, the middles of the sides and the centre.
            const CGRect box = cropView->viewModel->cropBoxFrame();
            return pointInWindow(*cropView,
                                 box.origin + CGPoint{box.width() * below(3) / 2, box.height() * below(3) / 2});
        }
        if (cropView && cropView->rotationControlView() && choice < 6)
            return pointInWindow(*cropView->rotationControlView()) + CGPoint{between(-60, 60), between(-25, 25)};
        return {between(-20, window->bounds().width() + 20), between(-20, window->bounds().height() + 20)};
    }

    // A finger that is not yet in the map is put down, and one that is there moves on from its
    // last point. One move in six may be a long jump.
    void pressOrMove(int finger) {
        if (!fingers.contains(finger))
            return touch.down(fingers[finger] = somePoint(), finger);
        const CGFloat reach = below(6) == 0 ? 400 : 50;
        touch.move(fingers[finger] = fingers[finger] + CGPoint{between(-reach, reach), between(-reach, reach)}, finger);
    }

    void lift() {
        if (fingers.empty())
            return;
        const auto finger = std::next(fingers.begin(), below(fingers.size()));
        touch.up(finger->first);
        fingers.erase(finger);
    }

    void click() {
        // An element named Cancel or Done is clicked only one time in four.
        const UIView* element = someElement();
        // Leaving at every chance would keep the editing shallow.
        if (!element || ((element->spokenLabel() == "Cancel" || element->spokenLabel() == "Done") && below(4) > 0))
            return;
        // A click is a touch of its own, so the fingers that are still down are lifted first.
        while (!fingers.empty())
            lift();
        touch.tap(*element);
    }

    /// As a screen reader would, which does not wait for fingers to lift.
    void act() {
        // An adjustable element is stepped up or down, and others are activated one time in four.
        // Activating may close the screen that owns the element, so it is held by a shared pointer
        // during the call.
        if (UIView* element = someElement();
            element && element->accessibilityTraits == UIAccessibilityTraits::adjustable)
            below(2) == 0 ? element->accessibilityIncrement() : element->accessibilityDecrement();
        else if (element && below(4) == 0)
            shared(element)->accessibilityActivate();
    }

    void resize() {
        // One resize in twelve may shrink the window down to a single point and picks sides from 1
        // to 401. The others stay between 320 and 720.
        const CGFloat least = below(12) == 0 ? 1 : 320;
        window->resize({std::round(between(least, least + 400)), std::round(between(least, least + 400))});
    }

    void changeDevice() {
        // The kind of device and the screen reader change only on the demo screen, while the
        // orientation may change during a crop as well.
        if (isOnDemoScreen()) {
            UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom(below(3));
            UIAccessibility::setState({.voiceOver = below(4) == 0});
        }
        UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation(1 + below(4)));
    }

    void sendEvent() {
        // The weights add up to 1000, the range of the choice below. If they added up to less, the
        // search could reach the end and call nothing.
        const std::vector<std::pair<int, std::function<void()>>> weighted{
            {380, [&] { pressOrMove(0); }},
            {60, [&] { pressOrMove(1 + below(2)); }},
            {150, [&] { lift(); }},
            {150, [&] { click(); }},
            {40, [&] { act(); }},
            {60, [&] { touch.wheel(somePoint(), between(-3, 5)); }},
            {15, [&] { touch.cancel(); }},
            {20, [&] { resize(); }},
            {5, [&] { changeDevice(); }},
            {8, [&] { window->sendEscape(); }},
            {2, [&] { demo->dismiss(below(2) == 0); }},
            {10, [&] { window->snapshot(0.25); }},
            {100, [&] { wait(between(0, 0.3)); }},
        };
        int choice = below(1000);
        // Subtracts weights until the choice drops below zero. A choice of 400 becomes 20 after
        // the first entry and -40 after the second, so a second or third finger acts.
        std::ranges::find_if(weighted, [&](const auto& event) { return (choice -= event.first) < 0; })->second();
        // Background work would otherwise come back at any moment, and no seed would repeat its run.
        DispatchQueue::global().waitUntilIdle();
        wait(below(2) / 60.0);
    }

    void checkAtRest() {
        while (!fingers.empty())
            lift();
        rest();
        CropView* cropView = findView<CropView>(frontView());
        // In a tiny window the bars may leave it no size at all.
        if (!cropView || cropView->bounds().isEmpty())
            return;
        // Counted only when a crop view with a size is in front, so the test can tell at the end
        // whether enough was checked.
        ++checks;
        ASSERT_TRUE(isAtRestOnImage(*cropView));
        // The border of the shaped demonstrations may cover all of a small crop, and a box of a few dozen pixels
        // shows the pattern too blurred to be compared.
        const CGRect box = cropView->viewModel->cropBoxFrame();
        if (cropView->cropViewConfig.cropBorderWidth() == 0 && std::max(box.width(), box.height()) >= 100) {
            ASSERT_TRUE(showsWhatItCrops(*cropView)) << "in " << testing::PrintToString(box);
        }
    }

    // An unset variable reads as 0, which is a seed like any other. The generator is initialized
    // from this member, so the seed must stay declared before it.
    const int seed = qEnvironmentVariableIntValue("FENDRAL_MONKEY_SEED");
    std::mt19937 random{std::mt19937::result_type(seed)};
    std::map<int, CGPoint> fingers;
    int checks = 0;

private:
    const ImageSources desktopSources_ = ImageSources::current();
};

TEST_F(Monkey, LeavesEveryScreenShowingWhatItCrops) {
    // The variable can only lengthen the run: 5000 still gives 20000 events.
    const int events = std::max(qEnvironmentVariableIntValue("FENDRAL_MONKEY_EVENTS"), 20000);
    launchWith(patternImage(480, 720));
    for (int event = 1; event <= events; ++event) {
        sendEvent();
        if (below(60) == 0) {
            // A fatal failure in checkAtRest() only leaves that function. The macro passes it on,
            // so the run stops at the first bad state and names the event and the seed.
            ASSERT_NO_FATAL_FAILURE(checkAtRest()) << "after event " << event << " of seed " << seed;
            printed.str({});
        }
    }
    // With 20000 events there are about 333 pauses, and more than 133 of them must have found a
    // crop screen.
    EXPECT_GT(checks, events / 150) << "the monkey hardly saw a crop screen";

    demo->dismiss(false);
    rest();
    // After everything is dismissed, only one view may be left in the window, so no closed screen
    // stays behind.
    EXPECT_EQ(window->subviews().size(), 1);
}

} // namespace
} // namespace fendral::test
