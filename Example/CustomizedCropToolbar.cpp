/*
 * Builds a toolbar around one ratio button and relabels it as a ratio is fixed or released. The
 * button is kept because the list of ratios is presented from it too.
 */
#include "CustomizedCropToolbar.h"

namespace fendral::example {

void CustomizedCropToolbar::createToolbarUI(const CropToolbarConfig& toolbarConfig) {
    // Kept in the base class's configuration as well as used here.
    config = toolbarConfig;
    setBackgroundColor(config.backgroundColor);
    fixedRatioSettingButton_ = createOptionButton("Ratio", config.foregroundColor,
                                                  [this](auto& receiver) { receiver.didSelectSetRatio(this); });
    arrangeButtons({fixedRatioSettingButton_}, config.foregroundColor);
}

void CustomizedCropToolbar::labelRatioButton(std::string title, UIColor color) {
    // A preset ratio is announced before the buttons exist.
    if (!fixedRatioSettingButton_)
        return;
    fixedRatioSettingButton_->setTitleColor(color);
    fixedRatioSettingButton_->setTitle(std::move(title));
}

} // namespace fendral::example
