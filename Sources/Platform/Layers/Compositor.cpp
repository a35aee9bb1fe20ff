#include "Platform/Layers/Compositor.h"

#include "Platform/Layers/CAReplicatorLayer.h"

namespace fendral {
namespace {

void fillRounded(CGContext& context, const CGRect& rect, CGFloat cornerRadius, UIColor color) {
    if (cornerRadius > 0)
        context.fill(UIBezierPath::roundedRect(rect, cornerRadius), color);
    else
        context.fill(rect, color);
}

void drawBorder(CGContext& context, const CALayer& layer, const CGRect& bounds) {
    const CGFloat width = std::min({layer.borderWidth(), bounds.width() / 2, bounds.height() / 2});
    if (!(width > 0))
        return;
    const CGRect inner = bounds.insetBy(width, width);
    if (layer.cornerRadius() > 0) {
        UIBezierPath ring = UIBezierPath::roundedRect(bounds, layer.cornerRadius());
        ring.append(UIBezierPath::roundedRect(inner, layer.cornerRadius() - width));
        ring.usesEvenOddFillRule = true;
        context.fill(ring, layer.borderColor());
        return;
    }
    for (const CGRect& side : {CGRect{bounds.minX(), bounds.minY(), bounds.width(), width},
                               CGRect{bounds.minX(), inner.maxY(), bounds.width(), width},
                               CGRect{bounds.minX(), inner.minY(), width, inner.height()},
                               CGRect{inner.maxX(), inner.minY(), width, inner.height()}})
        context.fill(side, layer.borderColor());
}

/// One pass over a layer tree.
class Frame {
public:
    explicit Frame(CGFloat scale) : scale_(scale) {}

    bool isAnimating() const { return isAnimating_; }

    void draw(CALayer& layer, CGContext& context) {
        if (layer.isHidden())
            return;
        const CALayer::Presentation shown = layer.presentation(now_);
        isAnimating_ |= shown.isAnimating;
        if (shown.opacity == 0)
            return;

        context.saveGState();
        context.concatenate(shown.toSuperlayer);
        if (layer.masksToBounds() && layer.cornerRadius() > 0)
            context.clip(UIBezierPath::roundedRect(shown.bounds, layer.cornerRadius()));
        else if (layer.masksToBounds())
            context.clip(shown.bounds);

        const auto drawAll = [&] { drawParts(layer, shown, context); };
        if (const auto& mask = layer.mask()) {
            context.drawGroup(shown.opacity, drawAll, [&](CGContext& maskContext) { draw(*mask, maskContext); });
        } else if (shown.opacity < 1 && hasOverlappingParts(layer, shown)) {
            context.drawGroup(shown.opacity, drawAll);
        } else {
            context.multiplyAlpha(shown.opacity);
            drawAll();
        }
        context.restoreGState();
    }

private:
    /// Parts that overlap must fade as one picture, or each would shine through the next.
    static bool hasOverlappingParts(const CALayer& layer, const CALayer::Presentation& shown) {
        if (shown.backgroundColor.alpha > 0 || layer.borderWidth() > 0 || layer.backdropBlurRadius() > 0)
            return true;
        const auto& sublayers = layer.sublayers();
        return sublayers.size() > 1 || (sublayers.size() == 1 && !sublayers.front()->sublayers().empty());
    }

    void drawParts(CALayer& layer, const CALayer::Presentation& shown, CGContext& context) {
        context.blur(shown.bounds, layer.backdropBlurRadius() * scale_);
        if (shown.backgroundColor.alpha > 0)
            fillRounded(context, shown.bounds, layer.cornerRadius(), shown.backgroundColor);
        drawContents(layer, shown.bounds, context);
        drawSublayers(layer, shown.bounds, context);
        drawBorder(context, layer, shown.bounds);
    }

    /// A layer draws for the bounds it has; while they are on their way there, the drawing is stretched to fit.
    static void drawContents(CALayer& layer, const CGRect& shownBounds, CGContext& context) {
        const CGRect bounds = layer.bounds();
        context.saveGState();
        if (shownBounds.size != bounds.size && !bounds.isEmpty()) {
            context.translateBy(shownBounds.minX(), shownBounds.minY());
            context.scaleBy(shownBounds.width() / bounds.width(), shownBounds.height() / bounds.height());
            context.translateBy(-bounds.minX(), -bounds.minY());
        }
        context.setMinificationFilter(layer.minificationFilter());
        layer.drawContents(context);
        context.restoreGState();
    }

    void drawSublayers(const CALayer& layer, const CGRect& bounds, CGContext& context) {
        const auto* replicator = dynamic_cast<const CAReplicatorLayer*>(&layer);
        context.saveGState();
        for (int instance = 0; instance < (replicator ? replicator->instanceCount() : 1); ++instance) {
            if (instance > 0) {
                context.translateBy(bounds.midX(), bounds.midY());
                context.concatenate(replicator->instanceTransform().translatedBy(-bounds.midX(), -bounds.midY()));
            }
            for (const auto& sublayer : layer.sublayers())
                draw(*sublayer, context);
        }
        context.restoreGState();
    }

    CGFloat scale_;
    TimeInterval now_ = Clock::now();
    bool isAnimating_ = false;
};

} // namespace

bool composite(CALayer& root, const Bitmap& target, CGFloat scale) {
    CGContext context = CGContext::forScreen(target);
    context.fill(CGRect{0, 0, CGFloat(target.width), CGFloat(target.height)}, UIColor::black());
    context.scaleBy(scale, scale);

    Frame frame(scale);
    frame.draw(root, context);
    return frame.isAnimating();
}

} // namespace fendral
