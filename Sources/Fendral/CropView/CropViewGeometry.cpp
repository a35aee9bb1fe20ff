// Where the crop box may lie, and how the workbench under it is sized, turned and zoomed.

#include "Fendral/CropView/CropView.h"

#include "Fendral/Extensions/UIImageExtensions.h"
#include "Fendral/Extensions/UIViewExtensions.h"
#include "Fendral/Helpers/GeometryHelper.h"
#include "Fendral/Helpers/Orientation.h"

namespace fendral {
namespace {

/// How far a dragged box may reach over the image's edge. The re-fit takes that back.
constexpr CGFloat dragTolerance = 0.5;
/// At rest only rounding is allowed for: a fraction of a point is several pixels of a large photo.
constexpr CGFloat restTolerance = 1e-9;

constexpr TimeInterval flipDuration = 0.5;

bool hasRoom(const CGRect& area) {
    return area.isFinite() && area.size.width >= 1 && area.size.height >= 1;
}

CGPoint confineTouchPoint(CGPoint point, const CGRect& rect) {
    return {std::clamp(point.x, rect.minX(), rect.maxX()), std::clamp(point.y, rect.minY(), rect.maxY())};
}

} // namespace

// Layout

CGRect CropView::getContentBounds() const {
    const CGFloat padding = cropViewConfig.padding();
    const bool showsControl = cropViewConfig.showAttachedRotationControlView && attachedRotationControl();
    const CGFloat band = showsControl ? cropViewConfig.rotationControlViewHeight : 0;

    if (Orientation::treatAsPortrait())
        return bounds().insetBy({padding, padding, padding + band, padding});
    if (Orientation::isLandscapeLeft())
        return bounds().insetBy({padding, padding, padding, padding + band});
    if (Orientation::isLandscapeRight())
        return bounds().insetBy({padding, padding + band, padding, padding});
    return {};
}

bool CropView::hasNewContentBounds() const {
    return hasRoom(getContentBounds()) && getContentBounds() != contentArea_;
}

double CropView::getImageHorizontalToVerticalRatio() const {
    const double ratio = horizontalToVerticalRatio(image_);
    return viewModel->isUpOrUpsideDown() || ratio == 0 ? ratio : 1 / ratio;
}

CGRect CropView::initialCropBoxRect(ImageRotationType rotationType) const {
    CGRect refCropBox{{}, image_.size()};
    if (refCropBox.isEmpty())
        return {};
    if (!isRotatedByMultiple180(rotationType))
        std::swap(refCropBox.size.width, refCropBox.size.height);
    return GeometryHelper::getInscribeRect(contentArea_, refCropBox);
}

CGSize CropView::quarterTurned(CGSize size) const {
    return viewModel->isUpOrUpsideDown() ? size : CGSize{size.height, size.width};
}

CGSize CropView::unzoomedImageSize() const {
    return quarterTurned(getInitialCropBoxRect().size);
}

void CropView::resetComponents() {
    const auto operation = pending_.enter();
    skipAnimations();
    if (hasNewContentBounds())
        contentArea_ = getContentBounds();
    const CGRect box = getInitialCropBoxRect();

    cropMaskViewManager->setup(*this, getImageHorizontalToVerticalRatio());
    viewModel->resetCropFrame(box);
    // The new masks need their place even if the box has not moved.
    handleCropBoxFrameChange(box);

    cropWorkbenchView->resetImageContent(CGRect::centeredAt(box.mid(), unzoomedImageSize()));
    isManuallyZoomed_ = false;
    // The image may have been turned or flipped before the view had a size.
    rotateCropWorkbenchView();
    bringSelfToFront(*cropAuxiliaryIndicatorView);

    setupRotationDialIfNeeded();
    if (aspectRatioLockEnabled_)
        setFixedRatioCropBox();
}

void CropView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!isLaidOut() || !hasNewContentBounds())
        return;

    // The picture keeps up with a window edge that is being dragged, and with a new size that nobody has announced.
    const auto guard = pending_.hold();
    if (pending_.isChangingSize()) {
        layOutForNewSize();
    } else {
        prepareForViewWillTransition();
        pending_.endSizeChange();
    }
}

// The crop box

void CropView::setFixedRatioCropBox(bool zoom, std::optional<CGRect> cropBox) {
    if (!isLaidOut())
        return;

    viewModel->setCropBoxFrame(cropBox.value_or(getInitialCropBoxRect()), {getImageHorizontalToVerticalRatio()});
    adjustUIForNewCrop(contentArea_, /*animation=*/false, zoom, [this] {
        checkForForceFixedRatioFlag_ = forceFixedRatio_;
        viewModel->setBetweenOperationStatus();
    });
}

void CropView::updateCropBoxFrame(CGPoint touchPoint) {
    // A touch that took its handle from outside the box may stay that far outside the image.
    const CGPoint grip = viewModel->panOriginPoint;
    const CGPoint overhang = grip - confineTouchPoint(grip, viewModel->cropBoxOriginFrame);
    const CGRect imageFrame = imageContainer->convertTo(imageContainer->bounds(), *this);
    touchPoint = confineTouchPoint(touchPoint, imageFrame.offsetBy(overhang.x, overhang.y));

    const CGRect wanted = viewModel->getNewCropBoxFrame(touchPoint, contentArea_, aspectRatioLockEnabled_);
    // The box around a panorama may start out thinner than the minimum, and must still give way along its length.
    const auto isLongEnough = [this](CGFloat side, CGFloat sideAtStart) {
        return side > 0 && side >= std::min(cropViewConfig.minimumCropBoxSize, sideAtStart);
    };
    const CGSize start = viewModel->cropBoxOriginFrame.size;
    if (!isLongEnough(wanted.size.width, start.width) || !isLongEnough(wanted.size.height, start.height))
        return;

    const auto liesOnImage = [&](const CGRect& box) { return imageContainer->contains(box, *this, dragTolerance); };
    if (liesOnImage(wanted))
        return viewModel->setCropBoxFrame(wanted);
    if (aspectRatioLockEnabled_)
        return;

    // Follow the touch along one axis at least.
    const CGRect old = viewModel->cropBoxFrame();
    const CGFloat minX = std::max(old.minX(), wanted.minX());
    const CGFloat minY = std::max(old.minY(), wanted.minY());
    const CGFloat width = std::min(old.maxX(), wanted.maxX()) - minX;
    const CGFloat height = std::min(old.maxY(), wanted.maxY()) - minY;
    for (const CGRect& candidate :
         {CGRect{wanted.minX(), minY, wanted.width(), height}, CGRect{minX, wanted.minY(), width, wanted.height()}}) {
        if (liesOnImage(candidate))
            return viewModel->setCropBoxFrame(candidate);
    }
    if (width > 0 && height > 0)
        viewModel->setCropBoxFrame({minX, minY, width, height});
}

void CropView::adjustUIForNewCrop(const CGRect& contentRect, bool animation, bool zoom,
                                  std::function<void()> completion) {
    if (viewModel->cropBoxFrame().isEmpty())
        return;

    const CGRect newCropBoxFrame = GeometryHelper::getInscribeRect(contentRect, viewModel->cropBoxFrame());
    isManuallyZoomed_ = true;
    if (animation) {
        UIView::animate(
            refitDuration, [&] { updateUI(newCropBoxFrame, zoom); }, pending_.postpone(std::move(completion)));
    } else {
        updateUI(newCropBoxFrame, zoom);
        completion();
    }
}

void CropView::updateUI(const CGRect& newCropBoxFrame, bool zoom) {
    auto& workbench = *cropWorkbenchView;
    const CGRect box = viewModel->cropBoxFrame();
    const CGRect zoomRect = convertTo(box, *imageContainer);

    viewModel->resetCropFrame(newCropBoxFrame);
    workbench.updateLayout(boundingSize(newCropBoxFrame.size, getTotalRadians()));
    workbench.updateMinZoomScale();
    if (zoom) {
        // A turn, a restore or a change of size may have left the zoom beyond its maximum: it must not jump back.
        const CGFloat keptScale = workbench.zoomScale() * std::min(1.0, newCropBoxFrame.width() / box.width());
        workbench.setMinimumZoomScale(std::max(workbench.minimumZoomScale(), keptScale));
        workbench.zoomTo(zoomRect);
        workbench.updateMinZoomScale();
    }
    workbench.updateContentOffset();
    makeSureImageContainsCropOverlay();
}

void CropView::makeSureImageContainsCropOverlay() {
    // An image that is large enough and merely pulled aside bounces back by itself.
    if (cropWorkbenchView->shouldScale() && !imageContainer->contains(viewModel->cropBoxFrame(), *this, restTolerance))
        cropWorkbenchView->zoomScaleToBound(/*animated=*/!AnimationTiming::current());
}

/// Centres a box of this size in the content area, with a point of the image container in its middle.
void CropView::showCrop(CGSize cropBoxSize, CGPoint pointOnImage, CGFloat zoomScale) {
    viewModel->resetCropFrame(CGRect::centeredAt(contentArea_.mid(), cropBoxSize));
    cropWorkbenchView->setCenter(contentArea_.mid());
    cropWorkbenchView->updateLayout(boundingSize(cropBoxSize, getTotalRadians()));
    cropWorkbenchView->showImagePoint(pointOnImage, zoomScale);
}

/// Fills the content area with a box of this shape, and that with the part of the image between the anchor points.
void CropView::fitSavedCropToContentArea(CGSize cropBoxShape) {
    const auto onImage = [size = imageContainer->bounds().size](CGPoint anchor) {
        return CGPoint{anchor.x * size.width, anchor.y * size.height};
    };
    const CGPoint leftTop = onImage(viewModel->cropLeftTopOnImage);
    const CGPoint rightBottom = onImage(viewModel->cropRightBottomOnImage);

    const CGSize box = GeometryHelper::getInscribeRect(contentArea_, {{}, cropBoxShape}).size;
    showCrop(box, (leftTop + rightBottom) * 0.5, std::hypot(box.width, box.height) / distance(leftTop, rightBottom));
}

// The workbench

CGSize CropView::boundingSize(CGSize size, CGFloat radians) {
    const CGFloat cosine = std::abs(std::cos(radians));
    const CGFloat sine = std::abs(std::sin(radians));
    return {cosine * size.width + sine * size.height, sine * size.width + cosine * size.height};
}

CGVector CropView::mirroring(bool horizontally, bool vertically) const {
    const CGFloat horizontal = horizontally ? -1 : 1;
    const CGFloat vertical = vertically ? -1 : 1;
    return viewModel->isUpOrUpsideDown() ? CGVector{horizontal, vertical} : CGVector{vertical, horizontal};
}

void CropView::rotateCropWorkbenchView() {
    const CGFloat totalRadians = getTotalRadians();
    cropWorkbenchView->setTransform(CGAffineTransform::rotation(totalRadians));
    flipCropWorkbenchViewIfNeeded();
    adjustWorkbenchView(totalRadians);
}

void CropView::flipCropWorkbenchViewIfNeeded() {
    cropWorkbenchView->transformScaleBy(mirroring().dx, mirroring().dy);
}

void CropView::adjustWorkbenchView(CGFloat radians) {
    if (!isLaidOut())
        return;

    cropWorkbenchView->updateLayout(boundingSize(viewModel->cropBoxFrame().size, radians));
    if (!isManuallyZoomed_ || cropWorkbenchView->shouldScale()) {
        cropWorkbenchView->zoomScaleToBound(/*animated=*/false);
        isManuallyZoomed_ = false;
    } else {
        cropWorkbenchView->updateMinZoomScale();
    }
    cropWorkbenchView->updateContentOffset();
}

void CropView::updatePositionFor90Rotation(CGFloat radians) {
    auto& workbench = *cropWorkbenchView;
    const CGSize newSize = boundingSize(viewModel->cropBoxFrame().size, radians);
    const CGFloat newZoomScale = workbench.zoomScale() * newSize.width / workbench.bounds().width();

    workbench.updateLayout(newSize);
    // A minimum wins over the maximum, so the box keeps all that it showed.
    workbench.setMinimumZoomScale(newZoomScale);
    workbench.setZoomScale(newZoomScale);
    workbench.updateContentOffset();
}

void CropView::flip(bool isHorizontal, bool animated) {
    const auto flipStep = [&] {
        const CGVector scale = mirroring(isHorizontal, !isHorizontal);
        // The scale acts along the image's own axis; twice the straightening makes that the screen's.
        const CGFloat correction = (flipOddTimes() ? 2 : -2) * viewModel->radians();
        cropWorkbenchView->setTransform(
            cropWorkbenchView->transform().scaledBy(scale.dx, scale.dy).rotated(correction));
        viewModel->degrees = -viewModel->degrees;
        updateRotationControlValue();
    };
    if (animated)
        UIView::animate(flipDuration, flipStep);
    else
        flipStep();
}

} // namespace fendral
