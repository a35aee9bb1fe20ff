#pragma once

#include "TextButtonToolbar.h"

namespace fendral::example {

/// A host's own toolbar in the configured colours. Its one ratio button opens the list of ratios, or unlocks the box.
class CustomizedCropToolbar : public TextButtonToolbar {
public:
    using TextButtonToolbar::TextButtonToolbar;

    void createToolbarUI(const CropToolbarConfig& toolbarConfig) override;
    void handleFixedRatioSetted(double) override { labelRatioButton("Unlock", UIColor::blue()); }
    void handleFixedRatioUnSetted() override { labelRatioButton("Ratio", UIColor::white()); }
    std::shared_ptr<UIView> getRatioListPresentSourceView() override { return fixedRatioSettingButton_; }

private:
    void labelRatioButton(std::string title, UIColor color);

    std::shared_ptr<UIButton> fixedRatioSettingButton_;
};

} // namespace fendral::example
