#include "Platform/Layers/CALayer.h"

namespace fendral {
namespace {

CGAffineTransform placement(CGPoint position, const CGRect& bounds, const CGAffineTransform& transform) {
    return transform.translatedBy(-bounds.midX(), -bounds.midY())
        .concatenating(CGAffineTransform::translation(position.x, position.y));
}

bool isSameLength(CGFloat a, CGFloat b) {
    return std::abs(a - b) <= 1e-12 * std::max(a, b);
}

} // namespace

CALayer::~CALayer() {
    for (const auto& sublayer : sublayers_)
        sublayer->superlayer_ = nullptr;
    if (mask_)
        mask_->superlayer_ = nullptr;
}

void CALayer::setPosition(CGPoint position) {
    if (position.isFinite() && position_.set(position))
        setNeedsDisplay();
}

void CALayer::setBounds(const CGRect& bounds) {
    if (bounds.isFinite() && bounds_.set(bounds.standardized()))
        setNeedsDisplay();
}

void CALayer::setTransform(const CGAffineTransform& transform) {
    if (transform.isFinite() && transform_.set(transform))
        setNeedsDisplay();
}

CGRect CALayer::frame() const {
    const CGAffineTransform t = transform();
    const CGSize size = t.apply(bounds()).size;
    if (t == CGAffineTransform::identity() && CGRect{assignedOrigin_, size}.mid() == position())
        return {assignedOrigin_, size};
    return CGRect::centeredAt(position() + CGPoint{t.tx, t.ty}, size);
}

void CALayer::setFrame(const CGRect& newFrame) {
    if (!newFrame.isFinite())
        return;
    const CGRect wanted = newFrame.standardized();
    const CGAffineTransform t = transform();
    const CGSize size = frame().size;
    const bool keepsSize = t != CGAffineTransform::identity() && isSameLength(size.width, wanted.size.width) &&
                           isSameLength(size.height, wanted.size.height);
    if (const auto inverse = t.inverted(); inverse && !keepsSize)
        setBounds({bounds().origin, inverse->apply(wanted).size});
    setPosition(wanted.mid() - CGPoint{t.tx, t.ty});
    assignedOrigin_ = wanted.origin;
}

CGAffineTransform CALayer::toSuperlayer() const {
    return placement(position(), bounds(), transform());
}

void CALayer::setOpacity(CGFloat opacity) {
    if (std::isfinite(opacity) && opacity_.set(std::clamp(opacity, 0.0, 1.0)))
        setNeedsDisplay();
}

void CALayer::setBackgroundColor(UIColor color) {
    if (std::isfinite(color.r + color.g + color.b + color.alpha) && backgroundColor_.set(color))
        setNeedsDisplay();
}

void CALayer::change(CGFloat& property, CGFloat value) {
    if (std::isfinite(value))
        change<CGFloat>(property, value);
}

void CALayer::setMask(std::shared_ptr<CALayer> mask) {
    if (mask_)
        mask_->superlayer_ = nullptr;
    mask_ = std::move(mask);
    if (mask_) {
        mask_->removeFromSuperlayer();
        mask_->superlayer_ = this;
    }
    setNeedsDisplay();
}

void CALayer::addSublayer(std::shared_ptr<CALayer> layer) {
    layer->removeFromSuperlayer();
    layer->superlayer_ = this;
    sublayers_.push_back(std::move(layer));
    setNeedsDisplay();
}

void CALayer::removeFromSuperlayer() {
    CALayer* parent = std::exchange(superlayer_, nullptr);
    if (!parent)
        return;
    const auto keepAlive = shared(this);
    std::erase(parent->sublayers_, keepAlive);
    if (parent->mask_ == keepAlive)
        parent->mask_ = nullptr;
    parent->setNeedsDisplay();
}

void CALayer::removeAllSublayers() {
    while (!sublayers_.empty())
        sublayers_.back()->removeFromSuperlayer();
}

void CALayer::addAnimation(const CABasicAnimation& animation, const std::string& key) {
    animations_.insert_or_assign(key, RunningAnimation{animation, Clock::now()});
    setNeedsDisplay();
}

void CALayer::removeAnimation(const std::string& key) {
    if (animations_.erase(key) > 0)
        setNeedsDisplay();
}

void CALayer::removeAllAnimations() {
    position_.removeAnimations();
    bounds_.removeAnimations();
    transform_.removeAnimations();
    opacity_.removeAnimations();
    backgroundColor_.removeAnimations();
    animations_.clear();
    setNeedsDisplay();
}

CALayer::Presentation CALayer::presentation(TimeInterval now) const {
    bool isAnimating = position_.isAnimating(now) || bounds_.isAnimating(now) || transform_.isAnimating(now) ||
                       opacity_.isAnimating(now) || backgroundColor_.isAnimating(now);

    CGAffineTransform transform = transform_.presented(now);
    for (const auto& [key, running] : animations_) {
        const CABasicAnimation& animation = running.animation;
        if (const double cycles = (now - running.start) / animation.duration; cycles < animation.repeatCount) {
            transform =
                transform.rotated(std::lerp(animation.fromValue, animation.toValue, cycles - std::floor(cycles)));
            isAnimating = true;
        }
    }

    const CGRect bounds = bounds_.presented(now);
    return {bounds, placement(position_.presented(now), bounds, transform),
            std::clamp(opacity_.presented(now), 0.0, 1.0), backgroundColor_.presented(now), isAnimating};
}

void CALayer::setNeedsDisplay() {
    const CALayer* root = this;
    while (root->superlayer_)
        root = root->superlayer_;
    if (root->onNeedsDisplay)
        root->onNeedsDisplay();
}

} // namespace fendral
