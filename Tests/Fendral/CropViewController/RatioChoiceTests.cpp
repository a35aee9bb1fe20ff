/*
 * Checks how a user picks a fixed ratio, from the list of choices to the locked box.
 * FixedRatioManager is tested alone for the names it lists; the other tests run the whole screen,
 * where choices come from a sheet behind the ratio button or from a row of chips. After a choice
 * they drag a corner unevenly or read boxRatio() to see whether the lock holds, and look at the
 * host's events and pairs to see what counted as an edit. The same named ratios appear in
 * horizontal or vertical form, depending on the config and on how the image is turned.
 */
#include "Fendral/CropViewController/CropScreen.h"
#include "Fendral/CropViewController/RatioPresenter.h"
#include "Fendral/CropViewController/RatioSelector.h"
#include "Platform/Controllers/UIAlertController.h"

namespace fendral::test {
namespace {

using Names = std::vector<std::string>;

struct RatioChoice : CropScreen {
    // 310 by 200 gives 1.55, and 200 / 310, about 0.645, after a quarter turn. No listed ratio has
    // either value, so Original cannot be mistaken for another choice.
    RatioChoice() { image = gradientImage(310, 200); }

    // Null when nothing is presented or when it is not an alert, so tests also use it to show that
    // no sheet came up. sheetTitles() needs a sheet to be there.
    UIAlertController* sheet() const {
        return dynamic_cast<UIAlertController*>(controller->presentedViewController().get());
    }

    Names sheetTitles() const {
        Names titles;
        for (const UIAlertAction& action : sheet()->actions())
            titles.push_back(action.title);
        return titles;
    }

    // Finds one chip and reads all its siblings in order. This relies on the parent holding
    // nothing but chips, and on the row being on screen.
    Names chips(bool onlyMarked = false) const {
        Names titles;
        for (const auto& chip : findView<RatioItemView>(*window)->superview()->subviews()) {
            if (!onlyMarked || static_cast<RatioItemView&>(*chip).selected())
                titles.push_back(chip->spokenLabel());
        }
        return titles;
    }
    Names markedChips() const { return chips(/*onlyMarked=*/true); }

    bool isRatioButtonLit() const { return findView(*window, "RatioButton")->tintColor() == UIColor::accent(); }
};

TEST(FixedRatioManager, ListsTheChosenRatiosOnceEachInOrder) {
    using enum RatioType;
    using Options = RatioOptions;
    // All of these have the values 2 and 0.5, so they differ by name alone. The eight odd ones are
    // all kept, which shows that equal values do not make a duplicate.
    const auto custom = [](const std::string& nameH, const std::string& nameV) {
        return *RatioItemType::make(nameH, 2, nameV, 0.5);
    };
    // A match in either form is a duplicate. The second entry shares 16:9 with a default, so its x
    // is missing from the vertical lists as well; the third shares 1:2 with the first, so y is
    // missing from the horizontal one.
    const std::vector twoToOne{custom("2:1", "1:2"), custom("16:9", "x"), custom("y", "1:2")};
    // With custom ratios the list is ordered by the number after the colon. Parts that are no
    // plain whole number, such as " 9", "8:8", "+-5" or one too long for an integer, keep their
    // given order between -2 and +7. Names with no colon stay in front.
    const std::vector oddNames{custom("a", "a"),
                               custom("b", "b"),
                               custom("::1::+7:", "c"),
                               custom("1: 9", "d"),
                               custom("1:-2", "e"),
                               custom("1:8:8", "f"),
                               custom("1:99999999999999999999", "g"),
                               custom("1:+-5", "h")};
    // Custom entries also change the order of the defaults: vertical 3:4 comes before 3:5 with
    // them and after it without. Custom ratios are ignored when the options leave them out, and an
    // original ratio that is not a number gives no entry.
    const std::pair<FixedRatioManager, Names> cases[] = {
        {{horizontal, 1.5}, {"Original", "Square", "3:2", "5:3", "4:3", "5:4", "7:5", "16:9"}},
        {{horizontal, 1.5, Options::all, twoToOne},
         {"Original", "Square", "2:1", "3:2", "5:3", "4:3", "5:4", "7:5", "16:9"}},
        {{vertical, 1.5, Options::all, twoToOne},
         {"Original", "Square", "1:2", "2:3", "3:4", "3:5", "4:5", "5:7", "9:16"}},
        {{vertical, 1.5, Options::extraDefaultRatios, twoToOne}, {"2:3", "3:5", "3:4", "4:5", "5:7", "9:16"}},
        {{horizontal, 1.5, Options::custom, oddNames},
         {"a", "b", "1:-2", "1: 9", "1:8:8", "1:99999999999999999999", "1:+-5", "::1::+7:"}},
        {{vertical, 1.5, Options::square}, {"Square"}},
        {{vertical, NAN, Options::original}, {}},
    };
    for (const auto& [manager, expected] : cases) {
        Names names;
        for (const RatioItemType& item : manager.ratios)
            names.push_back(nameOf(item, manager.type));
        EXPECT_EQ(names, expected);
    }
}

TEST_F(RatioChoice, TheButtonOffersTheRatiosAndThenFreesTheChosenOne) {
    // Given once, before the loop, in vertical form; the wide image makes the sheet show it as
    // 2:1.
    config.addCustomRatioByVertical(1, 2);
    for (const auto idiom : {UIUserInterfaceIdiom::phone, UIUserInterfaceIdiom::pad, UIUserInterfaceIdiom::mac}) {
        UIDevice::current().userInterfaceIdiom = idiom;
        open();
        press("RatioButton");
        EXPECT_EQ(sheetTitles(),
                  (Names{"Original", "Square", "2:1", "3:2", "5:3", "4:3", "5:4", "7:5", "16:9", "Cancel"}));
        // On pad and mac the sheet points at the ratio button; on a phone it has no source view.
        EXPECT_EQ(sheet()->popoverPresentationController()->sourceView.lock(),
                  idiom == UIUserInterfaceIdiom::phone ? nullptr
                                                       : controller->cropToolbar->getRatioListPresentSourceView());
        press("16:9");
        // One choice gives one of each event, so the animated change of the box counts as a single
        // edit.
        EXPECT_EQ(host->takeEvents(), (Events{"changed", "state", "resettable", "pair"}));
        EXPECT_TRUE(isRatioButtonLit());
        EXPECT_TRUE(isAtRest());
        dragCorner({-150, -10});
        EXPECT_NEAR(boxRatio(), 16 / 9.0, 1e-6);

        // With a ratio chosen, the button frees it at once and does not open the sheet again.
        press("RatioButton");
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_FALSE(isRatioButtonLit());
        dragCorner({-150, -10});
        // The box was at 16:9, about 1.78. Losing 150 points across and 10 down brings a free box
        // below 1.5, where a locked one would stay.
        EXPECT_LT(boxRatio(), 1.5);
    }
}

TEST_F(RatioChoice, TheSheetShowsTheConfiguredFormOrFollowsTheTurnedImage) {
    // Adaptive follows the turned image, so 3:4 is on offer; the fixed forms ignore the turn.
    // Original is the photo's ratio as it now stands in any form: 1.55 upright even in the
    // vertical list, and 200 / 310 once turned.
    const struct {
        FixedRatiosShowType form;
        bool isTurned;
        const char* choice;
        CGFloat ratio;
    } cases[] = {
        {FixedRatiosShowType::adaptive, true, "3:4", 0.75},
        {FixedRatiosShowType::adaptive, true, "Original", 200 / 310.0},
        {FixedRatiosShowType::horizontal, true, "5:4", 1.25},
        {FixedRatiosShowType::vertical, false, "3:5", 0.6},
        {FixedRatiosShowType::vertical, false, "Original", 1.55},
    };
    for (const auto& c : cases) {
        config.cropToolbarConfig.fixedRatiosShowType = c.form;
        open();
        if (c.isTurned)
            press("CounterClockwiseRotationButton");
        press("RatioButton");
        press(c.choice);
        EXPECT_NEAR(boxRatio(), c.ratio, 1e-6) << c.choice;
    }
}

// With a default ratio the button never frees the box: a tap while it is lit opens the sheet, and
// a reset leaves both the light and the lock on.
TEST_F(RatioChoice, ADefaultRatioStaysLockedAndEveryTapOffersTheList) {
    config.presetFixedRatioType = PresetFixedRatioType::CanUseMultiplePresetFixedRatio{.defaultRatio = 1.25};
    open();
    EXPECT_NEAR(boxRatio(), 1.25, 1e-6);
    EXPECT_TRUE(isRatioButtonLit());
    press("RatioButton");
    press("Square");
    EXPECT_NEAR(boxRatio(), 1, 1e-6);
    dragCorner({-100, -10});
    press("ResetButton");
    EXPECT_TRUE(isRatioButtonLit());
    EXPECT_TRUE(controller->cropView()->aspectRatioLockEnabled());
}

TEST_F(RatioChoice, FewerThanTwoRatiosNeedNoSheet) {
    // A single ratio is applied straight from the button. Reset frees it again, as no default
    // ratio holds it.
    config.ratioOptions = RatioOptions::square;
    open();
    press("RatioButton");
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_NEAR(boxRatio(), 1, 1e-6);
    press("ResetButton");
    EXPECT_FALSE(isRatioButtonLit());

    // With no ratios at all the tap does nothing, and the host hears of no change.
    config.ratioOptions = {};
    open();
    press("RatioButton");
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(host->events, Events{});
}

TEST_F(RatioChoice, ACancelledSheetAndASizeChangeUnderASheetAreNoEdits) {
    open();
    dragCorner({-100, -50});
    // Drops the pair from the drag, so that the counts below start at zero.
    host->pairs.clear();
    press("RatioButton");
    // A tap beside the sheet dismisses it. No ratio was chosen, so the button must not light up.
    user.tap(CGPoint{20, 20});
    settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_FALSE(isRatioButtonLit());

    press("RatioButton");
    // The sheet stays open through the resize and still works: the choice that follows is the one
    // pair.
    window->resize({800, 700});
    settle();
    EXPECT_TRUE(host->pairs.empty());
    press("Square");
    EXPECT_EQ(host->pairs.size(), 1u);
}

TEST_F(RatioChoice, TheChipsLockTheBoxAndFollowTurnsResetsAndUndo) {
    config.cropToolbarConfig.ratioCandidatesShowType = RatioCandidatesShowType::alwaysShowRatioList;
    const Names landscape{"Original", "Square", "3:2", "5:3", "4:3", "5:4", "7:5", "16:9"};
    open();
    EXPECT_FALSE(shows("RatioButton"));
    EXPECT_EQ(chips(), landscape);
    // Original is marked from the start although the box is free, so the mark alone does not mean
    // a lock.
    EXPECT_EQ(markedChips(), Names{"Original"});

    press("4:3");
    EXPECT_EQ(host->takeEvents(), (Events{"changed", "state", "resettable", "pair"}));
    EXPECT_NEAR(boxRatio(), 4 / 3.0, 1e-6);
    // A second tap on a marked chip keeps it, unlike the ratio button, which frees the box.
    press("4:3");
    EXPECT_EQ(markedChips(), Names{"4:3"});

    press("CounterClockwiseRotationButton");
    EXPECT_EQ(chips(), (Names{"Original", "Square", "2:3", "3:5", "3:4", "4:5", "5:7", "9:16"}));
    // The quarter turn is undone, so the names go back to the wide form; redo turns them again.
    host->undo();
    EXPECT_EQ(chips(), landscape);
    host->redo();
    settle();
    // Activation through accessibility must choose the ratio just as a touch does: 3:5 gives 0.6.
    EXPECT_TRUE(findView(*window, "3:5")->accessibilityActivate());
    settle();
    EXPECT_NEAR(boxRatio(), 0.6, 1e-6);
    press("Original");
    EXPECT_NEAR(boxRatio(), 200 / 310.0, 1e-6);

    press("Square");
    // Reset takes back the turn as well as the square: the names are wide again, the mark is on
    // Original and the lock is off.
    press("ResetButton");
    EXPECT_EQ(chips(), landscape);
    EXPECT_EQ(markedChips(), Names{"Original"});
    EXPECT_FALSE(controller->cropView()->aspectRatioLockEnabled());

    press("CounterClockwiseRotationButton");
    // state() is read from the turned screen before open() replaces it. The new one has to start
    // with the vertical names and not wait for a turn.
    config.cropViewConfig.presetTransformationType = PresetTransformationType::PresetInfo{state()};
    open();
    EXPECT_TRUE(shows("9:16"));
}

TEST_F(RatioChoice, ChipsThatDoNotFitScrollIntoReach) {
    config.cropToolbarConfig.ratioCandidatesShowType = RatioCandidatesShowType::alwaysShowRatioList;
    window->resize({375, 667});
    open();
    // The row lies between the crop view and the 44 point toolbar, so it ends at 667 - 44 = 623.
    const CGRect row = frameInWindow(*findView<RatioSelector>(*window));
    const CGRect first = frameInWindow(*findView(*window, "Original"));
    EXPECT_EQ(row.minY(), frameInWindow(*controller->cropView()).maxY());
    EXPECT_EQ(row.maxY(), 667 - 44);
    // The row rests at the start of its inset.
    EXPECT_EQ(first.minX(), 15);
    EXPECT_EQ(row.height(), first.height() + 5);
    EXPECT_GT(pointInWindow(*findView(*window, "16:9")).x, 375);

    // At the far end the row keeps the room of its inset and its margin.
    user.drag({350, row.midY()}, {10, row.midY()});
    settle();
    EXPECT_NEAR(frameInWindow(*findView(*window, "16:9")).maxX(), 375 - 15 - 5, 1e-6);
    EXPECT_EQ(markedChips(), Names{"Original"});
    press("16:9");
    EXPECT_NEAR(boxRatio(), 16 / 9.0, 1e-6);

    // Where all fit, the chips are spread over the whole row but its inset and margin, and none is cut off.
    for (const CGFloat width : {1000.0, 1280.0}) {
        window->resize({width, 667});
        settle();
        EXPECT_NEAR(frameInWindow(*findView(*window, "Original")).minX(), 15, 1e-6);
        // At 1000 points the last chip ends at 980, and at 1280 it ends at 1260.
        EXPECT_NEAR(frameInWindow(*findView(*window, "16:9")).maxX(), width - 15 - 5, 1e-6);
    }
}

TEST_F(RatioChoice, TheFirstChipOpensClearOfTheEdge) {
    config.cropToolbarConfig.ratioCandidatesShowType = RatioCandidatesShowType::alwaysShowRatioList;
    // Too narrow for all chips, and wide enough for all.
    for (const CGFloat width : {390.0, 1280.0}) {
        window->resize({width, 844});
        open();
        const CGRect first = frameInWindow(*findView(*window, "Original"));
        EXPECT_EQ(first.minX(), 15) << width;
        for (const CGFloat scale : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << width << " wide at scale " << scale);
            // The marked chip is lit; all before it is the row's own black.
            const UIImage shot = window->snapshot(scale);
            const int row = int(first.midY() * scale);
            // Three points inside the chip, at x 18 or pixel 36 at scale 2. A lit chip here proves
            // that the dark pixels before it are the margin and not an empty row.
            const UIColor chip = pixelAt(shot, int((first.minX() + 3) * scale), row);
            EXPECT_FALSE(isNear(chip, UIColor::black(), 0.05));
            // At scale 2 this reads pixels 0 to 29, up to the chip's edge at 15 points. Anything
            // lighter would be part of a chip or a view showing through.
            for (int x = 0; x < int(first.minX() * scale); ++x)
                EXPECT_TRUE(isNear(pixelAt(shot, x, row), UIColor::black(), 0.05)) << "pixel " << x;
        }
    }
}

} // namespace
} // namespace fendral::test
