// From the editing state to the two records and the cropped image.

#include "Fendral/CropView/CropView.h"

#include "Fendral/Extensions/UIImageExtensions.h"
#include "Fendral/Extensions/UIViewExtensions.h"
#include "Fendral/MaskBackground/ShapePaths.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Views/UIActivityIndicatorView.h"

namespace fendral {
namespace {

class StandardActivityIndicator final : public UIActivityIndicatorView, public ActivityIndicatorProtocol {
public:
    StandardActivityIndicator() {
        setColor(UIColor::white());
        setTransform(CGAffineTransform::scale(2, 2));
    }

    UIView& view() override { return *this; }
    void startAnimating() override { UIActivityIndicatorView::startAnimating(); }
    void stopAnimating() override { UIActivityIndicatorView::stopAnimating(); }
};

} // namespace

CropInfo CropView::getCropInfo() const {
    const CGRect box = viewModel->cropBoxFrame();
    const CGFloat zoomScale = cropWorkbenchView->zoomScale();
    return {.translation = imageContainer->convertTo(imageContainer->bounds().mid(), *this) - box.mid(),
            .rotation = getTotalRadians(),
            .scaleX = zoomScale * mirroring().dx,
            .scaleY = zoomScale * mirroring().dy,
            .cropSize = box.size,
            .imageViewSize = imageContainer->bounds().size,
            .cropRegion = imageContainer->getCropRegion(box, *this)};
}

Transformation CropView::makeTransformation() const {
    return {.offset = cropWorkbenchView->contentOffset(),
            .rotation = getTotalRadians(),
            .scale = cropWorkbenchView->zoomScale(),
            .isManuallyZoomed = isManuallyZoomed_,
            .initialMaskFrame = getInitialCropBoxRect(),
            .maskFrame = viewModel->cropBoxFrame(),
            .cropWorkbenchViewBounds = cropWorkbenchView->bounds(),
            .horizontallyFlipped = viewModel->horizontallyFlip,
            .verticallyFlipped = viewModel->verticallyFlip,
            .rotationType = viewModel->rotationType};
}

CGSize CropView::getExpectedCropImageSize() const {
    return getOutputCropImageSize(image_, getCropInfo());
}

CropOutput CropView::crop() {
    const auto operation = pending_.enter();
    return crop(image_);
}

CropOutput CropView::crop(const UIImage& image) {
    return addImageMask(renderCrop(image));
}

void CropView::asyncCrop(std::function<void(const CropOutput&)> completion) {
    const auto operation = pending_.enter();
    activityIndicator().view().setHidden(false);
    bringSelfToFront(activityIndicator().view());
    activityIndicator().startAnimating();
    asyncCrop(image_, std::move(completion));
}

void CropView::asyncCrop(const UIImage& image, std::function<void(const CropOutput&)> completion) {
    DispatchQueue::global().async(
        [self = shared(this), output = renderCrop(image), completion = std::move(completion)]() mutable {
            CropOutput masked = self->addImageMask(std::move(output));
            // Both go back to the main thread, where alone a view may be released.
            DispatchQueue::main().async(
                [self = std::move(self), masked = std::move(masked), completion = std::exchange(completion, nullptr)] {
                    self->activityIndicator().stopAnimating();
                    self->activityIndicator().view().setHidden(true);
                    if (completion)
                        completion(masked);
                });
        });
}

CropOutput CropView::renderCrop(const UIImage& image) const {
    const CropInfo cropInfo = getCropInfo();
    return {fendral::crop(image, cropInfo), makeTransformation(), cropInfo};
}

CropOutput CropView::addImageMask(CropOutput output) const {
    if (!output.croppedImage)
        return output;

    using Shape = CropShapeType;
    const UIImage image = *output.croppedImage;
    const CGFloat width = cropViewConfig.cropBorderWidth();
    const UIColor color = cropViewConfig.cropBorderColor;
    const Shape shape = cropViewConfig.cropShapeType.isMaskOnly() ? Shape::Rect{} : cropViewConfig.cropShapeType;

    const auto rectangle = [&] { return width > 0 ? rectangleMasked(image, width, color) : image; };
    output.croppedImage =
        std::visit(Overloaded{
                       [&](Shape::Rect) { return rectangle(); },
                       [&](Shape::Square) { return rectangle(); },
                       [&](Shape::Ellipse) { return ellipseMasked(image, width, color); },
                       [&](Shape::Circle) { return ellipseMasked(image, width, color); },
                       [&](Shape::RoundedRect rounded) {
                           const CGFloat shortSide = std::min(image.size().width, image.size().height);
                           return roundRect(image, shortSide * rounded.radiusToShortSide, width, color);
                       },
                       [&](Shape::Diamond diamond) { return clipPath(image, normalizedPoints(diamond), width, color); },
                       [&](Shape::Heart) { return heart(image, width, color); },
                       [&](Shape::Polygon polygon) { return clipPath(image, normalizedPoints(polygon), width, color); },
                       [&](const Shape::Path& path) { return clipPath(image, path.points, width, color); },
                   },
                   shape.value);
    return output;
}

ActivityIndicatorProtocol& CropView::activityIndicator() {
    if (activityIndicator_)
        return *activityIndicator_;

    activityIndicator_ = cropViewConfig.cropActivityIndicator ? cropViewConfig.cropActivityIndicator
                                                              : std::make_shared<StandardActivityIndicator>();
    UIView& indicator = activityIndicator_->view();
    addSubview(shared(&indicator));
    indicator.translatesAutoresizingMaskIntoConstraints = false;
    indicator.centerXAnchor().constrainEqualTo(centerXAnchor());
    indicator.centerYAnchor().constrainEqualTo(centerYAnchor());
    indicator.widthAnchor().constrainEqualTo(cropViewConfig.cropActivityIndicatorSize.width);
    indicator.heightAnchor().constrainEqualTo(cropViewConfig.cropActivityIndicatorSize.height);
    return *activityIndicator_;
}

} // namespace fendral
