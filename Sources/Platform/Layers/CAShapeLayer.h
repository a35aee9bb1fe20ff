#pragma once

#include "Platform/Layers/CALayer.h"

namespace fendral {

enum class CAShapeLayerFillRule { nonZero, evenOdd };

/// Fills and strokes a path, given in the layer's coordinates and free to reach beyond its bounds. The layer's fill
/// rule and line width hold, not the path's own.
class CAShapeLayer : public CALayer {
public:
    void setPath(UIBezierPath path);
    void setFillColor(UIColor color) { change(fillColor_, color); }
    void setFillRule(CAShapeLayerFillRule rule) { change(fillRule_, rule); }
    void setStrokeColor(UIColor color) { change(strokeColor_, color); }
    void setLineWidth(CGFloat width) { change(lineWidth_, width); }
    /// The share of the outline that is stroked, from its start.
    void setStrokeEnd(CGFloat end) { change(strokeEnd_, end); }

    void drawContents(CGContext& context) override;

private:
    UIBezierPath path_;
    UIColor fillColor_ = UIColor::black();
    CAShapeLayerFillRule fillRule_ = CAShapeLayerFillRule::nonZero;
    UIColor strokeColor_;
    CGFloat lineWidth_ = 1;
    CGFloat strokeEnd_ = 1;
};

} // namespace fendral
