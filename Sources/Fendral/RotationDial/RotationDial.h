#pragma once

#include "Fendral/Protocols/RotationDialProtocol.h"
#include "Fendral/Protocols/RotationDialViewModelProtocol.h"
#include "Fendral/RotationDial/RotationDialPlate.h"

namespace fendral {

/// The circular rotation control: a strip that shows the lower cap of a numbered plate above a fixed pointer. A finger
/// turns the plate by the angle that it sweeps about the plate's centre. Blank until `setupUI`.
class RotationDial : public RotationDialProtocol {
public:
    RotationDial(const CGRect& frame, const RotationDialConfig& config,
                 std::shared_ptr<RotationDialViewModelProtocol> viewModel,
                 std::shared_ptr<RotationDialPlate> dialPlate);

    bool updateRotationValue(const Angle& angle) override;
    /// Also leaves the face blank, and goes back to the default rotation centre.
    void reset() override;
    void setupUI(const CGRect& allowableFrame) override;
    CGFloat getLengthRatio() const override { return config_.lengthRatio; }
    CGFloat getTotalRotationValue() const override { return getRotationAngle().degrees(); }

    /// Takes effect at the next `setupUI`.
    void setRotationCenter(CGPoint point, const UIView& view) override;
    /// Ignores an angle beyond the limit.
    void rotateDialPlate(const Angle& angle, bool animated = false) override;
    Angle getRotationAngle() const override;

    UIView* hitTest(CGPoint point) override { return pointInside(point) ? this : nullptr; }
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    bool gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const override;

    void accessibilityIncrement() override { stepForAccessibility(1); }
    void accessibilityDecrement() override { stepForAccessibility(-1); }
    /// Turns straight to the angle, as one gesture.
    bool accessibilitySetValue(double degrees) override;

private:
    void setupUI();
    std::shared_ptr<UIView> getDialPlateHolder(RotationDialConfig::Orientation orientation) const;
    void setDialPlateHolder(RotationDialConfig::Orientation orientation);
    void setupDialPlate(UIView& holder);
    void setupPointer(UIView& holder);
    void setupViewModel();
    CGPoint getRotationCenter() const;

    void handle(const Touches& touches);
    void endTracking();
    void handleRotation(const Angle& step);
    bool updateRotation(const Angle& step);
    void stepForAccessibility(CGFloat degrees);

    RotationDialConfig config_;
    std::shared_ptr<RotationDialViewModelProtocol> viewModel_;
    std::shared_ptr<RotationDialPlate> dialPlate_;
    /// Carries plate and pointer, and is turned by the configured orientation.
    std::shared_ptr<UIView> dialPlateHolder_;
};

} // namespace fendral
