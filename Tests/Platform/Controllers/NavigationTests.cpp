/*
 * Runs a navigation controller in a 320 by 480 window and checks where bars, titles and items end
 * up, what taps trigger and which words the system items show. The fixture builds window, screen
 * and controller, but leaves it to each test to install the controller as root, because some set
 * up bars first. Frames are read through a helper that brings the layout up to date and converts
 * to window coordinates, so numbers from different views can be compared.
 */
#include "Platform/Controllers/UINavigationController.h"
#include "Platform/Foundation/Bundle.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

namespace fendral {
namespace {

using SystemItem = UIBarButtonItem::SystemItem;

struct Screen : UIViewController {
    // Recorded during loading, so a test can tell that the navigation controller was reachable by
    // then and not just afterwards.
    void viewDidLoad() override { navigationControllerAtLoad = navigationController(); }

    UINavigationController* navigationControllerAtLoad = nullptr;
};

struct NavigationTest : testing::Test {
    CGRect frameOf(const UIView& view) const {
        // A change made just before the call, such as a new title, has to be laid out before its
        // frame means anything.
        window->layoutIfNeeded();
        return view.convertTo(view.bounds(), *window);
    }
    // The search result is dereferenced unchecked, so the name must belong to a view in the
    // window.
    CGRect frameOf(const std::string& name) const { return frameOf(*test::findView(*window, name)); }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{320, 480});
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    // Has to stay below the screen, since members are initialised in order of declaration and this
    // one takes it.
    std::shared_ptr<UINavigationController> navigation = std::make_shared<UINavigationController>(screen);
};

TEST_F(NavigationTest, TheScreenLoadsLateAndLiesBetweenTheBars) {
    navigation->toolbar().setBackgroundColor(UIColor::red());
    EXPECT_FALSE(screen->isViewLoaded());
    window->setRootViewController(navigation);
    // The view starts at 48 and runs to the bottom, 480 - 48 = 432: a toolbar without items takes
    // no space.
    EXPECT_EQ(frameOf(*screen->view()), (CGRect{0, 48, 320, 432}));
    EXPECT_EQ(screen->navigationControllerAtLoad, navigation.get());

    navigation->setToolbarItems({std::make_shared<UIBarButtonItem>("Undo")});
    // The first toolbar item costs another 48 of height, 432 - 48 = 384, while the top stays where
    // it was.
    EXPECT_EQ(frameOf(*screen->view()), (CGRect{0, 48, 320, 384}));
    // Row 470 lies below the screen's end at 48 + 384 = 432, so the red can only come from the
    // toolbar.
    EXPECT_TRUE(test::isNear(test::pixelAt(window->snapshot(), 300, 470), UIColor::red()));
}

TEST_F(NavigationTest, ItemsActAndTheTitleKeepsClearOfThem) {
    window->setRootViewController(navigation);
    std::string pressed;
    // Set only to be displaced by the next call, after which its view must be gone from the
    // window.
    screen->navigationItem().setLeftBarButtonItem(std::make_shared<UIBarButtonItem>("Replaced"));
    screen->navigationItem().setLeftBarButtonItem(
        std::make_shared<UIBarButtonItem>(SystemItem::close, [&] { pressed += "close "; }));
    screen->navigationItem().setRightBarButtonItems(
        {std::make_shared<UIBarButtonItem>(SystemItem::done, [&] { pressed += "done "; }),
         std::make_shared<UIBarButtonItem>(UIImage::systemNamed("rotate.right"), "Turn", [&] { pressed += "turn"; })});
    EXPECT_EQ(test::findView(*window, "Replaced"), nullptr);

    screen->setTitle("Short");
    // A short title is centred on the window, 320 / 2, although one item stands on its left and
    // two on its right.
    EXPECT_NEAR(frameOf("Short").midX(), 160, 0.5);
    screen->setTitle("A title that is far too long");
    // The order across is Close, title, Turn, Done. Neighbours may touch but not overlap, and the
    // first right item in the list is the outermost.
    EXPECT_LE(frameOf("Close").maxX(), frameOf(screen->title()).minX());
    EXPECT_LE(frameOf(screen->title()).maxX(), frameOf("Turn").minX());
    EXPECT_LE(frameOf("Turn").maxX(), frameOf("Done").minX());
    EXPECT_NEAR(frameOf("Done").maxX(), 320, 10);
    test::saveScreenshot(window->snapshot(2), "navigation");

    test::TouchDriver touch(*window);
    for (const char* name : {"Close", "Done", "Turn"})
        touch.tap(name);
    EXPECT_EQ(pressed, "close done turn");
}

TEST_F(NavigationTest, TheToolbarFollowsItsItemsWidths) {
    const auto label = std::make_shared<UILabel>();
    const auto last = std::make_shared<UIBarButtonItem>("");
    const auto space = std::make_shared<UIBarButtonItem>(SystemItem::flexibleSpace);
    navigation->setToolbarItems(
        {std::make_shared<UIBarButtonItem>("Undo"), space, std::make_shared<UIBarButtonItem>(label), space, last});
    window->setRootViewController(navigation);
    // Label and last item are still empty in this first layout, so the changes below must ask for
    // a new one themselves.
    window->layoutIfNeeded();

    last->setTitle("Redo");
    label->setText("12 x 8");
    EXPECT_EQ(frameOf(*label).width(), label->intrinsicContentSize().width);
    // Both gaps come from the same space item, used twice, and have to share the free width
    // equally.
    EXPECT_NEAR(frameOf(*label).minX() - frameOf("Undo").maxX(), frameOf("Redo").minX() - frameOf(*label).maxX(), 1e-6);

    label->setText(std::string(50, '8'));
    EXPECT_LE(frameOf("Redo").maxX(), 320);
}

TEST_F(NavigationTest, SystemItemsSpeakTheUsersLanguage) {
    struct Case {
        std::vector<std::string> languages;
        std::string done, close;
    };
    // A regional choice falls back to its language, as de-AT to German. A choice without a
    // translation passes to the next, as fi to fr-CA, and with none left, as for it, the words are
    // English.
    for (const Case& expected : std::vector<Case>{{{"de-AT"}, "Fertig", "Schließen"},
                                                  {{"fi", "fr-CA"}, "Terminé", "Fermer"},
                                                  {{"zh-CN"}, "完成", "关闭"},
                                                  {{"pt-BR"}, "Concluir", "Fechar"},
                                                  {{"it"}, "Done", "Close"}}) {
        Bundle::setPreferredLanguages(expected.languages);
        const auto done = std::dynamic_pointer_cast<UIButton>(UIBarButtonItem(SystemItem::done).view());
        const auto close = std::dynamic_pointer_cast<UIButton>(UIBarButtonItem(SystemItem::close).view());
        EXPECT_EQ(done->title(), expected.done);
        EXPECT_EQ(done->spokenLabel(), expected.done);
        EXPECT_EQ(close->spokenLabel(), expected.close);
    }
    // The language list is static state and would otherwise carry over into later tests.
    Bundle::setPreferredLanguages({"en"});
}

} // namespace
} // namespace fendral
