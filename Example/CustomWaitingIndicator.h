#pragma once

#include "Fendral/Fendral.h"

namespace fendral::example {

/// A host's own busy indicator: a blue quarter circle that spins. The circle keeps the size that the view is made with.
class CustomWaitingIndicator : public UIView, public ActivityIndicatorProtocol {
public:
    explicit CustomWaitingIndicator(const CGRect& frame);

    UIView& view() override { return *this; }
    void startAnimating() override;
    void stopAnimating() override;

private:
    void setupViews();

    const std::shared_ptr<CAShapeLayer> circleLayer_ = std::make_shared<CAShapeLayer>();
};

} // namespace fendral::example
