// From the editing state to the two records and the cropped image.

#include "Fendral/CropView/CropView.h"

#include "Fendral/Extensions/UIImageExtensions.h"
#include "Fendral/Extensions/UIViewExtensions.h"
#include "Fendral/Global.h"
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
    // The qualified name matters: a plain call would find this override again and never return.
    void startAnimating() override { UIActivityIndicatorView::startAnimating(); }
    void stopAnimating() override { UIActivityIndicatorView::stopAnimating(); }
};

void tellOfMemoryShortage() {
    print("*** Not enough memory to crop the image ***");
}

/// A crop that cannot get its memory fails as one that cannot be drawn: it has no image, and the host hears so.
template <class Draw>
std::optional<UIImage> unlessMemoryRunsOut(const Draw& draw) {
    // Only a failed allocation is turned into an empty result; any other exception goes on to the
    // caller.
    try {
        return draw();
    } catch (const std::bad_alloc&) {
        tellOfMemoryShortage();
        return std::nullopt;
    }
}

} // namespace

// Describes the crop relative to the box. An image centre at (200, 300) and a box centre at (180,
// 300) give a translation of (20, 0). A flip shows in the sign of the scale: zoom 2 with a
// mirrored x axis gives -2.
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

// Unlike in the crop info, the scale here is the bare zoom, and the flips and quarter turns are
// kept beside it.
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
    // The guard lives until the overload has returned, so the state is read and the image drawn
    // within one operation.
    const auto operation = pending_.enter();
    return crop(image_);
}

CropOutput CropView::crop(const UIImage& image) {
    return addImageMask(renderCrop(image));
}

void CropView::asyncCrop(std::function<void(const CropOutput&)> completion) {
    // The guard covers the part on this thread only; masking and delivery come after it has gone.
    const auto operation = pending_.enter();
    asyncCrop(image_, std::move(completion));
}

// Draws the crop on the calling thread, because that reads the views, and leaves only the masking
// to a background queue. The result goes back to the main queue through a delivery reserved
// beforehand.
void CropView::asyncCrop(const UIImage& image, std::function<void(const CropOutput&)> completion) {
    // The answer takes its memory before the crop does, so that it arrives once, whatever runs out later.
    struct Answer {
        CropOutput output;
        std::function<void(const CropOutput&)> completion;
    };
    std::shared_ptr<Answer> answer;
    std::shared_ptr<RunLoop::Reserved> delivery;
    try {
        answer = std::make_shared<Answer>();
        // Only on the main thread may a view be released.
        delivery = std::make_shared<RunLoop::Reserved>(MainQueue::reserve([self = shared(this), answer] {
            // The indicator is gone before the host is called, so a completion finds the view
            // without it.
            self->activityIndicator().stopAnimating();
            self->activityIndicator().view().setHidden(true);
            if (answer->completion)
                answer->completion(answer->output);
        }));
    } catch (const std::bad_alloc&) {
        tellOfMemoryShortage();
        // Not even the answer could be had; then it comes at once.
        if (completion)
            completion({.transformation = makeTransformation(), .cropInfo = getCropInfo()});
        // The output carries no image, but still both records.
        return;
    }
    // Moved only now, since the branch above still had to be able to call it.
    answer->completion = std::move(completion);

    try {
        activityIndicator().view().setHidden(false);
        bringSelfToFront(activityIndicator().view());
        activityIndicator().startAnimating();
        // Running out of memory while drawing does not throw from here. It leaves the image empty,
        // and the answer takes the usual way.
        answer->output = renderCrop(image);
        // The answer holds the view until it is delivered, which is when this is done.
        DispatchQueue::global().async([this, answer, delivery]() mutable {
            answer->output = addImageMask(std::move(answer->output));
            // It may hold the last reference to the host's controller: the main thread lets it go.
            answer = nullptr;
            DispatchQueue::main().async(std::move(*delivery));
        });
    } catch (const std::bad_alloc&) {
        tellOfMemoryShortage();
        answer->output.croppedImage = std::nullopt;
        // The task took copies of the answer and the delivery, so both are still at hand when it
        // could not be queued. The image is dropped first, as it may lack its mask.
        DispatchQueue::main().async(std::move(*delivery));
    }
}

CropOutput CropView::renderCrop(const UIImage& image) const {
    // Taken once, so that the image is drawn from the same values that are returned with it.
    const CropInfo cropInfo = getCropInfo();
    return {unlessMemoryRunsOut([&] { return fendral::crop(image, cropInfo); }), makeTransformation(), cropInfo};
}

CropOutput CropView::addImageMask(CropOutput output) const {
    if (!output.croppedImage)
        return output;

    using Shape = CropShapeType;
    // Even copying the shape may need memory: a path's points do.
    output.croppedImage = unlessMemoryRunsOut([&] {
        const UIImage image = *output.croppedImage;
        const CGFloat width = cropViewConfig.cropBorderWidth();
        const UIColor color = cropViewConfig.cropBorderColor;
        // A shape that is only a mask on screen leaves the image rectangular, though a border is
        // still drawn.
        const Shape shape = cropViewConfig.cropShapeType.isMaskOnly() ? Shape::Rect{} : cropViewConfig.cropShapeType;

        // Without a border there is nothing to draw, and the image is returned as it is.
        const auto rectangle = [&] { return width > 0 ? rectangleMasked(image, width, color) : image; };
        return std::visit(
            Overloaded{
                [&](Shape::Rect) { return rectangle(); },
                [&](Shape::Square) { return rectangle(); },
                [&](Shape::Ellipse) { return ellipseMasked(image, width, color); },
                [&](Shape::Circle) { return ellipseMasked(image, width, color); },
                [&](Shape::RoundedRect rounded) {
                    // The radius follows the shorter side: 400 by 300 with a factor of 0.1 gives
                    // 30.
                    const CGFloat shortSide = std::min(image.size().width, image.size().height);
                    return roundRect(image, shortSide * rounded.radiusToShortSide, width, color);
                },
                [&](Shape::Diamond diamond) { return clipPath(image, normalizedPoints(diamond), width, color); },
                [&](Shape::Heart) { return heart(image, width, color); },
                [&](Shape::Polygon polygon) { return clipPath(image, normalizedPoints(polygon), width, color); },
                [&](const Shape::Path& path) { return clipPath(image, path.points, width, color); },
            },
            shape.value);
    });
    return output;
}

// Made and added at first use, then kept, so a view that never crops asynchronously has none.
ActivityIndicatorProtocol& CropView::activityIndicator() {
    if (activityIndicator_)
        return *activityIndicator_;

    activityIndicator_ = cropViewConfig.cropActivityIndicator ? cropViewConfig.cropActivityIndicator
                                                              : std::make_shared<StandardActivityIndicator>();
    UIView& indicator = activityIndicator_->view();
    addSubview(shared(&indicator));
    // Must be off, or constraints made from the indicator's frame would conflict with those below.
    indicator.translatesAutoresizingMaskIntoConstraints = false;
    indicator.centerXAnchor().constrainEqualTo(centerXAnchor());
    indicator.centerYAnchor().constrainEqualTo(centerYAnchor());
    indicator.widthAnchor().constrainEqualTo(cropViewConfig.cropActivityIndicatorSize.width);
    indicator.heightAnchor().constrainEqualTo(cropViewConfig.cropActivityIndicatorSize.height);
    return *activityIndicator_;
}

} // namespace fendral
