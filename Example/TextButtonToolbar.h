#pragma once

#include "Fendral/Fendral.h"

namespace fendral::example {

/// What the two customized toolbars share: "Cancel", their ratio buttons and "Crop", evenly spread along the toolbar.
class TextButtonToolbar : public CropToolbarProtocol {
public:
    using CropToolbarProtocol::CropToolbarProtocol;

    CGSize intrinsicContentSize() const override;
    void adjustLayoutWhenOrientationChange() override;

protected:
    /// The button calls `event` with the delegate, if there is one.
    std::shared_ptr<UIButton> createOptionButton(std::string title, UIColor color,
                                                 std::function<void(CropToolbarDelegate&)> event);
    /// Fills the toolbar, with "Cancel" and "Crop" in `color`.
    void arrangeButtons(const std::vector<std::shared_ptr<UIButton>>& ratioButtons, UIColor color);

private:
    std::shared_ptr<UIStackView> stackView_;
};

} // namespace fendral::example
