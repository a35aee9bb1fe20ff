#pragma once

#include "Fendral/Protocols/RotationControlViewProtocol.h"
#include "Fendral/RotationDial/SlideDialViewModel.h"
#include "Fendral/RotationDial/SlideRuler.h"
#include "Platform/Views/UILabel.h"

namespace fendral {

/// The linear rotation control: a ruler to drag, under a number that shows the angle and sets it to zero when tapped.
/// Blank until `setupUI`.
class SlideDial : public RotationControlViewProtocol, public SlideRulerDelegate {
public:
    SlideDial(const CGRect& frame, const SlideDialConfig& config, std::shared_ptr<SlideDialViewModel> viewModel,
              std::shared_ptr<SlideRuler> slideRuler);

    /// Refuses the limit itself, too.
    bool updateRotationValue(const Angle& angle) override;
    /// Reports the angle 0.
    void reset() override;
    /// Keeps the number upright while the crop view turns the control.
    void handleDeviceRotation() override;
    void setupUI(const CGRect& allowableFrame) override;
    UIView* getTouchTarget(CGPoint point) override;
    CGFloat getLengthRatio() const override { return config_.lengthRatio; }
    CGFloat getTotalRotationValue() const override { return viewModel_->rotationAngle().degrees(); }

    void didGetOffsetRatio(SlideRuler& slideRuler, CGFloat offsetRatio) override;
    void didFinishScroll() override { didFinishRotation(); }

    void accessibilityIncrement() override { stepForAccessibility(1); }
    void accessibilityDecrement() override { stepForAccessibility(-1); }
    /// Turns straight to the angle, as one gesture.
    bool accessibilitySetValue(double degrees) override {
        turnForAccessibility(degrees);
        return true;
    }
    /// Its own limit, in degrees.
    std::optional<UIAccessibilityValueRange> accessibilityValueRange() const override {
        return UIAccessibilityValueRange{-config_.limitation, config_.limitation};
    }

private:
    void createIndicator();
    void setupSlideRuler();
    void setIndicator(const Angle& angle);
    void moveRulerToAngle();

    Angle limited(CGFloat degrees) const;
    void handleRotation(const Angle& angle);
    void handleIndicatorTapped();
    void stepForAccessibility(CGFloat degrees) { turnForAccessibility(getTotalRotationValue() + degrees); }
    void turnForAccessibility(CGFloat total);

    SlideDialConfig config_;
    std::shared_ptr<SlideDialViewModel> viewModel_;
    std::shared_ptr<SlideRuler> slideRuler_;
    std::shared_ptr<UILabel> indicator_;
};

} // namespace fendral
