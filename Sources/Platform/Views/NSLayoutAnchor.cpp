/*
 * Records constraints as plain numbers in the rules of the anchor's view, for one axis at a time.
 * Each call overwrites one field through editRules(), so repeating a call replaces the earlier
 * value.
 */
#include "Platform/Views/NSLayoutAnchor.h"

#include "Platform/Views/UIView.h"

namespace fendral {

void NSLayoutAnchor::constrainEqualTo(const NSLayoutAnchor& ofSuperview, CGFloat constant) const {
    FENDRAL_ASSERT(isMatchedBy(ofSuperview), "a view can only be tied to the same anchor of its superview");
    // The constant is stored as an offset from the superview's own anchor, in a separate field for
    // each attribute.
    UIView::AxisRules& rules = view_.editRules(axis_);
    switch (attribute_) {
    case Attribute::minimum: rules.minimumOffset = constant; break;
    case Attribute::maximum: rules.maximumOffset = constant; break;
    case Attribute::center: rules.centerOffset = constant; break;
    case Attribute::length: rules.lengthOffset = constant; break;
    }
}

void NSLayoutAnchor::constrainEqualTo(CGFloat length) const {
    FENDRAL_ASSERT(attribute_ == Attribute::length);
    // An infinite or NaN length leaves the earlier rule as it was, and a negative one becomes 0.
    if (std::isfinite(length))
        view_.editRules(axis_).length = std::max(length, 0.0);
}

void NSLayoutAnchor::constrainGreaterThanOrEqualTo(CGFloat length) const {
    FENDRAL_ASSERT(attribute_ == Attribute::length);
    if (std::isfinite(length))
        view_.editRules(axis_).minimumLength = std::max(length, 0.0);
}

void NSLayoutAnchor::constrainGreaterThanOrEqualTo(const NSLayoutAnchor& ofSuperview, CGFloat constant) const {
    FENDRAL_ASSERT(attribute_ == Attribute::length && isMatchedBy(ofSuperview));
    // Unlike a length, the offset may be negative: -32 is kept as it is.
    if (std::isfinite(constant))
        view_.editRules(axis_).leastOffsetFromSuperviewLength = constant;
}

bool NSLayoutAnchor::isMatchedBy(const NSLayoutAnchor& ofSuperview) const {
    // Views are compared by address, so a view without a superview matches nothing.
    return &ofSuperview.view_ == view_.superview() && ofSuperview.axis_ == axis_ &&
           ofSuperview.attribute_ == attribute_;
}

} // namespace fendral
