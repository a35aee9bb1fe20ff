#pragma once

#include "Fendral/Protocols/RotationControlViewProtocol.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

namespace fendral::test {

/// Shows a rotation control at the top left of a black window, and records what it reports.
class RotationControlTest : public testing::Test {
protected:
    void install(const std::shared_ptr<RotationControlViewProtocol>& control, CGSize size) {
        while (!window->subviews().empty())
            window->subviews().back()->removeFromSuperview();
        window->setBackgroundColor(UIColor::black());
        window->addSubview(control);

        control->reset();
        control->didUpdateRotationValue = [this](const Angle& angle) {
            degrees.push_back(angle.degrees());
            isTurning = true;
        };
        control->didFinishRotation = [this] {
            ++finishes;
            isTurning = false;
        };
        control->setupUI({{}, size});
        control->updateRotationValue(Angle::fromDegrees(0));
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{300, 300});
    TouchDriver finger{*window};

    std::vector<CGFloat> degrees;
    int finishes = 0;
    /// An angle has been reported, and no end since: a crop view would be dimmed.
    bool isTurning = false;
};

} // namespace fendral::test
