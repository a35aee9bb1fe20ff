/*
 * Draws a quarter of a circle on a shape layer and spins it while something is awaited. The
 * constructor sets the layer up once; starting and stopping only add and remove an animation,
 * which both find under the same key.
 */
#include "CustomWaitingIndicator.h"

#include <limits>
#include <numbers>

namespace fendral::example {

namespace {

constexpr char rotationKey[] = "rotationAnimation";

} // namespace

CustomWaitingIndicator::CustomWaitingIndicator(const CGRect& frame) : UIView(frame) {
    setupViews();
}

void CustomWaitingIndicator::setupViews() {
    circleLayer_->setPath(UIBezierPath::ovalIn(bounds()));
    circleLayer_->setStrokeColor(UIColor::blue());
    circleLayer_->setLineWidth(2);
    circleLayer_->setFillColor(UIColor::clear());
    // The stroke ends a quarter of the way along the path, so 90 of the 360 degrees are drawn.
    circleLayer_->setStrokeEnd(0.25);
    circleLayer_->setFrame(bounds());
    layer().addSublayer(circleLayer_);
}

void CustomWaitingIndicator::startAnimating() {
    // A second start begins the turn afresh.
    circleLayer_->removeAllAnimations();
    circleLayer_->addAnimation({.keyPath = CABasicAnimation::KeyPath::transformRotationZ,
                                .fromValue = 0,
                                .toValue = 2 * std::numbers::pi,
                                .duration = 1,
                                .repeatCount = std::numeric_limits<double>::infinity()},
                               rotationKey);
}

void CustomWaitingIndicator::stopAnimating() {
    circleLayer_->removeAnimation(rotationKey);
}

} // namespace fendral::example
