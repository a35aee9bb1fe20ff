/*
 * Checks where a popover is placed, first as a plain calculation and then through sheets and
 * alerts shown in a window. The fixture puts a source view at the window's bottom edge, from which
 * the sheets are presented. Tests then act by touch, Escape or accessibility, and read the outcome
 * from frames, pixels and the titles that handlers add to `chosen`. What a presentation or
 * dismissal sets going needs `settle` before its final state can be checked.
 */
#include "Platform/Controllers/AlertCard.h"
#include "Platform/Controllers/PopoverPlacement.h"
#include "Platform/Controllers/UIAlertController.h"
#include "Platform/Foundation/UIDevice.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <gmock/gmock.h>

namespace fendral {
namespace {

using testing::ElementsAre;
using Direction = UIPopoverArrowDirection;

// The expected frames keep 10 points between popover and source for the arrow, whose tip touches
// the source. In "above, kept inside", a width of 200 centred on x = 770 would end at 870, so the
// frame moves left to end at 800. In "shortened", 300 - 10 = 290 points are left above the source,
// less than the 400 wanted. A direction names where the arrow points: `down` puts the popover
// above its source, where "no room" has just 20 points.
TEST(PopoverPlacement, TakesThePermittedSideWithMostRoom) {
    const struct {
        const char* name;
        CGRect source;
        Direction permitted;
        std::optional<CGRect> frame;
        CGPoint tip;
    } cases[] = {
        {"below", {380, 20, 40, 40}, Direction::any, CGRect{300, 70, 200, 400}, {400, 60}},
        {"above, kept inside", {750, 560, 40, 40}, Direction::any, CGRect{600, 150, 200, 400}, {770, 560}},
        {"to the right", {100, 280, 40, 40}, Direction::any, CGRect{150, 100, 200, 400}, {140, 300}},
        {"to the left", {700, 280, 40, 40}, Direction::any, CGRect{490, 100, 200, 400}, {700, 300}},
        {"shortened", {100, 300, 40, 40}, Direction::up | Direction::down, CGRect{20, 0, 200, 290}, {120, 300}},
        {"no room", {380, 20, 40, 40}, Direction::down, std::nullopt, {}},
        {"source out of reach", {900, 20, 40, 40}, Direction::up, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placement = PopoverPlacement::find(c.source, c.permitted, {200, 400}, {100, 100}, {0, 0, 800, 600});
        // Fatal, because the lines below read `c.frame` whenever a placement was found.
        ASSERT_EQ(placement.has_value(), c.frame.has_value());
        if (placement) {
            EXPECT_EQ(placement->frame, *c.frame);
            EXPECT_EQ(placement->arrowTip, c.tip);
        }
    }
}

// A window of 700 x 600 with a 44 x 44 source view, 40 points from the right edge and on the
// bottom one.
struct AlertTest : testing::Test {
    AlertTest() {
        window->setRootViewController(root);
        root->view()->addSubview(source);
        source->translatesAutoresizingMaskIntoConstraints = false;
        source->rightAnchor().constrainEqualTo(root->view()->rightAnchor(), -40);
        source->bottomAnchor().constrainEqualTo(root->view()->bottomAnchor());
        source->widthAnchor().constrainEqualTo(44);
        source->heightAnchor().constrainEqualTo(44);
        // `makeSheet` copies the source's bounds, so they must be laid out before a test calls it.
        window->layoutIfNeeded();
    }

    // Adds Cancel first, so that a test which finds it last shows that the sheet orders its
    // actions by style. The row handlers copy their title, which ends with each turn of the loop.
    std::shared_ptr<UIAlertController> makeSheet(int rowCount) {
        const auto sheet = std::make_shared<UIAlertController>(UIAlertController::Style::actionSheet);
        sheet->addAction({"Cancel", UIAlertAction::Style::cancel, [this] { chosen.push_back("Cancel"); }});
        for (int row = 1; row <= rowCount; ++row) {
            const std::string title = "Row " + std::to_string(row);
            sheet->addAction({.title = title, .handler = [this, title] { chosen.push_back(title); }});
        }
        *sheet->popoverPresentationController() = {.sourceView = source, .sourceRect = source->bounds()};
        return sheet;
    }

    void present(std::shared_ptr<UIViewController> controller) {
        root->present(std::move(controller), true);
        test::settle();
    }

    CGRect frameOf(const UIView& view) const { return view.convertTo(view.bounds(), *window); }
    // The name must belong to a view in the window, as the result of the search is dereferenced
    // unchecked.
    CGRect frameOf(const std::string& name) const { return frameOf(*test::findView(*window, name)); }
    CGRect cardFrame() const { return frameOf(*test::findView<AlertCard>(*window)->subviews().front()); }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{700, 600});
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UIView> source = std::make_shared<UIView>();
    // Declared after `window`, which it needs when it is initialised.
    test::TouchDriver touch{*window};
    std::vector<std::string> chosen;
};

TEST_F(AlertTest, APhoneGetsASheetAtTheBottomWithCancelLast) {
    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    window->resize({390, 700});
    present(makeSheet(3));
    test::saveScreenshot(window->snapshot(2), "sheet");
    EXPECT_NEAR(cardFrame().midX(), 195, 1);
    EXPECT_NEAR(frameOf("Cancel").maxY(), 700, 12);
    EXPECT_LE(frameOf("Row 3").maxY(), frameOf("Cancel").minY());
}

TEST_F(AlertTest, APopoverPointsAtItsSourceAlsoAfterAResize) {
    present(makeSheet(3));
    test::saveScreenshot(window->snapshot(2), "popover");
    // The first size is the one already shown; the second moves the source, and the popover must
    // follow it.
    for (const CGSize size : {CGSize{700, 600}, CGSize{400, 450}}) {
        window->resize(size);
        const UIImage picture = window->snapshot();
        const CGRect target = frameOf(*source);
        EXPECT_EQ(cardFrame().maxY(), target.minY() - PopoverPlacement::arrowLength);
        EXPECT_LT(cardFrame().maxX(), size.width);
        // Both points lie in the gap between card and source, 5 points above the source. The arrow
        // covers the one over the source's middle but not the one 30 points to the left, so equal
        // colours mean that no arrow was drawn.
        EXPECT_NE(test::pixelAt(picture, target.midX(), target.minY() - 5),
                  test::pixelAt(picture, target.midX() - 30, target.minY() - 5))
            << "no arrow";
    }
}

TEST_F(AlertTest, ALongListStaysInsideAndScrollsToItsLastRow) {
    for (const CGSize size : {CGSize{700, 400}, CGSize{320, 180}}) {
        window->resize(size);
        present(makeSheet(20));
        EXPECT_GE(cardFrame().minY(), 0);
        EXPECT_LE(cardFrame().maxY(), size.height);

        const CGPoint start = frameOf("Row 1").mid();
        // 1000 points are more than twice the height of either window, to bring the list to its
        // end in one drag.
        touch.drag(start, start - CGPoint{0, 1000});
        test::settle();
        touch.tap("Row 20");
        test::settle();
    }
    EXPECT_THAT(chosen, ElementsAre("Row 20", "Row 20"));
}

TEST_F(AlertTest, AListLongerThanItsCardShowsItsScrollIndicatorWhenItAppears) {
    window->resize({320, 180});
    for (const int rowCount : {20, 2}) {
        SCOPED_TRACE(rowCount);
        // Not through the fixture's `present`, which settles: by then the indicator has gone
        // again, as the check after `settle` expects.
        root->present(makeSheet(rowCount), true);
        const auto indicatorShows = [&] {
            const UIImage shot = window->snapshot();
            const CGRect card = cardFrame();
            // Compares two columns, 4 and 9 points inside the card's right edge, row by row. A
            // difference means that something is drawn along the edge. The sheet with 2 rows shows
            // that the card alone makes none.
            for (int y = int(card.minY()) + 6; y < int(frameOf("Cancel").minY()) - 6; ++y) {
                if (!test::isNear(test::pixelAt(shot, int(card.maxX()) - 4, y),
                                  test::pixelAt(shot, int(card.maxX()) - 9, y)))
                    return true;
            }
            return false;
        };
        test::wait(0.5);
        EXPECT_EQ(indicatorShows(), rowCount == 20);
        test::settle();
        EXPECT_FALSE(indicatorShows());
        touch.tap("Cancel");
        test::settle();
    }
}

TEST_F(AlertTest, EachWayOfCancellingDismissesAndReleasesTheSheet) {
    const std::function<void()> ways[] = {[&] { touch.tap("Cancel"); },
                                          [&] {
                                              touch.tap(CGPoint{20, 20});
                                          },
                                          [&] { window->sendEscape(); }};
    for (const auto& cancel : ways) {
        present(makeSheet(2));
        // Held weakly, so that the test itself does not keep the sheet alive.
        const std::weak_ptr sheet = root->presentedViewController();
        cancel();
        test::settle();
        EXPECT_TRUE(sheet.expired());
    }
    EXPECT_THAT(chosen, ElementsAre("Cancel", "Cancel", "Cancel"));
}

TEST_F(AlertTest, AHandlerRunsOnceAndCanPresent) {
    const auto next = std::make_shared<UIViewController>();
    const auto sheet = makeSheet(1);
    sheet->addAction({.title = "Next", .handler = [&] { root->present(next, true); }});
    present(sheet);
    UIView* otherRow = test::findView(*window, "Row 1");
    touch.tap("Next");
    // Comes before `settle`, straight after the first choice, to show that a second row can no
    // longer run its handler.
    otherRow->accessibilityActivate();
    test::settle();
    EXPECT_EQ(root->presentedViewController(), next);
    EXPECT_THAT(chosen, ElementsAre());
}

TEST_F(AlertTest, AnAlertWrapsItsMessageAndWaitsForItsButton) {
    // The 60 letters offer no space to break at, so the message must also wrap within a word. It
    // has to be taller than 3 * 14 = 42 points.
    const std::string message = "There is no “" + std::string(60, 'w') + "äöü.jpg” in this folder.";
    const auto alert = std::make_shared<UIAlertController>(UIAlertController::Style::alert, "Title", message);
    alert->addAction({"OK", UIAlertAction::Style::cancel});
    present(alert);
    test::saveScreenshot(window->snapshot(2), "alert");
    EXPECT_GT(frameOf(message).height(), 3 * 14);
    EXPECT_LE(frameOf(message).maxY(), frameOf("OK").minY());

    // The same tap cancels a sheet, but an alert must stay.
    touch.tap(CGPoint{20, 20});
    EXPECT_EQ(root->presentedViewController(), alert);
    touch.tap("OK");
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

} // namespace
} // namespace fendral
