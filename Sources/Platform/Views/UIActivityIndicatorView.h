#pragma once

#include "Platform/Views/UIView.h"

namespace fendral {

/// A ring of spokes, 20 points across, that turns in the middle of the bounds. It shows only while it animates.
class UIActivityIndicatorView : public UIView {
public:
    explicit UIActivityIndicatorView(const CGRect& frame = {});

    void setColor(UIColor color);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return !ring_->isHidden(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<CALayer> ring_ = std::make_shared<CALayer>();
};

} // namespace fendral
