#pragma once

#include "Platform/Graphics/UIImage.h"
#include "Platform/Views/UILabel.h"

namespace fendral {

/// The system button: a title or an image, in the tint colour, dimmed while it is pressed. In the mac idiom it has a
/// bezel that sets it off from any background.
class UIButton : public UIView {
public:
    explicit UIButton(const CGRect& frame = {});

    const std::string& title() const { return titleLabel_->text(); }
    void setTitle(std::string title);
    /// The colour that was set, or else the tint.
    UIColor titleColor() const { return titleColor_.value_or(tintColor()); }
    void setTitleColor(UIColor color);
    /// For the font and the minimum scale factor.
    UILabel& titleLabel() const { return *titleLabel_; }

    /// Only the image's alpha is used; its colour is the tint. It shows in place of the title.
    const std::optional<UIImage>& image() const { return image_; }
    void setImage(std::optional<UIImage> image);

    /// Part of the intrinsic size; they give way when the button is squeezed.
    void setContentEdgeInsets(UIEdgeInsets insets);

    bool isHighlighted() const { return isHighlighted_; }

    /// Called when a touch that began on the button ends on it, and when a screen reader presses it.
    std::function<void()> action;

    CGSize intrinsicContentSize() const override;
    void draw(CGContext& context) override;

    bool gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

    std::string spokenLabel() const override { return accessibilityLabel.empty() ? title() : accessibilityLabel; }
    bool accessibilityActivate() override;

protected:
    /// Whether the mac idiom gives this button a bezel.
    virtual bool wantsBezel() const { return true; }

private:
    CGSize contentSize() const;
    bool isInside(const Touches& touches) const;
    void setHighlighted(bool highlighted);
    void drawBezel(CGContext& context, UIColor content) const;
    void drawImage(CGContext& context, CGFloat alpha) const;

    std::shared_ptr<UILabel> titleLabel_ = std::make_shared<UILabel>();
    std::optional<UIColor> titleColor_;
    std::optional<UIImage> image_;
    UIEdgeInsets contentEdgeInsets_;
    bool isHighlighted_ = false;
};

} // namespace fendral
