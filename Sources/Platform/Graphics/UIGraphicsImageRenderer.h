#pragma once

#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/UIImage.h"

namespace fendral {

/// Makes an image by drawing, in points, with the origin at the top left and y pointing down.
class UIGraphicsImageRenderer {
public:
    explicit UIGraphicsImageRenderer(CGSize size, UIGraphicsImageRendererFormat format = {});

    /// None, without calling `actions`, when no bitmap of this size can be made.
    std::optional<UIImage> image(const std::function<void(CGContext&)>& actions) const;

private:
    CGSize size_;
    UIGraphicsImageRendererFormat format_;
};

} // namespace fendral
