/*
 * Lists the ratios as actions of a sheet and passes the picked one to `didGetRatio`. The title and
 * the reported number both go through `shownType`, so what the user reads is what is applied.
 */
#include "Fendral/CropViewController/RatioPresenter.h"

#include "Fendral/Extensions/UIAlertControllerExtensions.h"
#include "Fendral/Helpers/LocalizedHelper.h"

namespace fendral {

RatioPresenter::RatioPresenter(RatioType type, double originalRatioH, std::vector<RatioItemType> ratios,
                               FixedRatiosShowType fixRatiosShowType)
    : originalRatioH(originalRatioH), ratios(std::move(ratios)), type_(type), fixRatiosShowType_(fixRatiosShowType) {}

void RatioPresenter::present(UIViewController& viewController, UIView& sourceView) {
    const auto sheet = std::make_shared<UIAlertController>(UIAlertController::Style::actionSheet);
    for (const RatioItemType& item : ratios) {
        // The handler has its own copy of the entry, so a later change to the public `ratios` does
        // not alter what a listed action reports.
        sheet->addAction({.title = nameOf(item, shownType()),
                          .handler = weakly([this, item] { didGetRatio(ratioOf(item, shownType())); })});
    }
    handlePopupInBigScreenIfNeeded(*sheet, sourceView);
    sheet->addAction(
        {.title = LocalizedHelper::getString("Fendral.Cancel", "Cancel"), .style = UIAlertAction::Style::cancel});
    viewController.present(sheet, /*animated=*/true);
}

// A fixed show type overrides the given one: with `vertical`, an entry "3:2" / "2:3" is listed as
// "2:3" even for a horizontal type.
RatioType RatioPresenter::shownType() const {
    if (fixRatiosShowType_ == FixedRatiosShowType::adaptive)
        return type_;
    return fixRatiosShowType_ == FixedRatiosShowType::horizontal ? RatioType::horizontal : RatioType::vertical;
}

} // namespace fendral
