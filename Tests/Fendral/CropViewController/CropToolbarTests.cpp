/*
 * Checks the built-in toolbar: which buttons it shows for a config, where their icons come from,
 * and whether all of them fit a small phone. The first tests use a bare toolbar with no controller
 * or delegate, call createToolbarUI and read the row back from its stack view. Buttons that depend
 * on state, such as Reset, are there but hidden until a handle call shows them, so visibleButtons
 * skips hidden views. The last test runs in the full screen, where size, turns and hit testing
 * count.
 */
#include "Fendral/CropViewController/CropScreen.h"
#include "Fendral/CropViewController/ToolBarButtonImageBuilder.h"

namespace fendral::test {
namespace {

using Options = ToolbarButtonOptions;

// The cast relies on the stack view holding nothing but buttons. The returned pointers do not own
// them and are good as long as the toolbar keeps its row.
std::vector<UIButton*> visibleButtons(UIView& toolbar) {
    std::vector<UIButton*> buttons;
    for (const auto& view : findView<UIStackView>(toolbar)->arrangedSubviews()) {
        if (!view->isHidden())
            buttons.push_back(static_cast<UIButton*>(view.get()));
    }
    return buttons;
}

// A bar follows each label, the last one too, so one string checks the labels, their order and
// their number.
std::string spokenRow(UIView& toolbar) {
    std::string row;
    for (const UIButton* button : visibleButtons(toolbar))
        row += button->spokenLabel() + "|";
    return row;
}

TEST(CropToolbar, ShowsTheConfiguredButtonsInOrder) {
    const auto toolbar = std::make_shared<CropToolbar>();
    // Both calls come before createToolbarUI, when there are no buttons yet, and must do no harm.
    toolbar->handleFixedRatioSetted(1);
    toolbar->respondToOrientationChange();
    CropToolbarConfig config;
    // The same toolbar is built again for each config, so a leftover from the previous row would
    // show up as an extra label.
    const auto row = [&] {
        toolbar->createToolbarUI(config);
        return spokenRow(*toolbar);
    };
    EXPECT_EQ(row(), "Cancel|CounterClockwise rotation|Aspect ratio|Done|");

    // Embedded mode drops Cancel and Done. Reset appears without news of a change, because a ratio
    // is marked as chosen.
    config.mode = CropToolbarMode::embedded;
    config.presetRatiosButtonSelected = true;
    EXPECT_EQ(row(), "CounterClockwise rotation|Reset|Aspect ratio|");

    // Without the ratio button Reset goes as well, although presetRatiosButtonSelected is still
    // true.
    config.includeFixedRatiosSettingButton = false;
    EXPECT_EQ(row(), "CounterClockwise rotation|");
    EXPECT_EQ(toolbar->getRatioListPresentSourceView(), nullptr);
    // The auto adjust button is not in the options, so news about it must not add one.
    toolbar->handleImageAutoAdjustable();
    EXPECT_EQ(spokenRow(*toolbar), "CounterClockwise rotation|");

    config = {};
    // An empty set takes away the ratio button too, though its flag is back at the default; Cancel
    // and Done come from the mode and stay.
    config.toolbarButtonOptions = {};
    EXPECT_EQ(row(), "Cancel|Done|");

    config.toolbarButtonOptions = {Options::all, Options::autoAdjust};
    toolbar->createToolbarUI(config);
    toolbar->handleImageAutoAdjustable();
    toolbar->handleCropViewDidBecomeResettable();
    EXPECT_EQ(spokenRow(*toolbar), "Cancel|CounterClockwise rotation|Clockwise rotation|Alter cropper by 90 degrees|"
                                   "Horizontally flip|Vertically flip|Auto adjust|Reset|Aspect ratio|Done|");
    for (UIButton* button : visibleButtons(*toolbar)) {
        // Two booleans that must differ: a button has an image or a title, never both and never
        // neither.
        EXPECT_NE(button->image().has_value(), !button->title().empty()) << button->spokenLabel();
        EXPECT_TRUE(button->accessibilityActivate()) << "without a delegate";
    }
}

TEST(CropToolbar, TakesEachIconFromTheProvider) {
    // The width of an icon tells its place in the row.
    struct Icons : CropToolbarIconProvider {
        std::optional<UIImage> getCancelIcon() override { return gradientImage(1, 1); }
        std::optional<UIImage> getCounterClockwiseRotationIcon() override { return gradientImage(2, 1); }
        std::optional<UIImage> getClockwiseRotationIcon() override { return gradientImage(3, 1); }
        std::optional<UIImage> getAlterCropper90DegreeIcon() override { return gradientImage(4, 1); }
        std::optional<UIImage> getHorizontallyFlipIcon() override { return gradientImage(5, 1); }
        std::optional<UIImage> getVerticallyFlipIcon() override { return gradientImage(6, 1); }
        std::optional<UIImage> getAutoAdjustIcon() override { return gradientImage(7, 1); }
        std::optional<UIImage> getResetIcon() override { return gradientImage(8, 1); }
        std::optional<UIImage> getSetRatioIcon() override { return gradientImage(9, 1); }
        std::optional<UIImage> getCropIcon() override { return gradientImage(10, 1); }
    };
    CropToolbarConfig config;
    config.toolbarButtonOptions = {Options::all, Options::autoAdjust};
    const auto toolbar = std::make_shared<CropToolbar>();
    toolbar->iconProvider = std::make_shared<Icons>();
    toolbar->createToolbarUI(config);

    int place = 0;
    // Hidden buttons count here, so Reset and Auto adjust are checked without any state call. A
    // button that got another's icon breaks the run from 1 to 10.
    for (const auto& view : findView<UIStackView>(*toolbar)->arrangedSubviews())
        EXPECT_EQ(static_cast<UIButton&>(*view).image().value().size().width, ++place);
    EXPECT_EQ(place, 10);
}

TEST(CropToolbar, TheVerticalFlipIconIsTheHorizontalOneOnItsSide) {
    const UIImage horizontal = ToolBarButtonImageBuilder::horizontallyFlipImage().value();
    const UIImage vertical = ToolBarButtonImageBuilder::verticallyFlipImage().value();
    // Width and height are swapped. The test stops here if they do not match, as the loop below
    // reads one image with the other's coordinates.
    ASSERT_EQ(vertical.size(), (CGSize{horizontal.size().height, horizontal.size().width}));
    // A mirror along the diagonal: pixel (3, 1) of the vertical icon must equal pixel (1, 3) of
    // the horizontal one. Alpha alone is compared, which is what carries the shape of a template
    // icon.
    for (int y = 0; y < vertical.cgImage()->height(); ++y) {
        for (int x = 0; x < vertical.cgImage()->width(); ++x)
            ASSERT_EQ(pixelAt(vertical, x, y).alpha, pixelAt(horizontal, y, x).alpha);
    }
}

using FullToolbar = CropScreen;

// The alias gives these tests their own suite name, since googletest does not let TEST and TEST_F
// share one.
TEST_F(FullToolbar, FitsASmallPhoneInBothOrientations) {
    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    config.cropToolbarConfig.toolbarButtonOptions = {Options::all, Options::autoAdjust};
    // Set before open(), so that the labels are built in German and their lengths count in the
    // layout.
    Bundle::setPreferredLanguages({"de"});
    window->resize({375, 667});
    open();
    // The flip brings up Reset and the call below brings up Auto adjust, which makes the full ten.
    press("VerticallyFlipButton");
    controller->cropToolbar->handleImageAutoAdjustable();

    for (const auto orientation : {UIInterfaceOrientation::portrait, UIInterfaceOrientation::landscapeLeft}) {
        turnDevice(orientation);
        const auto buttons = visibleButtons(*controller->cropToolbar);
        ASSERT_EQ(buttons.size(), 10u);
        // Grown by a hundredth of a point, so that rounding in the layout does not fail a button
        // that touches the edge.
        const CGRect room = frameInWindow(*controller->cropToolbar).insetBy(-0.01, -0.01);
        for (const UIButton* button : buttons) {
            SCOPED_TRACE(button->spokenLabel());
            const CGRect frame = frameInWindow(*button);
            EXPECT_TRUE(room.contains(frame.corners()[0]) && room.contains(frame.corners()[2]));
            // 28 points less a little rounding. Ten such buttons need 280 of the 375 points that
            // the bar has in either orientation.
            EXPECT_GE(std::min(frame.width(), frame.height()), 27.99);
            // The hit test fails if a neighbour or another view covers the middle of the button.
            EXPECT_EQ(window->hitTest(frame.mid()), button);
        }
    }
}

} // namespace
} // namespace fendral::test
