#pragma once

#include "Fendral/Angle.h"
#include "Platform/Views/UIView.h"

namespace fendral {

/// A control with which the user straightens the image. Every angle is the image's total straightening, never a step.
class RotationControlViewProtocol : public UIView {
public:
    using UIView::UIView;

    /// Whether the crop view shows, sizes and places the control. Otherwise that is up to the host.
    bool isAttachedToCropView = true;

    /// The crop view installs these two. Call the first after each step of the user's, and the second once when the
    /// gesture ends.
    std::function<void(const Angle&)> didUpdateRotationValue = [](const Angle&) {};
    std::function<void()> didFinishRotation = [] {};

    /// Shows `angle` without calling back, and answers whether it was accepted.
    virtual bool updateRotationValue(const Angle& angle) = 0;
    /// Returns to 0 degrees.
    virtual void reset() = 0;

    /// Called whenever the crop view has placed an attached control for the interface orientation.
    virtual void handleDeviceRotation() {}
    /// Gives an attached control its size; called again at every reset of the crop view.
    virtual void setupUI(const CGRect& /*allowableFrame*/) {}
    /// The view that takes a touch at `point`, given in the control's coordinates.
    virtual UIView* getTouchTarget(CGPoint /*point*/) { return this; }
    /// The control's width as a share of the crop view's shorter side.
    virtual CGFloat getLengthRatio() const { return 0.6; }

    /// Makes the control an adjustable accessibility element.
    virtual void setAccessibilities();
    /// Call this when the angle has changed.
    virtual void setAccessibilityValue();
    /// In degrees: the crop view's limit.
    std::optional<UIAccessibilityValueRange> accessibilityValueRange() const override;
    /// In degrees.
    virtual CGFloat getTotalRotationValue() const = 0;
};

} // namespace fendral
