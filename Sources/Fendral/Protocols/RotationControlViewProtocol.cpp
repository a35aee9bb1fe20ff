/*
 * Gives rotation controls their shared accessibility behaviour: an adjustable element whose value
 * is the current total angle in whole degrees, and whose range runs equally far to either side of
 * zero.
 */
#include "Fendral/Protocols/RotationControlViewProtocol.h"

#include "Fendral/Enum.h"
#include "Fendral/Helpers/LocalizedHelper.h"

namespace fendral {

void RotationControlViewProtocol::setAccessibilities() {
    isAccessibilityElement = true;
    accessibilityTraits = UIAccessibilityTraits::adjustable;
    accessibilityLabel = LocalizedHelper::getString("Fendral.Adjust image angle", "Adjust image angle");
    setAccessibilityValue();
}

void RotationControlViewProtocol::setAccessibilityValue() {
    const CGFloat total = getTotalRotationValue();
    // Written as a negated comparison so that NaN, which fails every comparison, also lands here
    // and never reaches `lround`.
    if (!(std::abs(total) < std::numeric_limits<int>::max())) {
        accessibilityValue.clear();
        return;
    }
    const long degrees = std::lround(total);
    accessibilityValue = std::to_string(degrees) + (degrees < 2 ? " degree" : " degrees");
}

std::optional<UIAccessibilityValueRange> RotationControlViewProtocol::accessibilityValueRange() const {
    return UIAccessibilityValueRange{-Constants::rotationDegreeLimit, Constants::rotationDegreeLimit};
}

} // namespace fendral
