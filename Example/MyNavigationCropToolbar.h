#pragma once

#include "Fendral/Fendral.h"

namespace fendral::example {

/// A toolbar that is never on screen itself: it puts close, rotate and done into the crop screen's navigation bar.
class MyNavigationCropToolbar : public CropToolbarProtocol {
public:
    using CropToolbarProtocol::CropToolbarProtocol;

    /// Set it before that controller's view loads.
    Weak<CropViewController> cropViewController;

    void createToolbarUI(const CropToolbarConfig&) override;
    void handleFixedRatioSetted(double) override {}
    void handleFixedRatioUnSetted() override {}

private:
    std::function<void()> sending(void (CropToolbarDelegate::*event)(CropToolbarProtocol*));
};

} // namespace fendral::example
