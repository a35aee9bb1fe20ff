#pragma once

#include "Platform/Graphics/Geometry.h"

namespace fendral {

class UIView;

enum class NSLayoutAxis { horizontal, vertical };

inline constexpr std::array bothAxes{NSLayoutAxis::horizontal, NSLayoutAxis::vertical};

/// An edge, the centre line or the length of a view along one axis.
///
/// There is no solver. A view is tied to the same anchor of its own superview, or its length to a number, and a length
/// that is still open comes from `UIView::fittingSize`. Inside a scroll view, pinned edges give the content size. A
/// constraint holds from the call on, replaces an earlier one of its kind, and acts once the view has stopped
/// translating its autoresizing mask.
class NSLayoutAnchor {
public:
    enum class Attribute { minimum, maximum, center, length };

    NSLayoutAnchor(UIView& view, NSLayoutAxis axis, Attribute attribute)
        : view_(view), axis_(axis), attribute_(attribute) {}

    void constrainEqualTo(const NSLayoutAnchor& ofSuperview, CGFloat constant = 0) const;

    /// For a width or a height only.
    void constrainEqualTo(CGFloat length) const;
    void constrainGreaterThanOrEqualTo(CGFloat length) const;
    void constrainGreaterThanOrEqualTo(const NSLayoutAnchor& ofSuperview, CGFloat constant = 0) const;

private:
    bool isMatchedBy(const NSLayoutAnchor& ofSuperview) const;

    UIView& view_;
    NSLayoutAxis axis_;
    Attribute attribute_;
};

inline CGFloat& lengthAlong(NSLayoutAxis axis, CGSize& size) {
    return axis == NSLayoutAxis::horizontal ? size.width : size.height;
}

inline CGFloat lengthAlong(NSLayoutAxis axis, const CGSize& size) {
    return axis == NSLayoutAxis::horizontal ? size.width : size.height;
}

inline CGFloat& positionAlong(NSLayoutAxis axis, CGPoint& point) {
    return axis == NSLayoutAxis::horizontal ? point.x : point.y;
}

} // namespace fendral
