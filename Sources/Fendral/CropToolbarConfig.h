#pragma once

#include "Fendral/Enum.h"
#include "Fendral/ToolbarButtonOptions.h"

namespace fendral {

/// The settings of the toolbar. Lengths are points.
class CropToolbarConfig {
public:
    /// The height of a toolbar below the crop view. At least 44.
    CGFloat heightForVerticalOrientation() const { return heightForVerticalOrientation_; }
    void setHeightForVerticalOrientation(CGFloat height);

    /// The width of a toolbar beside the crop view. At least 44.
    CGFloat widthForHorizontalOrientation() const { return widthForHorizontalOrientation_; }
    void setWidthForHorizontalOrientation(CGFloat width);

    UIColor backgroundColor = UIColor::black();
    UIColor foregroundColor = UIColor::white();
    ToolbarButtonOptions toolbarButtonOptions = ToolbarButtonOptions::standard;
    RatioCandidatesShowType ratioCandidatesShowType = RatioCandidatesShowType::presentRatioListFromButton;
    FixedRatiosShowType fixedRatiosShowType = FixedRatiosShowType::adaptive;
    /// Whether the ratio button starts out marked as holding a ratio.
    bool presetRatiosButtonSelected = false;
    /// Whether ratios are offered at all. The controller sets it from `Config::presetFixedRatioType`.
    bool includeFixedRatiosSettingButton = true;
    CropToolbarMode mode = CropToolbarMode::normal;

private:
    CGFloat heightForVerticalOrientation_ = 44;
    CGFloat widthForHorizontalOrientation_ = 80;
};

} // namespace fendral
