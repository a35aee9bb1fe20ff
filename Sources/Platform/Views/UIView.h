#pragma once

#include "Platform/Layers/CALayer.h"
#include "Platform/Views/NSLayoutAnchor.h"
#include "Platform/Views/UIGestureRecognizer.h"
#include "Platform/Views/UIResponder.h"

namespace fendral {

class UIViewController;
class UIWindow;

/// What kind of control an accessibility element is, and what state it is in. Traits combine with `|`.
enum class UIAccessibilityTraits : unsigned {
    none = 0,
    button = 1 << 0,
    adjustable = 1 << 1,
    staticText = 1 << 2,
    image = 1 << 3,
    /// The title of a screen or of a part of it.
    header = 1 << 4,
    /// A button that is on, or the chosen one of several.
    selected = 1 << 5,
};

constexpr UIAccessibilityTraits operator|(UIAccessibilityTraits a, UIAccessibilityTraits b) {
    return UIAccessibilityTraits(unsigned(a) | unsigned(b));
}

/// Whether `traits` include all of `wanted`.
constexpr bool contains(UIAccessibilityTraits traits, UIAccessibilityTraits wanted) {
    return (unsigned(traits) & unsigned(wanted)) == unsigned(wanted);
}

/// `traits` with `trait` added or taken away.
constexpr UIAccessibilityTraits withTrait(UIAccessibilityTraits traits, UIAccessibilityTraits trait, bool isIncluded) {
    return UIAccessibilityTraits(isIncluded ? unsigned(traits) | unsigned(trait) : unsigned(traits) & ~unsigned(trait));
}

/// The least and the greatest value of an adjustable element, in the unit of the number that its value starts with.
struct UIAccessibilityValueRange {
    double minimum = 0;
    double maximum = 0;
};

/// A rectangle that draws, lays out its subviews and receives touches. A view owns its subviews.
///
/// Coordinates are points, y pointing down, and are never rounded. Geometry is kept by the view's `CALayer`, whose
/// rules hold: non-finite values are ignored. Main thread only.
class UIView : public UIResponder {
public:
    /// A side of `intrinsicContentSize` or `fittingSize` that the view has no wish about.
    static constexpr CGFloat noIntrinsicMetric = -1;

    explicit UIView(const CGRect& frame = {});
    ~UIView() override;

    CALayer& layer() const { return *layer_; }

    // Geometry. Neither of the two virtual setters calls the other.

    /// The bounding box of the transformed bounds, in the superview's coordinates.
    CGRect frame() const { return layer_->frame(); }
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const { return layer_->bounds(); }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const { return layer_->position(); }
    void setCenter(CGPoint center) { layer_->setPosition(center); }
    /// Acts about the centre.
    CGAffineTransform transform() const { return layer_->transform(); }
    void setTransform(const CGAffineTransform& transform) { layer_->setTransform(transform); }

    /// Between this view's coordinates and another's. A rectangle becomes the bounding box of its converted corners.
    /// Nothing maps into a view with a singular transform: the value then comes back as it was.
    CGPoint convertTo(CGPoint point, const UIView& view) const { return transformTo(view).apply(point); }
    CGRect convertTo(const CGRect& rect, const UIView& view) const { return transformTo(view).apply(rect); }
    CGPoint convertFrom(CGPoint point, const UIView& view) const { return view.convertTo(point, *this); }
    CGRect convertFrom(const CGRect& rect, const UIView& view) const { return view.convertTo(rect, *this); }
    /// Into the coordinates of the topmost ancestor, normally the window.
    CGAffineTransform transformToRoot() const { return transformToAncestor(nullptr); }

    // Appearance

    bool isHidden() const { return layer_->isHidden(); }
    void setHidden(bool hidden);
    CGFloat alpha() const { return layer_->opacity(); }
    void setAlpha(CGFloat alpha) { layer_->setOpacity(alpha); }
    UIColor backgroundColor() const { return layer_->backgroundColor(); }
    void setBackgroundColor(UIColor color) { layer_->setBackgroundColor(color); }
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }

    /// The view's own tint, or else the one that it inherits.
    UIColor tintColor() const;
    /// None makes the view inherit again.
    void setTintColor(std::optional<UIColor> color);

    /// A view, placed in this one's coordinates, whose alpha decides how much of this one shows.
    void setMask(std::shared_ptr<UIView> mask);

    /// Draws over the background and under the subviews, in the view's coordinates. Called for every frame.
    virtual void draw(CGContext&) {}
    void setNeedsDisplay() { layer_->setNeedsDisplay(); }

    /// Runs `animations` at once. What it changes of any view's geometry, alpha and background takes its new value at
    /// once too, and is only drawn on its way there. `completion` runs exactly once, from the run loop, after
    /// `duration`.
    static void animate(TimeInterval duration, const std::function<void()>& animations,
                        std::function<void()> completion = {});
    static void performWithoutAnimation(const std::function<void()>& changes);

    // The tree

    UIView* superview() const { return superview_; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    UIWindow* window() const;
    /// True for the view itself, too.
    bool isDescendantOf(const UIView& view) const;

    /// Puts the view in front, taking it from wherever it was.
    void addSubview(std::shared_ptr<UIView> view);
    void bringSubviewToFront(UIView& view);
    void removeFromSuperview();
    virtual void didMoveToSuperview() {}

    // Layout

    void setNeedsLayout();
    /// Lays out this view and its descendants where they need it. The window does so before every frame and event.
    void layoutIfNeeded();
    /// The default places the subviews that have constraints.
    virtual void layoutSubviews();

    virtual CGSize intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    void invalidateIntrinsicContentSize();
    /// The size that the view asks for: by its constraints, else its intrinsic size, else what its content needs.
    CGSize fittingSize() const;
    CGFloat fittingLength(NSLayoutAxis axis) const;
    /// The least length that the constraints allow.
    CGFloat minimumLength(NSLayoutAxis axis) const { return rules(axis).minimumLength; }

    /// In a stack, the view with the lowest hugging priority grows and that with the lowest resistance shrinks first.
    float contentHuggingPriority(NSLayoutAxis axis) const { return rules(axis).hugging; }
    void setContentHuggingPriority(float priority, NSLayoutAxis axis);
    float contentCompressionResistancePriority(NSLayoutAxis axis) const { return rules(axis).compressionResistance; }
    void setContentCompressionResistancePriority(float priority, NSLayoutAxis axis);

    NSLayoutAnchor leftAnchor() { return {*this, NSLayoutAxis::horizontal, NSLayoutAnchor::Attribute::minimum}; }
    NSLayoutAnchor rightAnchor() { return {*this, NSLayoutAxis::horizontal, NSLayoutAnchor::Attribute::maximum}; }
    NSLayoutAnchor centerXAnchor() { return {*this, NSLayoutAxis::horizontal, NSLayoutAnchor::Attribute::center}; }
    NSLayoutAnchor widthAnchor() { return {*this, NSLayoutAxis::horizontal, NSLayoutAnchor::Attribute::length}; }
    NSLayoutAnchor topAnchor() { return {*this, NSLayoutAxis::vertical, NSLayoutAnchor::Attribute::minimum}; }
    NSLayoutAnchor bottomAnchor() { return {*this, NSLayoutAxis::vertical, NSLayoutAnchor::Attribute::maximum}; }
    NSLayoutAnchor centerYAnchor() { return {*this, NSLayoutAxis::vertical, NSLayoutAnchor::Attribute::center}; }
    NSLayoutAnchor heightAnchor() { return {*this, NSLayoutAxis::vertical, NSLayoutAnchor::Attribute::length}; }

    /// Stops translating the autoresizing mask and ties all four edges to the superview's. Bars never overlap a
    /// controller's view, so its edges are its safe area.
    void pinEdgesToSuperview(UIEdgeInsets insets = {});

    /// While true, the view is placed by its frame and its constraints rest.
    bool translatesAutoresizingMaskIntoConstraints = true;

    // Touches

    /// The frontmost descendant that takes a touch at `point`, given in this view's coordinates.
    virtual UIView* hitTest(CGPoint point);
    virtual bool pointInside(CGPoint point) const { return bounds().contains(point); }

    void addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    /// Asked of the touched view and of the recognizer's own view.
    virtual bool gestureRecognizerShouldBegin(const UIGestureRecognizer&) const { return true; }

    UIResponder* nextResponder() const override;

    bool isUserInteractionEnabled = true;

    // Accessibility

    /// The label, or for a label or a button without one, its text.
    virtual std::string spokenLabel() const { return accessibilityLabel; }
    /// Presses the element; answers whether it can be pressed. The default fires the view's tap recognizer.
    virtual bool accessibilityActivate();
    virtual void accessibilityIncrement() {}
    virtual void accessibilityDecrement() {}
    /// A touch screen's reader only steps a value, but a desktop's also shows where it lies and sets it. None when the
    /// element cannot tell.
    virtual std::optional<UIAccessibilityValueRange> accessibilityValueRange() const { return std::nullopt; }
    /// Takes a value that a desktop's reader sets, one within the range, as a single change however far it lies, and
    /// answers true. The default answers false, and the element is stepped towards the value instead.
    virtual bool accessibilitySetValue(double /*value*/) { return false; }

    bool isAccessibilityElement = false;
    UIAccessibilityTraits accessibilityTraits = UIAccessibilityTraits::none;
    std::string accessibilityLabel;
    std::string accessibilityHint;
    std::string accessibilityValue;
    std::string accessibilityIdentifier;
    /// Hides the siblings behind this view from screen readers.
    bool accessibilityViewIsModal = false;

protected:
    /// What the constraints say about one axis. Offsets count from the superview's same anchor.
    struct AxisRules {
        std::optional<CGFloat> minimumOffset{};
        std::optional<CGFloat> maximumOffset{};
        std::optional<CGFloat> centerOffset{};
        std::optional<CGFloat> lengthOffset{};
        std::optional<CGFloat> length{};
        CGFloat minimumLength = 0;
        /// Where set, the length is at least the superview's plus this.
        std::optional<CGFloat> leastOffsetFromSuperviewLength{};
        float hugging = 250;
        float compressionResistance = 750;

        bool isPinned() const { return minimumOffset && maximumOffset; }
        CGFloat margins() const { return minimumOffset.value_or(0) - maximumOffset.value_or(0); }
    };

    static const AxisRules& rulesOf(const UIView& view, NSLayoutAxis axis) { return view.rules(axis); }

    /// The length that the subviews need along `axis`, or `noIntrinsicMetric`.
    virtual CGFloat contentLength(NSLayoutAxis axis) const;
    /// The length that the constraints give `subview` along `axis`.
    virtual CGFloat constrainedLength(const UIView& subview, NSLayoutAxis axis) const;
    /// The same, leaving pinned edges aside.
    CGFloat unpinnedLength(const UIView& subview, NSLayoutAxis axis) const;
    /// The rectangle that constraints to this view's edges refer to.
    virtual CGRect layoutRect() const { return bounds(); }
    virtual void willRemoveSubview(UIView&) {}

    /// Gives a subview its place through its bounds and centre, so that its transform stays out of it.
    static void place(UIView& subview, const CGRect& rect);

private:
    friend class NSLayoutAnchor;
    friend class UIViewController;

    const AxisRules& rules(NSLayoutAxis axis) const { return rules_[static_cast<int>(axis)]; }
    AxisRules& editRules(NSLayoutAxis axis);
    bool layoutPass();
    CGAffineTransform transformToAncestor(const UIView* ancestor) const;
    CGAffineTransform transformTo(const UIView& view) const;

    std::shared_ptr<CALayer> layer_;
    UIView* superview_ = nullptr;
    UIViewController* controller_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    std::shared_ptr<UIView> mask_;
    std::optional<UIColor> tintColor_;
    std::array<AxisRules, 2> rules_{};
    bool needsLayout_ = true;
};

} // namespace fendral
