// Construction, layout and size changes.

#include "Fendral/CropViewController/CropViewController.h"

#include "Fendral/CropViewController/RatioSelector.h"
#include "Fendral/Global.h"
#include "Fendral/Helpers/ImageAutoAdjustHelper.h"
#include "Fendral/Helpers/Orientation.h"
#include "Platform/Controllers/UINavigationController.h"
#include "Platform/Foundation/DispatchQueue.h"

namespace fendral {

namespace {

using OneRatio = PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio;
using MultipleRatios = PresetFixedRatioType::CanUseMultiplePresetFixedRatio;

constexpr TimeInterval refitDelay = 0.1;

bool needsSquareCropBox(const CropShapeType& shape) {
    return std::holds_alternative<CropShapeType::Circle>(shape.value) ||
           std::holds_alternative<CropShapeType::Heart>(shape.value) ||
           std::holds_alternative<CropShapeType::Square>(shape.value);
}

/// False only on a phone whose orientation is unknown.
bool isLayoutKnown() {
    return Orientation::treatAsPortrait() || Orientation::isLandscape();
}

} // namespace

CropViewController::CropViewController(Config config) : config(std::move(config)) {
    // Uses this->config because the parameter of the same name has been moved from. A circle
    // configured with multiple ratios ends up with the single ratio 1, so createCropToolbar leaves
    // out the ratio button. The check runs only here, so a shape assigned to config later does not
    // force the ratio.
    if (needsSquareCropBox(this->config.cropViewConfig.cropShapeType))
        this->config.presetFixedRatioType = OneRatio{.ratio = 1};
}

CropViewController::~CropViewController() {
    print("CropViewController deinit.");
}

void CropViewController::setCropView(std::shared_ptr<CropViewProtocol> cropView) {
    cropView_ = std::move(cropView);
    // The options are read at this moment, so autoAdjust must be configured before the crop view
    // is set. Without the helper, handleAutoAdjust does nothing.
    if (cropView_ && config.cropToolbarConfig.toolbarButtonOptions.contains(ToolbarButtonOptions::autoAdjust))
        imageAdjustHelper_ = std::make_unique<ImageAutoAdjustHelper>(cropView_->image());
}

void CropViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    FENDRAL_ASSERT(cropView_ && cropToolbar, "call setupCropViewController before the view loads");

    modalPresentationStyle = UIModalPresentationStyle::fullScreen;
    if (auto* navigation = navigationController())
        navigation->modalPresentationStyle = UIModalPresentationStyle::fullScreen;
    view()->setBackgroundColor(UIColor::black());

    // Comes before createCropToolbar, which already locks the ratio on the crop view. Any state
    // the crop view reports during this call skips the toolbar, since isToolbarBuilt_ is still
    // false.
    cropView_->initialSetup(this, config.presetFixedRatioType);
    createCropToolbar();
    // createCropToolbar has just overwritten includeFixedRatiosSettingButton from the preset type,
    // so the row appears only when multiple ratios are allowed. It must be created before
    // initLayout, which adds it only if it exists.
    if (config.cropToolbarConfig.ratioCandidatesShowType == RatioCandidatesShowType::alwaysShowRatioList &&
        config.cropToolbarConfig.includeFixedRatiosSettingButton)
        createRatioSelector();
    initLayout();
    updateLayout();
    showImageAutoAdjustStatusIfNeeded();
}

void CropViewController::createCropToolbar() {
    cropToolbar->delegate = this;

    CropToolbarConfig& toolbarConfig = config.cropToolbarConfig;
    const bool hasPresetTransformation =
        !std::holds_alternative<PresetTransformationType::None>(config.cropViewConfig.presetTransformationType.value);
    std::visit(Overloaded{[&](MultipleRatios preset) {
                              // A default of 1.5 sets that ratio, locks it and marks the ratio
                              // button as selected. With 0 or less, none of this happens, but the
                              // button is still included.
                              if (preset.defaultRatio > 0) {
                                  setFixedRatio(preset.defaultRatio);
                                  cropView_->setAspectRatioLockEnabled(true);
                                  toolbarConfig.presetRatiosButtonSelected = true;
                              }
                              toolbarConfig.includeFixedRatiosSettingButton = true;
                          },
                          [&](OneRatio preset) {
                              toolbarConfig.includeFixedRatiosSettingButton = false;
                              // Otherwise the ratio follows the transformation, in `applyPresets`.
                              if (!hasPresetTransformation)
                                  setFixedRatio(preset.ratio);
                          }},
               config.presetFixedRatioType.value);

    // The visit above edits toolbarConfig in place, so it has to finish before the buttons are
    // built from it.
    cropToolbar->createToolbarUI(toolbarConfig);
    isToolbarBuilt_ = true;
}

// Nests the crop view and the optional ratio row in an inner vertical stack. The outer stack stays
// empty until changeStackViewOrder fills it.
void CropViewController::initLayout() {
    cropStackView_ = std::make_shared<UIStackView>();
    cropStackView_->setAxis(NSLayoutAxis::vertical);
    cropStackView_->addArrangedSubview(cropView_);
    if (ratioSelector_)
        cropStackView_->addArrangedSubview(ratioSelector_);
    cropStackView_->translatesAutoresizingMaskIntoConstraints = false;
    cropToolbar->translatesAutoresizingMaskIntoConstraints = false;

    stackView_ = std::make_shared<UIStackView>();
    view()->addSubview(stackView_);
    stackView_->pinEdgesToSuperview();
}

void CropViewController::updateLayout() {
    setStackViewAxis();
    cropToolbar->respondToOrientationChange();
    changeStackViewOrder();
}

void CropViewController::setStackViewAxis() {
    stackView_->setAxis(Orientation::treatAsPortrait() ? NSLayoutAxis::vertical : NSLayoutAxis::horizontal);
}

// Removing and adding each view again moves it to the end, so the stack finishes in the order of
// the vector. Landscape left gives toolbar, then crop stack; other orientations give crop stack,
// then toolbar. Without showAttachedCropToolbar, the toolbar is not added here, and the host can
// place it.
void CropViewController::changeStackViewOrder() {
    std::vector<std::shared_ptr<UIView>> order{cropStackView_};
    if (config.showAttachedCropToolbar) {
        const bool toolbarLeads = !Orientation::treatAsPortrait() && Orientation::isLandscapeLeft();
        order.insert(toolbarLeads ? order.begin() : order.end(), cropToolbar);
    }
    for (const auto& arranged : order) {
        stackView_->removeArrangedSubview(*arranged);
        stackView_->addArrangedSubview(arranged);
    }
}

void CropViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    // Layout passes repeat, but the presets must be applied only once. With empty bounds or an
    // unknown orientation the flag stays false, so a later pass tries again.
    if (initialLayout_ || view()->bounds().isEmpty() || !isLayoutKnown())
        return;

    const auto keepAlive = shared(this);
    // Set before layoutIfNeeded, which can call this method again; the nested call then returns at
    // the check above.
    initialLayout_ = true;
    view()->layoutIfNeeded();
    cropView_->resetComponents();
    applyPresets();
}

void CropViewController::applyPresets() {
    cropView_->processPresetTransformation([this](const Transformation& transformation) {
        // Only a single preset ratio is applied together with the transformation. The ratio row is
        // refreshed in either case.
        if (const auto* preset = std::get_if<OneRatio>(&config.presetFixedRatioType.value)) {
            cropToolbar->handleFixedRatioSetted(preset->ratio);
            cropView_->handlePresetFixedRatio(preset->ratio, transformation);
        }
        updateRatioSelector();
    });
}

void CropViewController::viewWillTransition(CGSize size) {
    const auto keepAlive = shared(this);
    UIViewController::viewWillTransition(size);
    // Before the first layout there is no fitted crop view to prepare. Afterwards, preparation
    // must come before handleViewWillTransition changes the layout.
    if (initialLayout_ && isLayoutKnown()) {
        cropView_->prepareForViewWillTransition();
        // That has ended any edit, and the refit is none.
        dropPreviousTransformation();
    }
    handleViewWillTransition();
}

void CropViewController::handleViewWillTransition() {
    // updateLayout needs stackView_, which is created only in viewDidLoad.
    if (!isViewLoaded() || !isLayoutKnown())
        return;

    const auto keepAlive = shared(this);
    updateLayout();
    view()->layoutIfNeeded();
    // Read after layoutIfNeeded, because that pass may itself complete the first layout. If it is
    // still false, viewDidLayoutSubviews will do the setup later and no refit is queued.
    if (initialLayout_)
        DispatchQueue::main().asyncAfter(refitDelay, weakly([this] { cropView_->handleViewWillTransition(); }));
}

} // namespace fendral
