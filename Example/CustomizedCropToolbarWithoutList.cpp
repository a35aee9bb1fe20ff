/*
 * Offers two fixed ratios as buttons and colours the one in force. A press reports its ratio to
 * the receiver, and the colours change only when handleFixedRatioSetted is called.
 */
#include "CustomizedCropToolbarWithoutList.h"

namespace fendral::example {

namespace {

// The 9.0 keeps the division from being done in whole numbers, which would give 0.
constexpr double portraitRatio = 9.0 / 16;
constexpr double landscapeRatio = 16.0 / 9;

} // namespace

void CustomizedCropToolbarWithoutList::createToolbarUI(const CropToolbarConfig& toolbarConfig) {
    config = toolbarConfig;
    setBackgroundColor(UIColor::darkGray());

    const auto createRatioButton = [this](std::string title, double ratio) {
        return createOptionButton(std::move(title), UIColor::white(),
                                  [this, ratio](auto& receiver) { receiver.didSelectRatio(this, ratio); });
    };
    portraitRatioButton_ = createRatioButton("9:16", portraitRatio);
    landscapeRatioButton_ = createRatioButton("16:9", landscapeRatio);
    arrangeButtons({portraitRatioButton_, landscapeRatioButton_}, UIColor::white());
}

void CustomizedCropToolbarWithoutList::handleFixedRatioSetted(double ratio) {
    // A preset ratio is announced before the buttons exist.
    if (!portraitRatioButton_)
        return;
    // Compared exactly, which works for the very constants the buttons send. A rounded 1.78 would
    // leave both white.
    portraitRatioButton_->setTitleColor(ratio == portraitRatio ? UIColor::blue() : UIColor::white());
    landscapeRatioButton_->setTitleColor(ratio == landscapeRatio ? UIColor::blue() : UIColor::white());
}

} // namespace fendral::example
