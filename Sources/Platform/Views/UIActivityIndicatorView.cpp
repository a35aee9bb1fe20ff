/*
 * Builds a ring layer of eight fading spokes and spins it by animating the whole ring. The ring's
 * hidden flag doubles as the animating state, and layout only moves the ring to the middle of the
 * bounds.
 */
#include "Platform/Views/UIActivityIndicatorView.h"

#include "Platform/Layers/CAShapeLayer.h"

#include <numbers>

namespace fendral {
namespace {

constexpr CGFloat diameter = 20;
constexpr int spokeCount = 8;
constexpr CGFloat fullTurn = 2 * std::numbers::pi;

} // namespace

UIActivityIndicatorView::UIActivityIndicatorView(const CGRect& frame) : UIView(frame) {
    isUserInteractionEnabled = false;
    // Centred on the origin, so that spokes can be placed and turned about (0, 0).
    ring_->setBounds(CGRect::centeredAt({}, {diameter, diameter}));
    ring_->setHidden(true);
    layer().addSublayer(ring_);
    setColor(UIColor::gray());
}

void UIActivityIndicatorView::setColor(UIColor color) {
    // Only the spokes are replaced; the ring keeps its animation and visibility.
    ring_->removeAllSublayers();
    for (int index = 0; index < spokeCount; ++index) {
        auto spoke = std::make_shared<CAShapeLayer>();
        // Reaches from 10 to 4 points above the centre, before the rotation; index 2 is then a
        // quarter turn.
        spoke->setPath(UIBezierPath::roundedRect({-1.2, -diameter / 2, 2.4, 6}, 1.2));
        spoke->setTransform(CGAffineTransform::rotation(fullTurn * index / spokeCount));
        // Opacity climbs from 2/9 of the colour's alpha at the first spoke to all of it at the
        // last.
        spoke->setFillColor(color.withAlphaComponent(color.alpha * (index + 2) / (spokeCount + 1)));
        ring_->addSublayer(std::move(spoke));
    }
}

void UIActivityIndicatorView::startAnimating() {
    ring_->setHidden(false);
    // One full turn per second, without end.
    ring_->addAnimation({.toValue = fullTurn, .duration = 1, .repeatCount = INFINITY}, "spin");
}

void UIActivityIndicatorView::stopAnimating() {
    ring_->setHidden(true);
    ring_->removeAllAnimations();
}

void UIActivityIndicatorView::layoutSubviews() {
    ring_->setPosition(bounds().mid());
}

} // namespace fendral
