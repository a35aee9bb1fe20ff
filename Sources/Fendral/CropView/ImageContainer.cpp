/*
 * Shows the image in a view that fills the container, and relates rectangles of other views to it
 * by converting them into the container's coordinates.
 */
#include "Fendral/CropView/ImageContainer.h"

namespace fendral {

ImageContainer::ImageContainer(const UIImage& image) {
    addSubview(imageView_);
    imageView_->layer().setMinificationFilter(MinificationFilter::trilinear);
    imageView_->accessibilityIdentifier = "SourceImage";
    imageView_->setContentMode(UIImageView::ContentMode::scaleAspectFit);
    imageView_->isUserInteractionEnabled = true;
    imageView_->setImage(image);
}

bool ImageContainer::contains(const CGRect& rect, const UIView& fromView, CGFloat tolerance) const {
    const CGRect converted = convertFrom(rect, fromView);
    // The negative inset widens the bounds, so with a tolerance of 0.5 a corner at -0.4 still
    // counts as inside.
    const CGRect allowed = bounds().insetBy(-tolerance, -tolerance);
    return allowed.contains(converted.origin) && allowed.contains({converted.maxX(), converted.maxY()});
}

CropRegion ImageContainer::getCropRegion(const CGRect& cropBoxFrame, const UIView& cropView) const {
    // Empty bounds would mean a division by zero below, so the whole image is the answer.
    if (bounds().isEmpty())
        return {.topLeft = {0, 0}, .topRight = {1, 0}, .bottomLeft = {0, 1}, .bottomRight = {1, 1}};

    // Each corner is converted by itself, so a box over a rotated image gives a tilted region. On
    // bounds 400 wide, x = 100 becomes 0.25.
    const auto onImage = [&](CGPoint corner) {
        const CGPoint point = convertFrom(corner, cropView);
        return CGPoint{point.x / bounds().width(), point.y / bounds().height()};
    };
    const auto [topLeft, topRight, bottomRight, bottomLeft] = cropBoxFrame.corners();
    // The corners come in order around the box, while the region takes the bottom left before the
    // bottom right.
    return {onImage(topLeft), onImage(topRight), onImage(bottomLeft), onImage(bottomRight)};
}

void ImageContainer::layoutSubviews() {
    UIView::layoutSubviews();
    imageView_->setFrame(bounds());
}

} // namespace fendral
