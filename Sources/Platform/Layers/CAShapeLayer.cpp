#include "Platform/Layers/CAShapeLayer.h"

namespace fendral {

void CAShapeLayer::setPath(UIBezierPath path) {
    path_ = std::move(path);
    setNeedsDisplay();
}

void CAShapeLayer::drawContents(CGContext& context) {
    UIBezierPath shape = path_;
    shape.usesEvenOddFillRule = fillRule_ == CAShapeLayerFillRule::evenOdd;
    shape.lineWidth = lineWidth_;
    context.fill(shape, fillColor_);
    context.stroke(strokeEnd_ < 1 ? shape.trimmed(strokeEnd_) : shape, strokeColor_);
}

} // namespace fendral
