/*
 * Lays out a toolbar's text buttons in one stack view and passes their taps to the delegate.
 * arrangeButtons builds the stack, with the ratio buttons between Cancel and Crop, and
 * adjustLayoutWhenOrientationChange turns it along the toolbar's long side.
 */
#include "TextButtonToolbar.h"

namespace fendral::example {

// Only the thickness is fixed: the height in portrait, the width otherwise. The other side is left
// to the layout.
CGSize TextButtonToolbar::intrinsicContentSize() const {
    if (Orientation::treatAsPortrait())
        return {noIntrinsicMetric, config.heightForVerticalOrientation()};
    return {config.widthForHorizontalOrientation(), noIntrinsicMetric};
}

void TextButtonToolbar::adjustLayoutWhenOrientationChange() {
    // There is no stack before arrangeButtons; a call that comes earlier has no effect, so the
    // axis has to be set again afterwards.
    if (stackView_)
        stackView_->setAxis(Orientation::treatAsPortrait() ? NSLayoutAxis::horizontal : NSLayoutAxis::vertical);
}

std::shared_ptr<UIButton> TextButtonToolbar::createOptionButton(std::string title, UIColor color,
                                                                std::function<void(CropToolbarDelegate&)> event) {
    auto button = std::make_shared<UIButton>();
    button->setTintColor(color);
    button->titleLabel().setFont(UIFont::systemFont(16));
    button->setTitle(std::move(title));
    button->setTitleColor(color);
    button->setContentEdgeInsets({4, 10, 4, 10});
    button->action = weakly([this, event = std::move(event)] {
        if (const auto receiver = delegate.lock())
            event(*receiver);
    });
    return button;
}

// Each call adds a new stack view, so call it once.
void TextButtonToolbar::arrangeButtons(const std::vector<std::shared_ptr<UIButton>>& ratioButtons, UIColor color) {
    stackView_ = std::make_shared<UIStackView>();
    addSubview(stackView_);
    stackView_->setAlignment(UIStackView::Alignment::center);
    stackView_->setDistribution(UIStackView::Distribution::fillEqually);
    stackView_->pinEdgesToSuperview();

    stackView_->addArrangedSubview(
        createOptionButton("Cancel", color, [this](auto& receiver) { receiver.didSelectCancel(this); }));
    for (const auto& button : ratioButtons)
        stackView_->addArrangedSubview(button);
    stackView_->addArrangedSubview(
        createOptionButton("Crop", color, [this](auto& receiver) { receiver.didSelectCrop(this); }));
}

} // namespace fendral::example
