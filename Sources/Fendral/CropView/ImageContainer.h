/*
 * Displays the image through one image view, resized with each layout, and answers whether a
 * rectangle lies on the image and which share of it a crop box covers.
 */
#pragma once

#include "Fendral/Protocols/ImageContainerProtocol.h"
#include "Platform/Views/UIImageView.h"

namespace fendral {

class ImageContainer final : public ImageContainerProtocol {
public:
    explicit ImageContainer(const UIImage& image);

    bool contains(const CGRect& rect, const UIView& fromView, CGFloat tolerance = 0.5) const override;
    CropRegion getCropRegion(const CGRect& cropBoxFrame, const UIView& cropView) const override;

    void layoutSubviews() override;

private:
    const std::shared_ptr<UIImageView> imageView_ = std::make_shared<UIImageView>();
};

} // namespace fendral
