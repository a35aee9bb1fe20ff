/*
 * Declares a toolbar that turns button taps into CropToolbarDelegate calls and shows the crop
 * view's state on its buttons. The controller sets the delegate, then calls createToolbarUI, and
 * afterwards reports changes through the handle methods. The button fields are null until their
 * buttons are made, so code that uses them must allow for that.
 */
#pragma once

#include "Fendral/Protocols/CropToolbarProtocol.h"
#include "Platform/Views/UIButton.h"
#include "Platform/Views/UIStackView.h"

namespace fendral {

/// The built-in toolbar: a row of buttons, or a column on a phone in landscape.
class CropToolbar final : public CropToolbarProtocol {
public:
    using CropToolbarProtocol::CropToolbarProtocol;

    /// A second call replaces the buttons.
    void createToolbarUI(const CropToolbarConfig& toolbarConfig) override;
    // The controller may set a ratio before it calls createToolbarUI, so this can arrive while no
    // button exists.
    void handleFixedRatioSetted(double ratio) override;
    void handleFixedRatioUnSetted() override;
    std::shared_ptr<UIView> getRatioListPresentSourceView() override { return fixedRatioSettingButton_; }
    void adjustLayoutWhenOrientationChange() override;
    void handleCropViewDidBecomeResettable() override;
    void handleCropViewDidBecomeUnResettable() override;
    void handleImageAutoAdjustable() override;
    // Called at the start of each resize, even if auto adjustment is not configured and
    // autoAdjustButton_ is null.
    void handleImageNotAutoAdjustable() override;

    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;

private:
    using Event = void (CropToolbarDelegate::*)(CropToolbarProtocol*);

    void createButtonContainer();
    void updateMargins();

    // Each adds its buttons at the end of the row.
    void createImageEditingButtons(CropToolbarIconProvider& icons);
    void createAutoAdjustButton(CropToolbarIconProvider& icons);
    void createResetButton(CropToolbarIconProvider& icons);
    void createSetRatioButton(CropToolbarIconProvider& icons);
    void createClosingButton(const std::optional<UIImage>& icon, const std::string& text, std::string identifier,
                             Event event);
    std::shared_ptr<UIButton> createIconButton(std::optional<UIImage> icon, const std::string& label,
                                               std::string identifier, std::function<void()> action);
    std::shared_ptr<UIButton> createOptionButton(std::function<void()> action);
    void setTitle(UIButton& button, std::string title) const;

    std::function<void()> sending(Event event);
    // Separate from `sending`, because didSelectAutoAdjust also takes a bool and so does not fit
    // the Event signature.
    void autoAdjust();
    void setAutoAdjustButtonActive(bool isActive);

    std::shared_ptr<UIStackView> optionButtonStackView_;
    std::shared_ptr<UIButton> autoAdjustButton_;
    std::shared_ptr<UIButton> resetButton_;
    std::shared_ptr<UIButton> fixedRatioSettingButton_;
    bool autoAdjustButtonActive_ = false;
};

} // namespace fendral
