#pragma once

#include "Fendral/CropViewController/FixedRatioManager.h"
#include "Fendral/Enum.h"
#include "Platform/Controllers/UIViewController.h"

namespace fendral {

/// Offers fixed ratios in an action sheet. A choice is reported only while the presenter lives.
class RatioPresenter : public Object {
public:
    RatioPresenter(RatioType type, double originalRatioH, std::vector<RatioItemType> ratios = {},
                   FixedRatiosShowType fixRatiosShowType = FixedRatiosShowType::adaptive);

    /// On a large screen the sheet is a popover that points at `sourceView`.
    void present(UIViewController& viewController, UIView& sourceView);

    /// Receives the chosen width-to-height ratio.
    std::function<void(double)> didGetRatio = [](double) {};
    double originalRatioH;
    std::vector<RatioItemType> ratios;

private:
    RatioType shownType() const;

    RatioType type_;
    FixedRatiosShowType fixRatiosShowType_;
};

} // namespace fendral
