#pragma once

#include "Platform/Graphics/UIImage.h"
#include "Platform/Views/UIView.h"

namespace fendral {

/// Shows an image. It starts with user interaction off, and asks for no size of its own.
class UIImageView : public UIView {
public:
    enum class ContentMode { scaleToFill, scaleAspectFit };

    explicit UIImageView(const CGRect& frame = {});

    const std::optional<UIImage>& image() const { return image_; }
    void setImage(std::optional<UIImage> image);
    void setContentMode(ContentMode mode);

    void draw(CGContext& context) override;

private:
    std::optional<UIImage> image_;
    ContentMode contentMode_ = ContentMode::scaleToFill;
};

} // namespace fendral
