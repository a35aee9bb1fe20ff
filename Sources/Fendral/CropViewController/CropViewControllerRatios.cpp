// The choice of a fixed ratio.

#include "Fendral/CropViewController/CropViewController.h"

#include "Fendral/CropViewController/RatioPresenter.h"
#include "Fendral/CropViewController/RatioSelector.h"
#include "Fendral/Extensions/UIImageExtensions.h"

namespace fendral {

void CropViewController::didSelectSetRatio(CropToolbarProtocol*) {
    performEdit([&] { handleSetRatio(); });
}

void CropViewController::didSelectRatio(CropToolbarProtocol*, double ratio) {
    performEdit([&] { setFixedRatio(ratio); });
}

void CropViewController::didSelectFreeRatio(CropToolbarProtocol*) {
    performEdit([&] { resetRatioButton(); });
}

// A press while the ratio is locked frees the box instead of offering the list, but only where
// `isNeedToResetRatioButton` allows it. With a default ratio of 1.5, a press on a locked box goes
// on to the list again.
void CropViewController::handleSetRatio() {
    if (cropView_->aspectRatioLockEnabled() && isNeedToResetRatioButton())
        return resetRatioButton();

    const auto sourceView = cropToolbar->getRatioListPresentSourceView();
    const FixedRatioManager manager = getFixedRatioManager();
    if (!sourceView || manager.ratios.empty())
        return;
    // One entry leaves nothing to choose, so it is applied without a sheet. An entry "3:2" / "2:3"
    // gives 1.5 for a horizontal type and about 0.67 for a vertical one.
    if (manager.ratios.size() == 1)
        return setFixedRatio(ratioOf(manager.ratios.front(), manager.type));

    // The member keeps the presenter alive after this method returns. Its action handlers hold it
    // weakly, so with a local variable the user's choice would be lost.
    ratioPresenter_ = std::make_shared<RatioPresenter>(manager.type, manager.originalRatioH, manager.ratios,
                                                       config.cropToolbarConfig.fixedRatiosShowType);
    // Runs on a later tap, so it opens an edit of its own rather than relying on the one that
    // showed the sheet.
    ratioPresenter_->didGetRatio =
        weakly([this](double ratio) { performEdit([&] { setFixedRatio(ratio, /*zoom=*/false); }); });
    ratioPresenter_->present(*this, *sourceView);
}

// The toolbar and the crop view are told together, here and in `resetRatioButton`, so that the
// button's state and the lock stay in step.
void CropViewController::setFixedRatio(double ratio, bool zoom) {
    cropToolbar->handleFixedRatioSetted(ratio);
    cropView_->setFixedRatio(ratio, zoom, config.presetFixedRatioType);
}

void CropViewController::resetRatioButton() {
    cropView_->setFreeCrop();
    cropToolbar->handleFixedRatioUnSetted();
}

// `get_if` yields null for `AlwaysUsingOnePresetFixedRatio`, so a box tied to one ratio is not
// freed by the button.
bool CropViewController::isNeedToResetRatioButton() const {
    const auto* preset =
        std::get_if<PresetFixedRatioType::CanUseMultiplePresetFixedRatio>(&config.presetFixedRatioType.value);
    return preset && preset->defaultRatio == 0;
}

void CropViewController::createRatioSelector() {
    const FixedRatioManager manager = getFixedRatioManager();
    ratioSelector_ = std::make_shared<RatioSelector>(manager.type, manager.originalRatioH, manager.ratios);
    ratioSelector_->didGetRatio = weakly([this](double ratio) { performEdit([&] { setFixedRatio(ratio); }); });
}

void CropViewController::updateRatioSelector() {
    if (ratioSelector_)
        ratioSelector_->update(getFixedRatioManager());
}

// A show type of horizontal or vertical wins over the image; `adaptive` leaves the answer to the
// crop view.
RatioType CropViewController::getRatioType() const {
    switch (config.cropToolbarConfig.fixedRatiosShowType) {
    case FixedRatiosShowType::horizontal: return RatioType::horizontal;
    case FixedRatiosShowType::vertical: return RatioType::vertical;
    case FixedRatiosShowType::adaptive: break;
    }
    return cropView_->getRatioType(isHorizontal(cropView_->image()));
}

// Built anew on each call, because the type and the image's ratio depend on the crop view's
// present state. Custom items that are none are dropped here, as the manager takes plain values.
FixedRatioManager CropViewController::getFixedRatioManager() const {
    std::vector<RatioItemType> customRatios;
    for (const auto& item : config.getCustomRatioItems()) {
        if (item)
            customRatios.push_back(*item);
    }
    return {getRatioType(), cropView_->getImageHorizontalToVerticalRatio(), config.ratioOptions, customRatios};
}

} // namespace fendral
