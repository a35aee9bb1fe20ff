#pragma once

#include "Platform/Foundation/Object.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/Layers/Animation.h"

#include <map>
#include <string>
#include <utility>

namespace fendral {

/// A rectangle of the picture on screen. A layer owns its sublayers and draws them over itself, first to last.
///
/// It stores a position (its centre, in the superlayer's coordinates), bounds, and a transform about the centre. Every
/// setter ignores a value that is not finite. Main thread only.
class CALayer : public Object {
public:
    /// What is drawn at one moment, animations included.
    struct Presentation {
        CGRect bounds{};
        /// From the layer's coordinates to its superlayer's.
        CGAffineTransform toSuperlayer{};
        CGFloat opacity = 1;
        UIColor backgroundColor{};
        bool isAnimating = false;
    };

    ~CALayer() override;

    CGPoint position() const { return position_.value(); }
    void setPosition(CGPoint position);
    CGRect bounds() const { return bounds_.value(); }
    void setBounds(const CGRect& bounds);
    CGAffineTransform transform() const { return transform_.value(); }
    void setTransform(const CGAffineTransform& transform);

    /// The bounding box of the transformed bounds, in the superlayer's coordinates.
    CGRect frame() const;
    /// Moves the centre. Only when the size differs from the frame's, that size taken back through the transform
    /// becomes the size of the bounds.
    void setFrame(const CGRect& frame);

    /// From this layer's coordinates to its superlayer's.
    CGAffineTransform toSuperlayer() const;

    CGFloat opacity() const { return opacity_.value(); }
    void setOpacity(CGFloat opacity);
    bool isHidden() const { return isHidden_; }
    void setHidden(bool hidden) { change(isHidden_, hidden); }
    UIColor backgroundColor() const { return backgroundColor_.value(); }
    void setBackgroundColor(UIColor color);

    /// The border lies inside the bounds, over the sublayers.
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width) { change(borderWidth_, width); }
    UIColor borderColor() const { return borderColor_; }
    void setBorderColor(UIColor color) { change(borderColor_, color); }
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius) { change(cornerRadius_, radius); }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { change(masksToBounds_, masks); }
    MinificationFilter minificationFilter() const { return minificationFilter_; }
    void setMinificationFilter(MinificationFilter filter) { change(minificationFilter_, filter); }

    /// A layer, placed in this one's coordinates, whose alpha decides how much of this one shows.
    const std::shared_ptr<CALayer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<CALayer> mask);

    /// Above 0, what lies behind the bounds is blurred by this many points of the window before the layer is drawn.
    CGFloat backdropBlurRadius() const { return backdropBlurRadius_; }
    void setBackdropBlurRadius(CGFloat radius) { change(backdropBlurRadius_, radius); }

    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
    /// Puts the layer in front, taking it from wherever it was.
    void addSublayer(std::shared_ptr<CALayer> layer);
    void removeFromSuperlayer();
    void removeAllSublayers();

    /// Replaces any animation under the same key.
    void addAnimation(const CABasicAnimation& animation, const std::string& key);
    void removeAnimation(const std::string& key);
    /// Also ends this layer's share of any view animation. Their completions still run.
    void removeAllAnimations();

    Presentation presentation(TimeInterval now) const;

    /// Asks for a new frame. Every setter does so when it changes something.
    void setNeedsDisplay();

    /// Called on the root of a tree whenever anything in the tree needs a new frame.
    std::function<void()> onNeedsDisplay;

    /// Draws what lies between the background and the sublayers, in the layer's coordinates.
    virtual void drawContents(CGContext&) {}

protected:
    template <class Value>
    void change(Value& property, const Value& value) {
        if (property == value)
            return;
        property = value;
        setNeedsDisplay();
    }
    void change(CGFloat& property, CGFloat value);

private:
    struct RunningAnimation {
        CABasicAnimation animation;
        TimeInterval start;
    };

    Animatable<CGPoint> position_;
    Animatable<CGRect> bounds_;
    Animatable<CGAffineTransform> transform_;
    Animatable<CGFloat> opacity_{1};
    Animatable<UIColor> backgroundColor_;
    std::map<std::string, RunningAnimation> animations_;

    /// Lets a frame read back exactly as it was set, which going through the centre would not.
    CGPoint assignedOrigin_;
    bool isHidden_ = false;
    bool masksToBounds_ = false;
    CGFloat borderWidth_ = 0;
    UIColor borderColor_ = UIColor::black();
    CGFloat cornerRadius_ = 0;
    CGFloat backdropBlurRadius_ = 0;
    MinificationFilter minificationFilter_ = MinificationFilter::linear;

    /// For a mask, the layer that it masks.
    CALayer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<CALayer>> sublayers_;
    std::shared_ptr<CALayer> mask_;
};

} // namespace fendral
