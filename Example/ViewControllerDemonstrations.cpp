// One way to configure the crop screen for each button of the demo screen.

#include "CustomViewController.h"
#include "CustomWaitingIndicator.h"
#include "CustomizedCropToolbar.h"
#include "CustomizedCropToolbarWithoutList.h"
#include "MyNavigationCropToolbar.h"
#include "ViewController.h"

namespace fendral::example {

namespace {

using Button = ToolbarButtonOptions;
using RotationControl = CropViewConfig::BuiltInRotationControlViewType;

constexpr ToolbarButtonOptions buttonsWithAutoAdjust{Button::clockwiseRotate, Button::reset, Button::ratio,
                                                     Button::autoAdjust, Button::horizontallyFlip};
// Differs from the set above in having the vertical flip in place of auto adjust.
constexpr ToolbarButtonOptions buttonsWithBothFlips{Button::clockwiseRotate, Button::reset, Button::ratio,
                                                    Button::horizontallyFlip, Button::verticallyFlip};

/// As a host would have kept it from an earlier crop.
constexpr Transformation storedTransformation{
    .offset = {169, 152},
    .rotation = -0.46043267846107483,
    .scale = 2.129973210831677,
    .isManuallyZoomed = true,
    .initialMaskFrame = {14, 33, 402, 603},
    .maskFrame = {67.90047201716507, 14, 294.19905596566986, 641},
    .cropWorkbenchViewBounds = {169, 152, 548.380489739444, 704.9696330065433},
    .horizontallyFlipped = true,
    .verticallyFlipped = false,
    .rotationType = ImageRotationType::none,
};

struct CropShape {
    CropShapeType type;
    std::string title;
};

// showCropShapeList offers these in this order. The points of the path run from 0 to 1 on both
// axes, so {0.5, 0} is the middle of one edge.
const std::vector<CropShape> cropShapeList{
    {CropShapeType::Rect{}, "Rect"},
    {CropShapeType::Square{}, "Square"},
    {CropShapeType::Ellipse{}, "Ellipse"},
    {CropShapeType::Circle{}, "Circle"},
    {CropShapeType::Polygon{.sides = 5}, "pentagon"},
    {CropShapeType::Polygon{.sides = 6}, "hexagon"},
    {CropShapeType::RoundedRect{.radiusToShortSide = 0.1}, "Rounded rectangle"},
    {CropShapeType::Diamond{}, "Diamond"},
    {CropShapeType::Heart{}, "Heart"},
    {CropShapeType::Path{.points = {{0.5, 0}, {0.6, 0.3}, {1, 0.5}, {0.6, 0.8}, {0.5, 1}, {0.5, 0.7}, {0, 0.5}}},
     "Arbitrary path"},
};

} // namespace

// Crops asynchronously, with a waiting indicator of the demo's own and the crop screen under a
// navigation bar.
void ViewController::normalPresent() {
    if (!image)
        return;
    Config config;
    config.cropMode = Config::CropMode::async;
    // The indicator's frame starts at the origin and takes its size from the same config, so a
    // change to that size has to come before this line.
    config.cropViewConfig.cropActivityIndicator =
        std::make_shared<CustomWaitingIndicator>(CGRect{{}, config.cropViewConfig.cropActivityIndicatorSize});
    config.cropToolbarConfig.toolbarButtonOptions = buttonsWithAutoAdjust;

    const auto controller = cropViewController(*image, config);
    const auto navigation = underNavigationBar(controller);
    controller->setTitle("Demo");
    present(navigation, /*animated=*/true);
}

void ViewController::customViewController() {
    if (!image)
        return;
    Config config;
    config.cropMode = Config::CropMode::async;
    // Both attached controls are switched off; CustomViewController brings its own bar items.
    config.cropViewConfig.showAttachedRotationControlView = false;
    config.showAttachedCropToolbar = false;
    present(underNavigationBar(cropViewController<CustomViewController>(*image, config)), /*animated=*/true);
}

void ViewController::presentWithPresetTransformation() {
    if (!image)
        return;
    Config config;
    // Opens the crop screen with the stored edit instead of an untouched photo. The transformation
    // includes frames and bounds as well as rotation and scale, so its values belong together and
    // should be replaced as a set.
    config.cropViewConfig.presetTransformationType = PresetTransformationType::PresetInfo{storedTransformation};
    config.cropViewConfig.builtInRotationControlViewType = RotationControl::SlideDial{};
    config.cropToolbarConfig.toolbarButtonOptions = buttonsWithAutoAdjust;
    presentFullScreen(cropViewController(*image, config));
}

void ViewController::hideRotationDialPresent() {
    if (!image)
        return;
    Config config;
    config.cropViewConfig.setMinimumZoomScale(2);
    config.cropViewConfig.maximumZoomScale = 10;
    // Rotation dial and toolbar are not attached, so MyNavigationCropToolbar's buttons in the
    // navigation bar take the toolbar's place.
    config.cropViewConfig.showAttachedRotationControlView = false;
    config.showAttachedCropToolbar = false;

    // The crop controller is given the toolbar, and the toolbar points back only weakly, so the
    // two do not keep each other alive.
    const auto toolbar = std::make_shared<MyNavigationCropToolbar>();
    const auto controller = cropViewController(*image, config, toolbar);
    controller->setDelegate(this);
    controller->setTitle("Change Profile Picture");
    const auto navigation = std::make_shared<UINavigationController>(controller);
    // The toolbar fills the controller's navigation bar when the controller's view loads, that is on presentation.
    toolbar->cropViewController = controller;
    present(navigation, /*animated=*/true);
}

void ViewController::alwayUserOnPresetRatioPresent() {
    if (!image)
        return;
    // Starts from the default config and changes the controller's config afterwards. There, 16.0
    // keeps the division from being done in integers, where 16 / 9 is 1.
    const auto controller = cropViewController(*image);
    controller->setDelegate(this);
    // The controller reads its preset ratio only when its view loads.
    controller->config.presetFixedRatioType = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio{16.0 / 9};
    present(controller, /*animated=*/true);
}

void ViewController::customizedCropToolbarButtonTouched() {
    if (!image)
        return;
    Config config;
    config.cropToolbarConfig.backgroundColor = UIColor::red();
    config.cropToolbarConfig.foregroundColor = UIColor::white();
    presentFullScreen(cropViewController(*image, config, std::make_shared<CustomizedCropToolbar>()));
}

void ViewController::customizedCropToolbarWithoutListButtonTouched() {
    if (!image)
        return;
    Config config;
    // TextButtonToolbar takes its thickness from these two: the height counts in portrait, the
    // width otherwise.
    config.cropToolbarConfig.setHeightForVerticalOrientation(160);
    config.cropToolbarConfig.setWidthForHorizontalOrientation(80);
    presentFullScreen(cropViewController(*image, config, std::make_shared<CustomizedCropToolbarWithoutList>()));
}

void ViewController::clockwiseRotationButtonTouched() {
    if (!image)
        return;
    Config config;
    // A ratio is width over height, so 2 is a banner twice as wide as high.
    config.presetFixedRatioType = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio{2};
    config.cropToolbarConfig.ratioCandidatesShowType = RatioCandidatesShowType::alwaysShowRatioList;
    config.cropToolbarConfig.toolbarButtonOptions = buttonsWithBothFlips;
    config.cropToolbarConfig.backgroundColor = UIColor::white();
    config.cropToolbarConfig.foregroundColor = UIColor::gray();
    config.cropViewConfig.builtInRotationControlViewType = RotationControl::SlideDial{};
    presentFullScreen(cropViewController(*image, config));
}

void ViewController::customColorBackgroundEffect() {
    if (!image)
        return;
    Config config;
    config.cropViewConfig.setBackgroundColor(UIColor::yellow());
    presentFullScreen(cropViewController(*image, config));
}

// Behind the Dark and Light buttons, which differ only in the effect they pass in.
void ViewController::presentWith(const CropMaskVisualEffectType& backgroundEffect) {
    if (!image)
        return;
    Config config;
    config.cropViewConfig.cropMaskVisualEffectType = backgroundEffect;
    presentFullScreen(cropViewController(*image, config));
}

// Shows a sheet with one action per entry of cropShapeList; the crop screen opens only when one is
// tapped. Needs cropShapesButton to be set, since the sheet may have to point at it.
void ViewController::showCropShapeList() {
    if (!image)
        return;
    const auto sheet = std::make_shared<UIAlertController>(UIAlertController::Style::actionSheet);
    for (const CropShape& shape : cropShapeList) {
        // The handler runs after this method has returned, so it carries its own copies of the
        // photo and the shape type. The photo is the one that was current when the sheet was
        // built, whatever image holds by then.
        const auto crop = [this, photo = *image, type = shape.type] {
            Config config;
            config.cropViewConfig.cropShapeType = type;
            config.cropViewConfig.setCropBorderWidth(40);
            config.cropViewConfig.cropBorderColor = UIColor::red();
            presentFullScreen(cropViewController(photo, config));
        };
        sheet->addAction({.title = shape.title, .handler = weakly(crop)});
    }
    handlePopupInBigScreenIfNeeded(*sheet, *cropShapesButton);
    sheet->addAction({.title = "Cancel", .style = UIAlertAction::Style::cancel});
    present(sheet, /*animated=*/true);
}

// Style and delegate are set before presentation. Without the delegate, the demo screen would hear
// neither crop nor cancel, and it is in those calls that it dismisses the controller.
void ViewController::presentFullScreen(const std::shared_ptr<CropViewController>& controller) {
    controller->modalPresentationStyle = UIModalPresentationStyle::fullScreen;
    controller->setDelegate(this);
    present(controller, /*animated=*/true);
}

std::shared_ptr<UINavigationController>
ViewController::underNavigationBar(const std::shared_ptr<CropViewController>& controller) {
    // The result is not presented yet, so the caller can still set a title or other properties.
    controller->setDelegate(this);
    return std::make_shared<UINavigationController>(controller);
}

} // namespace fendral::example
