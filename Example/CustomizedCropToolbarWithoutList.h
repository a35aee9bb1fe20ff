#pragma once

#include "TextButtonToolbar.h"

namespace fendral::example {

/// A host's own toolbar, white on dark grey, with a button for each of two ratios. The one in force is blue.
class CustomizedCropToolbarWithoutList : public TextButtonToolbar {
public:
    using TextButtonToolbar::TextButtonToolbar;

    void createToolbarUI(const CropToolbarConfig& toolbarConfig) override;
    void handleFixedRatioSetted(double ratio) override;
    void handleFixedRatioUnSetted() override {}

private:
    std::shared_ptr<UIButton> portraitRatioButton_;
    std::shared_ptr<UIButton> landscapeRatioButton_;
};

} // namespace fendral::example
