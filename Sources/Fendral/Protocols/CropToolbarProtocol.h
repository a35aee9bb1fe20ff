#pragma once

#include "Fendral/CropToolbarConfig.h"
#include "Fendral/Protocols/CropToolbarDelegate.h"
#include "Fendral/Protocols/CropToolbarIconProvider.h"
#include "Platform/Views/UIView.h"

namespace fendral {

/// The toolbar of a crop screen, built in or a host's own. It gives its thickness through `intrinsicContentSize`.
class CropToolbarProtocol : public UIView {
public:
    using UIView::UIView;

    CropToolbarConfig config;
    /// The crop screen sets itself here when its view loads.
    Weak<CropToolbarDelegate> delegate;
    /// Set it before the crop screen's view loads.
    std::shared_ptr<CropToolbarIconProvider> iconProvider;

    /// Builds the buttons. Called once, also when the toolbar is not attached to the screen.
    virtual void createToolbarUI(const CropToolbarConfig& toolbarConfig) = 0;

    /// For a preset ratio this comes before `createToolbarUI`.
    virtual void handleFixedRatioSetted(double ratio) = 0;
    virtual void handleFixedRatioUnSetted() = 0;

    /// The view that the list of ratios points at. Without one, no list is offered.
    virtual std::shared_ptr<UIView> getRatioListPresentSourceView() { return nullptr; }

    /// The default makes the toolbar keep its thickness and give way along its length, and then calls
    /// `adjustLayoutWhenOrientationChange`.
    virtual void respondToOrientationChange();
    virtual void adjustLayoutWhenOrientationChange() {}

    virtual void handleCropViewDidBecomeResettable() {}
    virtual void handleCropViewDidBecomeUnResettable() {}
    virtual void handleImageAutoAdjustable() {}
    virtual void handleImageNotAutoAdjustable() {}
};

} // namespace fendral
