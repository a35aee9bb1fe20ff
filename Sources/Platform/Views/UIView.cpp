/*
 * Keeps a tree of views and the matching tree of layers in step, and converts points, finds hits
 * and looks up tint and window along it. Views own their subviews, while `superview_` is a plain
 * pointer back, so whatever breaks a link has to clear it. Geometry lives in the layer; the
 * setters for frame and bounds ask for layout only when the size of the bounds changed.
 */
#include "Platform/Views/UIView.h"

#include "Platform/Controllers/UIWindow.h"
#include "Platform/Foundation/RunLoop.h"

namespace fendral {
namespace {

/// A layer whose contents its view draws.
class ViewLayer : public CALayer {
public:
    explicit ViewLayer(UIView* view) : view_(view) {}

    void drawContents(CGContext& context) override {
        // The layer is shared and may outlive its view; it then draws nothing.
        if (const auto view = view_.lock())
            view->draw(context);
    }

private:
    Weak<UIView> view_;
};

} // namespace

UIView::UIView(const CGRect& frame) : layer_(std::make_shared<ViewLayer>(this)) {
    layer_->setFrame(frame);
}

UIView::~UIView() {
    // Others may still hold a subview, whose `superview_` would dangle.
    for (const auto& subview : subviews_)
        subview->superview_ = nullptr;
    for (const auto& recognizer : recognizers_)
        recognizer->view_ = nullptr;
}

void UIView::setFrame(const CGRect& frame) {
    const CGSize size = bounds().size;
    layer_->setFrame(frame);
    // Compares with the size read back from the layer, which may not have taken the given value.
    if (bounds().size != size)
        setNeedsLayout();
}

void UIView::setBounds(const CGRect& newBounds) {
    const CGSize size = bounds().size;
    layer_->setBounds(newBounds);
    if (bounds().size != size)
        setNeedsLayout();
}

CGAffineTransform UIView::transformToAncestor(const UIView* ancestor) const {
    CGAffineTransform transform;
    for (const UIView* view = this; view != ancestor && view->superview_; view = view->superview_)
        transform = transform.concatenating(view->layer_->toSuperlayer());
    return transform;
}

CGAffineTransform UIView::transformTo(const UIView& view) const {
    // Going no higher than the common ancestor keeps its transforms, and their rounding, out of the result.
    const UIView* ancestor = this;
    // Ends with null when the views share no ancestor; both sides then go up to their own root.
    while (ancestor && !view.isDescendantOf(*ancestor))
        ancestor = ancestor->superview_;
    const auto down = view.transformToAncestor(ancestor).inverted();
    return down ? transformToAncestor(ancestor).concatenating(*down) : CGAffineTransform::identity();
}

void UIView::setHidden(bool hidden) {
    if (hidden == isHidden())
        return;
    layer_->setHidden(hidden);
    invalidateIntrinsicContentSize();
}

UIColor UIView::tintColor() const {
    if (tintColor_)
        return *tintColor_;
    return superview_ ? superview_->tintColor() : UIColor::accent();
}

void UIView::setTintColor(std::optional<UIColor> color) {
    tintColor_ = color;
    setNeedsDisplay();
}

void UIView::setMask(std::shared_ptr<UIView> mask) {
    // The mask's layer knows its view only weakly, so the reference in `mask_` keeps that view
    // alive to draw.
    mask_ = std::move(mask);
    layer_->setMask(mask_ ? mask_->layer_ : nullptr);
}

void UIView::animate(TimeInterval duration, const std::function<void()>& animations, std::function<void()> completion) {
    AnimationTiming::run(duration, animations);
    if (completion)
        RunLoop::main().perform(std::move(completion), duration);
}

void UIView::performWithoutAnimation(const std::function<void()>& changes) {
    AnimationTiming::run(std::nullopt, changes);
}

UIWindow* UIView::window() const {
    return superview_ ? superview_->window() : dynamic_cast<UIWindow*>(const_cast<UIView*>(this));
}

bool UIView::isDescendantOf(const UIView& view) const {
    return this == &view || (superview_ && superview_->isDescendantOf(view));
}

void UIView::addSubview(std::shared_ptr<UIView> view) {
    // Refuses null, this view itself and its ancestors, which would close a loop in the tree.
    FENDRAL_ASSERT(view && !isDescendantOf(*view));
    if (view->superview_ == this)
        return bringSubviewToFront(*view);

    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(view);
    layer_->addSublayer(view->layer_);
    view->invalidateIntrinsicContentSize();
    view->didMoveToSuperview();
}

void UIView::bringSubviewToFront(UIView& view) {
    const auto place = std::ranges::find(subviews_, &view, &std::shared_ptr<UIView>::get);
    if (place == subviews_.end())
        return;
    // Moves one view to the end and keeps the order of the rest: bringing A forward turns A, B, C
    // into B, C, A. `hitTest` searches from that end.
    std::rotate(place, place + 1, subviews_.end());
    layer_->addSublayer(view.layer_);
}

void UIView::removeFromSuperview() {
    if (!superview_)
        return;
    // The superview's list may hold the last reference, and erasing it would destroy this view
    // while its method still runs.
    const auto keepAlive = shared(this);
    // The hook and the invalidation run while `superview_` is still set; the exchange then cuts
    // the link.
    superview_->willRemoveSubview(*this);
    invalidateIntrinsicContentSize();
    std::erase(std::exchange(superview_, nullptr)->subviews_, keepAlive);
    layer_->removeFromSuperlayer();
    didMoveToSuperview();
}

UIView* UIView::hitTest(CGPoint point) {
    constexpr CGFloat invisible = 0.01;
    if (isHidden() || !isUserInteractionEnabled || alpha() < invisible || !pointInside(point))
        return nullptr;
    // Goes from front to back, with the point converted to each subview's coordinates. A subview
    // whose transform has no inverse is passed over.
    for (auto subview = subviews_.rbegin(); subview != subviews_.rend(); ++subview) {
        const auto toSubview = (*subview)->layer_->toSuperlayer().inverted();
        if (UIView* hit = toSubview ? (*subview)->hitTest(toSubview->apply(point)) : nullptr)
            return hit;
    }
    return this;
}

void UIView::addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer) {
    FENDRAL_ASSERT(recognizer && !recognizer->view_);
    recognizer->view_ = this;
    recognizers_.push_back(std::move(recognizer));
}

UIResponder* UIView::nextResponder() const {
    return controller_ ? static_cast<UIResponder*>(controller_) : superview_;
}

bool UIView::accessibilityActivate() {
    for (const auto& recognizer : recognizers_) {
        if (const auto tap = std::dynamic_pointer_cast<UITapGestureRecognizer>(recognizer)) {
            // Reports the end of a tap directly, without touches, and only to the first tap
            // recognizer.
            static_cast<UIGestureRecognizer&>(*tap).report(UIGestureRecognizer::State::ended);
            return true;
        }
    }
    return false;
}

} // namespace fendral
