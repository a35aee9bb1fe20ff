/*
 * Builds a row of buttons from the toolbar's configuration and keeps their look in step with the
 * state of the crop. createToolbarUI stores the configuration, starts a fresh stack view and adds
 * the buttons in the order in which they appear. A tap goes to the delegate through an action made
 * by sending, except for auto adjust, which changes its own state first. Buttons that the
 * configuration leaves out stay null, so the handlers check for them.
 */
#include "Fendral/CropViewController/CropToolbar.h"

#include "Fendral/CropViewController/ToolBarButtonImageBuilder.h"
#include "Fendral/Helpers/LocalizedHelper.h"
#include "Fendral/Helpers/Orientation.h"
#include "Platform/Foundation/UIDevice.h"

namespace fendral {

namespace {

using Images = ToolBarButtonImageBuilder;
using Options = ToolbarButtonOptions;

// The most room at either end of the row; updateMargins gives less when space is short.
constexpr CGFloat endMargin = 20;

/// Keeps neighbouring icons apart.
constexpr CGFloat narrowestButton = 28;

/// The colour tells the eye that the button is on; this tells a screen reader.
void markSelected(UIButton& button, bool isSelected) {
    button.accessibilityTraits = withTrait(button.accessibilityTraits, UIAccessibilityTraits::selected, isSelected);
}

// The English text is part of the key as well as the fallback argument: "Reset" is looked up as
// "Fendral.Reset". Rewording a label therefore changes its key.
std::string localized(const std::string& english) {
    return LocalizedHelper::getString("Fendral." + english, english);
}

// The built-in image is made only when the provider has none. The result can still be empty.
std::optional<UIImage> iconOr(std::optional<UIImage> provided, std::optional<UIImage> (*builtIn)()) {
    return provided ? provided : builtIn();
}

// Follows the user's text size up to a limit: with a system size of 14, the font stops growing at
// 21.
UIFont buttonFont() {
    const UIFont body = UIFont::preferredFont(UIFont::TextStyle::body);
    return body.withSize(std::min(body.pointSize, 1.5 * UIFont::systemFontSize));
}

// The offset ranks the buttons among themselves, since the one with the lower priority gives way
// first. Both axes are set because the row can run either way. A later call replaces the earlier
// priority.
void resistCompression(UIButton& button, float aboveHighPriority) {
    for (const auto axis : {NSLayoutAxis::horizontal, NSLayoutAxis::vertical})
        button.setContentCompressionResistancePriority(rawValue(AutoLayoutPriorityType::high) + aboveHighPriority,
                                                       axis);
}

} // namespace

void CropToolbar::createToolbarUI(const CropToolbarConfig& toolbarConfig) {
    // Stored first, because every step below reads its colours, options and sizes from here.
    config = toolbarConfig;
    const bool isMac = UIDevice::current().userInterfaceIdiom == UIUserInterfaceIdiom::mac;
    setBackgroundColor(isMac ? UIColor::white() : config.backgroundColor);
    // Needed before any button is made, for each adds itself to the new stack view. It also lets
    // the toolbar be built again with another configuration.
    createButtonContainer();

    const auto icons = iconProvider ? iconProvider : std::make_shared<CropToolbarIconProvider>();
    // Only the normal mode has Cancel and Done. They are created first and last, which puts them
    // at the two ends of the row.
    const bool closesScreen = config.mode == CropToolbarMode::normal;
    if (closesScreen)
        createClosingButton(icons->getCancelIcon(), "Cancel", "CancelButton", &CropToolbarDelegate::didSelectCancel);
    createImageEditingButtons(*icons);
    if (config.toolbarButtonOptions.contains(Options::autoAdjust))
        createAutoAdjustButton(*icons);
    if (config.toolbarButtonOptions.contains(Options::reset))
        createResetButton(*icons);
    if (config.toolbarButtonOptions.contains(Options::ratio) && config.includeFixedRatiosSettingButton &&
        config.ratioCandidatesShowType == RatioCandidatesShowType::presentRatioListFromButton)
        createSetRatioButton(*icons);
    if (closesScreen)
        createClosingButton(icons->getCropIcon(), "Done", "DoneButton", &CropToolbarDelegate::didSelectCrop);
}

// The button shows only that a ratio is fixed, not which one, so the argument goes unused.
void CropToolbar::handleFixedRatioSetted(double) {
    // The inherited tint sets it off from the other buttons.
    if (fixedRatioSettingButton_) {
        fixedRatioSettingButton_->setTintColor(std::nullopt);
        markSelected(*fixedRatioSettingButton_, true);
    }
}

void CropToolbar::handleFixedRatioUnSetted() {
    if (fixedRatioSettingButton_) {
        fixedRatioSettingButton_->setTintColor(config.foregroundColor);
        markSelected(*fixedRatioSettingButton_, false);
    }
}

void CropToolbar::adjustLayoutWhenOrientationChange() {
    if (!optionButtonStackView_)
        return;
    // The axis has to change before the margins are worked out, as it decides which two ends get
    // them.
    optionButtonStackView_->setAxis(Orientation::treatAsPortrait() ? NSLayoutAxis::horizontal : NSLayoutAxis::vertical);
    updateMargins();
}

void CropToolbar::layoutSubviews() {
    // The margins depend on the current size, so they are settled before the base class lays out.
    if (optionButtonStackView_)
        updateMargins();
    UIView::layoutSubviews();
}

/// The room at both ends is the first to go when the buttons are crowded.
void CropToolbar::updateMargins() {
    // Callers make sure that the stack view exists.
    const NSLayoutAxis axis = optionButtonStackView_->axis();
    CGFloat spare = lengthAlong(axis, bounds().size);
    // Hidden buttons take no room in a stack view, so they do not count.
    for (const auto& button : optionButtonStackView_->arrangedSubviews())
        spare -= button->isHidden() ? 0 : button->fittingLength(axis);

    // A row of 320 with buttons of 290 has 30 to spare and gets 15 at each end; buttons of 250
    // would give 35, cut to 20, and buttons of 340 give 0. Before the first layout there is no
    // length to go by, so the full margin applies.
    const CGFloat margin = bounds().isEmpty() ? endMargin : std::clamp(spare / 2, 0.0, endMargin);
    const auto margins = axis == NSLayoutAxis::horizontal ? UIEdgeInsets{.left = margin, .right = margin}
                                                          : UIEdgeInsets{.top = margin, .bottom = margin};
    // This runs during layout, where setting new margins can ask for another pass, so equal ones
    // are left alone.
    if (margins != optionButtonStackView_->layoutMargins())
        optionButtonStackView_->setLayoutMargins(margins);
}

void CropToolbar::handleCropViewDidBecomeResettable() {
    if (resetButton_)
        resetButton_->setHidden(false);
}

void CropToolbar::handleCropViewDidBecomeUnResettable() {
    if (resetButton_)
        resetButton_->setHidden(true);
}

void CropToolbar::handleImageAutoAdjustable() {
    if (autoAdjustButton_)
        autoAdjustButton_->setHidden(false);
}

void CropToolbar::handleImageNotAutoAdjustable() {
    if (autoAdjustButton_)
        autoAdjustButton_->setHidden(true);
    // Also switches the state off, so that the button does not come back lit for the next
    // adjustable image. The delegate is not told; only a tap reports.
    setAutoAdjustButtonActive(false);
}

// Only the thickness of the bar is fixed: its height when it lies across a portrait screen, its
// width when it stands at the side. The length is left to the constraints.
CGSize CropToolbar::intrinsicContentSize() const {
    if (Orientation::treatAsPortrait())
        return {noIntrinsicMetric, config.heightForVerticalOrientation()};
    return {config.widthForHorizontalOrientation(), noIntrinsicMetric};
}

void CropToolbar::createButtonContainer() {
    if (optionButtonStackView_)
        optionButtonStackView_->removeFromSuperview();
    // The old buttons go with their stack view. A pointer left behind would make a handler change
    // a button that is no longer shown, if the new configuration has none of that kind.
    autoAdjustButton_ = resetButton_ = fixedRatioSettingButton_ = nullptr;

    optionButtonStackView_ = std::make_shared<UIStackView>();
    optionButtonStackView_->setDistribution(UIStackView::Distribution::equalCentering);
    addSubview(optionButtonStackView_);
    optionButtonStackView_->pinEdgesToSuperview();
}

// The order of these checks is the order on screen, whatever order the options were given in.
void CropToolbar::createImageEditingButtons(CropToolbarIconProvider& icons) {
    const Options& options = config.toolbarButtonOptions;
    if (options.contains(Options::counterclockwiseRotate))
        createIconButton(iconOr(icons.getCounterClockwiseRotationIcon(), Images::rotateCCWImage),
                         "CounterClockwise rotation", "CounterClockwiseRotationButton",
                         sending(&CropToolbarDelegate::didSelectCounterClockwiseRotate));
    if (options.contains(Options::clockwiseRotate))
        createIconButton(iconOr(icons.getClockwiseRotationIcon(), Images::rotateCWImage), "Clockwise rotation",
                         "ClockwiseRotationButton", sending(&CropToolbarDelegate::didSelectClockwiseRotate));
    if (options.contains(Options::alterCropper90Degree))
        createIconButton(iconOr(icons.getAlterCropper90DegreeIcon(), Images::alterCropper90DegreeImage),
                         "Alter cropper by 90 degrees", "AlterCropper90DegreeButton",
                         sending(&CropToolbarDelegate::didSelectAlterCropper90Degree));
    if (options.contains(Options::horizontallyFlip))
        createIconButton(iconOr(icons.getHorizontallyFlipIcon(), Images::horizontallyFlipImage), "Horizontally flip",
                         "HorizontallyFlipButton", sending(&CropToolbarDelegate::didSelectHorizontallyFlip));
    if (options.contains(Options::verticallyFlip))
        createIconButton(iconOr(icons.getVerticallyFlipIcon(), Images::verticallyFlipImage), "Vertically flip",
                         "VerticallyFlipButton", sending(&CropToolbarDelegate::didSelectVerticallyFlip));
}

void CropToolbar::createAutoAdjustButton(CropToolbarIconProvider& icons) {
    // Goes through autoAdjust and not through sending, because the delegate is to receive the
    // state after the tap.
    autoAdjustButton_ = createIconButton(iconOr(icons.getAutoAdjustIcon(), Images::autoAdjustImage), "Auto adjust",
                                         "AutoAdjustButton", weakly([this] { autoAdjust(); }));
    // Starts hidden and off, until handleImageAutoAdjustable shows it.
    handleImageNotAutoAdjustable();
}

void CropToolbar::createResetButton(CropToolbarIconProvider& icons) {
    const auto icon = iconOr(icons.getResetIcon(), Images::resetImage);
    resetButton_ = createIconButton(icon, "Reset", "ResetButton", sending(&CropToolbarDelegate::didSelectReset));
    // With neither a provided nor a built-in icon the button would be blank, so it shows its name.
    if (!icon)
        setTitle(*resetButton_, localized("Reset"));
    // There is nothing to reset at first; handleCropViewDidBecomeResettable brings it out.
    resetButton_->setHidden(true);
}

void CropToolbar::createSetRatioButton(CropToolbarIconProvider& icons) {
    fixedRatioSettingButton_ = createIconButton(iconOr(icons.getSetRatioIcon(), Images::clampImage), "Aspect ratio",
                                                "RatioButton", sending(&CropToolbarDelegate::didSelectSetRatio));
    if (config.presetRatiosButtonSelected) {
        handleFixedRatioSetted(0);
        // A ratio that is selected from the start can be reset. This reaches the reset button only
        // because createToolbarUI makes that one earlier.
        handleCropViewDidBecomeResettable();
    }
}

void CropToolbar::createClosingButton(const std::optional<UIImage>& icon, const std::string& text,
                                      std::string identifier, Event event) {
    const auto button = createOptionButton(sending(event));
    if (icon) {
        button->setImage(icon);
        return;
    }
    setTitle(*button, localized(text));
    button->accessibilityLabel = button->title();
    button->accessibilityIdentifier = std::move(identifier);
}

std::shared_ptr<UIButton> CropToolbar::createIconButton(std::optional<UIImage> icon, const std::string& label,
                                                        std::string identifier, std::function<void()> action) {
    auto button = createOptionButton(std::move(action));
    button->setImage(std::move(icon));
    button->accessibilityLabel = localized(label);
    button->accessibilityIdentifier = std::move(identifier);
    return button;
}

// Shared base of all buttons. It appends to the stack view, so the order of the calls sets the
// positions.
std::shared_ptr<UIButton> CropToolbar::createOptionButton(std::function<void()> action) {
    auto button = std::make_shared<UIButton>();
    button->translatesAutoresizingMaskIntoConstraints = false;
    button->setTintColor(config.foregroundColor);
    button->titleLabel().setFont(buttonFont());
    button->titleLabel().minimumScaleFactor = 0.5;
    button->setContentEdgeInsets({.top = 4, .left = 10, .bottom = 4, .right = 10});
    button->widthAnchor().constrainGreaterThanOrEqualTo(narrowestButton);
    resistCompression(*button, 1);
    button->action = std::move(action);
    optionButtonStackView_->addArrangedSubview(button);
    return button;
}

void CropToolbar::setTitle(UIButton& button, std::string title) const {
    // Adds to the general least width, and the larger one counts: a title 50 wide overrides the
    // 28. The text is measured here, before it is moved into the button.
    button.widthAnchor().constrainGreaterThanOrEqualTo(buttonFont().sizeOf(title).width);
    button.setTitle(std::move(title));
    button.setTitleColor(config.foregroundColor);
    // In a crowded row the icons move together before a title does.
    resistCompression(button, 2);
}

// The delegate is looked up at each tap, not when the button is made, so it may be set or replaced
// later, and a tap without one does nothing.
std::function<void()> CropToolbar::sending(Event event) {
    return weakly([this, event] {
        if (const auto receiver = delegate.lock())
            std::invoke(event, *receiver, this);
    });
}

void CropToolbar::autoAdjust() {
    // Toggled before the report: a tap on an inactive button sends true, the next one false.
    setAutoAdjustButtonActive(!autoAdjustButtonActive_);
    if (const auto receiver = delegate.lock())
        receiver->didSelectAutoAdjust(this, autoAdjustButtonActive_);
}

// The state is kept even without a button. The tint replaces the foreground colour that
// createOptionButton gave.
void CropToolbar::setAutoAdjustButtonActive(bool isActive) {
    autoAdjustButtonActive_ = isActive;
    if (autoAdjustButton_) {
        autoAdjustButton_->setTintColor(isActive ? UIColor::yellow() : UIColor::gray());
        markSelected(*autoAdjustButton_, isActive);
    }
}

} // namespace fendral
