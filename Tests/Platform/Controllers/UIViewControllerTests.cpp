/*
 * Checks when view controllers load, lay out, appear and hear of a transition, and how a screen
 * presented over another slides in, takes the touches and is let go. Each screen logs its steps
 * with its current width, so one list shows both order and size. Tests stop partway through a
 * slide with a short wait or let it finish by settling, and snapshot pixels show which screen
 * covers which rows.
 */
#include "Platform/Controllers/UIApplication.h"
#include "Platform/Views/UIButton.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <gmock/gmock.h>

namespace fendral::test {
namespace {

using testing::ElementsAre;

/// A coloured screen that is one big button, and notes its width at each step of its life.
struct Screen : UIViewController {
    explicit Screen(UIColor color) : color(color) {}

    void viewDidLoad() override {
        view()->setBackgroundColor(color);
        view()->addSubview(button);
        button->pinEdgesToSuperview();
        note("load");
    }
    void viewDidLayoutSubviews() override { note("layout"); }
    void viewDidAppear() override { note("appear"); }
    void viewWillTransition(CGSize size) override {
        // The size comes from the argument, while the note adds the width the view still has, as
        // in "to 300 from 100".
        note("to " + std::to_string(int(size.width)) + " from");
        UIViewController::viewWillTransition(size);
    }
    void note(const std::string& step) { log.push_back(step + ' ' + std::to_string(int(view()->bounds().width()))); }

    UIColor color;
    std::shared_ptr<UIButton> button = std::make_shared<UIButton>();
    std::vector<std::string> log;
};

class Controllers : public testing::Test {
protected:
    // The root is installed before the window is given a size, so its log begins with a width of
    // 0.
    Controllers() { window->setRootViewController(root); }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<Screen> root = std::make_shared<Screen>(UIColor::blue());
    TouchDriver user{*window};
};

TEST_F(Controllers, LaysOutOnlyOnceSizedAndHearsOfATransitionFirst) {
    settle();
    window->resize({100, 200});
    const auto presented = std::make_shared<Screen>(UIColor::red());
    root->present(presented, false);
    settle();
    // Nothing is laid out at width 0, and a single layout covers both the resize and the
    // presentation.
    EXPECT_THAT(root->log, ElementsAre("load 0", "appear 0", "layout 100"));

    presented->log.clear();
    // A size of zero leaves no entry and isn't remembered as the old width: the next transition
    // still starts from 100.
    window->resize({0, 0});
    window->resize({300, 200});
    // Announces a transition even though the width stays at 300, but adds no layout entry.
    UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation::landscapeLeft);
    EXPECT_THAT(presented->log, ElementsAre("to 300 from 100", "layout 300", "to 300 from 300"));
}

TEST_F(Controllers, APresentedScreenSlidesInTakesTheInputAndIsReleasedAfterItsDismissal) {
    window->resize({100, 200});
    int rootPresses = 0;
    root->button->action = [&] { ++rootPresses; };
    auto presented = std::make_shared<Screen>(UIColor::red());
    // Captures a raw pointer, because a shared one would let the screen own itself through its
    // button and never be released.
    presented->button->action = [screen = presented.get()] { screen->dismiss(true); };
    const std::weak_ptr<Screen> weak = presented;
    // Gives away the test's only strong reference, so the presentation alone now decides how long
    // the screen lives.
    root->present(std::move(presented), true);

    wait(0.15);
    // The screen rises from the bottom, and at this moment its upper edge lies between rows 90 and
    // 110.
    EXPECT_EQ(pixelAt(window->snapshot(), 50, 90), UIColor::blue());
    EXPECT_EQ(pixelAt(window->snapshot(), 50, 110), UIColor::red());
    // Hits the visible part of the root during the slide and must do nothing: rootPresses is still
    // just 1 after the last tap.
    user.tap(CGPoint{50, 50});
    settle();
    EXPECT_EQ(window->frontmostViewController(), weak.lock().get());

    user.tap(CGPoint{50, 50});
    // The root is frontmost as soon as the dismissal begins, but the screen lives on until its
    // slide has ended.
    EXPECT_EQ(window->frontmostViewController(), root.get());
    EXPECT_FALSE(weak.expired());
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(pixelAt(window->snapshot(), 50, 110), UIColor::blue());
    user.tap(CGPoint{50, 50});
    EXPECT_EQ(rootPresses, 1);
}

TEST_F(Controllers, AScreenCanComeBackWhileItIsStillLeaving) {
    window->resize({100, 200});
    const auto presented = std::make_shared<Screen>(UIColor::red());
    root->present(presented, true);
    root->dismiss(true);
    wait(0.1);
    // Presented again 0.1 into its dismissal, whose end must not take the screen away after all.
    root->present(presented, true);
    settle();
    EXPECT_EQ(pixelAt(window->snapshot(), 50, 5), UIColor::red());
    root->dismiss(false);
    // Without animation the root is back at once, even near the bottom edge, and no settling is
    // needed.
    EXPECT_EQ(pixelAt(window->snapshot(), 50, 195), UIColor::blue());

    settle();
    window->setRootViewController(presented);
    EXPECT_EQ(pixelAt(window->snapshot(), 50, 5), UIColor::red());
}

} // namespace
} // namespace fendral::test
