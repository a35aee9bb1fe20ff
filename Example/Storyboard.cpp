// The looks of the program's two scenes. Their controllers know only outlets, actions and segues.

#include "Storyboard.h"

#include "EmbeddedCropViewController.h"
#include "ViewController.h"

namespace fendral::example {

namespace {

constexpr UIColor screenColor{0.07, 0.07, 0.08, 1};
constexpr UIColor cardColor{0.14, 0.14, 0.16, 1};
constexpr UIColor pressedCardColor{0.24, 0.24, 0.27, 1};
constexpr UIColor secondaryTextColor{0.64, 0.64, 0.68, 1};
constexpr UIColor sunflowerYellow{1, 0.8, 0.18, 1};

constexpr CGFloat margin = 16;
constexpr CGFloat gap = 8;

std::shared_ptr<UILabel> makeLabel(std::string text, const UIFont& font, UIColor color) {
    auto label = std::make_shared<UILabel>();
    label->setText(std::move(text));
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

std::shared_ptr<UIStackView> makeColumn(CGFloat spacing) {
    auto column = std::make_shared<UIStackView>();
    column->setAxis(NSLayoutAxis::vertical);
    column->setSpacing(spacing);
    return column;
}

/// A button with a title, and below it a line that says what to expect.
class CardButton : public UIButton {
public:
    // The caption is kept in accessibilityHint, so the text that draw paints below the title is
    // the same one given as the hint.
    CardButton(std::string title, std::string caption) {
        setTitle(std::move(title));
        accessibilityHint = std::move(caption);
    }

    // The width is left to the row, which shares it out equally. The height has to match the
    // insets in draw: of 56 points the title takes 9 to 29 and the caption 30 to 46, which leaves
    // 10 below.
    CGSize intrinsicContentSize() const override { return {noIntrinsicMetric, 56}; }

    void draw(CGContext& context) override {
        context.fill(UIBezierPath::roundedRect(bounds(), 10), isHighlighted() ? pressedCardColor : cardColor);
        context.drawText(title(), bounds().insetBy({9, 12, 27, 4}), UIFont::systemFont(15, UIFont::Weight::medium),
                         UIColor::white(), NSTextAlignment::left);
        context.drawText(accessibilityHint, bounds().insetBy({30, 12, 10, 4}), UIFont::systemFont(12),
                         secondaryTextColor, NSTextAlignment::left);
    }
};

// The embedded crop screen: bar items around a crop controller that is added as a child. It must
// already be in a navigation controller when its view loads, because addBarItems puts items into
// that controller's toolbar.
class EmbeddedCropScene : public EmbeddedCropViewController {
    void loadView() override {
        // The outlets are set first, so they are in place when prepare gets the crop controller
        // and its view loads.
        addBarItems();
        embedCropViewController();
    }

    void addBarItems() {
        // Makes an item without a title, stores a bare pointer to it in the outlet and returns the
        // owning pointer. The caller has to hand that on to a bar, or the outlet would dangle.
        const auto connect = [this](UIBarButtonItem*& outlet, void (EmbeddedCropViewController::*action)()) {
            auto item = std::make_shared<UIBarButtonItem>("", weakly([this, action] { (this->*action)(); }));
            outlet = item.get();
            return item;
        };
        const auto space = [] { return std::make_shared<UIBarButtonItem>(UIBarButtonItem::SystemItem::flexibleSpace); };

        const auto label = makeLabel("", UIFont::systemFont(14), secondaryTextColor);
        label->setTextAlignment(NSTextAlignment::center);
        label->accessibilityIdentifier = "resolutionLabel";
        resolutionLabel = label.get();

        setTitle("Embedded");
        // Named through EmbeddedCropScene, an inherited method still gives a pointer to a member
        // of the base class that declares it, which is the type connect takes.
        navigationItem().setLeftBarButtonItem(connect(cancelButton, &EmbeddedCropScene::cancel));
        navigationItem().setRightBarButtonItems({connect(doneButton, &EmbeddedCropScene::crop)});
        navigationController()->setToolbarItems({connect(undoButton, &EmbeddedCropScene::undoButtonPressed), space(),
                                                 std::make_shared<UIBarButtonItem>(label), space(),
                                                 connect(redoButton, &EmbeddedCropScene::redoButtonPressed)});
    }

    void embedCropViewController() {
        const auto container = std::make_shared<UIView>();
        view()->addSubview(container);
        container->pinEdgesToSuperview();

        const auto destination = std::make_shared<CropViewController>();
        // Has to come before the call to destination->view(), which needs a controller that is
        // already set up.
        prepare({destination});
        // A controller that was not set up cannot load its view, so the container stays empty.
        if (!destination->cropView())
            return;
        addChild(destination);
        container->addSubview(destination->view());
        destination->view()->pinEdgesToSuperview();
    }
};

// Builds the views that ViewController works with and sets its two outlets: croppedImageView in
// addPicture and cropShapesButton in addMenu. ViewController dereferences both, so a change to the
// layout must keep them set.
class DemoScene : public ViewController {
    struct Demonstration {
        const char* identifier;
        // A pointer to a member of DemoScene takes both ViewController's methods, which convert to
        // it, and showEmbeddedCrop, which only DemoScene has.
        void (DemoScene::*action)();
        const char* title;
        const char* caption;
    };

    // Fills the view that is already there instead of making one. The picture has to exist before
    // the first layout pass, which sets its frame.
    void loadView() override {
        view()->setBackgroundColor(screenColor);
        addHeader();
        addPicture();
        addMenu();
    }

    /// The menu stands beside the picture where there is room, and below it otherwise.
    void viewDidLayoutSubviews() override {
        constexpr CGFloat headerHeight = 64;
        constexpr CGFloat widestContent = 1700;
        // Centres the content on very wide screens: at 2000 points wide, (2000 - 1700) / 2 = 150
        // are left free on each side; up to 1700 the inset is 0.
        const CGRect bounds = view()->bounds().insetBy(std::max(view()->bounds().width() - widestContent, 0.0) / 2, 0);
        const CGRect body = bounds.insetBy({headerHeight, 0, 0, 0});
        header_->setFrame({bounds.minX() + margin, 0, bounds.width() - 2 * margin, headerHeight});

        // Standing side by side needs 520 points and a shape not much taller than wide. At 1024 by
        // 768 both hold, since 0.9 * 768 is about 691, and the menu gets round(430.08) = 430. At
        // 520 wide, 0.42 would give only 218, so the lower limit of 320 applies and the picture
        // keeps 520 - 320 - 16 = 184.
        if (bounds.width() >= 520 && bounds.width() >= 0.9 * bounds.height()) {
            const CGFloat menuWidth = std::clamp(std::round(0.42 * bounds.width()), 320.0, 440.0);
            croppedImageView->setFrame(body.insetBy({0, margin, margin, menuWidth}));
            menu_->setFrame(body.insetBy({0, body.width() - menuWidth, 0, 0}));
        } else {
            // The menu takes no more than its groups need, and at most 0.56 of the body; past that
            // it scrolls. At 390 by 844 the body is 780 high, so the limit is round(436.8) = 437
            // and the picture keeps at least 780 - 437 - 16 = 327. The added margin is the bottom
            // inset from addMenu.
            const CGFloat menuHeight =
                std::min(groups_->fittingSize().height + margin, std::round(0.56 * body.height()));
            croppedImageView->setFrame(body.insetBy({0, margin, menuHeight + margin, margin}));
            menu_->setFrame(body.insetBy({body.height() - menuHeight, 0, 0, 0}));
        }
    }

    void addHeader() {
        const auto titles = makeColumn(0);
        titles->addArrangedSubview(
            makeLabel("Fendral", UIFont::systemFont(22, UIFont::Weight::semibold), UIColor::white()));
        titles->addArrangedSubview(makeLabel("Pick a way to crop", UIFont::systemFont(13), secondaryTextColor));

        const auto button = std::make_shared<UIButton>();
        button->setTitle("Choose photo…");
        button->titleLabel().setFont(UIFont::systemFont(15, UIFont::Weight::medium));
        button->setTintColor(sunflowerYellow);
        button->setContentEdgeInsets({9, 14, 9, 14});
        button->setBackgroundColor(sunflowerYellow.withAlphaComponent(0.14));
        button->layer().setCornerRadius(10);
        button->accessibilityIdentifier = "getImageFromAlbum";
        // The button's own action holds it by bare pointer; a shared one would make the button own
        // itself, and it would never be freed.
        button->action = weakly([this, sender = button.get()] { getImageFromAlbum(*sender); });

        header_->setAlignment(UIStackView::Alignment::center);
        header_->setDistribution(UIStackView::Distribution::equalSpacing);
        header_->addArrangedSubview(titles);
        header_->addArrangedSubview(button);
        view()->addSubview(header_);
    }

    void addPicture() {
        const auto picture = std::make_shared<UIImageView>();
        picture->setContentMode(UIImageView::ContentMode::scaleAspectFit);
        picture->layer().setMinificationFilter(MinificationFilter::trilinear);
        picture->setImage(image);
        picture->isAccessibilityElement = true;
        picture->accessibilityTraits = UIAccessibilityTraits::image;
        picture->accessibilityLabel = "Photo";
        croppedImageView = picture.get();
        view()->addSubview(picture);
    }

    void addMenu() {
        view()->addSubview(menu_);
        menu_->addSubview(groups_);
        groups_->pinEdgesToSuperview({0, margin, margin, margin});
        // Ties the column to the menu's visible width, so the content scrolls only vertically. A
        // menu 320 wide gives 288 for the column, and a pair of buttons (288 - 8) / 2 = 140 each.
        groups_->widthAnchor().constrainEqualTo(menu_->widthAnchor(), -2 * margin);

        const auto cropping =
            addGroup("Crop", {{"normalPresent", &DemoScene::normalPresent, "Standard", "Dial and auto adjust"},
                              {"cropShapes", &DemoScene::cropShapes, "Shapes", "Circle, heart, path…"},
                              {"presentWithPresetTransformation", &DemoScene::presentWithPresetTransformation,
                               "Saved crop", "Reopens an edit"},
                              {"showEmbeddedCrop", &DemoScene::showEmbeddedCrop, "Embedded", "With undo and redo"}});
        // Follows the order of the list above: index 1 is "Shapes", whose button the sheet of
        // shapes is anchored to.
        cropShapesButton = cropping[1];

        addGroup("One fixed ratio", {{"alwayUserOnPresetRatioPresent", &DemoScene::alwayUserOnPresetRatioPresent,
                                      "Widescreen", "Locked to 16:9"},
                                     {"clockwiseRotationButtonTouched", &DemoScene::clockwiseRotationButtonTouched,
                                      "Banner", "2:1, ruler and flips"}});
        addGroup(
            "Your own controls",
            {{"customizedCropToolbarButtonTouched", &DemoScene::customizedCropToolbarButtonTouched, "Custom toolbar",
              "With the ratio list"},
             {"customizedCropToolbarWithoutListButtonTouched",
              &DemoScene::customizedCropToolbarWithoutListButtonTouched, "Ratio buttons", "9:16 or 16:9"},
             {"hideRotationDialPresent", &DemoScene::hideRotationDialPresent, "Navigation bar", "Zoom from 2× to 10×"},
             {"customViewController", &DemoScene::customViewController, "Subclass", "Its own bar items"}});
        addGroup("Outside the crop box (zoom in to see it)",
                 {{"darkBackgroundEffect", &DemoScene::darkBackgroundEffect, "Dark", "Deep shade"},
                  {"lightBackgroundEffect", &DemoScene::lightBackgroundEffect, "Light", "Thin shade"},
                  {"customColorBackgroundEffect", &DemoScene::customColorBackgroundEffect, "Colour", "Yellow"}});
    }

    /// An even number of buttons stand in pairs, any other number in one row.
    std::vector<UIButton*> addGroup(const std::string& heading, const std::vector<Demonstration>& demonstrations) {
        const auto group = makeColumn(gap);
        group->addArrangedSubview(
            makeLabel(heading, UIFont::systemFont(13, UIFont::Weight::semibold), secondaryTextColor));
        groups_->addArrangedSubview(group);

        // Four demonstrations make two rows of two, three make one row of three. An empty list
        // gives 2, so the length is never 0 for the remainder below.
        const std::size_t rowLength = demonstrations.size() % 2 == 0 ? 2 : demonstrations.size();
        std::vector<UIButton*> buttons;
        std::shared_ptr<UIStackView> row;
        for (const Demonstration& demonstration : demonstrations) {
            if (buttons.size() % rowLength == 0) {
                row = std::make_shared<UIStackView>();
                row->setDistribution(UIStackView::Distribution::fillEqually);
                row->setSpacing(gap);
                group->addArrangedSubview(row);
            }
            const auto button = std::make_shared<CardButton>(demonstration.title, demonstration.caption);
            button->accessibilityIdentifier = demonstration.identifier;
            button->action = weakly([this, action = demonstration.action] { (this->*action)(); });
            row->addArrangedSubview(button);
            buttons.push_back(button.get());
        }
        return buttons;
    }

    void showEmbeddedCrop() {
        const auto destination = std::make_shared<UINavigationController>(std::make_shared<EmbeddedCropScene>());
        // Hands over the photo and the result callback before presentation loads the scene's view.
        prepare({destination});
        present(destination, /*animated=*/true);
    }

    std::shared_ptr<UIStackView> header_ = std::make_shared<UIStackView>();
    std::shared_ptr<UIScrollView> menu_ = std::make_shared<UIScrollView>();
    std::shared_ptr<UIStackView> groups_ = makeColumn(20);
};

} // namespace

// The only way to get a DemoScene, which the unnamed namespace hides from other code.
std::shared_ptr<UIViewController> instantiateInitialViewController() {
    return std::make_shared<DemoScene>();
}

} // namespace fendral::example
