#pragma once

#include "Platform/Views/UIButton.h"
#include "Platform/Views/UIImageView.h"

namespace fendral {

/// The camera's live picture, over a shutter and a cancel button.
class CameraView : public UIView {
public:
    CameraView(std::function<void(UIImage)> onShutter, std::function<void()> onCancel);

    /// The shutter takes the frame that shows; without one it is dimmed and does nothing.
    void showFrame(std::optional<UIImage> frame);

    void layoutSubviews() override;

private:
    std::shared_ptr<UIImageView> preview_ = std::make_shared<UIImageView>();
    std::shared_ptr<UIButton> cancelButton_ = std::make_shared<UIButton>();
    std::shared_ptr<UIButton> shutter_;
};

} // namespace fendral
